/*
 * Widget tests of the room board window TfrmRoomStatus and its status dialog TDlgRoomStatus,
 * driven through child widgets found by object name with findChild and control<>. The fixture
 * builds a small hotel and opens the board with an Openers value; tests replace its callbacks to
 * see which window the board tries to open. Tests then read back the room list, the two key=value
 * side tables and the command buttons. onModal registers a handler, by object name, that fills in
 * and confirms a modal window opened by the following click. MessageRecorder captures the message
 * boxes the board would show and can answer the next one. Database effects are checked afterwards
 * with HotelBuilder helpers such as roomStatusOf and countOf.
 */
#include "support/HotelBuilder.h"
#include "support/WindowDriver.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/SqlQuery.h"
#include "frontdesk/BoardIcons.h"
#include "frontdesk/uDlgRoomStatus.h"
#include "frontdesk/ufrmRoomStatus.h"
#include "support/MessageRecorder.h"
#include "ui/DataGrid.h"
#include "ui/Openers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace hotel::test {
namespace {

// Fixture shared by the board window tests; it keeps the openers handed to the board and a raw
// pointer to the open board.
class BoardWindowTest : public DbTest {
protected:
    // Floor 一楼: 101..107 in states 0,1,2,3,4,5,8; floor 二楼: 201 vacant. 103 has a guest in house
    // with two charge lines, 102 a pending reservation.
    void addBoardHotel()
    {
        addFloor(db(), QStringLiteral("01"), QStringLiteral("一楼"));
        addFloor(db(), QStringLiteral("02"), QStringLiteral("二楼"));
        addRoomType(db(), QStringLiteral("001"), QStringLiteral("标准间"), 200);
        const int statuses[] = {0, 1, 2, 3, 4, 5, 8};
        for (int i = 0; i < 7; ++i)
            addRoom(db(), QStringLiteral("10%1").arg(i + 1), QStringLiteral("001"), QStringLiteral("01"), statuses[i]);
        addRoom(db(), QStringLiteral("201"), QStringLiteral("001"), QStringLiteral("02"), 0);
        // The two charge lines of 5 and 7.5 give the 12.50 footer checked later.
        addReservation(db(), {QStringLiteral("YD202405001"), QStringLiteral("102")});
        addStay(db(), {QStringLiteral("RZ202405001"), QStringLiteral("103")});
        addChargeLine(db(), QStringLiteral("RZ202405001"), QStringLiteral("103"), 5);
        addChargeLine(db(), QStringLiteral("RZ202405001"), QStringLiteral("103"), 7.5);
    }

    // The returned unique_ptr owns the window. m_board only borrows it so current() can reach it,
    // and it is valid only while that pointer lives.
    std::unique_ptr<TfrmRoomStatus> openBoard()
    {
        auto board = std::make_unique<TfrmRoomStatus>(dm(), openers);
        m_board = board.get();
        board->resize(1100, 760);
        board->show();
        return board;
    }

    // Item texts of lvRoom in display order.
    static QStringList captions(QWidget *board)
    {
        QStringList out;
        auto *list = board->findChild<QListWidget *>(QStringLiteral("lvRoom"));
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // The key=value rows of one of the side lists.
    static QStringList lines(QWidget *board, const char *name)
    {
        QStringList out;
        auto *list = board->findChild<QTableWidget *>(QString::fromLatin1(name));
        for (int row = 0; row < list->rowCount(); ++row)
            out << list->item(row, 0)->text() + QLatin1Char('=') + list->item(row, 1)->text();
        return out;
    }

    // Matches the room code stored under Qt::UserRole, not the caption. setCurrentRow drives the
    // board's own selection handling just as a user click would. A missing room is a non-fatal
    // failure so the calling test goes on.
    static void select(QWidget *board, const QString &room)
    {
        auto *list = board->findChild<QListWidget *>(QStringLiteral("lvRoom"));
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == room) {
                list->setCurrentRow(i);
                return;
            }
        ADD_FAILURE() << "room " << room.toStdString() << " is not on the board";
    }

    // Returns null when the room is not listed under the current floor and filter.
    static QListWidgetItem *item(QWidget *board, const QString &room)
    {
        auto *list = board->findChild<QListWidget *>(QStringLiteral("lvRoom"));
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toString() == room)
                return list->item(i);
        return nullptr;
    }

    // Makes the item current first, so the board sees the same selection a real double-click would
    // leave, then emits the signal directly. The ASSERT only returns from this helper.
    static void doubleClick(QWidget *board, const QString &room)
    {
        auto *list = board->findChild<QListWidget *>(QStringLiteral("lvRoom"));
        QListWidgetItem *it = item(board, room);
        ASSERT_TRUE(it);
        list->setCurrentItem(it);
        emit list->itemDoubleClicked(it);
    }

    // Valid only after openBoard, since m_board starts as null.
    const CurrentRoomInfo &current() { return m_board->selectedRoom(); }

    // What the board opens on its rooms; the tests put in their own windows.
    Openers openers;
    TfrmRoomStatus *m_board = nullptr;
};

TEST_P(BoardWindowTest, ShowsFloorsRoomsByStatusAndTotals)
{
    addBoardHotel();
    MessageRecorder messages;
    auto board = openBoard();

    auto *tabs = control<QTabBar>(board.get(), "TCroom");
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("一楼"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("二楼"));
    // The default filter hides 105 and 106, while 107's unknown status is always listed.
    EXPECT_EQ(captions(board.get()), QStringList({"101 空房", "102 将到", "103 住房", "104 将离", "107 其他"}));
    EXPECT_EQ(control<QLabel>(board.get(), "lblRoomN")->text(), QStringLiteral("共显示 5 个房间"));

    // Each item carries its room and the icon of its state; unknown codes share the "其他" icon.
    auto *list = control<QListWidget>(board.get(), "lvRoom");
    // Statuses of the five listed rooms, in list order.
    const int shownStatus[] = {0, 1, 2, 3, 8};
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->item(i)->icon().cacheKey(), roomStatusIcon(shownStatus[i]).cacheKey()) << i;
    EXPECT_EQ(list->item(4)->data(Qt::UserRole).toString(), QStringLiteral("107"));
    // Raw pixel bytes of each status picture; seven distinct keys prove no two statuses share a
    // picture.
    QSet<QByteArray> distinct;
    for (int status : {0, 1, 2, 3, 4, 5, 8}) {
        const QImage image = roomStatusPixmap(status, 48).toImage();
        distinct.insert(QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes()));
    }
    EXPECT_EQ(distinct.size(), 7);

    // Showing selects the first room.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(current().roomCode, QStringLiteral("101"));
    EXPECT_EQ(current().statusName, QStringLiteral("空房"));

    // Totals start over the whole hotel: 1 of 8 occupied gives 12.5. Ticking cbTotal narrows them
    // to the current floor: 1 of 7 gives 14.29, with only 101 vacant.
    EXPECT_EQ(lines(board.get(), "vleRoomTotal"), QStringList({"房间总数=8", "入 住 数=1", "预 订 数=1", "空 房 数=2", "入 住 率=12.5"}));
    control<QCheckBox>(board.get(), "cbTotal")->click();
    EXPECT_EQ(lines(board.get(), "vleRoomTotal"), QStringList({"房间总数=7", "入 住 数=1", "预 订 数=1", "空 房 数=1", "入 住 率=14.29"}));

    // Filters: nothing ticked lists every state; the picture beside a box toggles it.
    for (int i = 1; i <= 4; ++i)
        control<QCheckBox>(board.get(), qPrintable(QStringLiteral("cbFT%1").arg(i)))->click();
    EXPECT_EQ(captions(board.get()).size(), 7);
    QLabel *image6 = control<QLabel>(board.get(), "Image6");
    // Clicking the label beside box 6 ticks the box, so only repair is listed, plus the
    // unknown-status 107.
    QTest::mouseClick(image6, Qt::LeftButton);
    EXPECT_TRUE(control<QCheckBox>(board.get(), "cbFT6")->isChecked());
    EXPECT_EQ(captions(board.get()), QStringList({"106 维修", "107 其他"}));

    // Another floor: its rooms, no selection, the current room stays.
    tabs->setCurrentIndex(1);
    // Only repair is ticked, and the second floor has none.
    EXPECT_EQ(list->count(), 0); // only 维修 is ticked
    control<QCheckBox>(board.get(), "cbFT1")->click();
    EXPECT_EQ(captions(board.get()), QStringList({"201 空房"}));
    // The new floor's list has no current row, yet the board's current room remains the one picked
    // on the first floor.
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_EQ(current().roomCode, QStringLiteral("101"));
    // cbTotal is still ticked, so totals describe the second floor alone; one room and none
    // occupied gives rate 0.
    EXPECT_EQ(lines(board.get(), "vleRoomTotal"), QStringList({"房间总数=1", "入 住 数=0", "预 订 数=0", "空 房 数=1", "入 住 率=0"}));
    EXPECT_EQ(messages.count(), 0) << messages.last().toStdString();
}

TEST_P(BoardWindowTest, SelectingARoomShowsItsDetailsChargesAndCommands)
{
    addBoardHotel();
    int consumptionOpened = 0;
    // Non-empty openers make their commands eligible. Each returns false and records nothing,
    // apart from counting add-charge calls for room 103.
    openers.reserveRoom = [](TdmData &, QWidget *, const QString &) { return false; };
    openers.addConsumption = [&](TdmData &, QWidget *, const QString &room) {
        EXPECT_EQ(room, QStringLiteral("103"));
        ++consumptionOpened;
        return false;
    };
    openers.checkout = [](TdmData &, QWidget *, const QString &) { return false; };
    MessageRecorder messages;
    auto board = openBoard();
    auto *grid = control<DataGrid>(board.get(), "DBGridEh1");

    struct Case {
        const char *room;
        const char *firstDetail; // null: the details list keeps what it showed; "": it is empty
        bool reserve, checkIn, addCharges, checkout, changeStatus;
    };
    // Rows follow the Case fields. 104 has status 3 but no settlement, so its details are empty.
    // 107's unknown status leaves the details as they were.
    const Case cases[] = {
        {"101", "客房编号=101", true, true, false, false, true},
        {"102", "预订编号=YD202405001", false, true, false, false, true},
        {"103", "入住编号=RZ202405001", false, false, true, true, false},
        {"104", "", false, false, false, false, true}, // no settlement on record
        {"107", nullptr, false, false, false, false, true},
    };
    QString stayCode; // none until the occupied room was chosen, then kept
    for (const Case &c : cases) {
        const QStringList before = lines(board.get(), "vleRoomList");
        select(board.get(), QString::fromLatin1(c.room));
        EXPECT_EQ(current().roomCode, QString::fromLatin1(c.room));
        const QStringList after = lines(board.get(), "vleRoomList");
        if (!c.firstDetail)
            EXPECT_EQ(after, before) << c.room;
        else
            EXPECT_EQ(after.value(0), QString::fromUtf8(c.firstDetail)) << c.room;
        EXPECT_EQ(control<QPushButton>(board.get(), "bbYuDing")->isEnabled(), c.reserve) << c.room;
        EXPECT_EQ(control<QPushButton>(board.get(), "bbRuZhu")->isEnabled(), c.checkIn) << c.room;
        EXPECT_EQ(control<QPushButton>(board.get(), "bbAddXF")->isEnabled(), c.addCharges) << c.room;
        EXPECT_EQ(control<QPushButton>(board.get(), "bbJZtuiF")->isEnabled(), c.checkout) << c.room;
        EXPECT_EQ(control<QPushButton>(board.get(), "bbGGroomS")->isEnabled(), c.changeStatus) << c.room;
        EXPECT_TRUE(control<QPushButton>(board.get(), "bbRefRoom")->isEnabled());
        // Only the occupied room fills the charge grid; the footer sums 5 and 7.5.
        if (QString::fromLatin1(c.room) == QStringLiteral("103")) {
            stayCode = QStringLiteral("RZ202405001");
            EXPECT_EQ(current().stayCode, stayCode);
            EXPECT_EQ(current().statusName, QStringLiteral("住房"));
            ASSERT_EQ(grid->rowCount(), 2);
            EXPECT_EQ(grid->footerText(grid->columnPosition(QStringLiteral("F_goodName"))), QStringLiteral("合  计"));
            EXPECT_EQ(grid->footerText(grid->columnPosition(QStringLiteral("F_totalprice"))), QStringLiteral("12.50"));
            // Double-clicks on the room and on its charge lines add charges.
            doubleClick(board.get(), QStringLiteral("103"));
            // Emitting rowDoubleClicked stands in for a double-click on a charge line.
            emit grid->rowDoubleClicked(0);
            EXPECT_EQ(consumptionOpened, 2);
        } else {
            // Other rooms show no charges but keep the stay code taken from 103.
            EXPECT_EQ(grid->rowCount(), 0) << c.room;
            EXPECT_EQ(current().stayCode, stayCode) << c.room;
        }
    }
    // A room of an unknown state does nothing on a double-click.
    doubleClick(board.get(), QStringLiteral("107"));
    EXPECT_EQ(messages.count(), 0) << messages.last().toStdString();
}

TEST_P(BoardWindowTest, CommandsOfMissingWindowsAreDisabled)
{
    addBoardHotel();
    // An empty Openers has no windows to open.
    openers = Openers();
    auto board = openBoard();
    select(board.get(), QStringLiteral("101"));
    // Status 0 would allow reserving, but with no reserve window the button stays disabled.
    // Check-in stays enabled, since it does not come from openers here.
    EXPECT_FALSE(control<QPushButton>(board.get(), "bbYuDing")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(board.get(), "bbRuZhu")->isEnabled());
    select(board.get(), QStringLiteral("103"));
    EXPECT_FALSE(control<QPushButton>(board.get(), "bbAddXF")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(board.get(), "bbJZtuiF")->isEnabled());
}

TEST_P(BoardWindowTest, QuickFindSelectsTheFirstRoomEndingWithTheText)
{
    addBoardHotel();
    MessageRecorder messages;
    auto board = openBoard();
    auto *find = control<QLineEdit>(board.get(), "edtKS");
    auto *list = control<QListWidget>(board.get(), "lvRoom");

    find->setText(QStringLiteral(" 04 "));
    // Return in the find box runs the search; " 04 " is trimmed and matches 104.
    QTest::keyClick(find, Qt::Key_Return);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("104 将离"));
    EXPECT_EQ(current().roomCode, QStringLiteral("104"));

    find->setText(QStringLiteral("10"));
    control<QToolButton>(board.get(), "sbFind")->click();
    // No number on this floor ends with "10". The message names the floor, and the selection stays
    // on 104.
    EXPECT_EQ(messages.last(), QStringLiteral("楼层 \"一楼\" 房间编号 \"10\" 不存在！"));
    EXPECT_EQ(current().roomCode, QStringLiteral("104"));

    // F3 goes to the find box, and finds when pressed there.
    board->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(board.get()));
    list->setFocus();
    find->setText(QStringLiteral("3"));
    // F3 in the list only moves focus to the find box; the selection stays on 104.
    QTest::keyClick(list, Qt::Key_F3);
    EXPECT_TRUE(find->hasFocus());
    EXPECT_EQ(current().roomCode, QStringLiteral("104"));
    // F3 in the find box searches for "3", selects 103 and hands focus back to the list.
    QTest::keyClick(find, Qt::Key_F3);
    EXPECT_EQ(current().roomCode, QStringLiteral("103"));
    EXPECT_TRUE(list->hasFocus());
}

TEST_P(BoardWindowTest, WithoutARightTheCommandIsHiddenAndCannotBeReached)
{
    addBoardHotel();
    int opened = 0;
    // Both openers count calls, so any path that reaches add-charges or checkout shows up in
    // opened.
    openers.addConsumption = [&](TdmData &, QWidget *, const QString &) { return ++opened, false; };
    openers.checkout = [&](TdmData &, QWidget *, const QString &) { return ++opened, false; };
    // The clerk holds 305 (checkout) but not 304 (add charges).
    const QString limit = valueOf(db(), QStringLiteral("select F_name from Limits where F_code = :v"), QStringLiteral("305")).toString();
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into OperLimit(F_OperName,F_lmtName) values('clerk',:n)"),
                             {{QStringLiteral(":n"), limit}}));
    dm().session().currentOperator = QStringLiteral("clerk");
    auto board = openBoard();
    // 103 is occupied, so by status both add-charges and checkout would be enabled.
    select(board.get(), QStringLiteral("103"));

    auto *addCharges = control<QPushButton>(board.get(), "bbAddXF");
    // Buttons for rights the clerk lacks are hidden. Checkout (305) and the status change stay
    // visible.
    EXPECT_TRUE(addCharges->isHidden());
    EXPECT_TRUE(control<QPushButton>(board.get(), "bbYuDing")->isHidden());
    EXPECT_TRUE(control<QPushButton>(board.get(), "bbRuZhu")->isHidden());
    EXPECT_FALSE(control<QPushButton>(board.get(), "bbJZtuiF")->isHidden());
    EXPECT_FALSE(control<QPushButton>(board.get(), "bbGGroomS")->isHidden());
    // What the main window does for its own "增加消费": click the board's button when it is enabled.
    EXPECT_FALSE(addCharges->isEnabled());
    // A click on the hidden, disabled button and a double-click on the room must both open
    // nothing.
    addCharges->click();
    doubleClick(board.get(), QStringLiteral("103"));
    EXPECT_EQ(opened, 0);

    // Logged in again as the administrator: the board shows everything.
    dm().session().currentOperator = QStringLiteral("admin");
    // Called by name after changing the operator, so the board re-reads rights without being
    // reopened.
    QMetaObject::invokeMethod(board.get(), "applyOperatorRights");
    EXPECT_FALSE(addCharges->isHidden());
    EXPECT_TRUE(addCharges->isEnabled());
    addCharges->click();
    EXPECT_EQ(opened, 1);
}

TEST_P(BoardWindowTest, CheckInFromTheBoardIntoAVacantRoom)
{
    addBoardHotel();
    // A stale reservation of the vacant room expires with the check-in.
    addReservation(db(), {QStringLiteral("YD202405009"), QStringLiteral("101")});
    MessageRecorder messages;
    auto board = openBoard();
    select(board.get(), QStringLiteral("101"));

    bool opened = false;
    // Runs when the check-in editor opens modally. It checks that the editor is in new mode, with
    // room 101 fixed and the room type's price, enters a guest name and confirms.
    onModal(QStringLiteral("frmRoomRuZhuEdit"), [&](QWidget *window) {
        opened = true;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("客房入住 - 新增"));
        auto *room = control<QLineEdit>(window, "cbeKFcode");
        EXPECT_EQ(room->text(), QStringLiteral("101"));
        EXPECT_TRUE(room->isReadOnly());
        EXPECT_EQ(control<QLineEdit>(window, "ceRZprice")->text(), QStringLiteral("200.00"));
        control<QLineEdit>(window, "edtKHname")->setText(QStringLiteral("赵六"));
        control<QPushButton>(window, "btnOK")->click();
    });
    control<QPushButton>(board.get(), "bbRuZhu")->click();
    ASSERT_TRUE(opened);
    EXPECT_EQ(messages.count(), 0) << messages.last().toStdString();

    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), 2);
    // One active stay, F_status 0, now exists for 101.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_RuZhuD where F_KFcode = :v and F_status = 0"), QStringLiteral("101")), 1);
    // The stale reservation is archived with F_status 4.
    EXPECT_EQ(countOf(db(), QStringLiteral("select F_status from t_YuDingDold where F_YDcode = :v"), QStringLiteral("YD202405009")), 4);
    // The board mirrors the stay at once: the item, the current room, its commands and the totals.
    EXPECT_EQ(item(board.get(), QStringLiteral("101"))->text(), QStringLiteral("101 住房"));
    EXPECT_EQ(current().status, 2);
    EXPECT_FALSE(current().stayCode.isEmpty());
    EXPECT_FALSE(control<QPushButton>(board.get(), "bbRuZhu")->isEnabled());
    // 103 and now 101 are occupied.
    EXPECT_TRUE(lines(board.get(), "vleRoomTotal").contains(QStringLiteral("入 住 数=2")));
    EXPECT_EQ(lines(board.get(), "vleRoomList").value(0), QStringLiteral("入住编号=") + current().stayCode);
}

TEST_P(BoardWindowTest, CheckInFromTheBoardIntoAReservedRoomTakesItsReservation)
{
    addBoardHotel();
    MessageRecorder messages;
    auto board = openBoard();

    bool opened = false;
    // The reserved room opens the editor in edit mode, filled from its reservation, and Ctrl+S
    // saves. The window must be active for that shortcut to reach it.
    onModal(QStringLiteral("frmRoomRuZhuEdit"), [&](QWidget *window) {
        opened = true;
        EXPECT_EQ(window->windowTitle(), QStringLiteral("客房入住 - 编辑"));
        EXPECT_EQ(control<QLineEdit>(window, "edtKHname")->text(), QStringLiteral("王五"));
        EXPECT_EQ(control<QLineEdit>(window, "cbeYDcode")->text(), QStringLiteral("YD202405001"));
        EXPECT_TRUE(control<QLineEdit>(window, "cbeKFcode")->isReadOnly());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    });
    doubleClick(board.get(), QStringLiteral("102"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(messages.count(), 0) << messages.last().toStdString();

    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("102")), 2);
    // The reservation moves out of t_YuDingD into the archive with F_status 2, and its guest name
    // carries over to the stay.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_YuDingD where F_YDcode = :v"), QStringLiteral("YD202405001")), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("select F_status from t_YuDingDold where F_YDcode = :v"), QStringLiteral("YD202405001")), 2);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KHname from t_RuZhuD where F_KFcode = :v"), QStringLiteral("102")).toString(),
              QStringLiteral("王五"));
    EXPECT_EQ(item(board.get(), QStringLiteral("102"))->text(), QStringLiteral("102 住房"));
}

TEST_P(BoardWindowTest, StatusDialogFromTheBoard)
{
    addBoardHotel();
    MessageRecorder messages;
    auto board = openBoard();
    select(board.get(), QStringLiteral("104")); // checked out, to be made up

    // Answering no leaves the dialog open; yes sets the room vacant.
    bool opened = false;
    // The first confirmation is answered no and leaves the dialog open. The second click gets the
    // recorder's default answer and sets the room vacant.
    onModal(QStringLiteral("DlgRoomStatus"), [&](QWidget *dialog) {
        opened = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("重置房间状态"));
        EXPECT_EQ(control<QLineEdit>(dialog, "edtXMname")->text(), QStringLiteral("104"));
        EXPECT_EQ(control<QLineEdit>(dialog, "edtRoomStatus")->text(), QStringLiteral("将离"));
        messages.answerNext(kAnswerNo);
        control<QToolButton>(dialog, "sbZK")->click();
        EXPECT_TRUE(dialog->isVisible());
        control<QToolButton>(dialog, "sbZK")->click();
    });
    control<QPushButton>(board.get(), "bbGGroomS")->click();
    ASSERT_TRUE(opened);
    // Each click asks the same question once, hence the two identical texts.
    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral("房间 \"104\" 已经整理完成，可以置空接客了吗？"),
                           QStringLiteral("房间 \"104\" 已经整理完成，可以置空接客了吗？")}));
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("104")), 0);
    EXPECT_EQ(item(board.get(), QStringLiteral("104"))->text(), QStringLiteral("104 空房"));
    EXPECT_EQ(current().status, 0);
    // Totals still cover the whole hotel, so vacant rooms are now 101, 104 and 201.
    EXPECT_TRUE(lines(board.get(), "vleRoomTotal").contains(QStringLiteral("空 房 数=3")));
    EXPECT_TRUE(control<QPushButton>(board.get(), "bbRuZhu")->isEnabled());

    // On another floor the commands still act on the room chosen before, and follow its new state.
    control<QTabBar>(board.get(), "TCroom")->setCurrentIndex(1);
    // On the second floor the board still acts on 104. Repair replaces vacant there, and 104's new
    // state reaches both the current room and its details.
    onModal(QStringLiteral("DlgRoomStatus"), [](QWidget *dialog) { control<QToolButton>(dialog, "sbWX")->click(); });
    control<QPushButton>(board.get(), "bbGGroomS")->click();
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("104")), 5);
    // 104 is not on this floor, so the list itself does not change.
    EXPECT_EQ(captions(board.get()), QStringList({"201 空房"}));
    EXPECT_EQ(current().roomCode, QStringLiteral("104"));
    EXPECT_EQ(current().statusName, QStringLiteral("维修"));
    EXPECT_FALSE(control<QPushButton>(board.get(), "bbRuZhu")->isEnabled());
    EXPECT_EQ(lines(board.get(), "vleRoomList").value(2), QStringLiteral("状    态=维修"));
}

TEST_P(BoardWindowTest, ClosingTheBoardOnlyPutsItAside)
{
    addBoardHotel();
    auto board = openBoard();
    // close() is refused and the window only minimises. It stays open and selectable.
    EXPECT_FALSE(board->close());
    EXPECT_TRUE(board->isMinimized());
    select(board.get(), QStringLiteral("102"));
    EXPECT_EQ(current().roomCode, QStringLiteral("102"));
}

TEST_P(BoardWindowTest, WithoutFloorsTheBoardIsEmpty)
{
    addRoomType(db(), QStringLiteral("001"), QStringLiteral("标准间"), 200);
    // Room 901's floor has no floor row, so the board has nothing to show.
    addRoom(db(), QStringLiteral("901"), QStringLiteral("001"), QStringLiteral("09"), 0);
    MessageRecorder messages;
    auto board = openBoard();
    EXPECT_EQ(control<QTabBar>(board.get(), "TCroom")->count(), 0);
    EXPECT_TRUE(captions(board.get()).isEmpty());
    // With a total of 0 there is no rate row.
    EXPECT_EQ(lines(board.get(), "vleRoomTotal"), QStringList({"房间总数=0", "入 住 数=0", "预 订 数=0", "空 房 数=0"}));
    // Each command is disabled, since no room is selected.
    for (const char *name : {"bbYuDing", "bbRuZhu", "bbAddXF", "bbJZtuiF", "bbGGroomS"})
        EXPECT_FALSE(control<QPushButton>(board.get(), name)->isEnabled()) << name;
    control<QLineEdit>(board.get(), "edtKS")->setText(QStringLiteral("901"));
    control<QToolButton>(board.get(), "sbFind")->click();
    // The miss message names an empty floor, since no tab is current.
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("楼层 \"\" 房间编号 \"901\" 不存在！")}));
}

// Plain DbTest fixture for the status dialog cases.
class StatusDialogTest : public DbTest { };

TEST_P(StatusDialogTest, ActionsFollowTheRoomsStatus)
{
    addStandardHotel(db());
    struct Case {
        int from;
        bool setVacant, repair, ownUse; // the buttons offered
        const char *button;
        int to;
    };
    // Rows follow the Case fields. From 3 every action is offered; otherwise the action equal to
    // the current state is withheld, and from 1 only vacant is offered. Cases run in order on the
    // same room 101, each first setting its starting status.
    const Case cases[] = {{3, true, true, true, "sbZK", 0},
                          {0, false, true, true, "sbWX", 5},
                          {5, true, false, true, "sbZY", 4},
                          {4, true, true, false, "sbWX", 5},
                          {1, true, false, false, "sbZK", 0}};
    for (const Case &c : cases) {
        ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = :s where F_KFcode = '101'"),
                                 {{QStringLiteral(":s"), c.from}}));
        // Only the reserved case needs a reservation, which clearing the room must cancel.
        if (c.from == 1)
            addReservation(db(), {QStringLiteral("YD202405001"), QStringLiteral("101")});
        MessageRecorder messages;
        TDlgRoomStatus dialog(dm(), CurrentRoomInfo{c.from, roomStatusName(c.from), QStringLiteral("101"), {}});
        EXPECT_EQ(control<QToolButton>(&dialog, "sbZK")->isEnabled(), c.setVacant) << c.from;
        EXPECT_EQ(control<QToolButton>(&dialog, "sbWX")->isEnabled(), c.repair) << c.from;
        EXPECT_EQ(control<QToolButton>(&dialog, "sbZY")->isEnabled(), c.ownUse) << c.from;
        control<QToolButton>(&dialog, c.button)->click();
        // Each offered action accepts the dialog and writes the new status at once.
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.from << " " << c.button;
        EXPECT_EQ(dialog.newStatus(), c.to);
        EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), c.to);
    }
    // The reservation of the cleared reserved room is cancelled and archived.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_YuDingD where F_KFcode = :v"), QStringLiteral("101")), 0);
    // The cancelled reservation is archived with F_status 3.
    EXPECT_EQ(countOf(db(), QStringLiteral("select F_status from t_YuDingDold where F_YDcode = :v"), QStringLiteral("YD202405001")), 3);

    // An occupied room offers nothing.
    TDlgRoomStatus occupied(dm(), CurrentRoomInfo{2, roomStatusName(2), QStringLiteral("102"), {}});
    for (const char *name : {"sbZK", "sbWX", "sbZY"})
        EXPECT_FALSE(control<QToolButton>(&occupied, name)->isEnabled()) << name;
}

TEST_P(StatusDialogTest, AnotherDeskChangedTheRoomMeanwhile)
{
    addStandardHotel(db());
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 3 where F_KFcode = '104'")));
    MessageRecorder messages;
    // The dialog is built while 104 is in status 3.
    TDlgRoomStatus dialog(dm(), CurrentRoomInfo{3, roomStatusName(3), QStringLiteral("104"), {}});
    // The other desk checks a guest in before this one confirms.
    auto other = fresh().openSecondConnection();
    ASSERT_TRUE(runStatement(*other, QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = '104'")));

    control<QToolButton>(&dialog, "sbWX")->click();
    // The dialog's change does not overwrite the other desk's status. It warns, naming the status
    // it found.
    EXPECT_EQ(messages.last(), QStringLiteral("房间 \"104\" 的状态已被其他操作改为“住房”，本次操作未执行，请刷新房态后再试！"));
    EXPECT_EQ(messages.kinds().last(), MessKind::Warning);
    // -1 and roomChangedElsewhere tell the board that nothing was applied and that the room must
    // be refreshed.
    EXPECT_EQ(dialog.newStatus(), -1);
    EXPECT_TRUE(dialog.roomChangedElsewhere());
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("104")), 2);
}

// Both window suites run once per configured database engine.
HOTEL_INSTANTIATE_DB_TEST(BoardWindowTest);
HOTEL_INSTANTIATE_DB_TEST(StatusDialogTest);

} // namespace
} // namespace hotel::test
