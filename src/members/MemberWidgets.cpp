#include "members/MemberWidgets.h"

#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace hotel {

QPushButton *addDialogButtons(QDialog *dialog, QGridLayout *layout, int row, int columnSpan)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = makeButton(dialog, "Button1", QStringLiteral("确定"));
    auto *cancel = makeButton(dialog, "Button2", QStringLiteral("取消"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, row, 0, 1, columnSpan);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

namespace {
NumberBox *box(QWidget *parent, const char *name, const QString &format, int decimals)
{
    auto *b = new NumberBox(format, decimals, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
} // namespace

NumberBox *rateBox(QWidget *parent, const char *name)
{
    return box(parent, name, QStringLiteral(",0.##"), 4);
}

NumberBox *countBox(QWidget *parent, const char *name)
{
    return box(parent, name, QStringLiteral(",0.##;-,0.##"), 0);
}

} // namespace hotel
