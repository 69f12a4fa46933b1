#pragma once

#include "frontdesk/RegisterWidgets.h"

namespace hotel {

// "房间入住选择": chooses an in-house stay (the target of moved charges). Lists at once; the
// stay given by the caller is never offered, nor a settled one.
class TdlgRoomRuZhuXz : public registers::PickerDialog {
    Q_OBJECT
public:
    TdlgRoomRuZhuXz(TdmData &dm, const QString &excludeNumber = {}, QWidget *parent = nullptr);

    // Runs the picker modally: the chosen stay number, or empty when it was closed without a choice.
    static QString pick(TdmData &dm, QWidget *parent, const QString &excludeNumber = {});
    // The chosen number after exec().
    QString chosenNumber() const;

protected:
    BoundQuery listQuery() const override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_exclude;
    bool m_listed = false;
};

} // namespace hotel
