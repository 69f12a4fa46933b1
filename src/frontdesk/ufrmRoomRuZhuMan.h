#pragma once

#include "ui/RegisterWindow.h"

namespace hotel {

struct Openers;

// "客房入住管理": the stays still in the live table (in house and settled on account) with date,
// text and grouping filters. New and edited stays go through the check-in window (openers.editStay);
// deleting a stay takes its charge lines with it.
class TfrmRoomRuZhuMan : public RegisterWindow {
    Q_OBJECT
public:
    TfrmRoomRuZhuMan(TdmData &dm, const Openers &openers, QWidget *parent = nullptr);

protected:
    BoundQuery listQuery(const RegisterFilter &filter) const override;
    Read<QStringList> sideNames(int group) const override;
    bool hasEditor() const override;
    bool openEditor(int mode, qint64 id) override;
    QString deleteQuestion() const override;
    Result deleteRow(qint64 id) override;

private:
    const Openers &m_openers;
};

} // namespace hotel
