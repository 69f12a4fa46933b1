/*
 * Drives the check-in window (TfrmRoomRuZhuEdit) and the room picker (TdlgRoomXz) offscreen,
 * finding each control by its object name and comparing what they show, what they store and the
 * messages they raise. Each test builds the standard hotel, with room 103 set to status 2 and room
 * 102 to status 1, a pending reservation on 102 and two member cards. The `openers` table is how
 * the window reaches pickers of other areas: a picker left empty disables its action, and a filled
 * one is called in its place. MessageRecorder captures every message box, and `answerNext` decides
 * how a question is answered.
 */
#include "support/HotelBuilder.h"
#include "support/WindowDriver.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Numbering.h"
#include "data/SqlQuery.h"
#include "frontdesk/udlgRoomXz.h"
#include "frontdesk/ufrmRoomRuZhuEdit.h"
#include "support/MessageRecorder.h"
#include "ui/Openers.h"
#include "ui/DataGrid.h"
#include "ui/FormHelpers.h"
#include "ui/GridLayout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace hotel::test {
namespace {

// Shared fixture for both check-in and room-picker tests; RoomPickerWindowTest derives from it so
// it gets the same rooms, reservation and members.
class CheckInWindowTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base SetUp opens the test database; everything below writes into it, so it must run
        // first.
        DbTest::SetUp();
        addStandardHotel(db());
        // Room 103 gets status 2, which the later tests show as occupied; it is therefore refused
        // by the room lookup and never offered to a check-in.
        ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = '103'")));
        // Room 102 gets status 1, shown as "将到" in the picker; the reservation added next is on
        // this room.
        ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 1 where F_KFcode = '102'")));
        addReservation(db(), {QStringLiteral("YD202405001"), QStringLiteral("102")});
        // The true flag gives a card that every lookup below refuses with an Information message,
        // even though it carries a 0.9 rate.
        addMember(db(), QStringLiteral("HY001"), QStringLiteral("停用卡"), 0.9, true);
        // The usable card: its 0.8 rate is the discount traced through the stay price in the first
        // test.
        addMember(db(), QStringLiteral("HY002"), QStringLiteral("钱七"), 0.8);
    }

    // Types the text and presses Return, so the field's Enter handler runs its lookup as a clerk's
    // key press would; setText alone starts no lookup.
    static void enter(QWidget *window, const char *name, const QString &text)
    {
        auto *edit = control<QLineEdit>(window, name);
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // The one-argument number() overload reads the stay number label, while the two-argument one
    // reads a NumberBox value; both are named number, so mind the argument count.
    static QString text(QWidget *window, const char *name) { return control<QLineEdit>(window, name)->text(); }
    static double number(QWidget *window, const char *name) { return control<NumberBox>(window, name)->value(); }
    static QString number(QWidget *window) { return control<QLabel>(window, "lblRZcode")->text(); }
    static QString current(QWidget *window, const char *name) { return control<QComboBox>(window, name)->currentText(); }

    // The pickers the check-in offers; none unless a test puts one in.
    Openers openers;
};

// Walks one new check-in through the room, member and reservation lookups in order; each step
// builds on the prices left by the step before.
TEST_P(CheckInWindowTest, EnterLooksUpRoomMemberAndReservation)
{
    MessageRecorder messages;
    // EditMode::New with empty openers, so neither the reservation picker nor the member picker is
    // available.
    TfrmRoomRuZhuEdit w(dm(), openers, EditMode::New);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("客房入住 - 新增"));
    // The shown stay number is the next one the numbering would give today, peeked without being
    // taken.
    EXPECT_EQ(number(&w), peekDocumentNumber(db(), DocKind::Stay, QDate::currentDate()).value);
    EXPECT_EQ(current(&w, "cbbYWemp"), QStringLiteral("admin"));
    EXPECT_EQ(text(&w, "edtOperEmp"), QStringLiteral("admin"));
    // In new mode the continuous-entry box (CheckBox1) is shown and the record navigator is
    // hidden; edit mode reverses both, as the last check-in test shows.
    EXPECT_FALSE(control<QCheckBox>(&w, "CheckBox1")->isHidden());
    EXPECT_TRUE(control<QWidget>(&w, "DBNavigator1")->isHidden());

    // The room: only vacant or reserved rooms are found.
    struct RoomCase {
        QString room;
        QString message;
    };
    // Blank text, an unknown room and the occupied room 103 each give exactly one message and
    // leave the room type empty.
    const RoomCase rooms[] = {{QStringLiteral("  "), QStringLiteral("请输入客房编号！")},
                              {QStringLiteral("999"), QStringLiteral("客房编号 \"999\"不可用，请检查输入？")},
                              {QStringLiteral("103"), QStringLiteral("客房编号 \"103\"不可用，请检查输入？")}};
    for (const RoomCase &c : rooms) {
        // Cleared every round so that each case is checked for its own single message.
        messages.clear();
        enter(&w, "cbeKFcode", c.room);
        EXPECT_EQ(messages.texts(), QStringList({c.message}));
        EXPECT_EQ(current(&w, "cbbKFtype"), QString());
    }
    messages.clear();
    // Focus is set first so the focus check after the lookup shows that Enter moved it on to the
    // type box.
    control<QLineEdit>(&w, "cbeKFcode")->setFocus();
    enter(&w, "cbeKFcode", QStringLiteral("201"));
    EXPECT_EQ(current(&w, "cbbKFtype"), QStringLiteral("豪华间"));
    EXPECT_TRUE(control<QComboBox>(&w, "cbbKFtype")->hasFocus());
    EXPECT_EQ(text(&w, "ceKFprice"), QStringLiteral("380.00"));
    // Enter elsewhere just moves on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(control<QLineEdit>(&w, "ceKFprice")->hasFocus());
    // Room 201's price of 380 fills both the room price and the stay price while no discount
    // applies.
    EXPECT_DOUBLE_EQ(number(&w, "ceKFprice"), 380);
    EXPECT_DOUBLE_EQ(number(&w, "ceRZprice"), 380);

    // A price typed by hand stands until a member card sets the discount.
    auto *stayPrice = control<NumberBox>(&w, "ceRZprice");
    // The value is cleared before typing, so the keystrokes produce 300 rather than being appended
    // to 380.
    stayPrice->clear();
    QTest::keyClicks(stayPrice, QStringLiteral("300"));
    EXPECT_DOUBLE_EQ(stayPrice->value(), 300);
    auto *memberCode = control<QLineEdit>(&w, "cbeHYcode");
    EXPECT_TRUE(memberCode->isReadOnly());
    // Ticking the member box unlocks the card number; while it is unticked the field stays
    // read-only.
    control<QCheckBox>(&w, "cbIFhuiY")->click();
    EXPECT_FALSE(memberCode->isReadOnly());
    // The unusable card gives one Information message and changes neither the guest nor the rate.
    enter(&w, "cbeHYcode", QStringLiteral("HY001"));
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("会员编号 \"HY001\"不可用，请检查输入？")}));
    EXPECT_EQ(messages.kinds(), QList<MessKind>({MessKind::Information}));
    // The count stays at 1, so a good card adds no message of its own.
    enter(&w, "cbeHYcode", QStringLiteral("HY002"));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(text(&w, "edtKHname"), QStringLiteral("钱七"));
    EXPECT_EQ(current(&w, "cbbKHlaiYuan"), QStringLiteral("会员客户"));
    EXPECT_EQ(text(&w, "edtKHZJcode"), QStringLiteral("110101199001011234"));
    EXPECT_DOUBLE_EQ(number(&w, "rceRZrate"), 0.8);
    // The card's 0.8 rate replaces the hand-typed 300 with a price worked from the room price: 380
    // × 0.8 = 304.
    EXPECT_DOUBLE_EQ(number(&w, "ceRZprice"), 304);
    // Unticking the member box clears the card number and locks it again; the rate that was
    // already filled is not reset.
    control<QCheckBox>(&w, "cbIFhuiY")->click();
    EXPECT_TRUE(memberCode->text().isEmpty());
    EXPECT_TRUE(memberCode->isReadOnly());

    // Extra bed off puts its price back to 0 and locks it.
    auto *extraBedPrice = control<NumberBox>(&w, "ceJiaCprice");
    // The extra-bed box unlocks its price only while it is ticked.
    control<QCheckBox>(&w, "cbIFjiaC")->click();
    EXPECT_FALSE(extraBedPrice->isReadOnly());
    extraBedPrice->setValue(50);
    // Unticking drops the 50 that was set back to 0, so no extra-bed charge survives with the box
    // off.
    control<QCheckBox>(&w, "cbIFjiaC")->click();
    EXPECT_DOUBLE_EQ(extraBedPrice->value(), 0);
    EXPECT_TRUE(extraBedPrice->isReadOnly());

    // A pending reservation brings its guest and room, and locks nothing.
    messages.clear();
    // An empty reservation number and the unknown YD404 each add one message; the expected list
    // checks both, in that order.
    enter(&w, "cbeYDcode", QString());
    enter(&w, "cbeYDcode", QStringLiteral("YD404"));
    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral("请输入客房编号！"), QStringLiteral("客房预订编号 \"YD404\"不存在，请检查输入？")}));
    // The pending reservation fills the room and guest and looks the room up again, so the room
    // price becomes 102's price of 200.
    enter(&w, "cbeYDcode", QStringLiteral("YD202405001"));
    EXPECT_EQ(text(&w, "cbeKFcode"), QStringLiteral("102"));
    EXPECT_EQ(text(&w, "edtKHname"), QStringLiteral("王五"));
    EXPECT_DOUBLE_EQ(number(&w, "ceKFprice"), 200);
    // The 0.8 rate is still in rceRZrate after the member box was unticked, so the stay price
    // becomes 200 × 0.8 = 160.
    EXPECT_DOUBLE_EQ(number(&w, "ceRZprice"), 160); // the card's discount stays
    // A reservation taken in this way leaves the room field editable.
    EXPECT_FALSE(control<QLineEdit>(&w, "cbeKFcode")->isReadOnly());
}

// Shows both states of the openers table: a window built before the pickers are set has their
// actions disabled.
TEST_P(CheckInWindowTest, PickersOfOtherAreasAreUsedWhenTheyExist)
{
    {
        // Built in its own scope so this window is gone before the second one is built with the
        // pickers filled in.
        TfrmRoomRuZhuEdit w(dm(), openers, EditMode::New);
        EXPECT_FALSE(control<QAction>(&w, "actYDcodePick")->isEnabled());
        control<QCheckBox>(&w, "cbIFhuiY")->click();
        EXPECT_FALSE(control<QAction>(&w, "actHYcodePick")->isEnabled());
    }
    // Stub pickers that return fixed numbers in place of opening the reservation and member
    // windows.
    openers.pickReservation = [](TdmData &, QWidget *) { return QStringLiteral("YD202405001"); };
    openers.pickMember = [](TdmData &, QWidget *) { return QStringLiteral("HY002"); };
    MessageRecorder messages;
    // The openers are read when the window is built, so this window gets both actions enabled.
    TfrmRoomRuZhuEdit w(dm(), openers, EditMode::New);
    // Triggering the action runs the same lookup as typing the number, which fills in room 102
    // from the reservation.
    control<QAction>(&w, "actYDcodePick")->trigger();
    EXPECT_EQ(text(&w, "cbeYDcode"), QStringLiteral("YD202405001"));
    EXPECT_EQ(text(&w, "cbeKFcode"), QStringLiteral("102"));
    // Enter in an empty member number opens the member picker first.
    control<QCheckBox>(&w, "cbIFhuiY")->click();
    // Return on an empty card number calls pickMember, then runs the lookup on the number it
    // returns.
    enter(&w, "cbeHYcode", QString());
    EXPECT_EQ(text(&w, "cbeHYcode"), QStringLiteral("HY002"));
    EXPECT_EQ(text(&w, "edtKHname"), QStringLiteral("钱七"));
    // Room 102 at 200 with HY002's 0.8 rate gives 160.
    EXPECT_DOUBLE_EQ(number(&w, "ceRZprice"), 160);
    // Printing messages.last() on failure shows which unexpected message was raised.
    EXPECT_EQ(messages.count(), 0) << messages.last().toStdString();
}

// A refused save keeps the window open and writes nothing; with continuous entry, each save resets
// the form and takes a fresh number.
TEST_P(CheckInWindowTest, SaveRefusalsAndContinuousEntry)
{
    MessageRecorder messages;
    TfrmRoomRuZhuEdit w(dm(), openers, EditMode::New);
    w.show();
    // setText without Return skips the lookup, so the room type stays empty and the save refuses
    // on it.
    control<QLineEdit>(&w, "cbeKFcode")->setText(QStringLiteral("101"));
    control<QPushButton>(&w, "btnOK")->click();
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("客房类型不能为空！")}));
    EXPECT_TRUE(w.isVisible());
    // The refusal writes no stay row.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_RuZhuD")), 0);

    // With "连续新增" each save clears the form for the next guest.
    control<QCheckBox>(&w, "CheckBox1")->setChecked(true);
    // Kept so that the first saved stay can be found later by the number shown before the save.
    const QString first = number(&w);
    enter(&w, "cbeKFcode", QStringLiteral("101"));
    control<QLineEdit>(&w, "edtKHname")->setText(QStringLiteral("甲"));
    // With CheckBox1 ticked the save keeps the window open and counts one save.
    control<QPushButton>(&w, "btnOK")->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.savedCount(), 1);
    EXPECT_TRUE(text(&w, "cbeKFcode").isEmpty());
    EXPECT_TRUE(text(&w, "edtKHname").isEmpty());
    // After the save the form shows a new number, which is again the next one the numbering would
    // give.
    EXPECT_NE(number(&w), first);
    EXPECT_EQ(number(&w), peekDocumentNumber(db(), DocKind::Stay, QDate::currentDate()).value);

    // This second stay is saved with no guest name typed, and with continuous entry off the save
    // closes the dialog as Accepted.
    enter(&w, "cbeKFcode", QStringLiteral("201"));
    control<QCheckBox>(&w, "CheckBox1")->setChecked(false);
    control<QPushButton>(&w, "btnOK")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(w.savedCount(), 2);
    // Each saved check-in puts its room into status 2.
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), 2);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("201")), 2);
    // The first stay was stored under the number shown before it was saved.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KHname from t_RuZhuD where F_RZcode = :v"), first).toString(), QStringLiteral("甲"));
    // The only message in the whole test is the refusal about the empty room type.
    EXPECT_EQ(messages.count(), 1);
}

// A refused card must stop the save as well, not only the lookup.
TEST_P(CheckInWindowTest, ALostCardIsRefusedAndStopsTheSave)
{
    addMember(db(), QStringLiteral("HY003"), QStringLiteral("挂失卡"), 0.5);
    // This card is added like a usable one and then marked unusable through its status column.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_member set F_HYstatus = '不可用' where F_hycode = 'HY003'")));
    MessageRecorder messages;
    TfrmRoomRuZhuEdit w(dm(), openers, EditMode::New);
    w.show();
    enter(&w, "cbeKFcode", QStringLiteral("101"));
    control<QCheckBox>(&w, "cbIFhuiY")->click();
    enter(&w, "cbeHYcode", QStringLiteral("HY003"));
    const QString refusal = QStringLiteral("会员编号 \"HY003\"不可用，请检查输入？");
    EXPECT_EQ(messages.texts(), QStringList({refusal}));
    // The rate stays at 1, so no discount was applied from the refused card.
    EXPECT_DOUBLE_EQ(number(&w, "rceRZrate"), 1); // the lost card's discount is not given

    // Saving with the refused number stops with the same message and stores nothing.
    messages.clear();
    control<QLineEdit>(&w, "edtKHname")->setText(QStringLiteral("甲"));
    // The save checks the card again and refuses with the same text as the lookup.
    control<QPushButton>(&w, "btnOK")->click();
    EXPECT_EQ(messages.texts(), QStringList({refusal}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_RuZhuD")), 0);
    // Room 101 keeps status 0, so the refused save changed no room.
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), 0);
}

// The room is still free when the window opens and is taken on a second connection before the
// save, so only a check made at save time can refuse it.
TEST_P(CheckInWindowTest, RoomTakenMeanwhileByAnotherDeskIsRefused)
{
    MessageRecorder messages;
    // NewForRoom fills in the room given as the last argument, 101.
    TfrmRoomRuZhuEdit w(dm(), openers, EditMode::NewForRoom, nullptr, 0, QStringLiteral("101"));
    w.show();
    EXPECT_EQ(text(&w, "cbeKFcode"), QStringLiteral("101"));
    // A second connection stands for another front desk writing to the same database.
    auto other = fresh().openSecondConnection();
    ASSERT_TRUE(runStatement(*other, QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = '101'")));

    // The save reads the room's current status again and refuses with a Warning, keeping the
    // window open and saving nothing.
    control<QPushButton>(&w, "btnOK")->click();
    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral("客房 \"101\" 当前状态为“住房”，不能办理入住，请刷新房态后选择空房或将到的房间！")}));
    EXPECT_EQ(messages.kinds(), QList<MessKind>({MessKind::Warning}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.savedCount(), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_RuZhuD")), 0);
}

// The shown number is taken by another stay before the save; the save must store under a new
// number and tell the clerk.
TEST_P(CheckInWindowTest, NumberTakenMeanwhileIsReplacedAndShown)
{
    MessageRecorder messages;
    TfrmRoomRuZhuEdit w(dm(), openers, EditMode::New);
    // The number is read before the stay below takes it, so the window still shows the old one.
    const QString shown = number(&w);
    // A stay added under that number makes it already used when the window saves.
    addStay(db(), {shown, QStringLiteral("202")});
    enter(&w, "cbeKFcode", QStringLiteral("101"));
    control<QPushButton>(&w, "btnOK")->click();
    ASSERT_EQ(w.savedCount(), 1);
    const QString stored = valueOf(db(), QStringLiteral("select F_RZcode from t_RuZhuD where F_KFcode = :v"), QStringLiteral("101")).toString();
    // The stored number differs from the shown one, and the label is updated to the stored number.
    EXPECT_NE(stored, shown);
    EXPECT_EQ(number(&w), stored);
    // The single message names both the used number and the number the stay was saved under.
    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral("入住单号 ") + quoted(shown) + QStringLiteral(" 已被使用，本入住单已保存为 ") + quoted(stored)
                           + QStringLiteral("。")}));
}

// Esc asks before closing; "no" keeps the window, while Cancel closes it without asking.
TEST_P(CheckInWindowTest, EscAsksBeforeLeaving)
{
    MessageRecorder messages;
    TfrmRoomRuZhuEdit w(dm(), openers, EditMode::New);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Queues "no" for the leave question that Esc raises.
    messages.answerNext(kAnswerNo);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("真的要退 \"客房入住 - 新增\" 操作界面吗？")}));
    EXPECT_TRUE(w.isVisible());
    // btnCancel closes the window as Rejected, raises no question and writes nothing.
    control<QPushButton>(&w, "btnCancel")->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_RuZhuD")), 0);
}

// Opens an existing stay in edit mode, steps to the next stay through a register grid, and saves
// only that one.
TEST_P(CheckInWindowTest, EditingAStayAndWalkingTheRegister)
{
    // addStay returns the new row's id, and edit mode opens the stay by that id.
    const qint64 first = addStay(db(), {QStringLiteral("RZ202405001"), QStringLiteral("103")});
    addStay(db(), {QStringLiteral("RZ202405002"), QStringLiteral("104"), 0, QStringLiteral("孙八")});
    // Gives the first stay its own stored rate and price, which the window must show as stored.
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("update t_RuZhuD set F_RZrate = 0.85, F_RZprice = 170 "
                                            "where F_RZcode = 'RZ202405001'")));
    MessageRecorder messages;
    // The register grid the window follows when stepping; it must carry F_ID so each row can be
    // opened.
    DataGrid registerGrid;
    registerGrid.setObjectName(QStringLiteral("DBGridEh1"));
    ASSERT_TRUE(registerGrid.open(db(), QStringLiteral("select F_ID,F_RZcode from t_RuZhuD order by F_ID")));

    TfrmRoomRuZhuEdit w(dm(), openers, EditMode::Edit, nullptr, first);
    // Without a navigator grid the next button would have no list to follow.
    w.setNavigatorGrid(&registerGrid);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("客房入住 - 修改"));
    EXPECT_TRUE(control<QCheckBox>(&w, "CheckBox1")->isHidden());
    EXPECT_FALSE(control<QWidget>(&w, "DBNavigator1")->isHidden());
    EXPECT_EQ(number(&w), QStringLiteral("RZ202405001"));
    // The window shows the stored 170 instead of working a price out again from the room.
    EXPECT_DOUBLE_EQ(number(&w, "ceRZprice"), 170); // the stored price, not recomputed

    // nbNext loads the next row of the register, the second stay, into the same window.
    control<QToolButton>(&w, "nbNext")->click();
    EXPECT_EQ(number(&w), QStringLiteral("RZ202405002"));
    EXPECT_EQ(text(&w, "edtKHname"), QStringLiteral("孙八"));
    control<QLineEdit>(&w, "edtKHname")->setText(QStringLiteral("孙九"));
    // The window is shown and made active so that the Ctrl+S shortcut reaches it.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Ctrl+S saves the stay now loaded and closes the dialog as Accepted.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(messages.count(), 0) << messages.last().toStdString();
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KHname from t_RuZhuD where F_RZcode = :v"), QStringLiteral("RZ202405002")).toString(),
              QStringLiteral("孙九"));
    // The first stay keeps its name, so only the record on screen was saved.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KHname from t_RuZhuD where F_RZcode = :v"), QStringLiteral("RZ202405001")).toString(),
              QStringLiteral("张三"));

    // A stay that is gone cannot be opened.
    messages.clear();
    // The static run returns false for an id that has no row and raises one Warning.
    EXPECT_FALSE(TfrmRoomRuZhuEdit::run(dm(), openers, nullptr, EditMode::Edit, 999999));
    EXPECT_EQ(messages.kinds(), QList<MessKind>({MessKind::Warning}));
}

// Adds one helper for reading the picker's grid to the check-in fixture.
class RoomPickerWindowTest : public CheckInWindowTest {
protected:
    static QStringList listedRooms(QWidget *picker)
    {
        auto *grid = control<DataGrid>(picker, "DBGridEh1");
        // All rows are fetched first so that rowCount covers the whole result and not just the
        // rows fetched so far.
        grid->fetchAll();
        QStringList rooms;
        for (int row = 0; row < grid->rowCount(); ++row)
            rooms << grid->value(row, QStringLiteral("F_KFcode")).toString();
        return rooms;
    }
};

// Checks what the picker lists for each caller kind, how it filters, and what it hands back.
TEST_P(RoomPickerWindowTest, OffersRoomsByCallerAndHandsBackTheChoice)
{
    MessageRecorder messages;
    // The third argument is the text the caller had typed; it is handed back when nothing is
    // picked.
    TdlgRoomXz checkIn(dm(), RoomPickerKind::CheckIn, QStringLiteral("10"));
    EXPECT_EQ(checkIn.windowTitle(), QStringLiteral("房间选择"));
    // The check-in list opens on the rbStatus0 choice and leaves out only 103, which has status 2.
    EXPECT_EQ(listedRooms(&checkIn), QStringList({"101", "102", "104", "105", "106", "201", "202"}));
    EXPECT_TRUE(control<QRadioButton>(&checkIn, "rbStatus0")->isChecked());
    auto *grid = control<DataGrid>(&checkIn, "DBGridEh1");
    const GridData shown = grid->gridData();
    // Row 1 is room 102, whose status 1 is shown as text rather than as a number.
    EXPECT_EQ(shown.cellText(1, shown.columnIndex(QStringLiteral("F_status"))), QStringLiteral("将到"));

    control<QLineEdit>(&checkIn, "edtQryCode")->setText(QStringLiteral("二楼"));
    // btnQuery applies the query text and narrows the list to the two rooms 201 and 202.
    control<QPushButton>(&checkIn, "btnQuery")->click();
    EXPECT_EQ(listedRooms(&checkIn), QStringList({"201", "202"}));
    control<QLineEdit>(&checkIn, "edtQryCode")->clear();
    // The status radio reloads the list at once, and only 102 has that status.
    control<QRadioButton>(&checkIn, "rbStatus2")->click(); // 将到
    EXPECT_EQ(listedRooms(&checkIn), QStringList({"102"}));
    // The current row is the one that OK hands back as room, type name and price.
    grid->setCurrentRow(0);
    control<QPushButton>(&checkIn, "btnOK")->click();
    ASSERT_TRUE(checkIn.hasPick());
    EXPECT_EQ(checkIn.picked().room, QStringLiteral("102"));
    EXPECT_EQ(checkIn.picked().typeName, QStringLiteral("标准间"));
    EXPECT_DOUBLE_EQ(checkIn.picked().price, 200);

    // Occupied rooms are never offered to a check-in; OK on an empty list hands back the given text.
    TdlgRoomXz none(dm(), RoomPickerKind::CheckIn, QStringLiteral("10"));
    // For a check-in the occupied filter lists nothing.
    control<QRadioButton>(&none, "rbStatus3")->click(); // 住房
    EXPECT_TRUE(listedRooms(&none).isEmpty());
    control<QPushButton>(&none, "btnOK")->click();
    EXPECT_FALSE(none.hasPick());
    // With no row to pick, OK gives no pick, and resultRoom returns the "10" passed in.
    EXPECT_EQ(none.resultRoom(), QStringLiteral("10"));

    // The reservation sees vacant rooms only and cannot change that.
    TdlgRoomXz reservation(dm(), RoomPickerKind::Reservation, QString());
    // The reservation kind fixes the filter to rbStatus1 and disables the group, so the clerk
    // cannot change it.
    EXPECT_TRUE(control<QRadioButton>(&reservation, "rbStatus1")->isChecked());
    EXPECT_FALSE(control<QGroupBox>(&reservation, "rgStatus")->isEnabled());
    // Vacant rooms only: 102 (status 1) and 103 (status 2) are left out.
    EXPECT_EQ(listedRooms(&reservation), QStringList({"101", "104", "105", "106", "201", "202"}));
    // Text typed into the type box matches part of the type name, so "豪华" finds 201 and 202.
    control<QComboBox>(&reservation, "cbbFxName")->setEditText(QStringLiteral("豪华"));
    control<QPushButton>(&reservation, "btnQuery")->click();
    EXPECT_EQ(listedRooms(&reservation), QStringList({"201", "202"}));
    // btnClose leaves the picker with no pick.
    control<QPushButton>(&reservation, "btnClose")->click();
    EXPECT_FALSE(reservation.hasPick());
    EXPECT_EQ(messages.count(), 0) << messages.last().toStdString();
}

// The room action on the check-in window opens the room picker modally and fills the room, type
// and price from the row chosen there.
TEST_P(RoomPickerWindowTest, CheckInRoomButtonFillsRoomTypeAndPrice)
{
    MessageRecorder messages;
    TfrmRoomRuZhuEdit w(dm(), openers, EditMode::New);
    w.show();
    bool opened = false;
    // onModal runs the lambda once the modal named dlgRoomXz opens; double-clicking a row works as
    // OK.
    onModal(QStringLiteral("dlgRoomXz"), [&](QWidget *picker) {
        opened = true;
        auto *grid = control<DataGrid>(picker, "DBGridEh1");
        ASSERT_TRUE(grid->locate(QStringLiteral("F_KFcode"), QStringLiteral("201")));
        emit grid->rowDoubleClicked(grid->currentRow());
    });
    // The trigger returns only after the picker's modal loop has ended.
    control<QAction>(&w, "actKFcodePick")->trigger();
    ASSERT_TRUE(opened);
    EXPECT_EQ(text(&w, "cbeKFcode"), QStringLiteral("201"));
    EXPECT_EQ(current(&w, "cbbKFtype"), QStringLiteral("豪华间"));
    // Room 201's price goes straight into the stay price, since no discount applies.
    EXPECT_DOUBLE_EQ(number(&w, "ceRZprice"), 380);

    // Closing the picker changes nothing.
    onModal(QStringLiteral("dlgRoomXz"), [](QWidget *picker) { QTest::keyClick(picker, Qt::Key_Escape); });
    // Closing the picker with Esc leaves the room field as it was and raises no message.
    control<QAction>(&w, "actKFcodePick")->trigger();
    EXPECT_EQ(text(&w, "cbeKFcode"), QStringLiteral("201"));
    EXPECT_EQ(messages.count(), 0) << messages.last().toStdString();
}

// The add-room button is enabled only when a new-room callback is given; after it succeeds, the
// list shows the new room as the current row.
TEST_P(RoomPickerWindowTest, NewRoomIsListedAndCurrentAfterItsSave)
{
    {
        // Without the callback, btnAddRoom is disabled.
        TdlgRoomXz picker(dm(), RoomPickerKind::CheckIn, QString());
        EXPECT_FALSE(control<QPushButton>(&picker, "btnAddRoom")->isEnabled());
    }
    // Inserts room 107 and returns true, as a successful new-room window would.
    const auto newRoom = [this](TdmData &, QWidget *) {
        addRoom(db(), QStringLiteral("107"), QStringLiteral("001"), QStringLiteral("01"));
        return true;
    };
    // A layout stored for the picker is saved by it, not applied when it opens.
    QList<GridColumn> stored{GridColumn{"F_KFcode", "客房编号", 70}, GridColumn{"F_KFmem", "客房描述", 140}.hidden()};
    // The stored layout hides F_KFmem, so a visible F_KFmem column shows the stored layout was not
    // applied at open.
    ASSERT_TRUE(replaceGridLayout(db(), QStringLiteral("dlgRoomXz"), stored));

    TdlgRoomXz picker(dm(), RoomPickerKind::CheckIn, QString(), newRoom);
    auto *grid = control<DataGrid>(&picker, "DBGridEh1");
    EXPECT_TRUE(grid->isColumnVisible(grid->columnPosition(QStringLiteral("F_KFmem"))));
    // Compared in lower case, so only the letters of the layout name have to match, not their
    // case.
    EXPECT_EQ(grid->layoutName().toLower(), QStringLiteral("dlgroomxz"));
    control<QPushButton>(&picker, "btnAddRoom")->click();
    // After the add the grid is reloaded and its current row is the new room 107.
    EXPECT_EQ(grid->text(QStringLiteral("F_KFcode")), QStringLiteral("107"));
}

// Instantiates each fixture once for every database parameter the macro supplies.
HOTEL_INSTANTIATE_DB_TEST(CheckInWindowTest);
HOTEL_INSTANTIATE_DB_TEST(RoomPickerWindowTest);

} // namespace
} // namespace hotel::test
