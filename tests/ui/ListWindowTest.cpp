/*
 * Tests ListWindow through RoomTypeRegister, a small register, and also tests TfrmParent. It
 * covers navigation buttons, keys that act only while their button is enabled, the grid layout
 * saved from the popup menu, and the switch between browse and edit modes. RoomTypeRegister sets
 * up a filter line edit, the room-type columns, a layout name and a query, and it counts
 * editRecord and deleteRecord calls so a test can tell whether a key or click reached them. The
 * enabled and click helpers find toolbar buttons by object name.
 */
#include "UiTestHelpers.h"

#include "data/DataModule.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "ui/DataGrid.h"
#include "ui/GridModel.h"
#include "ui/ListWindow.h"
#include "ui/ufrmParent.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace hotel {
namespace {

using test::DbTest;
using test::MessageRecorder;

// A register the way the windows build one: columns, a layout name, a query, an edit command.
class RoomTypeRegister : public ListWindow {
public:
    // The layout name is mixed case. Layout rows match it in any case, as the layout tests show.
    explicit RoomTypeRegister(TdmData &dm) : ListWindow(dm, kRegisterButtons)
    {
        setWindowTitle(QStringLiteral("客房类型"));
        auto *filter = new QLineEdit(filterPanel());
        filter->setObjectName(QStringLiteral("Edit1"));
        (new QVBoxLayout(filterPanel()))->addWidget(filter);
        grid()->setColumns(test::roomTypeColumns());
        setLayoutName(QStringLiteral("KFtypeGL"));
    }
    int edits = 0;
    int deletes = 0;

protected:
    // The record-count label is checked right after show(), so showing the window runs this query.
    void queryRecords() override { openQuery(QStringLiteral("select * from t_KFtype order by F_code")); }
    void editRecord() override { ++edits; }
    void deleteRecord() override { ++deletes; }
};

bool enabled(ListWindow &w, const char *name)
{
    return w.findChild<QToolButton *>(QString::fromLatin1(name))->isEnabled();
}

void click(ListWindow &w, const char *name)
{
    w.findChild<QToolButton *>(QString::fromLatin1(name))->click();
}

class ListWindows : public DbTest { };

// tbPrior and tbNext disable themselves only when pressed at an end with no row to move to.
// Reaching row 0 through tbPrior leaves them enabled. tbFirst and tbLast disable the buttons for
// their end at once.
TEST_P(ListWindows, NavigationButtonsChangeOnlyAtTheEnds)
{
    test::insertRoomTypes(db(), 3);
    RoomTypeRegister w(dm());
    w.show();
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("lblNum"))->text(), QStringLiteral("记录数：3"));
    DataGrid *grid = w.findChild<DataGrid *>(QStringLiteral("DBGridEh1"));
    ASSERT_EQ(grid->currentRow(), 0);

    click(w, "tbNext");
    ASSERT_EQ(grid->currentRow(), 1);
    click(w, "tbPrior"); // on the second row: back to the first, tbFirst stays enabled
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_TRUE(enabled(w, "tbFirst"));
    EXPECT_TRUE(enabled(w, "tbPrior"));
    click(w, "tbPrior"); // already at the beginning
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_FALSE(enabled(w, "tbFirst"));
    EXPECT_FALSE(enabled(w, "tbPrior"));
    EXPECT_TRUE(enabled(w, "tbNext"));

    click(w, "tbLast");
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_TRUE(enabled(w, "tbFirst"));
    EXPECT_FALSE(enabled(w, "tbNext"));
    EXPECT_FALSE(enabled(w, "tbLast"));
    click(w, "tbFirst");
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_FALSE(enabled(w, "tbPrior"));
    EXPECT_TRUE(enabled(w, "tbLast"));
    click(w, "tbNext");
    click(w, "tbNext"); // onto the last row: tbNext stays until pressed there
    EXPECT_EQ(grid->currentRow(), 2);
    EXPECT_TRUE(enabled(w, "tbNext"));
    click(w, "tbNext");
    EXPECT_FALSE(enabled(w, "tbNext"));
    EXPECT_FALSE(enabled(w, "tbLast"));
}

// PageDown, Home and End act like tbNext, tbFirst and tbLast, so PageDown does nothing once End
// has disabled tbNext. Ctrl+E and a double-click on a cell call editRecord only while the Edit
// button is enabled. Delete calls deleteRecord unless a line edit has focus.
TEST_P(ListWindows, KeysActOnlyWhileTheirButtonIsEnabled)
{
    test::insertRoomTypes(db(), 3);
    RoomTypeRegister w(dm());
    ASSERT_TRUE(test::showActive(&w));
    DataGrid *grid = w.grid();
    grid->setFocus();

    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(grid->currentRow(), 1);
    QTest::keyClick(&w, Qt::Key_Home);
    EXPECT_EQ(grid->currentRow(), 0);
    EXPECT_FALSE(enabled(w, "tbPrior"));
    QTest::keyClick(&w, Qt::Key_End);
    EXPECT_EQ(grid->currentRow(), 2);
    QTest::keyClick(&w, Qt::Key_PageDown); // tbNext disabled now: nothing happens
    QTest::keyClick(&w, Qt::Key_PageDown);
    EXPECT_EQ(grid->currentRow(), 2);

    QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(w.edits, 1);
    w.setButtonEnabled(ListWindow::Edit, false);
    QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
    // Centre of the row 0, column 1 cell, where the double-click lands.
    const QRect cell = grid->visualRect(grid->gridModel()->index(0, 1));
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w.edits, 1);
    w.setButtonEnabled(ListWindow::Edit, true);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(w.edits, 2);

    QTest::keyClick(&w, Qt::Key_Delete);
    EXPECT_EQ(w.deletes, 1);
    // While a text box has the focus, Delete edits the text.
    auto *filter = w.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    filter->setFocus();
    filter->setText(QStringLiteral("abc"));
    filter->setCursorPosition(0);
    QTest::keyClick(filter, Qt::Key_Delete);
    EXPECT_EQ(filter->text(), QStringLiteral("bc"));
    EXPECT_EQ(w.deletes, 1);

    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

// The grid's "保存当前设置" works on a fresh database: showing the window seeds the layout rows.
TEST_P(ListWindows, SavedGridSettingsComeBackNextTime)
{
    test::insertRoomTypes(db(), 2);
    MessageRecorder messages;
    {
        RoomTypeRegister w(dm());
        w.show();
        w.grid()->setColumnVisible(w.grid()->columnPosition("F_PFprice"), false);
        messages.answerNext(kAnswerYes);
        w.grid()->popupMenu()->findChild<QAction *>(QStringLiteral("actSaveLayout"))->trigger();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("真的要保存当前网格设置吗？")});
    }
    {
        RoomTypeRegister w(dm());
        w.show();
        EXPECT_FALSE(w.grid()->isColumnVisible(w.grid()->columnPosition("F_PFprice")));
        // Answering no keeps what is stored.
        w.grid()->setColumnVisible(w.grid()->columnPosition("F_name"), false);
        messages.answerNext(kAnswerNo);
        w.grid()->popupMenu()->findChild<QAction *>(QStringLiteral("actSaveLayout"))->trigger();
    }
    RoomTypeRegister w(dm());
    w.show();
    EXPECT_TRUE(w.grid()->isColumnVisible(w.grid()->columnPosition("F_name")));
    EXPECT_FALSE(w.grid()->isColumnVisible(w.grid()->columnPosition("F_PFprice")));
}

// Browse mode enables the navigation and edit buttons and the grid, and disables tbSave, tbCancel
// and the pEdit panel. Edit mode reverses all of them. tbEdit on an empty list shows an error and
// stays in Browse. tbNew enters Edit, and tbSave returns to browsing.
TEST_P(ListWindows, ParentWindowSwitchesItsControlsByMode)
{
    MessageRecorder messages;
    TfrmParent w(dm());
    w.show();
    auto *panel = w.findChild<QFrame *>(QStringLiteral("pEdit"));
    ASSERT_TRUE(panel);
    const char *browseOnly[] = {"tbNew", "tbEdit", "tbDel", "tbFirst", "tbPrior", "tbNext", "tbLast", "tbPrint", "tbSet", "tbExit"};
    auto check = [&](bool browse) {
        for (const char *name : browseOnly)
            EXPECT_EQ(enabled(w, name), browse) << name;
        EXPECT_EQ(enabled(w, "tbSave"), !browse);
        EXPECT_EQ(enabled(w, "tbCancel"), !browse);
        EXPECT_EQ(panel->isEnabled(), !browse);
        EXPECT_EQ(w.grid()->isEnabled(), browse);
    };
    check(true);

    // Editing an empty list: the message, and still browsing.
    click(w, "tbEdit");
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("此表为空，没有记录需要修改！")});
    EXPECT_EQ(messages.kinds(), QList<MessKind>{MessKind::Error});
    EXPECT_EQ(w.mode(), TfrmParent::Mode::Browse);
    check(true);

    click(w, "tbNew");
    EXPECT_EQ(w.mode(), TfrmParent::Mode::Edit);
    check(false);
    click(w, "tbSave");
    check(true);
}

// The first Escape, in edit mode, cancels back to Browse and keeps the window open. The second
// Escape, while browsing, closes it.
TEST_P(ListWindows, EscapeCancelsWhileEditingAndClosesWhileBrowsing)
{
    TfrmParent w(dm());
    ASSERT_TRUE(test::showActive(&w));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("数据库维护父窗体"));
    click(w, "tbNew");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.mode(), TfrmParent::Mode::Browse);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

HOTEL_INSTANTIATE_DB_TEST(ListWindows);

} // namespace
} // namespace hotel
