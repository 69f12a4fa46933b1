/*
 * Small helpers shared by the admin windows: one makes a named button that is not an auto-default,
 * and one lays buttons out in a row pushed to the right.
 */
#include "admin/AdminWidgets.h"

#include "ui/FieldKit.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace hotel {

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
