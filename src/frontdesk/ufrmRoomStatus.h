#pragma once

#include "frontdesk/RoomBoard.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QListWidgetItem;
class QMenu;
class QPushButton;

namespace Ui {
class TfrmRoomStatus;
} // namespace Ui

namespace hotel {

class TdmData;
struct Openers;

// "房态管理": the rooms of one floor by status, the selected room's details and charge lines,
// totals, and the front-desk commands on the selected room. The main window's one long-lived
// child: closing it only minimises it. openers: the reservation, check-in, charges and checkout windows
// it opens on the selected room.
class TfrmRoomStatus : public QWidget {
    Q_OBJECT
    // What the main window's "增加消费" and "结帐退房" ask before they press the board's buttons.
    Q_PROPERTY(int selectedRoomStatus READ selectedRoomStatus)
public:
    TfrmRoomStatus(TdmData &dm, const Openers &openers, QWidget *parent = nullptr);
    ~TfrmRoomStatus() override;

    // The selected room; status -1 before any room was chosen.
    const CurrentRoomInfo &selectedRoom() const { return m_current; }
    int selectedRoomStatus() const { return m_current.status; }

    // The rooms listed now, in list order.
    const QList<BoardRoom> &rooms() const { return m_rooms; }
    QString currentFloor() const;
    // Runs a command as its button would (nothing when the button is hidden or disabled).
    void runCommand(BoardCommand command);

public slots:
    // Reads the operator's rights again (after "重新登录") and shows the commands he may use.
    void applyOperatorRights();
    // Reloads the room list, totals and details from the database, keeping the selected room.
    void refreshBoard();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setUpControls();
    void loadFloors();
    void fillRooms();
    void refreshTotals();
    void refreshDetails();
    void roomSelected(QListWidgetItem *item);
    void selectRoom(const BoardRoom &room);
    void applyCommandStates();
    void findRoom();
    void afterCommand(bool saved);
    void itemDoubleClicked(QListWidgetItem *item);
    void chargeLineDoubleClicked();
    StatusFilter statusFilter() const;
    QPushButton *commandButton(BoardCommand command) const;
    bool openerAvailable(BoardCommand command) const;

    TdmData &m_dm;
    const Openers &m_openers;
    CurrentRoomInfo m_current;
    QStringList m_floors;
    QList<BoardRoom> m_rooms;
    BoardRights m_rights;
    BoardCommands m_commands;
    bool m_firstShow = true;

    std::unique_ptr<Ui::TfrmRoomStatus> m_ui;
    QList<QCheckBox *> m_filters; // cbFT1..cbFT6, in status order
    QMenu *m_roomMenu;
    QList<QAction *> m_menuActions; // the five commands, in button order
};

} // namespace hotel
