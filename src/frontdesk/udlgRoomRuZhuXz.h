#pragma once

#include "frontdesk/DeskPicker.h"

namespace hotel {

// "房间入住选择": chooses an in-house stay (the target of moved charges). Lists at once; the
// stay given by the caller is never offered, nor a settled one.
class TdlgRoomRuZhuXz : public DeskPickerDialog {
    Q_OBJECT
public:
    TdlgRoomRuZhuXz(TdmData &dm, const QString &excludeNumber = {}, QWidget *parent = nullptr);

    // Runs the picker modally: the chosen stay number, or empty when it was closed without a choice.
    static QString pick(TdmData &dm, QWidget *parent, const QString &excludeNumber = {});
    // The chosen number after exec().
    QString chosenNumber() const { return chosen(QStringLiteral("F_RZcode")).trimmed(); }

protected:
    BoundQuery listQuery() const override;

private:
    QString m_exclude;
};

} // namespace hotel
