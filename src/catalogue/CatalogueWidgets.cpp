/*
 * Builds two small widgets shared by the catalogue's record windows: a fixed-height note box, and
 * a pair of OK and Cancel buttons appended to the caller's row.
 */
#include "catalogue/CatalogueWidgets.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace hotel {

QPlainTextEdit *makeMemo(const QString &objectName, QWidget *parent, int height)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(objectName);
    edit->setTabChangesFocus(true);
    // The height is fixed, so the row the note box sits in cannot stretch it.
    edit->setFixedHeight(height);
    return edit;
}

OkCancel addOkCancel(QHBoxLayout *row, QWidget *parent)
{
    OkCancel b{new QPushButton(QStringLiteral("确定"), parent), new QPushButton(QStringLiteral("取消"), parent)};
    b.ok->setObjectName(QStringLiteral("Button1"));
    b.ok->setIcon(parent->style()->standardIcon(QStyle::SP_DialogOkButton));
    b.cancel->setObjectName(QStringLiteral("Button2"));
    b.cancel->setIcon(parent->style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton *button : {b.ok, b.cancel}) {
        // autoDefault is off, so neither button becomes the default when it gets focus; each is at
        // least 80 pixels wide.
        button->setAutoDefault(false);
        button->setMinimumWidth(80);
        row->addWidget(button);
    }
    return b;
}

} // namespace hotel
