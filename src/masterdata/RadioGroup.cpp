/*
 * A captioned box of radio buttons laid out in a grid, where each button's id is its index in the
 * item list. The selection is read and set by index, and clicks are passed on as itemClicked with
 * that index.
 */
#include "masterdata/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace hotel {

RadioGroup::RadioGroup(const QString &objectName, const QString &caption, const QStringList &items, int columns, QWidget *parent)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this))
{
    setObjectName(objectName);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(2);
    // Zero or negative column counts fall back to one column.
    const int perRow = std::max(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items.at(i), this);
        button->setObjectName(objectName + QString::number(i));
        m_group->addButton(button, i);
        // Items fill row by row; for example 5 items in 2 columns sit at rows 0, 0, 1, 1, 2.
        layout->addWidget(button, i / perRow, i % perRow);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

int RadioGroup::itemIndex() const
{
    // -1 when no button is checked.
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    // An index with no button, such as -1, clears the whole selection instead.
    if (QAbstractButton *b = m_group->button(index)) {
        b->setChecked(true);
        return;
    }
    // No item: an exclusive group keeps one on, so lift the rule for a moment.
    m_group->setExclusive(false);
    for (QAbstractButton *b : m_group->buttons())
        b->setChecked(false);
    m_group->setExclusive(true);
}

QRadioButton *RadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton *>(m_group->button(index));
}

int RadioGroup::count() const
{
    return static_cast<int>(m_group->buttons().size());
}

} // namespace hotel
