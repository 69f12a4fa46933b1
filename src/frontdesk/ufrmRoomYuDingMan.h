#pragma once

#include "ui/RegisterWindow.h"

class QButtonGroup;

namespace hotel {

struct Openers;

// "客房预订管理": the pending reservations with date, text, status and grouping filters; reservations
// are entered, changed and deleted from here.
class TfrmRoomYuDingMan : public RegisterWindow {
    Q_OBJECT
public:
    TfrmRoomYuDingMan(TdmData &dm, const Openers &openers, QWidget *parent = nullptr);

protected:
    BoundQuery listQuery(const RegisterFilter &filter) const override;
    Read<QStringList> sideNames(int group) const override;
    bool hasEditor() const override { return true; }
    bool openEditor(int mode, qint64 id) override;
    // The reservation window follows the list itself: it reopens it and moves to each row it saves.
    void newRecord() override;
    void editRecord() override;
    QString deleteQuestion() const override;
    Result deleteRow(qint64 id) override;

private:
    const Openers &m_openers;
    QButtonGroup *rgStatus;
};

} // namespace hotel
