#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace hotel {

// A captioned group of radio buttons in columns, read and set by item index (-1 when none is on).
// Its buttons are named after the group: "rgStatus" has "rgStatus0", "rgStatus1", ...
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString &objectName, const QString &caption, const QStringList &items, int columns, QWidget *parent = nullptr);

    int itemIndex() const;
    // Turns an item on without emitting itemClicked; -1 turns every item off.
    void setItemIndex(int index);
    QRadioButton *item(int index) const;
    int count() const;

signals:
    // The user clicked an item (also when it was on already).
    void itemClicked(int index);

private:
    QButtonGroup *m_group;
};

} // namespace hotel
