#pragma once

#include "frontdesk/CheckIn.h"
#include "ui/EditWindow.h"

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace hotel {

class DataGrid;
class NumberBox;
struct Openers;

// "客房入住": a guest's stay in a room. Modes: 0 new from the stay register, 1 edit the register's
// stay (stayId), 3 the board's vacant room, 4 the board's reserved room (roomCode). exec() ends with
// Accepted after a successful save. openers: the reservation and member pickers and the room editor.
class TfrmRoomRuZhuEdit : public EditWindow {
    Q_OBJECT
public:
    TfrmRoomRuZhuEdit(TdmData &dm, const Openers &openers, int mode, QWidget *parent = nullptr, qint64 stayId = 0,
                      const QString &roomCode = {});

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

    // Controls, named after their object names.
    QLabel *m_number;  // lblRZcode
    QLineEdit *m_room; // cbeKFcode
    QAction *m_roomButton;
    QComboBox *m_roomType;      // cbbKFtype
    NumberBox *m_roomPrice;     // ceKFprice
    NumberBox *m_rate;          // rceRZrate
    NumberBox *m_stayPrice;     // ceRZprice
    QCheckBox *m_extraBed;      // cbIFjiaC
    NumberBox *m_extraBedPrice; // ceJiaCprice
    NumberBox *m_deposit;       // ceYJKprice
    QCheckBox *m_member;        // cbIFhuiY
    QLineEdit *m_memberCode;    // cbeHYcode
    QAction *m_memberButton;
    QCheckBox *m_breakfast;    // cbZaoCan
    QCheckBox *m_wakeUp;       // cbJiaoXing
    QCheckBox *m_confidential; // cbBaoMi
    QCheckBox *m_vip;          // cbVip
    QLineEdit *m_guestName;    // edtKHname
    QLineEdit *m_guestPhone;   // edtKHphone
    QLineEdit *m_guestCompany; // edtKHunit
    QComboBox *m_source;       // cbbKHlaiYuan
    QComboBox *m_idType;       // cbbKHZJtype
    QLineEdit *m_idNumber;     // edtKHZJcode
    NumberBox *m_nights;       // rceZSnum
    NumberBox *m_guests;       // rceRZnum
    QLineEdit *m_reservation;  // cbeYDcode
    QAction *m_reservationButton;
    QComboBox *m_staff;      // cbbYWemp
    QPlainTextEdit *m_memo;  // Memo1
    QLineEdit *m_operator;   // edtOperEmp
    QCheckBox *m_continuous; // CheckBox1
    QWidget *m_navigator;    // DBNavigator1
    QPushButton *m_ok;       // btnOK
    QPushButton *m_cancel;   // btnCancel
};

} // namespace hotel
