/*
 * Builds a modal about box with three parts: a bold title made from the application's name and
 * version, a word-wrapped description, and one default OK button that accepts the dialog.
 */
#include "admin/uFrmAbout.h"

#include "ui/FieldKit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

TFrmAbout::TFrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QStringLiteral("关于我们"));
    // The name and version are joined by a space and then trimmed, so an empty version leaves no
    // trailing space. The title is HTML-escaped because the label is given rich text through the
    // <b> tags.
    const QString product = (QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion()).trimmed();
    auto *title = new QLabel(QStringLiteral("<b>%1</b>").arg(product.toHtmlEscaped()), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    auto *text = new QLabel(QStringLiteral("宾馆前台与后台管理：房态、预订、入住、消费、结帐、会员与报表。<br>"
                                           "开源软件，按 GPL-3.0 或更新版本许可发布。"),
                            this);
    text->setObjectName(QStringLiteral("lblText"));
    text->setWordWrap(true);
    auto *btnOk = makeButton(this, "btnOk", QStringLiteral("确定"));
    btnOk->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addLayout(buttonRow({btnOk}));
    setMinimumWidth(380);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace hotel
