// The reservation window, the reservation and stay registers and their pickers, driven offscreen
// through their object names.
#include "support/HotelBuilder.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/SqlQuery.h"
#include "frontdesk/Reservation.h"
#include "frontdesk/ReservationRegister.h"
#include "frontdesk/StayRegister.h"
#include "frontdesk/uDlgRoomYuDingXz.h"
#include "frontdesk/udlgRoomRuZhuXz.h"
#include "frontdesk/ufrmRoomRuZhuMan.h"
#include "frontdesk/ufrmRoomYuDingEdit.h"
#include "frontdesk/ufrmRoomYuDingMan.h"
#include "support/MessageRecorder.h"
#include "support/WindowDriver.h"
#include "ui/DataGrid.h"
#include "ui/EditWindow.h"
#include "ui/FormHelpers.h"
#include "ui/GridModel.h"
#include "ui/Openers.h"
#include "ui/Utility.h"
#include "ui/print/PrintCapture.h"
#include "ui/print/ReportTemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

namespace hotel::test {
namespace {

// Returns an empty string when no label has that name, so a missing label makes the comparison
// fail rather than crash.
QString labelText(QWidget *window, const char *name)
{
    QLabel *label = control<QLabel>(window, name);
    return label ? label->text() : QString();
}

// setCurrentIndex does not emit activated, and the register windows act on activated, so the
// signal is emitted by hand. The ASSERT only returns from this helper, not from the calling test.
void chooseEntry(QComboBox *combo, const QString &entry)
{
    const int index = combo->findText(entry);
    ASSERT_GE(index, 0) << entry.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

QString now()
{
    // Formatted with the same kDateTimeFormat the records are stored with, so the arrivals count
    // as this month's.
    return QDateTime::currentDateTime().toString(QString::fromLatin1(kDateTimeFormat));
}

QString thisMonth(const char *prefix, int serial)
{
    // Builds the prefix, then the current year and month, then the serial padded to three digits:
    // serial 2 becomes "002".
    return QString::fromLatin1(prefix) + QDate::currentDate().toString(QStringLiteral("yyyyMM"))
        + QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
}

// Starts every register test from the standard hotel with empty reservation and stay tables.
class RegisterWindows : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addStandardHotel(db());
    }
    void setRoomStatus(const QString &room, int status)
    {
        // Binds the status and room as parameters; the ASSERT only returns from this helper if the
        // update fails.
        ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = :s where F_KFcode = :r"),
                                 {{QStringLiteral(":s"), status}, {QStringLiteral(":r"), room}}));
    }
    QStringList listed(DataGrid *grid, const char *field)
    {
        // Collects one field from every row after fetching them all, in grid order.
        QStringList out;
        grid->fetchAll();
        for (int row = 0; row < grid->rowCount(); ++row)
            out << grid->value(row, QString::fromLatin1(field)).toString();
        return out;
    }
    // Counts with an optional bound value, for SQL that has a placeholder.
    qint64 count(const char *sql, const QVariant &value = {}) { return countOf(db(), QString::fromUtf8(sql), value); }

    // The windows of other areas the registers and the reservation window open; none unless a test
    // puts one in.
    Openers openers;
};

// Checks the defaults of a new reservation, and how NewForRoom takes a room from the room board.
TEST_P(RegisterWindows, ReservationWindowDefaultsAndTheBoardsRoom)
{
    MessageRecorder messages;
    // One second of slack below now, so an arrival filled in while the window was built still
    // counts as not earlier than `before`.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    TfrmRoomYuDingEdit fresh(dm(), openers, EditMode::New);
    const ReservationForm f = fresh.form();
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("客房预订 - 新增"));
    // With no reservations stored, the first number is serial 001 of this month.
    EXPECT_EQ(labelText(&fresh, "lblYDcode"), thisMonth("YD", 1));
    EXPECT_TRUE(f.arrival >= before && f.arrival <= QDateTime::currentDateTime()) << f.arrival.toString().toStdString();
    // Departure defaults to one day after arrival, and the keep-until time to 3600 seconds (one
    // hour) after it.
    EXPECT_EQ(f.departure, f.arrival.addDays(1));
    EXPECT_EQ(f.keepUntil, f.arrival.addSecs(3600));
    EXPECT_EQ(f.operatorName, QStringLiteral("admin"));
    EXPECT_TRUE(f.room.isEmpty() && f.roomType.isEmpty() && f.guestName.isEmpty() && !f.member);
    EXPECT_FALSE(control<QCheckBox>(&fresh, "CheckBox1")->isHidden());
    EXPECT_TRUE(control<QWidget>(&fresh, "DBNavigator1")->isHidden());
    EXPECT_TRUE(control<QLineEdit>(&fresh, "cbeHYcode")->isReadOnly());
    EXPECT_FALSE(control<QLineEdit>(&fresh, "cbeKFcode")->isReadOnly());

    // Mode 3 takes the board's room and locks it; a room that is not vacant is not taken.
    TfrmRoomYuDingEdit board(dm(), openers, EditMode::NewForRoom, 0, QStringLiteral("201"));
    EXPECT_EQ(board.windowTitle(), QStringLiteral("客房预订 - 新增"));
    EXPECT_TRUE(control<QCheckBox>(&board, "CheckBox1")->isHidden());
    // A vacant room passed to NewForRoom is filled in with its type, and both fields are locked.
    EXPECT_EQ(board.form().room, QStringLiteral("201"));
    EXPECT_EQ(board.form().roomType, QStringLiteral("豪华间"));
    EXPECT_TRUE(control<QLineEdit>(&board, "cbeKFcode")->isReadOnly());
    EXPECT_FALSE(control<QComboBox>(&board, "cbbKFtype")->isEnabled());

    setRoomStatus(QStringLiteral("202"), RoomStatus::Occupied);
    // An occupied room is not taken: the room stays empty and editable, and no message is raised.
    TfrmRoomYuDingEdit occupied(dm(), openers, EditMode::NewForRoom, 0, QStringLiteral("202"));
    EXPECT_TRUE(occupied.form().room.isEmpty());
    EXPECT_FALSE(control<QLineEdit>(&occupied, "cbeKFcode")->isReadOnly());
    EXPECT_EQ(messages.count(), 0) << messages.last().toStdString();
}

// Refuses the occupied room both at the Enter lookup and at save time, then saves vacant rooms
// with and without continuous entry.
TEST_P(RegisterWindows, ReservingAnOccupiedRoomIsRefusedAndAVacantOneIsReserved)
{
    MessageRecorder messages;
    setRoomStatus(QStringLiteral("102"), RoomStatus::Occupied);
    TfrmRoomYuDingEdit w(dm(), openers, EditMode::New);
    QLineEdit *room = control<QLineEdit>(&w, "cbeKFcode");
    QComboBox *type = control<QComboBox>(&w, "cbbKFtype");

    // Enter looks the room up: vacant rooms only.
    room->setText(QStringLiteral("102"));
    // The Enter lookup offers vacant rooms only, so occupied 102 is reported as not existing.
    QTest::keyClick(room, Qt::Key_Return);
    EXPECT_EQ(messages.last(), QStringLiteral("客房编号 \"102\"不存在，请检查输入？"));
    EXPECT_TRUE(type->currentText().isEmpty());

    // Typed without the lookup, the save still refuses the occupied room and writes nothing.
    type->setEditText(QStringLiteral("标准间"));
    // Button1 saves; because the type was typed by hand without the lookup, the save itself must
    // check the room's status.
    click(&w, "Button1");
    EXPECT_EQ(messages.last(), QStringLiteral("客房 \"102\" 当前状态为“住房”，不能预订，请刷新房态后选择空房！"));
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(count("select count(*) from t_YuDingD"), 0);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("102")), RoomStatus::Occupied);

    // A vacant room: the lookup fills the type; with continuous entry the window stays for the next one.
    room->setText(QStringLiteral("101"));
    QTest::keyClick(room, Qt::Key_Return);
    EXPECT_EQ(type->currentText(), QStringLiteral("标准间"));
    // The spaces around the name are stored trimmed, as the check of the stored name shows.
    control<QLineEdit>(&w, "edtKHname")->setText(QStringLiteral("  钱七 "));
    control<QCheckBox>(&w, "CheckBox1")->setChecked(true);
    // Kept as text so it can be compared with the stored arrival.
    const QString arrival = w.form().arrival.toString(QString::fromLatin1(kDateTimeFormat));
    messages.clear();
    click(&w, "Button1");
    EXPECT_EQ(messages.count(), 0) << messages.last().toStdString();
    // With continuous entry the dialog is not closed; the form is reset to the next number, serial
    // 002.
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(labelText(&w, "lblYDcode"), thisMonth("YD", 2));
    EXPECT_TRUE(room->text().isEmpty());
    // A saved reservation puts its room into the reserved status.
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), RoomStatus::Reserved);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KHname from t_YuDingD where F_YDcode = :v"), thisMonth("YD", 1)),
              QVariant(QStringLiteral("钱七")));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_DDtime from t_YuDingD where F_YDcode = :v"), thisMonth("YD", 1)), QVariant(arrival));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_operEmp from t_YuDingD where F_YDcode = :v"), thisMonth("YD", 1)),
              QVariant(QStringLiteral("admin")));

    // The reserved room is no longer offered; another vacant one saves and closes the window.
    room->setText(QStringLiteral("101"));
    QTest::keyClick(room, Qt::Key_Return);
    // 101 is now reserved and no longer found by the vacant-only lookup.
    EXPECT_EQ(messages.last(), QStringLiteral("客房编号 \"101\"不存在，请检查输入？"));
    room->setText(QStringLiteral("103"));
    QTest::keyClick(room, Qt::Key_Return);
    control<QCheckBox>(&w, "CheckBox1")->setChecked(false);
    click(&w, "Button1");
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The two reservations are counted by status 1, which the register test elsewhere shows as
    // "已预定".
    EXPECT_EQ(count("select count(*) from t_YuDingD where F_status = 1"), 2);
}

// Keyboard paths: Enter on the room field, Enter elsewhere, Esc and Ctrl+S.
TEST_P(RegisterWindows, ReservationKeysLookUpSaveAndAskBeforeLeaving)
{
    MessageRecorder messages;
    TfrmRoomYuDingEdit w(dm(), openers, EditMode::New);
    w.show();
    // The window is activated so that the key clicks and shortcuts below reach it.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit *room = control<QLineEdit>(&w, "cbeKFcode");
    QComboBox *type = control<QComboBox>(&w, "cbbKFtype");

    // Enter in the room field looks the room up and goes on to the type; elsewhere it moves on.
    room->setFocus();
    room->setText(QStringLiteral("201"));
    QTest::keyClick(room, Qt::Key_Return);
    EXPECT_EQ(type->currentText(), QStringLiteral("豪华间"));
    // After its lookup, the room field passes focus on to the type box.
    EXPECT_TRUE(type->hasFocus());
    QLineEdit *name = control<QLineEdit>(&w, "edtKHname");
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    // On the name field, Enter only moves focus away.
    EXPECT_FALSE(name->hasFocus());

    // Esc asks before leaving; "no" keeps the window with its data.
    messages.answerNext(kAnswerNo);
    // The question names the window title, and the queued "no" keeps the window open with its
    // data.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(messages.last(), leaveQuestion(QStringLiteral("客房预订 - 新增")));
    EXPECT_TRUE(w.isVisible());

    // Ctrl+S saves the room 201 already looked up and closes the dialog as Accepted.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("201")), RoomStatus::Reserved);
}

// The card lookup refuses the card added with the true flag and fills the guest from a usable
// card.
TEST_P(RegisterWindows, MemberCardLookupFillsTheGuest)
{
    MessageRecorder messages;
    addMember(db(), QStringLiteral("HY001"), QStringLiteral("孙八"), 0.8);
    addMember(db(), QStringLiteral("HY002"), QStringLiteral("周九"), 0.9, true);
    TfrmRoomYuDingEdit w(dm(), openers, EditMode::New);
    QLineEdit *card = control<QLineEdit>(&w, "cbeHYcode");
    // setChecked works like a click here: the card field is unlocked.
    control<QCheckBox>(&w, "cbIFhuiY")->setChecked(true);
    ASSERT_FALSE(card->isReadOnly());

    card->setText(QStringLiteral("HY002"));
    QTest::keyClick(card, Qt::Key_Return);
    EXPECT_EQ(messages.last(), QStringLiteral("会员编号 \"HY002\"不可用，请检查输入？"));
    // The refused card leaves the guest empty.
    EXPECT_TRUE(w.form().guestName.isEmpty());

    card->setText(QStringLiteral("HY001"));
    QTest::keyClick(card, Qt::Key_Return);
    const ReservationForm f = w.form();
    EXPECT_EQ(f.guestName, QStringLiteral("孙八"));
    EXPECT_EQ(f.guestSource, QStringLiteral("会员客户"));
    // The guest source, ID number and card number all come from the member record.
    EXPECT_EQ(f.idNumber, QStringLiteral("110101199001011234"));
    EXPECT_EQ(f.memberCode, QStringLiteral("HY001"));

    // Member off clears and locks the card number.
    control<QCheckBox>(&w, "cbIFhuiY")->setChecked(false);
    EXPECT_TRUE(card->text().isEmpty());
    EXPECT_TRUE(card->isReadOnly());
}

// The register lists this month's arrivals by default and narrows by status, by typed text and by
// the side list; deleting asks first.
TEST_P(RegisterWindows, ReservationRegisterFiltersAndDeletes)
{
    MessageRecorder messages;
    const QString today = now();
    addReservation(db(), {"YD1", "101", 1, "王五", "标准间", today, "散客"});
    addReservation(db(), {"YD2", "201", 2, "Zhang San", "豪华间", today, "协议"});
    addReservation(db(), {"YD3", "103", 1, "李四", "标准间", today, "协议"});
    // The only arrival outside this month, so it is hidden while the from-date bound is on.
    addReservation(db(), {"YD4", "104", 1, "旧客", "标准间", "2020-01-05 10:00:00", "散客"});
    setRoomStatus(QStringLiteral("101"), RoomStatus::Reserved);

    TfrmRoomYuDingMan w(dm(), openers);
    w.show();
    DataGrid *grid = control<DataGrid>(&w, "DBGridEh1");
    // YD4's old arrival is left out by the default from-date.
    EXPECT_EQ(listed(grid, "F_YDcode"), QStringList({"YD1", "YD2", "YD3"})); // this month's arrivals
    EXPECT_EQ(labelText(&w, "lblNum"), QStringLiteral("记录数：3"));
    GridModel *model = grid->gridModel();
    // Status 1 is shown as text in the first row.
    EXPECT_EQ(model->cellText(0, model->columnOfField(QStringLiteral("F_status"))), QStringLiteral("已预定"));

    // Unticking the from-date box lifts the lower bound and reloads the list, which then holds all
    // four.
    control<QCheckBox>(&w, "cbFromDate")->setChecked(false);
    EXPECT_EQ(grid->recordCount(), 4);

    // The status radios reload the list on click; rgStatus2 keeps only YD2, which has status 2.
    click(&w, "rgStatus2"); // 已入住
    EXPECT_EQ(listed(grid, "F_YDcode"), QStringList({"YD2"}));
    click(&w, "rgStatus1"); // 已预定
    EXPECT_EQ(listed(grid, "F_YDcode"), QStringList({"YD1", "YD3", "YD4"}));

    chooseEntry(control<QComboBox>(&w, "ComboBox1"), QStringLiteral("宾客姓名"));
    // Typing filters at once on the chosen field, with no query button, and updates the record
    // count.
    control<QLineEdit>(&w, "Edit1")->setText(QStringLiteral("李"));
    EXPECT_EQ(listed(grid, "F_YDcode"), QStringList({"YD3"}));
    EXPECT_EQ(labelText(&w, "lblNum"), QStringLiteral("记录数：1"));
    control<QLineEdit>(&w, "Edit1")->setText(QStringLiteral("' or 1=1 --"));
    // The quote-laden text matches no guest name and leaves the list empty.
    EXPECT_TRUE(grid->isEmpty());

    // Choosing an entry clears the text; the side list narrows by the chosen group's name.
    chooseEntry(control<QComboBox>(&w, "ComboBox1"), QStringLiteral("客房编号"));
    EXPECT_TRUE(control<QLineEdit>(&w, "Edit1")->text().isEmpty());
    click(&w, "rgStatus0");
    chooseEntry(control<QComboBox>(&w, "cbbListType"), QStringLiteral("客户来源"));
    QTreeWidget *side = control<QTreeWidget>(&w, "lvList");
    ASSERT_EQ(side->topLevelItemCount(), 3); // 全部, 协议, 散客
    EXPECT_EQ(side->headerItem()->text(0), QStringLiteral("客户来源"));
    // The current item is set and itemClicked emitted, because setCurrentItem alone does not emit
    // the click the window reacts to.
    side->setCurrentItem(side->topLevelItem(1));
    emit side->itemClicked(side->topLevelItem(1), 0);
    // YD2 and YD3 are the two with the source "协议".
    EXPECT_EQ(listed(grid, "F_YDcode"), QStringList({"YD2", "YD3"}));
    side->setCurrentItem(side->topLevelItem(0));
    // The first item ("全部") removes the side-list filter, which brings all four back.
    emit side->itemClicked(side->topLevelItem(0), 0);
    EXPECT_EQ(grid->recordCount(), 4);

    // Deleting asks first; "no" keeps the reservation.
    ASSERT_TRUE(grid->locate(QStringLiteral("F_YDcode"), QStringLiteral("YD1")));
    messages.answerNext(kAnswerNo);
    // The queued "no" keeps YD1, and the question names the reservation number.
    click(&w, "tbDel");
    EXPECT_EQ(messages.last(), QStringLiteral("真的要删除预定编号 \"YD1\" 的客房档案记录吗？"));
    EXPECT_EQ(count("select count(*) from t_YuDingD where F_YDcode = 'YD1'"), 1);
    // With no answer queued, this second delete goes ahead.
    click(&w, "tbDel");
    EXPECT_EQ(count("select count(*) from t_YuDingD where F_YDcode = 'YD1'"), 0);
    EXPECT_EQ(count("select count(*) from t_YuDingDold"), 0); // deleted, not archived
    // The list is reloaded without the deleted row.
    EXPECT_EQ(listed(grid, "F_YDcode"), QStringList({"YD2", "YD3", "YD4"}));
}

// Editing from the register opens the edit window with a navigator over the register list; the
// saved change neither checks the guest in nor frees the room.
TEST_P(RegisterWindows, EditingFromTheRegisterKeepsTheReservationPending)
{
    MessageRecorder messages;
    const QString today = now();
    addReservation(db(), {"YD1", "101", 1, "王五", "标准间", today});
    const qint64 second = addReservation(db(), {"YD2", "102", 1, "李四", "标准间", today});
    setRoomStatus(QStringLiteral("101"), RoomStatus::Reserved);
    setRoomStatus(QStringLiteral("102"), RoomStatus::Reserved);

    TfrmRoomYuDingMan w(dm(), openers);
    w.show();
    DataGrid *grid = control<DataGrid>(&w, "DBGridEh1");
    ASSERT_EQ(grid->recordCount(), 2);

    QString caption;
    QString guestOnOpen;
    QString guestAfterNext;
    bool navigatorShown = false;
    // ModalAnswer runs this lambda when the register opens the edit window modally; what it sees
    // is kept in the captured variables.
    ModalAnswer answer1([&](QWidget *edit) {
        caption = edit->windowTitle();
        navigatorShown = !control<QWidget>(edit, "DBNavigator1")->isHidden();
        guestOnOpen = control<QLineEdit>(edit, "edtKHname")->text();
        // The edit window moves to the second reservation, so the save below writes to YD2 and not
        // to YD1.
        click(edit, "nbNext"); // follows the register's list
        guestAfterNext = control<QLineEdit>(edit, "edtKHname")->text();
        control<QLineEdit>(edit, "edtKHname")->setText(QStringLiteral("赵六"));
        click(edit, "Button1");
    });
    // tbEdit opens the edit window on the current row, YD1, and returns after the lambda has
    // saved.
    click(&w, "tbEdit");

    EXPECT_EQ(caption, QStringLiteral("客房预订 - 修改"));
    EXPECT_TRUE(navigatorShown);
    EXPECT_EQ(guestOnOpen, QStringLiteral("王五"));
    EXPECT_EQ(guestAfterNext, QStringLiteral("李四"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KHname from t_YuDingD where F_ID = :v"), second), QVariant(QStringLiteral("赵六")));
    // The edited reservation keeps its pending status, and its room stays reserved.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_status from t_YuDingD where F_ID = :v"), second).toInt(), ReservationStatus::Pending);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("102")), RoomStatus::Reserved);
    // The list was reopened on the edited row.
    EXPECT_EQ(grid->value(QStringLiteral("F_ID")).toLongLong(), second);
    // The reloaded row shows the name saved in the edit window.
    EXPECT_EQ(grid->text(QStringLiteral("F_KHname")), QStringLiteral("赵六"));
}

// The stay register's default date bounds keep only current stays; lifting both bounds brings back
// older ones, settled or not.
TEST_P(RegisterWindows, StayRegisterWithoutDateBoundsListsStaysOnAccount)
{
    MessageRecorder messages;
    const QString today = now();
    const qint64 current = addStay(db(), {"RZ1", "101", 0, "张三", "标准间", today});
    // Status 1 here is the settled-on-account case named in the comment.
    addStay(db(), {"RZ2", "102", 1, "李四", "标准间", "2023-01-05 09:00:00"}); // settled on account
    addStay(db(), {"RZ3", "103", 0, "王五", "标准间", "2023-02-01 09:00:00", "", "协议"});

    TfrmRoomRuZhuMan w(dm(), openers);
    w.show();
    DataGrid *grid = control<DataGrid>(&w, "DBGridEh1");
    // Only RZ1's arrival is inside the default bounds.
    EXPECT_EQ(listed(grid, "F_RZcode"), QStringList({"RZ1"}));
    control<QCheckBox>(&w, "cbFromDate")->setChecked(false);
    control<QCheckBox>(&w, "cbToDate")->setChecked(false);
    // With both date boxes unticked there is no date filter, so all three stays are listed.
    EXPECT_EQ(listed(grid, "F_RZcode"), QStringList({"RZ1", "RZ2", "RZ3"}));
    EXPECT_EQ(labelText(&w, "lblNum"), QStringLiteral("记录数：3"));

    chooseEntry(control<QComboBox>(&w, "ComboBox1"), QStringLiteral("宾客姓名"));
    control<QLineEdit>(&w, "Edit1")->setText(QStringLiteral("李"));
    EXPECT_EQ(listed(grid, "F_RZcode"), QStringList({"RZ2"}));
    control<QLineEdit>(&w, "Edit1")->clear();

    // Without the check-in window there is no new or edit.
    EXPECT_FALSE(control<QToolButton>(&w, "tbNew")->isEnabled());
    EXPECT_FALSE(control<QToolButton>(&w, "tbEdit")->isEnabled());
    w.close();

    // With it, edit opens it on the current stay and the list shows the saved change.
    int openedMode = -1;
    qint64 openedId = 0;
    // Stands in for the check-in window: it records the mode and id it was given and changes the
    // name, returning whether the update succeeded.
    openers.editStay = [&](TdmData &, QWidget *, int mode, qint64 stayId) {
        openedMode = mode;
        openedId = stayId;
        return runStatement(db(), QStringLiteral("update t_RuZhuD set F_KHname = '张三丰' where F_ID = :id"),
                            {{QStringLiteral(":id"), stayId}})
            .ok;
    };
    // A second register built after the opener is set, which has its edit button enabled.
    TfrmRoomRuZhuMan again(dm(), openers);
    again.show();
    DataGrid *list = control<DataGrid>(&again, "DBGridEh1");
    ASSERT_TRUE(control<QToolButton>(&again, "tbEdit")->isEnabled());
    click(&again, "tbEdit");
    EXPECT_EQ(openedMode, EditMode::Edit);
    EXPECT_EQ(openedId, current);
    // After the edit the list is reloaded on the same stay, now showing the changed name.
    EXPECT_EQ(list->value(QStringLiteral("F_ID")).toLongLong(), current);
    EXPECT_EQ(list->text(QStringLiteral("F_KHname")), QStringLiteral("张三丰"));
}

// Checks where the date bounds of the stay register cut off, to the second.
TEST_P(RegisterWindows, StayRegisterDateBoxesHoldTheLastDayToItsLastSecond)
{
    addStay(db(), {"RZ1", "101", 0, "张三", "标准间", "2024-05-01 00:00:00"});
    addStay(db(), {"RZ2", "102", 0, "李四", "标准间", "2024-05-01 00:00:01"});
    addStay(db(), {"RZ3", "103", 0, "王五", "标准间", "2024-05-31 12:00:00"});
    addStay(db(), {"RZ4", "104", 0, "赵六", "标准间", "2024-05-31 23:59:59"});
    addStay(db(), {"RZ5", "201", 0, "钱七", "豪华间", "2024-06-01 00:00:00"});

    TfrmRoomRuZhuMan w(dm(), openers);
    w.show();
    DataGrid *grid = control<DataGrid>(&w, "DBGridEh1");
    // The pickers' own times: 00:00:01 on the first day, 23:59:59 on the last.
    control<QDateEdit>(&w, "dtpFromDate")->setDate(QDate(2024, 5, 1));
    control<QDateEdit>(&w, "dtpToDate")->setDate(QDate(2024, 5, 31));
    // Bounds of 00:00:01 on the first day and 23:59:59 on the last leave out RZ1 (00:00:00) and
    // RZ5 (next day), but keep RZ4 at 23:59:59.
    EXPECT_EQ(listed(grid, "F_RZcode"), QStringList({"RZ2", "RZ3", "RZ4"}));

    // A time the clerk sets counts to the second.
    control<QTimeEdit>(&w, "dtpToTime")->setTime(QTime(12, 0));
    control<QTimeEdit>(&w, "dtpFromTime")->setTime(QTime(0, 0));
    click(&w, "tbQuery");
    // From 00:00 takes in RZ1 again, and to 12:00 keeps RZ3 at 12:00:00 exactly but drops RZ4.
    EXPECT_EQ(listed(grid, "F_RZcode"), QStringList({"RZ1", "RZ2", "RZ3"}));
}

// Deleting a stay also deletes its charge lines and no one else's; answering "no" keeps
// everything.
TEST_P(RegisterWindows, DeletingAStayFromTheRegisterTakesItsChargeLines)
{
    MessageRecorder messages;
    const QString today = now();
    addStay(db(), {"RZ1", "101", 0, "张三", "标准间", today});
    addStay(db(), {"RZ2", "102", 0, "李四", "标准间", today});
    // RZ1 gets two charge lines and RZ2 one, so a delete that took all lines would show up in the
    // counts.
    addChargeLine(db(), QStringLiteral("RZ1"), QStringLiteral("101"), 12);
    addChargeLine(db(), QStringLiteral("RZ1"), QStringLiteral("101"), 30);
    addChargeLine(db(), QStringLiteral("RZ2"), QStringLiteral("102"), 8);

    TfrmRoomRuZhuMan w(dm(), openers);
    w.show();
    DataGrid *grid = control<DataGrid>(&w, "DBGridEh1");
    ASSERT_TRUE(grid->locate(QStringLiteral("F_RZcode"), QStringLiteral("RZ1")));

    messages.answerNext(kAnswerNo);
    // With "no" queued, the question is asked and both of RZ1's charge lines remain.
    click(&w, "tbDel");
    EXPECT_EQ(messages.last(), stayDeleteQuestion(QStringLiteral("RZ1")));
    EXPECT_EQ(count("select count(*) from t_RuZhuDetail where F_RZcode = 'RZ1'"), 2);

    click(&w, "tbDel");
    EXPECT_EQ(count("select count(*) from t_RuZhuD where F_RZcode = 'RZ1'"), 0);
    EXPECT_EQ(count("select count(*) from t_RuZhuDetail where F_RZcode = 'RZ1'"), 0);
    // RZ2's charge line stays, so only the deleted stay's lines go.
    EXPECT_EQ(count("select count(*) from t_RuZhuDetail where F_RZcode = 'RZ2'"), 1);
    EXPECT_EQ(listed(grid, "F_RZcode"), QStringList({"RZ2"}));
    // The list and its record count are refreshed after the delete.
    EXPECT_EQ(labelText(&w, "lblNum"), QStringLiteral("记录数：1"));
}

// The static pick functions return the chosen number, or an empty string when nothing is chosen.
TEST_P(RegisterWindows, PickersHandBackTheChosenNumber)
{
    MessageRecorder messages;
    addReservation(db(), {"YD1", "101", 1, "王五"});
    addReservation(db(), {"YD2", "102", 1, "李四"});
    // Status 2 is a reservation that has been checked in; the picker never offers it.
    addReservation(db(), {"YD3", "103", 2, "赵六"}); // checked in: never offered

    // The reservation picker opens empty; "查询" lists the pending ones.
    int rowsOnOpen = -1;
    QStringList offered;
    ModalAnswer answer2([&](QWidget *picker) {
        DataGrid *grid = control<DataGrid>(picker, "DBGridEh1");
        // The reservation picker opens with no rows, before any query.
        rowsOnOpen = grid->rowCount();
        click(picker, "btnQuery");
        offered = listed(grid, "F_YDcode");
        // Row 1 of the queried list is YD2, which OK hands back.
        grid->setCurrentRow(1);
        click(picker, "btnOK");
    });
    EXPECT_EQ(TDlgRoomYuDingXz::pick(dm(), nullptr), QStringLiteral("YD2"));
    EXPECT_EQ(rowsOnOpen, 0);
    EXPECT_EQ(offered, QStringList({"YD1", "YD2"}));

    // OK on the empty list and "关闭" choose nothing.
    ModalAnswer answer3([&](QWidget *picker) { click(picker, "btnOK"); });
    // OK with nothing listed returns an empty string.
    EXPECT_TRUE(TDlgRoomYuDingXz::pick(dm(), nullptr).isEmpty());
    ModalAnswer answer4([&](QWidget *picker) {
        click(picker, "btnQuery");
        click(picker, "btnClose");
    });
    // btnClose after a query returns an empty string even though rows were listed.
    EXPECT_TRUE(TDlgRoomYuDingXz::pick(dm(), nullptr).isEmpty());

    // The stay picker lists at once: open stays only, never the caller's own.
    addStay(db(), {"RZ1", "101", 0, "张三"});
    // RZ2 is settled (status 1), so it is not an open stay.
    addStay(db(), {"RZ2", "102", 1, "李四"});
    addStay(db(), {"RZ3", "103", 0, "王五"});
    addStay(db(), {"RZ4", "201", 0, "孙八", "豪华间"});
    ModalAnswer answer5([&](QWidget *picker) {
        DataGrid *grid = control<DataGrid>(picker, "DBGridEh1");
        offered = listed(grid, "F_RZcode");
        // The query narrows the open stays to RZ4, on room 201; the first row is then
        // double-clicked, which picks it.
        control<QLineEdit>(picker, "edtQryCode")->setText(QStringLiteral("20"));
        click(picker, "btnQuery");
        emit grid->rowDoubleClicked(0);
    });
    // The caller's own RZ1 and the settled RZ2 are left out, so RZ3 and RZ4 are offered.
    EXPECT_EQ(TdlgRoomRuZhuXz::pick(dm(), nullptr, QStringLiteral("RZ1")), QStringLiteral("RZ4"));
    EXPECT_EQ(offered, QStringList({"RZ3", "RZ4"}));
}

// Each register and picker must open at least as wide as its grid's columns and tall enough for 15
// rows, within the screen.
TEST_P(RegisterWindows, RegistersAndPickersOpenLargeEnoughForTheirGrids)
{
    MessageRecorder messages;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    TfrmRoomRuZhuMan stays(dm(), openers);
    TfrmRoomYuDingMan reservations(dm(), openers);
    TdlgRoomRuZhuXz stayPicker(dm());
    TDlgRoomYuDingXz reservationPicker(dm());
    // The same checks run on all four windows, and SCOPED_TRACE names the window in any failure.
    for (QWidget *window : std::initializer_list<QWidget *>{&stays, &reservations, &stayPicker, &reservationPicker}) {
        SCOPED_TRACE(window->objectName().toStdString());
        DataGrid *grid = control<DataGrid>(window, "DBGridEh1");
        int columns = 0;
        // Needed width is the sum of the column widths, capped at the screen width less 40.
        for (const GridColumn &column : grid->columns())
            columns += column.width;
        // Fifteen rows of font height plus 8 pixels: a font 16 pixels high gives 15 × 24 = 360.
        const int rows = 15 * (window->fontMetrics().height() + 8);
        // Placing the window keeps the size it was given for its grid instead of shrinking it to its
        // controls, and keeps it inside the screen.
        DispFormPos(window, 1);
        // The minimum limits keep the test valid on a screen smaller than the grid needs.
        EXPECT_GE(window->width(), std::min(columns, screen.width() - 40));
        EXPECT_GE(window->height(), std::min(rows, screen.height() - 60));
        EXPECT_TRUE(screen.contains(window->frameGeometry()));
    }
}

// Printing sends the listed stays, the hotel name and the period line through the frRoomRuZhuMan
// template; the design button opens that template with the same rows.
TEST_P(RegisterWindows, PrintingTheStayListSendsItsRows)
{
    MessageRecorder messages;
    setReportTemplateDir(QStringLiteral(HOTEL_REGISTERS_QR_DIR));
    // A null shared_ptr with a deleter still runs the deleter when it goes out of scope, so the
    // template folder is reset even when an ASSERT leaves early.
    std::shared_ptr<void> restore(nullptr, [](void *) { setReportTemplateDir(QString()); });
    dm().session().hotelName = QStringLiteral("东湖宾馆");
    const QString today = now();
    addStay(db(), {"RZ1", "101", 0, "张三", "标准间", today});
    addStay(db(), {"RZ2", "201", 1, "李四", "豪华间", today});

    // Collects print and design jobs so none reaches a real printer.
    PrintCapture capture;
    TfrmRoomRuZhuMan w(dm(), openers);
    w.show();
    // With the to-date box off, the period line ends in its fixed text in place of a date.
    control<QCheckBox>(&w, "cbToDate")->setChecked(false);
    click(&w, "tbPrint");
    ASSERT_EQ(capture.printed().size(), 1);
    const PrintJob &job = capture.printed().first().job;
    EXPECT_EQ(job.name, QStringLiteral("frRoomRuZhuMan"));
    EXPECT_TRUE(job.templateFound);
    const QString text = job.plainText();
    for (const char *expected : {"RZ1", "RZ2", "张三", "豪华间", "东湖宾馆"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The period starts on the first of the current month, which is the register's default
    // from-date.
    const QString period = QStringLiteral("统计日期：自 ") + QDate::currentDate().toString(QStringLiteral("yyyy年MM月"))
        + QStringLiteral("01日 至 记帐最后一天");
    EXPECT_TRUE(text.contains(period)) << text.toStdString();

    // "设置" opens the same template with the same rows.
    click(&w, "tbSet");
    // tbSet opens the designer once, on the same template, with both stays in its first dataset.
    ASSERT_EQ(capture.designed().size(), 1);
    EXPECT_EQ(capture.designed().first().templateName, QStringLiteral("frRoomRuZhuMan"));
    EXPECT_EQ(capture.designed().first().datasets.value(0).rows.size(), 2);
}

// Runs the register tests once for every database parameter.
HOTEL_INSTANTIATE_DB_TEST(RegisterWindows);

} // namespace
} // namespace hotel::test
