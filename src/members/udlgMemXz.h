#pragma once

#include "ui/GridColumn.h"
#include "ui/PickerDialog.h"

class QComboBox;

namespace hotel {

struct Openers;

// The member list's columns: the register shows the card kind by name and F_mem as "其他积分",
// the picker the stored kind and "备注".
QList<GridColumn> memberColumns(bool picker);

// The member picker: active members by kind, level and a text in six columns.
class TdlgMemXz : public PickerDialog {
    Q_OBJECT
public:
    TdlgMemXz(TdmData &dm, const Openers &openers, QWidget *parent = nullptr);

    // A usable card number, or empty when cancelled. A member without a card number cannot be chosen.
    static QString pick(TdmData &dm, const Openers &openers, QWidget *parent);

protected:
    BoundQuery listQuery() const override;

private:
    QComboBox *cbbIFnew;
    QComboBox *cbbJibie;
};

} // namespace hotel
