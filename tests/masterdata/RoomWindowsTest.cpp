// The room register and the room editor, driven through their controls.
#include "MasterFixture.h"

#include "data/DataModule.h"
#include "masterdata/RadioGroup.h"
#include "masterdata/ufrmKFinfoEdit.h"
#include "masterdata/ufrmKFinfoMan.h"
#include "support/MessageRecorder.h"
#include "support/WindowDriver.h"
#include "ui/DataGrid.h"
#include "ui/FormHelpers.h"
#include "ui/print/PrintCapture.h"
#include "ui/print/ReportTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace hotel {
namespace {

using test::addReservation;
using test::addRoom;
using test::addSmallHotel;
using test::addStay;
using test::click;
using test::control;
using test::countOf;
using test::DbTest;
using test::MessageRecorder;
using test::ModalAnswer;
using test::valueOf;

// Selects the entry whose text matches exactly. If the text is absent, the test fails and the
// selection stays as it was, so a misspelt name cannot pass silently.
void choose(QWidget *w, const char *combo, const QString &text)
{
    auto *c = control<QComboBox>(w, combo);
    const int index = c->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    c->setCurrentIndex(index);
}

// Reads the room numbers in the grid's current row order, so the expected lists check both which
// rooms are shown and their order.
QStringList listedRooms(DataGrid *grid)
{
    QStringList rooms;
    for (int row = 0; row < grid->rowCount(); ++row)
        rooms << grid->value(row, QStringLiteral("F_KFcode")).toString();
    return rooms;
}

// Each test starts from addSmallHotel's floors 01 and 02 and types 001 标准间 and 002 大床房, which the
// combo boxes and side list below pick by name.
class RoomWindows : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addSmallHotel(db());
    }
    // Reads the stored status straight from t_KFinfo, without the windows, so a test sees what was
    // really written.
    int statusOf(const QString &room)
    {
        return valueOf(db(), QStringLiteral("select F_status from t_KFinfo where F_KFcode = :v"), room).toInt();
    }
};

// The status radio group, the side list and the search field all narrow the same grid, and they
// combine with one another.
TEST_P(RoomWindows, TheRegisterFiltersByStatusAndBySideList)
{
    addRoom(db(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01"), 0);
    addRoom(db(), QStringLiteral("102"), QStringLiteral("002"), QStringLiteral("01"), 2);
    addRoom(db(), QStringLiteral("201"), QStringLiteral("001"), QStringLiteral("02"), 2, QStringLiteral("近电梯"));
    addRoom(db(), QStringLiteral("202"), QStringLiteral("002"), QStringLiteral("02"), 7);
    MessageRecorder messages;
    TfrmKFinfoMan w(dm());
    w.show();
    DataGrid *grid = w.grid();
    EXPECT_EQ(listedRooms(grid), (QStringList{"101", "102", "201", "202"}));
    EXPECT_EQ(control<QLabel>(&w, "lblNum")->text(), QStringLiteral("记录数：4"));
    const GridData shown = grid->gridData();
    // Row 1 is room 102 with status 2 and row 3 is room 202 with status 7. The grid shows status
    // names rather than numbers, and shows the type name in fx_name rather than code 001.
    EXPECT_EQ(shown.cellText(1, shown.columnIndex(QStringLiteral("F_status"))), QStringLiteral("住房"));
    EXPECT_EQ(shown.cellText(3, shown.columnIndex(QStringLiteral("F_status"))), QStringLiteral("其他"));
    EXPECT_EQ(shown.cellText(0, shown.columnIndex(QStringLiteral("fx_name"))), QStringLiteral("标准间"));

    // The register's radio items are the stored status plus one, because item 0 lists every
    // status. So rgStatus3 shows the rooms with status 2.
    click(&w, "rgStatus3"); // 住房
    EXPECT_EQ(listedRooms(grid), (QStringList{"102", "201"}));

    auto *side = control<QTreeWidget>(&w, "lvList");
    EXPECT_EQ(side->headerItem()->text(0), QStringLiteral("客房类型"));
    choose(&w, "cbbListType", QStringLiteral("楼    层"));
    EXPECT_EQ(side->headerItem()->text(0), QStringLiteral("楼    层"));
    // Switching the side list to floors retitles its header and refills it with 全部 plus one entry
    // per floor, hence three items with 全部 selected.
    ASSERT_EQ(side->topLevelItemCount(), 3);
    EXPECT_EQ(side->currentItem()->text(0), QStringLiteral("全部"));
    // Side list and status act together: 二楼 with 住房 leaves only 201. Clicking rgStatus0 next drops
    // the status condition and brings back 202.
    side->setCurrentItem(side->topLevelItem(2)); // 二楼
    EXPECT_EQ(listedRooms(grid), QStringList{"201"});
    click(&w, "rgStatus0");
    EXPECT_EQ(listedRooms(grid), (QStringList{"201", "202"}));
    side->setCurrentItem(side->topLevelItem(0));
    EXPECT_EQ(listedRooms(grid), (QStringList{"101", "102", "201", "202"}));

    // The search field: choosing one clears the text; typing filters at once.
    control<QLineEdit>(&w, "Edit1")->setText(QStringLiteral("zz")); // no field chosen: no condition
    EXPECT_EQ(grid->rowCount(), 4);
    auto *field = control<QComboBox>(&w, "ComboBox1");
    // setCurrentIndex does not emit activated, so the test emits it by hand to run the handler
    // that clears Edit1.
    field->setCurrentIndex(3); // 客房描述
    emit field->activated(3);
    EXPECT_TRUE(control<QLineEdit>(&w, "Edit1")->text().isEmpty());
    control<QLineEdit>(&w, "Edit1")->setText(QStringLiteral("电梯"));
    // Typing 电梯 in the description field matches 201's 近电梯, so matching looks for contained text,
    // not a prefix.
    EXPECT_EQ(listedRooms(grid), QStringList{"201"});
    // No message box appeared during any of the filtering.
    EXPECT_TRUE(messages.texts().isEmpty());
}

// An empty register refuses tbEdit with one message. The final count shows that this is the only
// message of the whole test.
TEST_P(RoomWindows, NewRoomsFromTheRegisterStoreWholeCountsAndAreLogged)
{
    MessageRecorder messages;
    TfrmKFinfoMan w(dm());
    w.show();
    click(&w, "tbEdit");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("此表为空，没有记录需要修改！")});

    bool checked = false;
    // The lambda runs against the modal editor that tbNew opens. Clicking Button1 there saves the
    // room, and checked proves the lambda ran before tbNew returned.
    ModalAnswer answer1([&](QWidget *editor) {
        checked = true;
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("客房信息 - 新增"));
        EXPECT_TRUE(control<QCheckBox>(editor, "CheckBox1")->isVisible());
        EXPECT_FALSE(control<QWidget>(editor, "DBNavigator1")->isVisible());
        EXPECT_TRUE(control<QRadioButton>(editor, "rgStatus0")->isChecked());
        control<QLineEdit>(editor, "edtKFcode")->setText(QStringLiteral("301"));
        choose(editor, "cbbFxName", QStringLiteral("大床房"));
        // Choosing a type or a floor by name fills its code field: 大床房 gives 002 and 二楼 gives 02.
        EXPECT_EQ(control<QLineEdit>(editor, "edtLXcode")->text(), QStringLiteral("002"));
        choose(editor, "cbbLCname", QStringLiteral("二楼"));
        EXPECT_EQ(control<QLineEdit>(editor, "edtLCcode")->text(), QStringLiteral("02"));
        // The counts are typed rather than set, so the editor's input handling runs. 2.9 is stored
        // as 2 and 1.5 as 1: the fraction is dropped, not rounded.
        QTest::keyClicks(control<QLineEdit>(editor, "rceEDRnum"), QStringLiteral("2.9"));
        QTest::keyClicks(control<QLineEdit>(editor, "rceCnum"), QStringLiteral("1.5"));
        control<QPlainTextEdit>(editor, "memKFmem")->setPlainText(QStringLiteral("朝南"));
        control<QCheckBox>(editor, "cbIFkPin")->setChecked(true);
        click(editor, "Button1");
    });
    click(&w, "tbNew");
    ASSERT_TRUE(checked);

    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_EDRnum from t_KFinfo where F_KFcode = :v"), QStringLiteral("301")).toInt(), 2);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_Cnum from t_KFinfo where F_KFcode = :v"), QStringLiteral("301")).toInt(), 1);
    EXPECT_EQ(countOf(db(),
                      QStringLiteral("select count(*) from t_KFinfo where F_LXcode = '002' and F_LCcode = '02' "
                                     "and F_status = 0 and F_IFkPin = 1 and F_KFmem = '朝南'")),
              1);
    // Each new room writes one log line with this operation text.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from LogRec where F_OperType = :v"), QStringLiteral("增加客房档案记录！")), 1);
    // After the save, the register's current row is the new room.
    EXPECT_EQ(w.grid()->text(QStringLiteral("F_KFcode")), QStringLiteral("301"));
    EXPECT_EQ(messages.count(), 1);
}

// Continuous entry, turned on by CheckBox1, keeps the editor open after a save and clears its
// fields for the next room. roomSaved fires only for stored rooms.
TEST_P(RoomWindows, ADuplicateNumberKeepsTheEditorOpenAndContinuousEntryClears)
{
    addRoom(db(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01"));
    MessageRecorder messages;
    TfrmKFinfoEdit editor(dm(), EditMode::New);
    QStringList saved;
    QObject::connect(&editor, &TfrmKFinfoEdit::roomSaved, [&](qint64, const QString &code) { saved << code; });
    editor.show();

    control<QLineEdit>(&editor, "edtKFcode")->setText(QStringLiteral("101"));
    click(&editor, "Button1");
    // Required fields are checked before the duplicate number. 101 is already a duplicate, yet the
    // first save reports the missing type.
    EXPECT_EQ(messages.last(), QStringLiteral("当前客房类型不能为空！"));
    choose(&editor, "cbbFxName", QStringLiteral("标准间"));
    choose(&editor, "cbbLCname", QStringLiteral("一楼"));
    click(&editor, "Button1");
    EXPECT_EQ(messages.last(), QStringLiteral("客房编号重复，请重新输入！"));
    // A refused save leaves the editor open with the entered values, so only the number needs
    // correcting.
    EXPECT_TRUE(editor.isVisible());

    control<QCheckBox>(&editor, "CheckBox1")->setChecked(true);
    control<QLineEdit>(&editor, "edtKFcode")->setText(QStringLiteral("102"));
    click(&editor, "Button1");
    EXPECT_EQ(saved, QStringList{"102"});
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(control<QLineEdit>(&editor, "edtKFcode")->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>(&editor, "edtLXcode")->text().isEmpty());
    // The rows are 101 from setup plus 102; neither refused attempt stored a row.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 2);
}

// On save, the editor compares the status it loaded with the stored one. An untouched status never
// overwrites another desk's change. A changed status is refused once, and the editor then shows
// the status it found.
TEST_P(RoomWindows, AnEditKeepsAStatusSetAtAnotherDesk)
{
    const qint64 id = addRoom(db(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01"), 0);
    // A second connection plays the other front desk, so its updates come from outside the
    // editor's connection.
    std::unique_ptr<Database> desk2 = fresh().openSecondConnection();
    MessageRecorder messages;

    {
        TfrmKFinfoEdit editor(dm(), EditMode::Edit);
        ASSERT_TRUE(editor.loadRoom(id));
        editor.show();
        // In edit mode the title ends in 修改 and the continuous-entry box is hidden.
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("客房信息 - 修改"));
        EXPECT_FALSE(control<QCheckBox>(&editor, "CheckBox1")->isVisible());
        EXPECT_TRUE(control<QRadioButton>(&editor, "rgStatus0")->isChecked());
        // The other desk checks a guest in after the editor has loaded status 0.
        ASSERT_TRUE(runStatement(*desk2, QStringLiteral("update t_KFinfo set F_status = 2 where F_ID = :id"), {{QStringLiteral(":id"), id}}));
        control<QPlainTextEdit>(&editor, "memMem")->setPlainText(QStringLiteral("换窗帘"));
        click(&editor, "Button1");
        EXPECT_FALSE(editor.isVisible());
    }
    // The editor closed after saving, yet the status stays 2 because the editor's radio was
    // untouched. The remark was still saved.
    EXPECT_EQ(statusOf(QStringLiteral("101")), 2);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_mem from t_KFinfo where F_ID = :v"), id).toString(), QStringLiteral("换窗帘"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from LogRec where F_OperType = :v"), QStringLiteral("修改客房档案记录！")), 1);

    TfrmKFinfoEdit editor(dm(), EditMode::Edit);
    ASSERT_TRUE(editor.loadRoom(id));
    editor.show();
    ASSERT_TRUE(runStatement(*desk2, QStringLiteral("update t_KFinfo set F_status = 3 where F_ID = :id"), {{QStringLiteral(":id"), id}}));
    click(&editor, "rgStatus5"); // 维修, chosen while the room was checked out meanwhile
    click(&editor, "Button1");
    // The save is refused because the loaded status 0 no longer matches the stored 3. The message
    // names the status found, and the editor stays open.
    EXPECT_TRUE(editor.isVisible());
    EXPECT_TRUE(messages.last().contains(QStringLiteral("将离"))) << messages.last().toStdString();
    EXPECT_EQ(statusOf(QStringLiteral("101")), 3);
    // Editor radio buttons map one to one onto stored statuses, unlike the register's: rgStatus3
    // here means status 3.
    EXPECT_TRUE(control<QRadioButton>(&editor, "rgStatus3")->isChecked());

    // The editor now holds 3 as its loaded status, so choosing 5 again is a deliberate change and
    // is saved.
    click(&editor, "rgStatus5"); // chosen again, knowing
    click(&editor, "Button1");
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(statusOf(QStringLiteral("101")), 5);
}

// An editor opened from the register shows the navigator and moves through the register's rows.
// After a rename, the register stays on the edited row and shows the new number.
TEST_P(RoomWindows, TheEditorFollowsTheRegistersRowsAndTheListFollowsTheSave)
{
    addRoom(db(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01"));
    addRoom(db(), QStringLiteral("102"), QStringLiteral("002"), QStringLiteral("02"));
    addRoom(db(), QStringLiteral("103"), QStringLiteral("001"), QStringLiteral("02"));
    MessageRecorder messages;
    TfrmKFinfoMan w(dm());
    w.show();

    bool checked = false;
    ModalAnswer answer2([&](QWidget *editor) {
        checked = true;
        EXPECT_TRUE(control<QWidget>(editor, "DBNavigator1")->isVisible());
        EXPECT_EQ(control<QLineEdit>(editor, "edtKFcode")->text(), QStringLiteral("101"));
        // nbNext loads the next register row, 102, together with its type name and floor name.
        click(editor, "nbNext");
        EXPECT_EQ(control<QLineEdit>(editor, "edtKFcode")->text(), QStringLiteral("102"));
        EXPECT_EQ(control<QComboBox>(editor, "cbbFxName")->currentText(), QStringLiteral("大床房"));
        EXPECT_EQ(control<QComboBox>(editor, "cbbLCname")->currentText(), QStringLiteral("二楼"));
        control<QLineEdit>(editor, "edtKFcode")->setText(QStringLiteral("102B"));
        click(editor, "Button1");
    });
    click(&w, "tbEdit");
    ASSERT_TRUE(checked);
    // Row 1 is the row the editor was on when it saved, not row 0 where it was opened.
    EXPECT_EQ(w.grid()->currentRow(), 1);
    EXPECT_EQ(w.grid()->text(QStringLiteral("F_KFcode")), QStringLiteral("102B"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_P(RoomWindows, DeletingAsksAndRefusesRoomsThatGuestsHold)
{
    addRoom(db(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01"), 2);
    addRoom(db(), QStringLiteral("102"), QStringLiteral("001"), QStringLiteral("01"), 1);
    addRoom(db(), QStringLiteral("103"), QStringLiteral("001"), QStringLiteral("01"), 0);
    addStay(db(), {QStringLiteral("RZ202405001"), QStringLiteral("101"), 0});
    addReservation(db(), {QStringLiteral("YD202405001"), QStringLiteral("102"), 1});
    MessageRecorder messages;
    TfrmKFinfoMan w(dm());
    w.show();

    // The first row, 101, has a stay in status 0, so it is refused without asking for
    // confirmation.
    click(&w, "tbDel");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("客房编号 \"101\" 还有在住的入住单，不能删除！")});
    click(&w, "tbNext");
    // 102 is held by a reservation in status 1 and is refused the same way.
    click(&w, "tbDel");
    EXPECT_EQ(messages.last(), QStringLiteral("客房编号 \"102\" 还有未到的预订单，不能删除！"));

    messages.clear();
    click(&w, "tbLast");
    // The confirmation is answered No: the question is asked once and all three rows remain.
    messages.answerNext(kAnswerNo);
    click(&w, "tbDel");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("真的要删除客房编号 \"103\" 的客房档案记录吗？")});
    EXPECT_EQ(w.grid()->rowCount(), 3);
    // The second tbDel has no answer queued and removes 103; the record count label follows.
    click(&w, "tbDel");
    EXPECT_EQ(listedRooms(w.grid()), (QStringList{"101", "102"}));
    EXPECT_EQ(control<QLabel>(&w, "lblNum")->text(), QStringLiteral("记录数：2"));
}

TEST_P(RoomWindows, PrintingFillsTheRoomTemplate)
{
    // Templates are read from the source tree for this test. The directory is reset at the end so
    // later tests start without it.
    setReportTemplateDir(QStringLiteral(HOTEL_QR_SOURCE_DIR));
    addRoom(db(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01"), 2);
    addRoom(db(), QStringLiteral("102"), QStringLiteral("002"), QStringLiteral("01"), 5);
    // The session's hotel name appears in the printed text.
    dm().session().hotelName = QStringLiteral("望湖宾馆");
    MessageRecorder messages;
    PrintCapture capture;
    TfrmKFinfoMan w(dm());
    w.show();

    click(&w, "tbPrint");
    ASSERT_EQ(capture.printed().size(), 1);
    const PrintJob &job = capture.printed().first().job;
    EXPECT_TRUE(job.templateFound);
    const QString text = job.plainText();
    // The printed text holds the hotel name, the title, room data, the names of statuses 2 and 5,
    // and the name of floor 01.
    for (const char *expected : {"望湖宾馆", "客房档案信息统计表", "101", "大床房", "住房", "维修", "一楼"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;

    // tbSet opens the template designer instead of printing, with the frkfinfoman template and a
    // memoDate variable.
    click(&w, "tbSet");
    ASSERT_EQ(capture.designed().size(), 1);
    EXPECT_EQ(capture.designed().first().templateName, QStringLiteral("frkfinfoman"));
    EXPECT_TRUE(capture.designed().first().variables.value(QStringLiteral("memoDate")).startsWith(QStringLiteral("统计日期：自 ")));
    setReportTemplateDir(QString());
}

// This is the static run used by room pickers. NewForRoom hides continuous entry, and run returns
// true with the stored number only when a room was saved.
TEST_P(RoomWindows, TheRoomPickersEditorReportsTheNewRoom)
{
    MessageRecorder messages;
    ModalAnswer answer3([&](QWidget *editor) {
        EXPECT_FALSE(control<QCheckBox>(editor, "CheckBox1")->isVisible());
        control<QLineEdit>(editor, "edtKFcode")->setText(QStringLiteral("808"));
        choose(editor, "cbbFxName", QStringLiteral("标准间"));
        choose(editor, "cbbLCname", QStringLiteral("二楼"));
        // Key events go to the active window, so the test waits for the editor to be active before
        // sending Ctrl+S, which saves the room.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    });
    QString saved;
    EXPECT_TRUE(TfrmKFinfoEdit::run(dm(), nullptr, EditMode::NewForRoom, 0, &saved));
    EXPECT_EQ(saved, QStringLiteral("808"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo where F_KFcode = '808'")), 1);

    ModalAnswer answer4([&](QWidget *editor) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        QTest::keyClick(editor, Qt::Key_Escape);
    });
    // Escape closes the editor without saving, so run returns false and no message is shown.
    EXPECT_FALSE(TfrmKFinfoEdit::run(dm(), nullptr, EditMode::NewForReserved));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Runs every TEST_P of RoomWindows for each parameter the macro supplies.
HOTEL_INSTANTIATE_DB_TEST(RoomWindows);

} // namespace
} // namespace hotel
