#pragma once

#include "frontdesk/CheckIn.h"
#include "ui/EditWindow.h"

#include <functional>
#include <memory>

class QAction;
class QWidget;

namespace Ui {
class TfrmRoomRuZhuEdit;
} // namespace Ui

namespace hotel {

class DataGrid;
struct Openers;

// "客房入住": a guest's stay in a room. Modes: 0 new from the stay register, 1 edit the register's
// stay (stayId), 3 the board's vacant room, 4 the board's reserved room (roomCode). exec() ends with
// Accepted after a successful save. openers: the reservation and member pickers and the room editor.
class TfrmRoomRuZhuEdit : public EditWindow {
    Q_OBJECT
public:
    TfrmRoomRuZhuEdit(TdmData &dm, const Openers &openers, int mode, QWidget *parent = nullptr, qint64 stayId = 0,
                      const QString &roomCode = {});
    ~TfrmRoomRuZhuEdit() override;

    // Opens the window modally, placed over its opener. True when at least one stay was saved
    // (with "连续新增" a new-stay window may save several before it closes). In mode 1 the
    // navigator walks the opener's grid "DBGridEh1" when it has one.
    static bool run(TdmData &dm, const Openers &openers, QWidget *parent, int mode, qint64 stayId = 0, const QString &roomCode = {});

    // False when the stay to edit could not be read (the window then shows nothing useful).
    bool isPrepared() const { return m_prepared; }
    int savedCount() const { return m_savedCount; }
    qint64 lastSavedId() const { return m_lastSavedId; }
    // The register's grid the navigator moves through in mode 1 (its rows carry F_ID).
    void setNavigatorGrid(DataGrid *grid);

    // The values of the controls.
    StayForm form() const;

protected:
    void saveRecord() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void prepare(qint64 stayId, const QString &roomCode);
    void showForm(const StayForm &form);
    void change(const std::function<void(StayForm &)> &edit);
    void lockRoom(bool locked);
    void updateStayPrice();
    void extraBedToggled(bool on);
    void memberToggled(bool on);
    void lookUpRoom();
    void pickRoom();
    void lookUpMember();
    void pickMember();
    std::function<Read<UsableCard>(const QString &)> memberLookUp();
    void takeCard(const UsableCard &card);
    void lookUpReservation();
    void pickReservation();
    void showStay(qint64 id);

    const Openers &m_openers;
    CheckInMode m_mode;
    bool m_prepared = true;
    bool m_showing = false;
    int m_savedCount = 0;
    qint64 m_lastSavedId = 0;
    qint64 m_stayId = 0; // the stay edited in mode 1
    DataGrid *m_navigatorGrid = nullptr;

    std::unique_ptr<Ui::TfrmRoomRuZhuEdit> m_ui;
    QAction *m_roomButton = nullptr;
    QAction *m_memberButton = nullptr;
    QAction *m_reservationButton = nullptr;
    QWidget *m_navigator = nullptr; // DBNavigator1
};

} // namespace hotel
