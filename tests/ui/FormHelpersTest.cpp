/*
 * Tests the form helpers with and without a database: a code tree built from t_treecode rows,
 * combo selection, Enter moving between fields, the formatted number and money boxes, and an edit
 * window's leave prompt and Ctrl+S save. The FormHelpers tests derive from DbTest for db() and
 * dm() and are parameterised through HOTEL_INSTANTIATE_DB_TEST, while the FormHelpersNoDb tests
 * only build widgets. Widgets sit in a dialog that test::showActive must open first, because focus
 * and key clicks only take effect in the active window. MessageRecorder records each message box
 * and gives the answers queued with answerNext.
 */
#include "UiTestHelpers.h"

#include "data/DataModule.h"
#include "data/SqlQuery.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "ui/CodeTree.h"
#include "ui/EditWindow.h"
#include "ui/FormHelpers.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace hotel {
namespace {

using test::DbTest;
using test::MessageRecorder;

// Empty fixture so the TEST_P cases below can be named FormHelpers and instantiated once at the
// end of the database tests.
class FormHelpers : public DbTest { };

TEST_P(FormHelpers, CodeTreeNodesHangUnderTheirParents)
{
    // Each level adds three digits to the code, so "001001001" sits under "001001", which sits
    // under "001". "002" comes right after the deepest row, so the loader has to climb back to the
    // root. F_likecode is "path-" plus the code, so the path read back from a node can be checked.
    const std::pair<const char *, const char *> rows[] = {
        {"001", "饮料"}, {"001001", "酒水"}, {"001001001", "啤酒"}, {"001002", "果汁"}, {"002", "香烟"}};
    for (const auto &[code, name] : rows)
        ASSERT_TRUE(runStatement(db(),
                                 QStringLiteral("insert into t_treecode(F_code, F_name, F_likecode, F_flag) values(:c, :n, :p, 'goods')"),
                                 {{QStringLiteral(":c"), QString::fromUtf8(code)},
                                  {QStringLiteral(":n"), QString::fromUtf8(name)},
                                  {QStringLiteral(":p"), QStringLiteral("path-") + QString::fromUtf8(code)}}));
    // Row with a different flag: it must not appear in the 'goods' tree, which is why the root
    // ends up with only two children.
    ASSERT_TRUE(
        runStatement(db(), QStringLiteral("insert into t_treecode(F_code, F_name, F_likecode, F_flag) values('003', '别的', '', 'staff')")));

    QTreeWidget tree;
    // The caption becomes the one top-level item, and every coded row with the given flag hangs
    // beneath it.
    ASSERT_TRUE(LoadCodeTree(&tree, db(), QStringLiteral("全部商品"), QStringLiteral("goods")));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree.topLevelItem(0);
    const CodeTreeNode rootNode = codeTreeNode(root);
    // The synthetic root has code "000", length 0, and a path of two backslash characters (the C++
    // literal escapes each one).
    EXPECT_EQ(rootNode.code, QStringLiteral("000"));
    EXPECT_EQ(rootNode.length, 0);
    EXPECT_EQ(rootNode.path, QStringLiteral("\\\\"));
    ASSERT_EQ(root->childCount(), 2);
    QTreeWidgetItem *drinks = root->child(0);
    EXPECT_TRUE(drinks->isExpanded());
    ASSERT_EQ(drinks->childCount(), 2);
    // The first child of drinks is the "001001" group, and beer is its only child.
    QTreeWidgetItem *beer = drinks->child(0)->child(0);
    ASSERT_TRUE(beer);
    EXPECT_EQ(drinks->child(1)->text(0), QStringLiteral("果汁"));
    EXPECT_EQ(root->child(1)->text(0), QStringLiteral("香烟")); // back up two levels
    const CodeTreeNode beerNode = codeTreeNode(beer);
    // The length matches the code's character count: three levels of three digits give 9.
    EXPECT_EQ(beerNode.length, 9);
    EXPECT_EQ(beerNode.code, QStringLiteral("001001001"));
    EXPECT_EQ(beerNode.path, QStringLiteral("path-001001001"));

    // The path starts with the root's two backslashes and joins names with one backslash. A second
    // argument of 1 ends the path at the item itself, and 2 ends it at the item's parent.
    EXPECT_EQ(CodeTreePath(beer, 1), QStringLiteral("\\\\饮料\\酒水\\啤酒"));
    EXPECT_EQ(CodeTreePath(beer, 2), QStringLiteral("\\\\饮料\\酒水"));
    EXPECT_EQ(CodeTreePath(drinks, 1), QStringLiteral("\\\\饮料"));
}

HOTEL_INSTANTIATE_DB_TEST(FormHelpers);

// Matching trims both sides and ignores case. "vip  " equals " VIP " at index 2, which comes
// before "vip" at index 3, so the first equal item wins.
TEST(FormHelpersNoDb, SelectComboItemMatchesTrimmedInAnyCase)
{
    QComboBox combo;
    combo.addItems({"", "散客", " VIP ", "vip"});
    SelectComboItem(QStringLiteral("vip  "), &combo);
    EXPECT_EQ(combo.currentIndex(), 2); // the first equal item
    SelectComboItem(QStringLiteral("团队"), &combo);
    EXPECT_EQ(combo.currentIndex(), 2); // none equal: unchanged
}

// Fields are added through FieldRows in order. Return moves focus forward in a line edit, inserts
// a newline in the plain text memo, and with Shift moves backward.
TEST(FormHelpersNoDb, EnterMovesToTheNextControlExceptInMemos)
{
    QDialog window;
    auto *layout = new QGridLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *memo = new QPlainTextEdit(&window);
    auto *last = new QLineEdit(&window);
    FieldRows rows(layout);
    rows.add(QStringLiteral("编    号："), first, FieldRows::Required);
    rows.add(QStringLiteral("备    注："), memo);
    rows.add(QStringLiteral("名    称："), last);
    installEnterNavigation(&window);
    ASSERT_TRUE(test::showActive(&window));

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
    QTest::keyClicks(memo, QStringLiteral("a"));
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("a\n"));
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_TRUE(window.isVisible()); // Enter never closed the dialog
}

// The box takes a display format and four decimals. It shows the formatted text while it has no
// focus and the plain value while it has focus. Typing "-12.34567x" keeps -12.3456, because the
// fifth decimal and the letter are refused.
TEST(FormHelpersNoDb, NumberBoxShowsItsFormatUnlessTyping)
{
    QDialog window;
    auto *box = new NumberBox(QStringLiteral(",0.00##;-,0.00##"), 4, &window);
    auto *other = new QLineEdit(&window);
    auto *layout = new QGridLayout(&window);
    layout->addWidget(box, 0, 0);
    layout->addWidget(other, 1, 0);
    ASSERT_TRUE(test::showActive(&window));
    other->setFocus();

    box->setValue(1234.5);
    EXPECT_EQ(box->text(), QStringLiteral("1,234.50"));
    box->setFocus();
    EXPECT_EQ(box->text(), QStringLiteral("1234.5"));
    box->clear();
    QTest::keyClicks(box, QStringLiteral("-12.34567x")); // a fifth decimal and a letter do not go in
    EXPECT_EQ(box->value(), -12.3456);
    other->setFocus();
    EXPECT_EQ(box->text(), QStringLiteral("-12.3456"));
}

// moneyBox names the box by its second argument. It allows nine integer digits and four decimals.
// For example, in "-1000000000" the tenth digit (the last zero) is refused, which leaves
// -100000000.
TEST(FormHelpersNoDb, TheMoneyBoxStopsAtTheLargestAmountAndShowsWhatItHolds)
{
    QDialog window;
    NumberBox *box = moneyBox(&window, "ceMoney");
    auto *other = new QLineEdit(&window);
    auto *layout = new QGridLayout(&window);
    layout->addWidget(box, 0, 0);
    layout->addWidget(other, 1, 0);
    ASSERT_TRUE(test::showActive(&window));
    EXPECT_EQ(box->objectName(), QStringLiteral("ceMoney"));
    struct Case {
        const char *typed;
        double value;
        const char *shown;
    } cases[] = {
        {"9999999999999999999999", 999999999, "999,999,999.00"}, // the tenth nine and on are refused
        {"999999999.99999", 999999999.9999, "999,999,999.9999"},
        {"-1000000000", -100000000, "-100,000,000.00"},
        {"12.5", 12.5, "12.50"},
    };
    for (const Case &c : cases) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->value(), c.value) << c.typed;
        other->setFocus();
        EXPECT_EQ(box->text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

// Minimal edit window: saveRecord counts the call and then calls acceptSaved.
// setConfirmLeave(true) makes Escape ask before closing.
class SampleEditWindow : public EditWindow {
public:
    explicit SampleEditWindow(TdmData &dm) : EditWindow(dm)
    {
        setWindowTitle(QStringLiteral("会员资料"));
        setConfirmLeave(true);
    }
    int saves = 0;

protected:
    void saveRecord() override
    {
        ++saves;
        acceptSaved();
    }
};

// Escape answered No keeps the window open, and the prompt quotes the window title. Ctrl+S runs
// saveRecord, and acceptSaved closes the dialog as Accepted. The count stays at one message, so
// closing through a save skips the prompt.
TEST_P(FormHelpers, EditWindowsAskBeforeLeavingAndSaveOnCtrlS)
{
    MessageRecorder messages;
    SampleEditWindow w(dm());
    ASSERT_TRUE(test::showActive(&w));
    messages.answerNext(kAnswerNo);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("真的要退 \"会员资料\" 操作界面吗？")});
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.saves, 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(messages.count(), 1); // a save leaves without asking
}

} // namespace
} // namespace hotel
