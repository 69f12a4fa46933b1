// The room type and floor windows, driven through their controls.
#include "MasterFixture.h"

#include "data/DataModule.h"
#include "masterdata/ufrmKFtypeGL.h"
#include "masterdata/ufrmLCinfoGL.h"
#include "support/MessageRecorder.h"
#include "support/WindowDriver.h"
#include "ui/DataGrid.h"
#include "ui/FormHelpers.h"
#include "ui/print/PrintCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace hotel {
namespace {

using test::addFloor;
using test::addRoom;
using test::addType;
using test::click;
using test::control;
using test::countOf;
using test::DbTest;
using test::MessageRecorder;
using test::valueOf;

// Returns the text of the window's lblNum label, which the tests compare against record count
// strings such as 记录数：2.
QString countLabel(QWidget &w)
{
    return w.findChild<QLabel *>(QStringLiteral("lblNum"))->text();
}

// The fixture adds nothing itself; each test inserts the rows it needs.
class CodedTableWindows : public DbTest { };

// On an empty table, New proposes 001 and locks the code field. It also disables the grid and
// Print until the save returns the window to Browse.
TEST_P(CodedTableWindows, NewTypesGetTheNextCodeAndTheListMovesToThem)
{
    MessageRecorder messages;
    TfrmKFtypeGL w(dm());
    ASSERT_TRUE(test::showActive(&w));
    EXPECT_EQ(countLabel(w), QStringLiteral("记录数：0"));

    click(&w, "tbNew");
    EXPECT_EQ(w.mode(), TfrmParent::Mode::Edit);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("客房类型设置 - 新增"));
    EXPECT_EQ(control<QLineEdit>(&w, "edtCode")->text(), QStringLiteral("001"));
    EXPECT_TRUE(control<QLineEdit>(&w, "edtCode")->isReadOnly());
    EXPECT_FALSE(w.grid()->isEnabled());
    EXPECT_FALSE(w.button(ListWindow::Print)->isEnabled());
    control<QLineEdit>(&w, "edtName")->setText(QStringLiteral("标准间"));
    w.findChild<NumberBox *>(QStringLiteral("cePrice"))->setValue(188.5);
    w.findChild<QCheckBox *>(QStringLiteral("cbIFkPin"))->setChecked(true);
    click(&w, "tbSave");
    EXPECT_EQ(w.mode(), TfrmParent::Mode::Browse);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("客房类型设置"));
    EXPECT_FALSE(control<QLineEdit>(&w, "edtCode")->isReadOnly());

    click(&w, "tbNew");
    EXPECT_EQ(control<QLineEdit>(&w, "edtCode")->text(), QStringLiteral("002"));
    EXPECT_TRUE(control<QLineEdit>(&w, "edtName")->text().isEmpty());
    EXPECT_EQ(w.findChild<NumberBox *>(QStringLiteral("cePrice"))->value(), 0);
    control<QLineEdit>(&w, "edtName")->setText(QStringLiteral("大床房"));
    // Ctrl+S saves exactly as the save button does.
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.mode(), TfrmParent::Mode::Browse);
    EXPECT_EQ(countLabel(w), QStringLiteral("记录数：2"));
    // After the save, the grid's current row is the newly stored 002.
    EXPECT_EQ(w.grid()->text(QStringLiteral("F_code")), QStringLiteral("002"));

    // Moving in the list shows the row in the panel.
    click(&w, "tbFirst");
    EXPECT_EQ(control<QLineEdit>(&w, "edtName")->text(), QStringLiteral("标准间"));
    // No message box may appear anywhere in this flow. If one does, last() shows it in the failure
    // output.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_DOUBLE_EQ(valueOf(db(), QStringLiteral("select F_price from t_KFtype where F_code = :v"), QStringLiteral("001")).toDouble(),
                     188.5);
}

// The test edits 001 and types 002, which belongs to the other type. The save is refused without a
// message, the code field is replaced by the next free code 003, and the window stays in Edit. A
// second save then stores the row under 003.
TEST_P(CodedTableWindows, TypingAnotherTypesCodeProposesTheNextCodeAndSavesNothing)
{
    addType(db(), QStringLiteral("001"), QStringLiteral("标准间"), 180);
    addType(db(), QStringLiteral("002"), QStringLiteral("大床房"), 260);
    MessageRecorder messages;
    TfrmKFtypeGL w(dm());
    w.show();

    click(&w, "tbEdit");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("客房类型设置 - 修改"));
    EXPECT_FALSE(control<QLineEdit>(&w, "edtCode")->isReadOnly());
    control<QLineEdit>(&w, "edtCode")->setText(QStringLiteral("002"));
    control<QLineEdit>(&w, "edtName")->setText(QStringLiteral("标准间A"));
    click(&w, "tbSave");
    EXPECT_EQ(w.mode(), TfrmParent::Mode::Edit);
    EXPECT_EQ(control<QLineEdit>(&w, "edtCode")->text(), QStringLiteral("003"));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFtype where F_name = '标准间A'")), 0);

    // This second save uses the proposed 003 exactly as the window left it.
    click(&w, "tbSave");
    EXPECT_EQ(w.mode(), TfrmParent::Mode::Browse);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_name from t_KFtype where F_code = :v"), QStringLiteral("003")).toString(),
              QStringLiteral("标准间A"));
    EXPECT_EQ(w.grid()->text(QStringLiteral("F_code")), QStringLiteral("003"));
}

TEST_P(CodedTableWindows, RefusedSavesKeepTheEditStateAndEscCancels)
{
    addType(db(), QStringLiteral("001"), QStringLiteral("标准间"), 180);
    MessageRecorder messages;
    TfrmKFtypeGL w(dm());
    ASSERT_TRUE(test::showActive(&w));

    const struct {
        const char *code;
        const char *name;
        const char *message;
    } cases[] = {{"", "标准间", "当前类型编号不能为空！"},
                 {"01B", "标准间", "采用自动编号，编号最后三位必须全为数字！"},
                 {"001", " ", "当前类型名称不能为空！"}};
    click(&w, "tbEdit");
    for (const auto &c : cases) {
        control<QLineEdit>(&w, "edtCode")->setText(QString::fromUtf8(c.code));
        control<QLineEdit>(&w, "edtName")->setText(QString::fromUtf8(c.name));
        click(&w, "tbSave");
        EXPECT_EQ(messages.last(), QString::fromUtf8(c.message));
        EXPECT_EQ(w.mode(), TfrmParent::Mode::Edit);
        // A refused save must leave the typed values in place, so the user can correct them.
        EXPECT_EQ(control<QLineEdit>(&w, "edtCode")->text(), QString::fromUtf8(c.code)); // typed values stay
    }
    // Escape cancels the edit rather than closing the window, and the panel reloads the stored row
    // 001.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.mode(), TfrmParent::Mode::Browse);
    EXPECT_EQ(control<QLineEdit>(&w, "edtCode")->text(), QStringLiteral("001"));
    EXPECT_EQ(control<QLineEdit>(&w, "edtName")->text(), QStringLiteral("标准间"));
}

TEST_P(CodedTableWindows, ATypeThatRoomsUseIsNotDeleted)
{
    addFloor(db(), QStringLiteral("01"), QStringLiteral("一楼"));
    addType(db(), QStringLiteral("001"), QStringLiteral("标准间"), 180);
    addType(db(), QStringLiteral("002"), QStringLiteral("大床房"), 260);
    addRoom(db(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01"));
    MessageRecorder messages;
    TfrmKFtypeGL w(dm());
    w.show();

    // The grid starts on 001, which room 101 uses.
    click(&w, "tbDel"); // on 001: refused at once, no question
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("客房类型 \"标准间\" 还有 1 间客房在用，不能删除！")});
    EXPECT_EQ(countLabel(w), QStringLiteral("记录数：2"));

    messages.clear();
    click(&w, "tbNext");
    // answerNext queues an answer only for the next question. The No here keeps the row, and the
    // later delete is asked again.
    messages.answerNext(kAnswerNo);
    click(&w, "tbDel");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("确实删除记录？该命令不可取消！")});
    EXPECT_EQ(countLabel(w), QStringLiteral("记录数：2"));
    click(&w, "tbDel"); // answered yes
    EXPECT_EQ(countLabel(w), QStringLiteral("记录数：1"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFtype where F_code = '002'")), 0);
}

// The memo search 餐厅 matches floors 01 and 03. Adding the name search 三 narrows it to 03. Print
// then prints only the filtered rows, and tbSet opens the designer on the frLCinfoGL template.
TEST_P(CodedTableWindows, FloorsSearchPrintTheGridAndDesignTheirTemplate)
{
    addFloor(db(), QStringLiteral("01"), QStringLiteral("一楼"), QStringLiteral("餐厅"));
    addFloor(db(), QStringLiteral("02"), QStringLiteral("二楼"));
    addFloor(db(), QStringLiteral("03"), QStringLiteral("三楼"), QStringLiteral("西餐厅"));
    MessageRecorder messages;
    // PrintCapture records print jobs and template designs instead of sending them out, so the
    // test can read them.
    PrintCapture capture;
    TfrmLCinfoGL w(dm());
    w.show();
    EXPECT_EQ(countLabel(w), QStringLiteral("记录数：3"));

    control<QLineEdit>(&w, "Edit3")->setText(QStringLiteral("餐厅"));
    EXPECT_EQ(countLabel(w), QStringLiteral("记录数：3")); // only "搜索" runs the search
    click(&w, "btnSearch");
    EXPECT_EQ(countLabel(w), QStringLiteral("记录数：2"));
    control<QLineEdit>(&w, "Edit2")->setText(QStringLiteral("三"));
    click(&w, "btnSearch");
    // Both search fields apply together: 三 in the name and 餐厅 in the memo leave only floor 03.
    EXPECT_EQ(countLabel(w), QStringLiteral("记录数：1"));
    EXPECT_EQ(w.findChild<QPlainTextEdit *>(QStringLiteral("memMem"))->toPlainText(), QStringLiteral("西餐厅"));

    click(&w, "tbPrint");
    ASSERT_EQ(capture.printed().size(), 1);
    const QString printed = capture.printed().first().job.plainText();
    EXPECT_TRUE(printed.contains(QStringLiteral("楼层信息设置统计表")));
    EXPECT_TRUE(printed.contains(QStringLiteral("三楼")));
    // 一楼 matched the memo search but not the name search, so its absence shows the print follows
    // the filter.
    EXPECT_FALSE(printed.contains(QStringLiteral("一楼")));

    click(&w, "tbSet");
    ASSERT_EQ(capture.designed().size(), 1);
    EXPECT_EQ(capture.designed().first().templateName, QStringLiteral("frLCinfoGL"));
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Enter while editing a row goes round the panel's fields and never into the search, whose "搜索"
// would reload the panel from another row under the edit.
TEST_P(CodedTableWindows, EnterGoesRoundTheEditedRowsFieldsOnly)
{
    addType(db(), QStringLiteral("001"), QStringLiteral("标准间"), 180);
    addType(db(), QStringLiteral("002"), QStringLiteral("大床房"), 260);
    MessageRecorder messages;
    TfrmKFtypeGL w(dm());
    ASSERT_TRUE(test::showActive(&w));
    // The test edits row 002 while the search box holds 001. If Return ran the search, the panel
    // would reload 001 under the edit and the save would change the wrong row.
    w.grid()->setCurrentRow(1);
    click(&w, "tbEdit");
    control<QLineEdit>(&w, "Edit1")->setText(QStringLiteral("001"));
    EXPECT_FALSE(control<QPushButton>(&w, "btnSearch")->isEnabled());
    QStringList visited;
    // There are twelve Return presses. Each focused widget must stay inside the edit panel, and
    // cePrice must be reached along the way.
    for (int i = 0; i < 12; ++i) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        visited << focus->objectName();
        EXPECT_TRUE(w.editPanel()->isAncestorOf(focus)) << focus->objectName().toStdString();
        QTest::keyClick(focus, Qt::Key_Return);
    }
    EXPECT_TRUE(visited.contains(QStringLiteral("cePrice")));
    control<QLineEdit>(&w, "edtName")->setText(QStringLiteral("豪华大床房"));
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_name from t_KFtype where F_code = :v"), QStringLiteral("002")).toString(),
              QStringLiteral("豪华大床房"));
    // 001 keeping its old name shows that the save went to the row being edited.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_name from t_KFtype where F_code = :v"), QStringLiteral("001")).toString(),
              QStringLiteral("标准间"));
    // Leaving Edit mode enables New and the search button again.
    EXPECT_TRUE(w.isButtonEnabled(ListWindow::New));
    EXPECT_TRUE(control<QPushButton>(&w, "btnSearch")->isEnabled());
}

// With 99 the highest floor code, no two-digit code remains. New shows one message naming 99 and
// leaves the code field empty and editable. The typed code 100 is then accepted, because its last
// two characters are digits.
TEST_P(CodedTableWindows, UsedUpNumberingSaysSoAndTakesATypedCode)
{
    addFloor(db(), QStringLiteral("99"), QStringLiteral("九十九楼"));
    MessageRecorder messages;
    TfrmLCinfoGL w(dm());
    w.show();

    click(&w, "tbNew");
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("99"))) << messages.last().toStdString();
    EXPECT_EQ(w.mode(), TfrmParent::Mode::Edit);
    EXPECT_FALSE(control<QLineEdit>(&w, "edtCode")->isReadOnly());
    EXPECT_TRUE(control<QLineEdit>(&w, "edtCode")->text().isEmpty());

    control<QLineEdit>(&w, "edtCode")->setText(QStringLiteral("100"));
    control<QLineEdit>(&w, "edtName")->setText(QStringLiteral("一百楼"));
    click(&w, "tbSave");
    EXPECT_EQ(w.mode(), TfrmParent::Mode::Browse);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_LCinfo where F_code = '100'")), 1);
}

HOTEL_INSTANTIATE_DB_TEST(CodedTableWindows);

} // namespace
} // namespace hotel
