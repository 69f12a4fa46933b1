#pragma once

#include "data/Session.h"

#include <QDialog>

class QLineEdit;
class QToolButton;

namespace hotel {

class TdmData;
enum class StatusAction;

// "重置房间状态": sets the board's selected room vacant, to repair or to own use.
// exec() ends with Accepted when a change was stored; newStatus() is then 0, 5 or 4, otherwise -1.
class TDlgRoomStatus : public QDialog {
    Q_OBJECT
public:
    TDlgRoomStatus(TdmData &dm, const CurrentRoomInfo &room, QWidget *parent = nullptr);

    int newStatus() const { return m_newStatus; }
    // Another desk changed the room after the board showed it: the board should reload it.
    bool roomChangedElsewhere() const { return m_changedElsewhere; }

    // Opens the dialog for the board's selected room; the new status or -1.
    static int run(TdmData &dm, QWidget *parent, const CurrentRoomInfo &room, bool *changedElsewhere = nullptr);

private:
    void runAction(StatusAction action);

    TdmData &m_dm;
    CurrentRoomInfo m_roomInfo;
    QLineEdit *m_room;
    QLineEdit *m_status;
    QToolButton *m_setVacant;
    QToolButton *m_repair;
    QToolButton *m_ownUse;
    int m_newStatus = -1;
    bool m_changedElsewhere = false;
};

} // namespace hotel
