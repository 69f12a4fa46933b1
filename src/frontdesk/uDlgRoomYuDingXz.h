#pragma once

#include "frontdesk/DeskPicker.h"

namespace hotel {

// "房间预定选择": chooses a pending reservation for the check-in. Opens with an empty list;
// "查询" fills it.
class TDlgRoomYuDingXz : public DeskPickerDialog {
    Q_OBJECT
public:
    explicit TDlgRoomYuDingXz(TdmData &dm, QWidget *parent = nullptr);

    // Runs the picker modally: the chosen reservation number, or empty when it was closed
    // without a choice.
    static QString pick(TdmData &dm, QWidget *parent);
    // The chosen number after exec().
    QString chosenNumber() const { return chosen(QStringLiteral("F_YDcode")).trimmed(); }

protected:
    BoundQuery listQuery() const override;
};

} // namespace hotel
