#include "admin/AdminWidgets.h"

#include "data/Result.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace hotel {

bool showResult(QWidget *window, const Result &r)
{
    if (!r.message.isEmpty())
        ShowMess(r.message, r.kind);
    if (!r.focus.isEmpty())
        if (auto *field = window->findChild<QWidget *>(r.focus))
            field->setFocus();
    return r.ok;
}

QPushButton *makeButton(QWidget *parent, const char *objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QWidget *b : buttons)
        row->addWidget(b);
    return row;
}

} // namespace hotel
