// The catalogue's windows driven through their controls: code lists, the category tree picker, goods
// with stock, employees with a photo, and the image viewer.
#include "CatalogueFixture.h"

#include "catalogue/CatalogueWindows.h"
#include "catalogue/uFrmCodeMan.h"
#include "catalogue/uFrmEmpMan.h"
#include "catalogue/ufrmGoodEdit.h"
#include "catalogue/uFrmEmpEdit.h"
#include "catalogue/uFrmImageView.h"
#include "catalogue/uDLGenterCaption.h"
#include "catalogue/uDLGgoodJTH.h"
#include "catalogue/uFrmTreeCodeMan.h"
#include "catalogue/ufrmGoodSet.h"
#include "data/DataModule.h"
#include "support/MessageRecorder.h"
#include "support/WindowDriver.h"
#include "support/TestFiles.h"
#include "ui/CommandRegistry.h"
#include "ui/DataGrid.h"
#include "ui/Openers.h"
#include "ui/FormHelpers.h"
#include "ui/GridModel.h"
#include "ui/PhotoField.h"
#include "data/SqlQuery.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace hotel {
namespace {

using test::addGoods;
using test::addTreeNode;
using test::click;
using test::control;
using test::countOf;
using test::DbTest;
using test::MessageRecorder;
using test::onModal;
using test::typeInto;
using test::valueOf;

// Each TEST_P here runs once for every database set up by HOTEL_INSTANTIATE_DB_TEST at the end of
// the file, and each run starts from the empty catalogue tables that CatalogueTest leaves.
class CatalogueWindows : public test::CatalogueTest { };

// Shows the window, activates it and waits until it is the active window, returning false if it
// never gets there. Key clicks sent to the window or to QApplication::focusWidget only arrive once
// it is active, so the tests assert on this before typing.
bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Adds one code-list row per name, setting F_name on the model's last row instead of typing it.
// With two names the first goes through tbNew and the second through Down on the last row, so both
// end up on new rows.
void fillNames(TFrmCodeMan &window, const QStringList &names)
{
    // 新增 starts the edit; further entries are appended with the down arrow on the last row.
    for (const QString &name : names) {
        // The first name starts editing with tbNew. Later names press Down on the last row, which
        // the window answers with a fresh row.
        if (window.isEditing()) {
            window.grid()->setCurrentRow(window.grid()->rowCount() - 1);
            QTest::keyClick(window.grid(), Qt::Key_Down);
        } else {
            click(&window, "tbNew");
        }
        GridModel *model = window.grid()->gridModel();
        model->setValue(model->rowCount() - 1, QStringLiteral("F_name"), name);
    }
}

// Checks that saving stores rows under the shown tab's type, that Cancel stores nothing, and that
// a delete is written without a save.
TEST_P(CatalogueWindows, CodeListTabSavesUnderItsTypeAndCancelSavesNone)
{
    MessageRecorder messages;
    TFrmCodeMan window(dm());
    // The Ctrl+S and tab checks below need the window active.
    ASSERT_TRUE(showActive(&window));
    window.showType(QStringLiteral("sktype"));
    EXPECT_EQ(window.currentType(), QStringLiteral("sktype"));

    fillNames(window, {QStringLiteral("现金"), QStringLiteral("刷卡")});
    EXPECT_TRUE(window.isEditing());
    // The tab bar is expected to be disabled while rows are being edited, so the shown type cannot
    // change under unsaved rows.
    EXPECT_FALSE(control<QTabBar>(&window, "TabControl1")->isEnabled());
    // Ctrl+S on the window saves both new rows and ends editing, which gives a count of 2 for
    // sktype.
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(window.isEditing());
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_code where F_type = :v"), QStringLiteral("sktype")), 2);

    fillNames(window, {QStringLiteral("支票")});
    // Cancel drops the unsaved third name: the table keeps 2 rows and the grid shows only the 2
    // saved ones.
    click(&window, "tbCancel");
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_code where F_type = :v"), QStringLiteral("sktype")), 2);
    EXPECT_EQ(window.grid()->rowCount(), 2);

    // A delete is stored at once after the question.
    messages.answerNext(kAnswerYes);
    // The recorder answers the delete question with Yes, and the row is removed in the table at
    // once, taking the count from 2 to 1 with no Ctrl+S.
    click(&window, "tbDel");
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_code where F_type = :v"), QStringLiteral("sktype")), 1);
}

// Types into whatever has the focus, key by key, as a clerk does, then presses Enter.
void typeAndEnter(const QString &text)
{
    // Each character is sent as its own key press to the widget that has focus at that moment.
    // Once editing has started, that is the grid's cell editor.
    for (const QChar c : text) {
        // Chinese characters have no key of their own; the event carries the text as an input method does.
        const int key = c.unicode() < 0x80 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
    // Return commits the typed text. The test after the call checks which row stays current.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Reads the stored names of one type in F_ID order, which is the order they were inserted.
QStringList storedNames(Database &db, const QString &type)
{
    return readTexts(db, {QStringLiteral("select F_name from t_code where F_type = :t order by F_ID"), {{QStringLiteral(":t"), type}}}).value;
}

// Enter must not move to another row. Typing again overwrites the same row, and only Down appends.
TEST_P(CatalogueWindows, EnterInTheCodeListStaysOnTheRowBeingTyped)
{
    MessageRecorder messages;
    // The two seeded entries fill rows 0 and 1, so the row started by tbNew is row 2.
    test::addCodeEntry(db(), QStringLiteral("dept"), QStringLiteral("前厅部"));
    test::addCodeEntry(db(), QStringLiteral("dept"), QStringLiteral("客房部"));
    TFrmCodeMan window(dm());
    ASSERT_TRUE(showActive(&window));

    // New entry: Enter keeps the typed row; typing again changes that row, the down arrow adds the next.
    click(&window, "tbNew");
    typeAndEnter(QStringLiteral("E1"));
    EXPECT_EQ(window.grid()->currentRow(), 2);
    // E2 replaces E1 on row 2, so E1 is never stored and the saved list ends in E2 and E3.
    typeAndEnter(QStringLiteral("E2"));
    EXPECT_EQ(window.grid()->currentRow(), 2);
    // Down adds row 3, which takes E3.
    QTest::keyClick(window.grid(), Qt::Key_Down);
    typeAndEnter(QStringLiteral("E3"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(storedNames(db(), QStringLiteral("dept")),
              (QStringList{QStringLiteral("前厅部"), QStringLiteral("客房部"), QStringLiteral("E2"), QStringLiteral("E3")}));

    // 修改: Enter after changing the first entry leaves the second one alone.
    click(&window, "tbEdit");
    // In edit mode the first entry is picked and typed into twice. Both texts land on row 0, so
    // the final value is 总台 and row 1 (客房部) keeps its name.
    window.grid()->setCurrentRow(0);
    typeAndEnter(QStringLiteral("前台"));
    EXPECT_EQ(window.grid()->currentRow(), 0);
    typeAndEnter(QStringLiteral("总台"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(storedNames(db(), QStringLiteral("dept")),
              (QStringList{QStringLiteral("总台"), QStringLiteral("客房部"), QStringLiteral("E2"), QStringLiteral("E3")}));
    // No message box may have been raised. On failure the last one is printed.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
}

// The xftype tab's cell editor filters keys. Typing "a1x0.5.7" drops a, x and the second point,
// leaving 1, 0, ., 5, 7, which is "10.57". Backspace then removes the 7.
TEST_P(CatalogueWindows, PointsTabTakesDigitsAndOnePointAndBackspaceWorks)
{
    MessageRecorder messages;
    TFrmCodeMan window(dm());
    ASSERT_TRUE(showActive(&window));
    window.showType(QStringLiteral("xftype"));
    click(&window, "tbNew");
    // The only line edit expected inside the grid is the cell editor that tbNew opens.
    auto *editor = window.grid()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("a1x0.5.7"));
    EXPECT_EQ(editor->text(), QStringLiteral("10.57"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_EQ(editor->text(), QStringLiteral("10.5"));
}

TEST_P(CatalogueWindows, TreePickerReturnsThePathAndRefusesTheRoot)
{
    MessageRecorder messages;
    // Stored paths start with two backslash characters for the root, and each deeper level adds
    // one backslash and its name.
    addTreeNode(db(), QStringLiteral("001"), QStringLiteral("饮料"), QStringLiteral("\\\\饮料"));
    addTreeNode(db(), QStringLiteral("001001"), QStringLiteral("啤酒"), QStringLiteral("\\\\饮料\\啤酒"));
    {
        TFrmTreeCodeMan picker(dm(), QStringLiteral("goodtype"), true);
        // The callback runs when the modal window with that object name appears. It has to be
        // registered before pick(), which does not return until the callback closes the window.
        onModal(QStringLiteral("FrmTreeCodeMan"), [&](QWidget *w) {
            // The given path is selected on showing.
            EXPECT_EQ(picker.tree()->currentItem()->text(0), QStringLiteral("啤酒"));
            // Picking the top-level item and pressing OK must give the root refusal and leave the
            // dialog open. The second OK, on node 001, is the one that closes it.
            picker.tree()->setCurrentItem(picker.tree()->topLevelItem(0));
            click(w, "btnOK");
            EXPECT_EQ(messages.last(), QStringLiteral("不能选择根节点！"));
            picker.tree()->setCurrentItem(picker.findNode(QStringLiteral("001")));
            click(w, "btnOK");
        });
        // The chosen node's path (\\饮料) replaces the path that was handed in (\\饮料\\啤酒).
        EXPECT_EQ(picker.pick(QStringLiteral("\\\\饮料\\啤酒")), QStringLiteral("\\\\饮料"));
    }
    {
        TFrmTreeCodeMan picker(dm(), QStringLiteral("goodtype"), true);
        onModal(QStringLiteral("FrmTreeCodeMan"), [](QWidget *w) { click(w, "btnCancel"); });
        // Cancel hands back the given text unchanged, even though it is no path in the tree.
        EXPECT_EQ(picker.pick(QStringLiteral("给定")), QStringLiteral("给定"));
    }
}

// addChild asks for a name through DLGenterCaption. On an empty tree the new node takes code 001,
// gets the path root plus name, and becomes the current item.
TEST_P(CatalogueWindows, TreeCommandsAddAChildThroughTheNameDialog)
{
    MessageRecorder messages;
    TFrmTreeCodeMan tree(dm(), QStringLiteral("goodtype"), false);
    tree.show();
    onModal(QStringLiteral("DLGenterCaption"), [](QWidget *w) {
        typeInto(control<QLineEdit>(w, "edtCaption"), QStringLiteral("饮料"));
        click(w, "btnOK");
    });
    tree.addChild();
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_likecode from t_treecode where F_code = :v"), QStringLiteral("001")).toString(),
              QStringLiteral("\\\\饮料"));
    ASSERT_NE(tree.findNode(QStringLiteral("001")), nullptr);
    EXPECT_EQ(tree.tree()->currentItem(), tree.findNode(QStringLiteral("001")));
}

TEST_P(CatalogueWindows, NameDialogStaysOpenAfterRefusingABackslash)
{
    MessageRecorder messages;
    QString asked;
    // The refusal text is read inside the callback, right after the first OK, because the second
    // OK may raise later messages. The dialog must still be visible with the rejected text intact.
    onModal(QStringLiteral("DLGenterCaption"), [&](QWidget *w) {
        typeInto(control<QLineEdit>(w, "edtCaption"), QStringLiteral("饮料\\啤酒"));
        click(w, "btnOK");
        asked = messages.last();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(control<QLineEdit>(w, "edtCaption")->text(), QStringLiteral("饮料\\啤酒"));
        typeInto(control<QLineEdit>(w, "edtCaption"), QStringLiteral("啤酒"));
        click(w, "btnOK");
    });
    // ask returns the text accepted at the second OK.
    EXPECT_EQ(TDLGenterCaption::ask(QStringLiteral("添加 001 饮料 子类"), QString(), nullptr), QStringLiteral("啤酒"));
    EXPECT_EQ(asked, QStringLiteral("类型名称不能包含“\\”！"));
}

// The goods register paints a negative F_amount red and gives other rows no foreground colour. In
// the editor, the help panel must open without squeezing other fields and close back to the
// original height.
TEST_P(CatalogueWindows, GoodsHelpPanelAddsToTheWindowAndStockBelowZeroIsRed)
{
    MessageRecorder messages;
    addGoods(db(), QStringLiteral("1001"), QStringLiteral("啤酒"), QStringLiteral("饮料"), -2);
    addGoods(db(), QStringLiteral("1002"), QStringLiteral("可乐"), QStringLiteral("饮料"), 5);
    TfrmGoodSet window(dm());
    ASSERT_TRUE(showActive(&window));
    // The column is looked up by field name, so the check does not depend on column order. Row 0
    // is goods 1001 with -2 and row 1 is 1002 with 5.
    const QModelIndex first = window.grid()->model()->index(0, window.grid()->gridModel()->columnOfField(QStringLiteral("F_amount")));
    EXPECT_EQ(first.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(first.sibling(1, first.column()).data(Qt::ForegroundRole).isValid());

    TfrmGoodEdit editor(dm(), EditMode::New);
    ASSERT_TRUE(showActive(&editor));
    auto *code = control<QLineEdit>(&editor, "edtcode");
    auto *memo = control<QPlainTextEdit>(&editor, "Memo1");
    // Heights are recorded before the panel opens, so that showing it can be shown to leave the
    // code box, the memo and, after closing, the window itself unchanged.
    const int codeHeight = code->height();
    const int memoHeight = memo->height();
    const int windowHeight = editor.height();
    click(&editor, "btnHelp");
    // processEvents lets the layout settle before any height is read.
    QApplication::processEvents();
    auto *help = control<QLabel>(&editor, "lblHelp");
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(code->height(), codeHeight);
    EXPECT_EQ(memo->height(), memoHeight);
    // The panel must be at least as tall as its wrapped text needs at its current width.
    EXPECT_GE(help->height(), help->heightForWidth(help->width()));
    QTest::mouseDClick(help, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(editor.height(), windowHeight);
}

// Button2 closes the stock dialog without a question, while Esc asks first.
TEST_P(CatalogueWindows, StockDialogCancelClosesAndEscAsks)
{
    MessageRecorder messages;
    const qint64 id = addGoods(db(), QStringLiteral("1001"), QStringLiteral("啤酒"), QStringLiteral("饮料"), 5);
    const Read<Goods> goods = loadGoods(db(), id);
    ASSERT_TRUE(goods.found());
    {
        // Scoped, so the first dialog is destroyed before the second one opens.
        TDLGgoodJTH dialog(dm(), *goods);
        ASSERT_TRUE(showActive(&dialog));
        click(&dialog, "Button2");
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(messages.texts().isEmpty());
    }
    TDLGgoodJTH dialog(dm(), *goods);
    ASSERT_TRUE(showActive(&dialog));
    messages.answerNext(kAnswerNo);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.last(), QStringLiteral("真的要退 \"商品进 (退) 货\" 操作界面吗？"));
}

// F2 opens the goods editor modally. The callback fills code, name, type, sale price 8, purchase
// price 4 and stock 10, then saves.
TEST_P(CatalogueWindows, GoodsRegisterAddsAnItemAndBooksStock)
{
    MessageRecorder messages;
    TfrmGoodSet window(dm());
    ASSERT_TRUE(showActive(&window));
    onModal(QStringLiteral("frmGoodEdit"), [](QWidget *w) {
        typeInto(control<QLineEdit>(w, "edtcode"), QStringLiteral("1001"));
        typeInto(control<QLineEdit>(w, "edtname"), QStringLiteral("青岛啤酒"));
        control<QComboBox>(w, "cbbtype")->setCurrentText(QStringLiteral("酒水"));
        control<NumberBox>(w, "ceprice1")->setValue(8);
        control<NumberBox>(w, "cePrice2")->setValue(4);
        control<NumberBox>(w, "rceAmount")->setValue(10);
        click(w, "Button1");
    });
    QTest::keyClick(&window, Qt::Key_F2);
    ASSERT_EQ(window.grid()->rowCount(), 1);
    // Activates the register again after the modal editor, so that F5 and the later key presses
    // reach it.
    ASSERT_TRUE(showActive(&window));
    EXPECT_EQ(window.grid()->text(QStringLiteral("F_code")), QStringLiteral("1001"));

    // In return mode, 11 exceeds the stock of 10, which raises the shortage message and keeps the
    // dialog open. 4 is then accepted, leaving 10 − 4 = 6.
    onModal(QStringLiteral("DLGgoodJTH"), [](QWidget *w) {
        control<QRadioButton>(w, "rbReturn")->setChecked(true);
        EXPECT_EQ(control<QLabel>(w, "lblAmount")->text(), QStringLiteral("退货数量："));
        control<NumberBox>(w, "rceAddAmount")->setValue(11);
        click(w, "Button1");
        control<NumberBox>(w, "rceAddAmount")->setValue(4);
        click(w, "Button1");
    });
    QTest::keyClick(&window, Qt::Key_F5);
    ASSERT_TRUE(showActive(&window));
    EXPECT_TRUE(messages.contains(QStringLiteral("库存货品已经不足，请检查！")));
    EXPECT_DOUBLE_EQ(window.grid()->value(QStringLiteral("F_amount")).toDouble(), 6);
    // With a single row, the footer of column 8 also shows 6.
    EXPECT_EQ(window.grid()->footerText(8), QStringLiteral("6"));

    // A service item takes no stock.
    addGoods(db(), QStringLiteral("2001"), QStringLiteral("洗衣"), QStringLiteral("服务类"), 0);
    typeInto(control<QLineEdit>(&window, "edtQryCode"), QStringLiteral("洗衣"));
    ASSERT_EQ(window.grid()->rowCount(), 1);
    // Cleared so that last() comes from this F5 alone.
    messages.clear();
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(messages.last(), QStringLiteral("服务类商品不能进货！"));

    // Esc asks before the window closes.
    messages.answerNext(kAnswerNo);
    // The recorder answers No, so the register stays open and the question names the window.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(messages.last(), QStringLiteral("真的要退 \"商品资料管理\" 操作界面吗？"));
}

// With auto numbering, the highest code 041 makes the editor offer 042 in a read-only box. A photo
// is judged by its file extension, not its bytes, and only the file name is stored.
TEST_P(CatalogueWindows, EmployeeRecordNumbersItselfAndRefusesAGifPhoto)
{
    MessageRecorder messages;
    test::addEmployee(db(), QStringLiteral("041"), QStringLiteral("张三"));
    // Set before the editor is built, because the number is already expected right after
    // construction.
    dm().session().autoEmployeeCode = true;
    TfrmEmpEdit editor(dm(), EditMode::New);
    auto *code = control<QLineEdit>(&editor, "edtcode");
    EXPECT_EQ(code->text(), QStringLiteral("042"));
    EXPECT_TRUE(code->isReadOnly());

    QTemporaryDir dir;
    const QString gif = dir.filePath(QStringLiteral("a.gif"));
    const QString jpg = dir.filePath(QStringLiteral("b.JPG"));
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(jpg, "JPEG"));
    // The GIF is a copy of the JPEG's bytes, so its refusal can only come from the .gif extension.
    // The upper-case .JPG is then accepted.
    QFile::copy(jpg, gif);
    EXPECT_FALSE(editor.photo()->takeFile(gif));
    EXPECT_FALSE(messages.last().isEmpty());
    ASSERT_TRUE(editor.photo()->takeFile(jpg));
    typeInto(control<QLineEdit>(&editor, "edtName"), QStringLiteral("王芳"));
    click(&editor, "Button1");
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_imagePath from t_employee where F_Code = :v"), QStringLiteral("042")).toString(),
              QStringLiteral("b.JPG"));
    EXPECT_FALSE(
        valueOf(db(), QStringLiteral("select F_empImage from t_employee where F_Code = :v"), QStringLiteral("042")).toByteArray().isEmpty());
}

// A letter in the highest code leaves no number to offer. The box stays empty and editable, and
// exactly one message explains it.
TEST_P(CatalogueWindows, EmployeeNumberingWithALetterLeavesTheBoxToType)
{
    MessageRecorder messages;
    test::addEmployee(db(), QStringLiteral("0ZZ"), QStringLiteral("导入的员工"));
    dm().session().autoEmployeeCode = true;
    TfrmEmpEdit editor(dm(), EditMode::New);
    auto *code = control<QLineEdit>(&editor, "edtcode");
    EXPECT_TRUE(code->text().isEmpty());
    EXPECT_FALSE(code->isReadOnly());
    EXPECT_EQ(messages.count(), 1);
}

// Commands 201, 204 and 207 must each build the window with the listed object name. The unique_ptr
// deletes each window because it is made with no parent.
TEST_P(CatalogueWindows, MainWindowCommandsAndOpenersAreRegistered)
{
    CommandRegistry registry;
    Openers openers;
    registerCatalogue(registry, openers);
    EXPECT_TRUE(openers.editPicture && openers.pickTreeNode);
    const struct {
        const char *code;
        const char *window;
    } commands[] = {{"201", "frmEmpMan"}, {"204", "frmGoodSet"}, {"207", "FrmCodeMan"}};
    for (const auto &c : commands) {
        const CommandRegistry::Entry *entry = registry.find(QString::fromLatin1(c.code));
        ASSERT_NE(entry, nullptr) << c.code;
        std::unique_ptr<QWidget> window(entry->make(dm(), nullptr));
        EXPECT_EQ(window->objectName(), QString::fromLatin1(c.window));
    }
}

// Three employees exist, one of them inactive, so the register opens with 2 rows.
TEST_P(CatalogueWindows, EmployeeRegisterFiltersBySexAndShowsInactiveOnlyWhenAsked)
{
    MessageRecorder messages;
    test::addEmployee(db(), QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("男"));
    test::addEmployee(db(), QStringLiteral("002"), QStringLiteral("王芳"), QStringLiteral("女"));
    test::addEmployee(db(), QStringLiteral("003"), QStringLiteral("李娜"), QStringLiteral("女"), true);
    TfrmEmpMan window(dm());
    ASSERT_TRUE(showActive(&window));
    EXPECT_EQ(window.grid()->rowCount(), 2);
    auto *type = control<QComboBox>(&window, "ComboBox1");
    type->setCurrentIndex(2);
    // setCurrentIndex does not emit activated, which only fires on user choice, so the signal is
    // emitted by hand to run the window's handler. This choice shows ComboBox2.
    emit type->activated(2);
    auto *choice = control<QComboBox>(&window, "ComboBox2");
    EXPECT_TRUE(choice->isVisible());
    choice->setCurrentIndex(choice->findText(QStringLiteral("女")));
    emit choice->activated(choice->currentIndex());
    // Filtering by 女 leaves 002 only, because 003 is inactive. Show-all then brings 003 back,
    // making 2.
    EXPECT_EQ(window.grid()->rowCount(), 1);
    control<QCheckBox>(&window, "cbShowAll")->click();
    EXPECT_EQ(window.grid()->rowCount(), 2);
}

// The editor is tied to the register's grid. nbNext moves both to 1002, and Button1 saves only
// that row.
TEST_P(CatalogueWindows, GoodsEditFollowsTheNavigatorAndKeepsStockReadOnly)
{
    MessageRecorder messages;
    addGoods(db(), QStringLiteral("1001"), QStringLiteral("啤酒"), QStringLiteral("饮料"), 10);
    const qint64 second = addGoods(db(), QStringLiteral("1002"), QStringLiteral("可乐"), QStringLiteral("饮料"), 20);
    TfrmGoodSet window(dm());
    ASSERT_TRUE(showActive(&window));
    window.grid()->first();
    // Stock is read-only when editing an existing item, unlike on a new one.
    TfrmGoodEdit editor(dm(), EditMode::Edit, &window, window.grid());
    ASSERT_TRUE(editor.loadItem(window.grid()->value(QStringLiteral("F_ID")).toLongLong()));
    EXPECT_TRUE(control<NumberBox>(&editor, "rceAmount")->isReadOnly());
    click(&editor, "nbNext");
    EXPECT_EQ(control<QLineEdit>(&editor, "edtcode")->text(), QStringLiteral("1002"));
    typeInto(control<QLineEdit>(&editor, "edtname"), QStringLiteral("百事可乐"));
    click(&editor, "Button1");
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_name from t_goods where F_ID = :v"), second).toString(), QStringLiteral("百事可乐"));
    // The first item keeps its name, which shows the save reached the row the navigator moved to.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_goods where F_name = :v"), QStringLiteral("啤酒")), 1);
}

// The 40x30 picture opens at 100%. Six zoom-ins reach 1000%, where tbZoomIn is disabled and Image1
// is 40 × 10 = 400 wide. Space then leaves the zoom at index 9.
TEST(ImageViewer, ZoomsLoadsUpperCaseJpgAndExportsGifOnlyFromAGif)
{
    MessageRecorder messages;
    QTemporaryDir dir;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString jpg = dir.filePath(QStringLiteral("PHOTO.JPG"));
    ASSERT_TRUE(image.save(jpg, "JPEG"));

    TfrmImageView viewer;
    viewer.show();
    ASSERT_TRUE(viewer.loadFile(jpg));
    EXPECT_EQ(control<QLabel>(&viewer, "lblSize")->text(), QStringLiteral("40x30"));
    EXPECT_EQ(control<QLabel>(&viewer, "lblZoom")->text(), QStringLiteral("100%"));
    for (int i = 0; i < 6; ++i)
        click(&viewer, "tbZoomIn");
    EXPECT_EQ(control<QLabel>(&viewer, "lblZoom")->text(), QStringLiteral("1000%"));
    EXPECT_FALSE(control<QToolButton>(&viewer, "tbZoomIn")->isEnabled());
    EXPECT_EQ(control<QLabel>(&viewer, "Image1")->width(), 400);
    QTest::keyClick(&viewer, Qt::Key_Space);
    EXPECT_EQ(viewer.zoomIndex(), 9);

    QString written;
    // Export type 2 writes a file ending in .bmp and reports its path through written. Type 3 is
    // refused for this JPEG-loaded picture.
    EXPECT_TRUE(viewer.exportPicture(dir.filePath(QStringLiteral("out")), 2, &written));
    EXPECT_TRUE(written.endsWith(QStringLiteral(".bmp")));
    EXPECT_FALSE(viewer.exportPicture(dir.filePath(QStringLiteral("out")), 3));

    // A damaged file keeps the picture and says why.
    const QString broken = dir.filePath(QStringLiteral("broken.bmp"));
    // A file that is not a picture fails to load, gives a 读取文件： message, and keeps the earlier
    // picture and file name.
    ASSERT_TRUE(test::writeFile(broken, "not a picture"));
    EXPECT_FALSE(viewer.loadFile(broken));
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("读取文件：")));
    EXPECT_EQ(viewer.fileName(), jpg);

    // tbClear empties both the image and the file name.
    click(&viewer, "tbClear");
    EXPECT_TRUE(viewer.image().isNull());
    EXPECT_TRUE(viewer.fileName().isEmpty());
}

// Instantiates the suite for each database configuration the macro provides.
HOTEL_INSTANTIATE_DB_TEST(CatalogueWindows);

} // namespace
} // namespace hotel
