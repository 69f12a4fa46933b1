// The consumption window driven as a user drives it: pick goods, edit lines, line commands, save.
#include "BillingFixtures.h"
#include "support/WindowDriver.h"

#include "billing/Consumption.h"
#include "billing/MoveCharges.h"
#include "billing/ufrmAddXiaoFeiEdit.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Session.h"
#include "data/SqlQuery.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "ui/DataGrid.h"
#include "ui/GridModel.h"
#include "ui/Openers.h"
#include "ui/print/PrintCapture.h"
#include "ui/print/ReportTemplate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace hotel::test {
namespace {

// kOtherStay is the in-house stay that the move case uses as its target.
const QString kStay = QStringLiteral("RZ202405001");
const QString kOtherStay = QStringLiteral("RZ202405002");
const QString kRoom = QStringLiteral("101");

// Each case opens the real window on room 101, where one stored 洗衣 line (quantity 2, amount 40)
// already sits, with three goods to pick from.
class ConsumptionWindowTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Printing the receipt needs the report templates. TearDown clears the directory again.
        setReportTemplateDir(QStringLiteral(HOTEL_QR_SOURCE_DIR));
        // The printed receipt is checked for this hotel name.
        dm().session().hotelName = QStringLiteral("测试宾馆");
        addTwoOccupiedRooms(db()); // kStay in 101, kOtherStay in 102
        addGoodsLine(db(), kStay, kRoom, {QStringLiteral("G09"), QStringLiteral("洗衣"), 20, 2});
        addGoods(db(), QStringLiteral("G01"), QStringLiteral("果盘"), 12.5, 40);
        addGoods(db(), QStringLiteral("G02"), QStringLiteral("啤酒"), 8, 100);
        addGoods(db(), QStringLiteral("G03"), QStringLiteral("矿泉水"), 3, 200);
    }
    // The template directory is reset before the base TearDown, so no later case prints with it.
    void TearDown() override
    {
        setReportTemplateDir(QString());
        DbTest::TearDown();
    }

    // The window is given this object and sees later changes to it: the move case assigns pickStay
    // after the window is already open.
    Openers openers; // no stay picker unless a test offers one

    // Each window is shown and waits until it is active, because QTest key clicks such as F3 go to
    // the focused window.
    std::unique_ptr<TfrmAddXiaoFeiEdit> open(const QString &room = kRoom)
    {
        auto w = std::make_unique<TfrmAddXiaoFeiEdit>(dm(), openers, room);
        EXPECT_TRUE(w->isLoaded());
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    static DataGrid *goods(QWidget *w) { return control<DataGrid>(w, "DBGridEh1"); }
    static DataGrid *lines(QWidget *w) { return control<DataGrid>(w, "DBGridEh2"); }

    // Collects a field's values as strings, in the grid's row order.
    static QStringList column(DataGrid *grid, const QString &field)
    {
        QStringList values;
        for (int row = 0; row < grid->rowCount(); ++row)
            values << grid->value(row, field).toString();
        return values;
    }
    static QStringList goodsCodes(QWidget *w) { return column(goods(w), QStringLiteral("F_code")); }
    static QStringList lineNames(QWidget *w) { return column(lines(w), QStringLiteral("F_goodName")); }

    // ASSERT inside a void helper returns only from the helper. The case goes on, but the failure
    // is still recorded.
    static void selectGoods(QWidget *w, const char *code)
    {
        ASSERT_TRUE(goods(w)->locate(QStringLiteral("F_code"), QString::fromLatin1(code))) << code;
    }
    static void selectLine(QWidget *w, const QString &name)
    {
        ASSERT_TRUE(lines(w)->locate(QStringLiteral("F_goodName"), name)) << name.toStdString();
    }
    // What the delegate does when the user types into a cell and leaves it.
    static void typeInCell(QWidget *w, const QString &name, const char *field, const QString &text)
    {
        selectLine(w, name);
        GridModel *model = lines(w)->gridModel();
        // The cell is taken from the row that selectLine just made current.
        const QModelIndex cell = model->index(lines(w)->currentRow(), model->columnOfField(QString::fromLatin1(field)));
        // Editability is checked first, so a read-only column fails here instead of taking the
        // value without any delegate.
        ASSERT_TRUE(cell.flags() & Qt::ItemIsEditable) << field;
        ASSERT_TRUE(model->setData(cell, text, Qt::EditRole));
    }
    // Returns the cell's display text, such as "32.00", from the first line with that goods name.
    // "<no line>" makes a missing line fail the comparison visibly.
    static QString cell(QWidget *w, const QString &name, const char *field)
    {
        DataGrid *grid = lines(w);
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->value(row, QStringLiteral("F_goodName")).toString() == name)
                return grid->gridModel()->cellText(row, grid->gridModel()->columnOfField(QString::fromLatin1(field)));
        return QStringLiteral("<no line>");
    }
    // The footer under the amount column shows the sum of every line's amount.
    static QString amountFooter(QWidget *w) { return lines(w)->footerText(lines(w)->columnPosition(QStringLiteral("F_totalprice"))); }

    QVariant stored(const QString &goodsName, const char *column, const QString &stay = kStay)
    {
        // The column name is spliced into the SQL, while the stay and the goods name are bound
        // values.
        return readValue(
                   db(),
                   QStringLiteral("select %1 from t_RuZhuDetail where F_RZcode = :rz and F_goodName = :n").arg(QString::fromLatin1(column)),
                   {{QStringLiteral(":rz"), stay}, {QStringLiteral(":n"), goodsName}})
            .value;
    }
    int storedLines(const QString &stay = kStay) { return stayRowsIn(db(), QStringLiteral("t_RuZhuDetail"), stay); }
};

TEST_P(ConsumptionWindowTest, AddedGoodsAreStoredAtSaveAndTheReceiptPrintsAfterTheCommit)
{
    MessageRecorder messages;
    // With bXFBprint set, the window opens with CheckBox1 ticked.
    dm().config().writeBool(QStringLiteral("config"), QStringLiteral("bXFBprint"), true);
    // The receipt must see the stored lines: count them when it is printed.
    struct Print {
        QString text;
        int copies = 0;
        int storedLines = -1;
    };
    QList<Print> prints;
    // The interceptor records each job and reports it as printed. The previous one is kept and
    // restored at the end.
    const PrintInterceptor previous = setPrintInterceptor([&](const PrintJob &job, const PrintOptions &options) {
        // storedLines() is counted inside the callback, so it shows what the database held when
        // printing began.
        prints << Print{job.name + QLatin1Char('\n') + job.plainText(), options.copies, storedLines()};
        return Printed::of(QString());
    });

    auto w = open();
    EXPECT_TRUE(control<QCheckBox>(w.get(), "CheckBox1")->isChecked());
    EXPECT_EQ(control<QLineEdit>(w.get(), "edtKHname")->text(), QStringLiteral("张三"));
    // The 2 typed into rceZSnum becomes the receipt's copy count.
    typeInto(control<QWidget>(w.get(), "rceZSnum"), QStringLiteral("2"));

    // Three ways to add: the button, F3, a double click on the goods row.
    selectGoods(w.get(), "G01");
    click(w.get(), "bbAdd");
    selectGoods(w.get(), "G02");
    // The quantity box sets how many are added: the beer comes in at 8 x 4 = 32.
    typeInto(control<QWidget>(w.get(), "rceAmount"), QStringLiteral("4"));
    QTest::keyClick(w.get(), Qt::Key_F3);
    selectGoods(w.get(), "G03");
    DataGrid *pick = goods(w.get());
    const QRect cellRect = pick->visualRect(pick->gridModel()->index(pick->currentRow(), 1));
    // The first click makes the row current, and the double click then adds it.
    QTest::mouseClick(pick->viewport(), Qt::LeftButton, {}, cellRect.center());
    QTest::mouseDClick(pick->viewport(), Qt::LeftButton, {}, cellRect.center());

    EXPECT_EQ(lineNames(w.get()),
              (QStringList{QStringLiteral("洗衣"), QStringLiteral("果盘"), QStringLiteral("啤酒"), QStringLiteral("矿泉水")}));
    EXPECT_EQ(cell(w.get(), QStringLiteral("啤酒"), "F_totalprice"), QStringLiteral("32.00"));
    EXPECT_EQ(cell(w.get(), QStringLiteral("矿泉水"), "F_amount"), QStringLiteral("4")); // the quantity box keeps its value
    // 40 + 12.5 + 32 + 12 = 96.5, with the water added at 3 x 4 = 12.
    EXPECT_EQ(amountFooter(w.get()), QStringLiteral("96.50"));
    // Adding only changes the window; the database still holds the one SetUp line and nothing has
    // printed.
    EXPECT_EQ(storedLines(), 1);
    EXPECT_TRUE(prints.isEmpty());

    click(w.get(), "bbSave");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    // The save inserts the three new lines: 1 + 3 = 4.
    EXPECT_EQ(storedLines(), 4);
    EXPECT_EQ(stored(QStringLiteral("啤酒"), "F_amount").toDouble(), 4);
    EXPECT_EQ(stored(QStringLiteral("啤酒"), "F_totalPrice").toDouble(), 32);
    EXPECT_EQ(stored(QStringLiteral("矿泉水"), "F_rate").toDouble(), 1);
    EXPECT_EQ(stored(QStringLiteral("果盘"), "F_YWemp").toString(), QStringLiteral("admin"));
    EXPECT_EQ(stored(QStringLiteral("果盘"), "F_KFtype").toString(), QStringLiteral("标准间"));
    EXPECT_EQ(stored(QStringLiteral("果盘"), "F_KHphone").toString(), QStringLiteral("13800000001"));
    // The sold beer leaves the stock.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_amount from t_goods where F_code = 'G02'")).toDouble(), 96);

    ASSERT_EQ(prints.size(), 1);
    // The receipt was printed after the save committed, because all 4 lines were already stored.
    EXPECT_EQ(prints[0].storedLines, 4);
    EXPECT_EQ(prints[0].copies, 2);
    for (const char *text : {"frXiaoFeiBill", "测试宾馆", "101", "RZ202405001", "张三", "果盘", "啤酒", "矿泉水", "96.50"})
        EXPECT_TRUE(prints[0].text.contains(QString::fromUtf8(text))) << text;

    // Unticked, the next save prints nothing and the setting is remembered.
    w = open();
    control<QCheckBox>(w.get(), "CheckBox1")->setChecked(false);
    selectGoods(w.get(), "G01");
    click(w.get(), "bbAdd");
    click(w.get(), "bbSave");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(storedLines(), 5);
    EXPECT_EQ(prints.size(), 1);
    // The default passed to readBool is true, so reading false proves the window wrote the
    // unticked state.
    EXPECT_FALSE(dm().config().readBool(QStringLiteral("config"), QStringLiteral("bXFBprint"), true));
    setPrintInterceptor(previous);
}

TEST_P(ConsumptionWindowTest, EachItemIsAddedOnceUntilTheListIsRefreshed)
{
    auto w = open();
    EXPECT_EQ(goodsCodes(w.get()), (QStringList{QStringLiteral("G01"), QStringLiteral("G02"), QStringLiteral("G03")}));
    selectGoods(w.get(), "G01");
    click(w.get(), "bbAdd");
    // The added item leaves the pick list.
    EXPECT_EQ(goodsCodes(w.get()), (QStringList{QStringLiteral("G02"), QStringLiteral("G03")}));

    // The search rebuilds the list from the database, so the item can be added again.
    typeInto(control<QWidget>(w.get(), "edtXMmem"), QStringLiteral("果"), true);
    EXPECT_EQ(goodsCodes(w.get()), QStringList{QStringLiteral("G01")});
    click(w.get(), "bbAdd");
    EXPECT_TRUE(goodsCodes(w.get()).isEmpty());
    // With the pick list empty, another press adds nothing: only two 果盘 lines exist.
    click(w.get(), "bbAdd"); // nothing left to add
    EXPECT_EQ(lineNames(w.get()), (QStringList{QStringLiteral("洗衣"), QStringLiteral("果盘"), QStringLiteral("果盘")}));

    typeInto(control<QWidget>(w.get(), "edtXMmem"), QString());
    // Clearing the search and refreshing reloads all three goods, even G01, which is already on
    // two lines.
    click(w.get(), "bbRef");
    EXPECT_EQ(goodsCodes(w.get()).size(), 3);
}

TEST_P(ConsumptionWindowTest, EditedLinesFollowPriceAndQuantityNotRate)
{
    auto w = open();
    selectGoods(w.get(), "G01");
    click(w.get(), "bbAdd");
    EXPECT_EQ(cell(w.get(), QStringLiteral("果盘"), "F_totalprice"), QStringLiteral("12.50"));

    typeInCell(w.get(), QStringLiteral("果盘"), "F_amount", QStringLiteral("3"));
    // 12.5 x 3 = 37.5. The 0.8 rate typed next leaves the amount unchanged.
    EXPECT_EQ(cell(w.get(), QStringLiteral("果盘"), "F_totalprice"), QStringLiteral("37.50"));
    typeInCell(w.get(), QStringLiteral("果盘"), "F_rate", QStringLiteral("0.8"));
    EXPECT_EQ(cell(w.get(), QStringLiteral("果盘"), "F_totalprice"), QStringLiteral("37.50"));
    // 40 + 37.5 = 77.5.
    EXPECT_EQ(amountFooter(w.get()), QStringLiteral("77.50"));

    // A typed amount stands until price or quantity change again.
    typeInCell(w.get(), QStringLiteral("洗衣"), "F_totalprice", QStringLiteral("35"));
    EXPECT_EQ(cell(w.get(), QStringLiteral("洗衣"), "F_totalprice"), QStringLiteral("35.00"));
    typeInCell(w.get(), QStringLiteral("洗衣"), "F_price", QStringLiteral("18"));
    // A new price recomputes over the typed 35: 18 x 2 = 36.
    EXPECT_EQ(cell(w.get(), QStringLiteral("洗衣"), "F_totalprice"), QStringLiteral("36.00"));
    // The unit is editable; the saved value is checked below.
    typeInCell(w.get(), QStringLiteral("洗衣"), "F_unit", QStringLiteral("件"));

    // Name and date are not for editing.
    GridModel *model = lines(w.get())->gridModel();
    EXPECT_FALSE(model->index(0, model->columnOfField(QStringLiteral("F_goodName"))).flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(model->index(0, model->columnOfField(QStringLiteral("F_date"))).flags() & Qt::ItemIsEditable);

    click(w.get(), "bbSave");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(stored(QStringLiteral("果盘"), "F_amount").toDouble(), 3);
    EXPECT_EQ(stored(QStringLiteral("果盘"), "F_rate").toDouble(), 0.8);
    EXPECT_EQ(stored(QStringLiteral("果盘"), "F_totalPrice").toDouble(), 37.5);
    EXPECT_EQ(stored(QStringLiteral("洗衣"), "F_price").toDouble(), 18);
    EXPECT_EQ(stored(QStringLiteral("洗衣"), "F_totalPrice").toDouble(), 36);
    EXPECT_EQ(stored(QStringLiteral("洗衣"), "F_unit").toString(), QStringLiteral("件"));
}

TEST_P(ConsumptionWindowTest, GivingFreeKeepsTheQuantityAndZeroesPriceAndAmount)
{
    // The recorder answers No to the first question, so the first give-free request is turned
    // down.
    MessageRecorder messages(kAnswerNo);
    auto w = open();
    selectLine(w.get(), QStringLiteral("洗衣"));
    // Action2 and btnAction2 run the same give-free command. With No, the line keeps its 40.
    control<QAction>(w.get(), "Action2")->trigger();
    EXPECT_EQ(messages.last(), QStringLiteral("真的要删除转赠项目名称 \"洗衣\"的给客房\"101\"吗？"));
    EXPECT_EQ(cell(w.get(), QStringLiteral("洗衣"), "F_totalprice"), QStringLiteral("40.00"));

    messages.answerNext(kAnswerYes);
    click(w.get(), "btnAction2");
    // Giving free zeroes the price but keeps quantity 2. The footer drops to 0 because this is the
    // only line.
    EXPECT_EQ(cell(w.get(), QStringLiteral("洗衣"), "F_price"), QStringLiteral("0.00"));
    EXPECT_EQ(cell(w.get(), QStringLiteral("洗衣"), "F_amount"), QStringLiteral("2"));
    EXPECT_EQ(amountFooter(w.get()), QStringLiteral("0.00"));
    click(w.get(), "bbSave");
    EXPECT_EQ(stored(QStringLiteral("洗衣"), "F_totalPrice").toDouble(), 0);
    EXPECT_EQ(stored(QStringLiteral("洗衣"), "F_amount").toDouble(), 2);
}

TEST_P(ConsumptionWindowTest, LineCommandsOnAnEmptyList)
{
    MessageRecorder messages;
    // Room 102 holds kOtherStay, which has no lines.
    auto w = open(QStringLiteral("102"));
    EXPECT_TRUE(lineNames(w.get()).isEmpty());
    // Closes any dialog that opens within 300 ms. The wait below is longer, so opened() being
    // false shows no dialog appeared.
    ModalAnswer noDialog([](QWidget *dialog) { dialog->close(); }, 300);
    for (const char *action : {"Action1", "Action4"})
        control<QAction>(w.get(), action)->trigger();
    control<QAction>(w.get(), "Action2")->trigger();
    control<QAction>(w.get(), "Action3")->trigger();
    QTest::qWait(350);
    EXPECT_FALSE(noDialog.opened());
    // Only Action2 and Action3 report an error, in that order. Action1 and Action4 do nothing on
    // an empty list.
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("此表为空，没有项目可以赠送！"), QStringLiteral("此表为空，没有项目可以转房！")}));
    EXPECT_EQ(messages.kinds(), (QList<MessKind>{MessKind::Error, MessKind::Error}));

    // A room without any stay has nothing to charge to: the window does not open.
    messages.clear();
    // run refuses a room with no stay and shows one message instead of a window.
    EXPECT_FALSE(TfrmAddXiaoFeiEdit::run(dm(), openers, nullptr, QStringLiteral("999")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("客房 \"999\" 没有入住单，不能增加消费！")});
}

TEST_P(ConsumptionWindowTest, DeletingANewLineReturnsItsGoodsAStoredLineGoesAtSave)
{
    MessageRecorder messages;
    PrintCapture capture;
    // The receipt box is ticked, yet nothing prints below: with every line gone, there is no
    // receipt to print.
    dm().config().writeBool(QStringLiteral("config"), QStringLiteral("bXFBprint"), true);
    auto w = open();
    selectGoods(w.get(), "G01");
    click(w.get(), "bbAdd");
    typeInCell(w.get(), QStringLiteral("果盘"), "F_price", QStringLiteral("11"));
    // Another desk changed the stock meanwhile: the item comes back with the stock now stored.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_goods set F_amount = 35 where F_code = 'G01'"), {}));

    selectLine(w.get(), QStringLiteral("果盘"));
    lines(w.get())->setFocus();
    // The Delete key asks first. The recorder's default answer confirms, as the returned G01
    // shows.
    QTest::keyClick(lines(w.get()), Qt::Key_Delete);
    EXPECT_EQ(messages.last(), QStringLiteral("真的要删除当前项目名称 \"果盘\"的消费 吗？"));
    // The item comes back at the end of the list, with the line's 11 as its price and the stock
    // stored now.
    EXPECT_EQ(goodsCodes(w.get()), (QStringList{QStringLiteral("G02"), QStringLiteral("G03"), QStringLiteral("G01")}));
    EXPECT_EQ(goods(w.get())->value(2, QStringLiteral("F_price1")).toDouble(), 11);
    EXPECT_EQ(goods(w.get())->value(2, QStringLiteral("F_amount")).toDouble(), 35);

    // No keeps 洗衣 on the first press. The second press uses the default answer and removes it.
    messages.answerNext(kAnswerNo);
    selectLine(w.get(), QStringLiteral("洗衣"));
    click(w.get(), "btnAction1");
    EXPECT_EQ(lineNames(w.get()), QStringList{QStringLiteral("洗衣")});
    click(w.get(), "btnAction1");
    EXPECT_TRUE(lineNames(w.get()).isEmpty());
    EXPECT_EQ(goodsCodes(w.get()).size(), 3); // a stored line gives nothing back
    // Removing the stored line only marks it; the row stays stored until the save.
    EXPECT_EQ(storedLines(), 1);

    // With the receipt box ticked and no line left, the deletions are still stored; no empty receipt.
    click(w.get(), "bbSave");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(storedLines(), 0);
    EXPECT_TRUE(capture.printed().isEmpty());
}

TEST_P(ConsumptionWindowTest, CancelLeavesTheDatabaseAsItWas)
{
    MessageRecorder messages;
    auto w = open();
    selectGoods(w.get(), "G01");
    click(w.get(), "bbAdd");
    selectGoods(w.get(), "G02");
    click(w.get(), "bbAdd");
    // An added line, an edited stored line and a removed new line give the cancel prompt unsaved
    // changes.
    typeInCell(w.get(), QStringLiteral("洗衣"), "F_amount", QStringLiteral("5"));
    selectLine(w.get(), QStringLiteral("啤酒"));
    click(w.get(), "btnAction1");

    // Leaving with unsaved charges asks first.
    messages.answerNext(kAnswerNo);
    click(w.get(), "bbCancel");
    EXPECT_EQ(messages.last(), QStringLiteral("真的要退 \"客房增加消费\" 操作界面吗？"));
    EXPECT_TRUE(w->isVisible());
    click(w.get(), "bbCancel");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(storedLines(), 1);
    // Cancel stores nothing: the stored line keeps quantity 2 and no added line is stored.
    EXPECT_EQ(stored(QStringLiteral("洗衣"), "F_amount").toDouble(), 2);
}

TEST_P(ConsumptionWindowTest, LineNoteIsSetThroughTheNoteDialog)
{
    auto w = open();
    selectLine(w.get(), QStringLiteral("洗衣"));
    QString shownName;
    // The callback runs when the note dialog opens. It reads the shown item name, types a note and
    // confirms.
    ModalAnswer confirm([&](QWidget *dialog) {
        shownName = control<QLineEdit>(dialog, "edtXMname")->text();
        control<QPlainTextEdit>(dialog, "Memo1")->setPlainText(QStringLiteral("加急，明早送回"));
        click(dialog, "bbSave");
    });
    click(w.get(), "btnAction4");
    EXPECT_TRUE(confirm.opened());
    EXPECT_EQ(confirm.title(), QStringLiteral("项目备注"));
    EXPECT_EQ(shownName, QStringLiteral("洗衣"));
    EXPECT_EQ(cell(w.get(), QStringLiteral("洗衣"), "F_memo1"), QStringLiteral("加急，明早送回"));

    // Cancel, or a cleared note, changes nothing.
    ModalAnswer cancel([](QWidget *dialog) {
        EXPECT_EQ(control<QPlainTextEdit>(dialog, "Memo1")->toPlainText(), QStringLiteral("加急，明早送回"));
        click(dialog, "bbCancel");
    });
    control<QAction>(w.get(), "Action4")->trigger();
    EXPECT_TRUE(cancel.opened());
    // Confirming an emptied note leaves the old note in place.
    ModalAnswer cleared([](QWidget *dialog) {
        control<QPlainTextEdit>(dialog, "Memo1")->clear();
        click(dialog, "bbSave");
    });
    control<QAction>(w.get(), "Action4")->trigger();
    EXPECT_TRUE(cleared.opened());
    EXPECT_EQ(cell(w.get(), QStringLiteral("洗衣"), "F_memo1"), QStringLiteral("加急，明早送回"));

    click(w.get(), "bbSave");
    EXPECT_EQ(stored(QStringLiteral("洗衣"), "F_memo1").toString(), QStringLiteral("加急，明早送回"));
}

TEST_P(ConsumptionWindowTest, StoredLineMovesToAnotherInHouseStay)
{
    MessageRecorder messages;
    auto w = open();
    selectGoods(w.get(), "G01");
    click(w.get(), "bbAdd");
    // A line not stored yet cannot move.
    selectLine(w.get(), QStringLiteral("果盘"));
    // A line that is not stored yet is refused before any dialog opens.
    click(w.get(), "btnAction3");
    EXPECT_EQ(messages.last(), QStringLiteral("项目名称\"果盘\"未保存，不可以转房！"));

    // Cancelled: nothing moves.
    selectLine(w.get(), QStringLiteral("洗衣"));
    // BitBtn3 cancels the move dialog: both lines stay, and nothing changes in the database.
    ModalAnswer cancel([](QWidget *dialog) { click(dialog, "BitBtn3"); });
    click(w.get(), "btnAction3");
    EXPECT_TRUE(cancel.opened());
    EXPECT_EQ(lineNames(w.get()).size(), 2);
    EXPECT_EQ(storedLines(), 1);

    // Typed numbers are looked up on Enter; the picker fills the target too.
    openers.pickStay = [](TdmData &, QWidget *, const QString &) { return kOtherStay; };
    QStringList targetShown;
    ModalAnswer move([&](QWidget *dialog) {
        EXPECT_EQ(control<QLineEdit>(dialog, "edtRZcode")->text(), kStay);
        QLineEdit *number = control<QLineEdit>(dialog, "cbeRZcode1");
        // A number that is not in house, then the source stay itself, are both rejected when
        // typed. Confirming with the number cleared asks for a room.
        typeInto(number, QStringLiteral("RZ209901999"), true);
        typeInto(number, kStay, true);
        typeInto(number, QString());
        click(dialog, "BitBtn2"); // no target room yet
        EXPECT_TRUE(control<QWidget>(dialog, "btnRZcode1")->isEnabled());
        // The picker fills the target stay number, its room and its guest.
        click(dialog, "btnRZcode1");
        targetShown << number->text() << control<QLineEdit>(dialog, "edtKFcode1")->text() << control<QLineEdit>(dialog, "edtKHname1")->text();
        click(dialog, "BitBtn2");
    });
    messages.clear();
    click(w.get(), "btnAction3");
    EXPECT_TRUE(move.opened());
    EXPECT_EQ(move.title(), QStringLiteral("项目转台"));
    EXPECT_EQ(targetShown, (QStringList{kOtherStay, QStringLiteral("102"), QStringLiteral("李四")}));
    // One message per step in the dialog, ending with the success message.
    EXPECT_EQ(messages.texts(),
              (QStringList{targetNotInHouseText(QStringLiteral("RZ209901999")), kMoveToSameStayText, QStringLiteral("输入房号不能为空！"),
                           QStringLiteral("项目\"洗衣\"转房成功！")}));
    EXPECT_EQ(lineNames(w.get()), QStringList{QStringLiteral("果盘")});
    // The move is stored at once: the line leaves kStay and now sits under kOtherStay, with room
    // 102 and its amount of 40 unchanged.
    EXPECT_EQ(storedLines(), 0);
    EXPECT_EQ(stored(QStringLiteral("洗衣"), "F_KFcode", kOtherStay).toString(), QStringLiteral("102"));
    EXPECT_EQ(stored(QStringLiteral("洗衣"), "F_totalPrice", kOtherStay).toDouble(), 40);

    // The window's later save stores its other changes and does not trip over the moved line.
    click(w.get(), "bbSave");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(storedLines(), 1);
    EXPECT_EQ(storedLines(kOtherStay), 1);
}

TEST_P(ConsumptionWindowTest, StaySettledMeanwhileRefusesTheSaveAndPrintsNothing)
{
    MessageRecorder messages;
    PrintCapture capture;
    dm().config().writeBool(QStringLiteral("config"), QStringLiteral("bXFBprint"), true);
    auto w = open();
    selectGoods(w.get(), "G01");
    click(w.get(), "bbAdd");

    auto otherDesk = fresh().openSecondConnection();
    // The other desk sets the stay's status to 1, which the save treats as not in house.
    ASSERT_TRUE(runStatement(*otherDesk, QStringLiteral("update t_RuZhuD set F_status = 1 where F_RZcode = :rz"),
                             {{QStringLiteral(":rz"), kStay}}));
    click(w.get(), "bbSave");
    // Exactly one message, naming the stay, and the window stays open.
    EXPECT_EQ(messages.texts(), QStringList{stayNotInHouseForChargesText(kStay)});
    EXPECT_TRUE(w->isVisible());
    // Both lines are still on screen, nothing printed, and the database holds only the SetUp line.
    EXPECT_EQ(lineNames(w.get()).size(), 2); // the window keeps its changes
    EXPECT_TRUE(capture.printed().isEmpty());
    EXPECT_EQ(storedLines(), 1);
}

// TEST_P cases run only for the parameters this macro instantiates.
HOTEL_INSTANTIATE_DB_TEST(ConsumptionWindowTest);

} // namespace
} // namespace hotel::test
