#pragma once

#include "ui/EditWindow.h"

#include <QString>
#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace Ui {
class TfrmRoomYuDingEdit;
} // namespace Ui

namespace hotel {

class DataGrid;
struct Openers;
struct ReservationForm;
struct UsableCard;
template <class T> struct Read;

// "客房预订": books one vacant room for an expected guest. Modes: 0 new (from the register),
// 1 edit the reservation with the given key, 3 new for the board's room (room and type locked
// when the room is vacant). Saving marks the room reserved.
class TfrmRoomYuDingEdit : public EditWindow {
    Q_OBJECT
public:
    // openers: the member picker, and the room editor the room picker offers.
    TfrmRoomYuDingEdit(TdmData &dm, const Openers &openers, int mode, qint64 reservationId = 0, const QString &roomCode = {},
                       QWidget *parent = nullptr);
    ~TfrmRoomYuDingEdit() override;

    // Opens the window modally, placed over its parent; true when it was closed by a save.
    static bool run(TdmData &dm, const Openers &openers, QWidget *parent, int mode, qint64 reservationId, const QString &roomCode);

    // The register list the window works on: the navigator (mode 1) moves its current row and
    // reloads the fields from it; after every save requery runs and the list moves to the saved row.
    void followList(DataGrid *grid, std::function<void()> requery);

    // The fields as the save reads them.
    ReservationForm form() const;

protected:
    void saveRecord() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void prepare();
    void showForm(const ReservationForm &form);
    void loadReservation(qint64 id);
    void lockRoom(bool locked);
    void setMemberEditable(bool on);
    bool lookupRoom();
    void lookupMember();
    void pickRoom();
    void pickMember();
    std::function<Read<UsableCard>(const QString &)> memberLookUp();
    void takeCard(const Read<UsableCard> &card);

    const Openers &m_openers;
    qint64 m_id;
    QString m_boardRoom;
    bool m_roomLocked = false;
    DataGrid *m_listGrid = nullptr;
    std::function<void()> m_requery;

    std::unique_ptr<Ui::TfrmRoomYuDingEdit> m_ui;
    QAction *m_roomButton = nullptr;
    QAction *m_memberButton = nullptr;
    QWidget *DBNavigator1 = nullptr;
};

} // namespace hotel
