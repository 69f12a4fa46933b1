/*
 * Tests of DataGrid in two groups. The DataGridRows suite runs once per database engine and opens
 * real statements: long lists read in chunks or pages, a failing statement, footer sums and export
 * over rows not yet read, two lists at once, various statement shapes, and rows changed by a
 * second connection during reading. The plain DataGrid tests fill three rows in memory through
 * fillSample and check title-click sorting, cell texts, footers and check marks, Enter navigation,
 * in-place edits with change tracking, and the exported snapshot. The column helper reads one
 * field down the rows so that orders can be compared as lists.
 */
#include "UiTestHelpers.h"

#include "data/SqlQuery.h"
#include "support/TestDatabase.h"
#include "ui/DataGrid.h"
#include "ui/GridModel.h"

#include <QHeaderView>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace hotel {
namespace {

using test::DbTest;
using test::insertRoomTypes;

// Rows are read in the grid's current order, so after a sort the list shows the new order.
QStringList column(const DataGrid &grid, const QString &field)
{
    QStringList values;
    for (int r = 0; r < grid.rowCount(); ++r)
        values << grid.value(r, field).toString();
    return values;
}

// A small stay-like list: codes, names, amounts, a remark and a date.
void fillSample(DataGrid &grid)
{
    // Only the price is formatted, right-aligned and summed. The rows are in neither code nor name
    // order, so every sort moves them. The 1900 date is the row later expected to show no date.
    grid.setColumns({GridColumn{"F_code", "编号", 60}, GridColumn{"F_name", "名称", 100},
                     GridColumn{"F_price", "价格", 80}.format("0.00##").right().sum(), GridColumn{"F_mem", "备注", 100},
                     GridColumn{"F_date", "日期", 140}});
    grid.setRows({"F_code", "F_name", "F_price", "F_mem", "F_date"},
                 {{"003", "王五", 30.0, "c", "2013-01-03 10:00:00"},
                  {"001", "张三", 12.5, "b", "1900-08-14 00:00:00"},
                  {"002", "李四", 100.0, "a", "2013-01-02 09:00:00"}});
}

// An empty subclass gives this suite its own name for the per-engine instantiation at the end.
class DataGridRows : public DbTest { };

// Years of rows: the grid shows the first chunk at once and reads the rest later, even when other
// statements ran on the same connection in between (a PostgreSQL result read row by row would be
// lost then).
TEST_P(DataGridRows, ReadsLongQueriesInChunksWithoutLosingRows)
{
    DataGrid grid;
    // The recursive CTE makes 1800 rows, F_no 1 to 1800 with F_text 'row1' to 'row1800', without
    // any table.
    const QString sql = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < :last) "
                                       "select i as F_no, 'row' || i as F_text from n");
    ASSERT_TRUE(grid.open(db(), sql, {{QStringLiteral(":last"), 1800}}));
    // The first read differs by engine: kFirstChunk rows on SQLite, kFirstPage on PostgreSQL.
    // recordCount already knows all 1800.
    EXPECT_EQ(grid.rowCount(), isSqlite() ? GridModel::kFirstChunk : GridModel::kFirstPage);
    EXPECT_EQ(grid.recordCount(), 1800);
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_FALSE(grid.isAtEnd());

    // Another statement on the connection while the list is still being read.
    insertRoomTypes(db(), 2);
    // This statement runs on the grid's own connection while its list is only partly read.
    EXPECT_EQ(readValue(db(), QStringLiteral("select count(*) from t_KFtype")).value.toInt(), 2);

    // last() reads the remaining rows.
    ASSERT_TRUE(grid.last());
    ASSERT_EQ(grid.rowCount(), 1800);
    EXPECT_TRUE(grid.isAtEnd());
    for (int r = 0; r < grid.rowCount(); ++r)
        ASSERT_EQ(grid.value(r, "f_no").toInt(), r + 1) << "row " << r;
    // With no row given, value reads the current row, which last() moved to row 1800.
    EXPECT_EQ(grid.value("F_TEXT").toString(), QStringLiteral("row1800"));
}

TEST_P(DataGridRows, ABadStatementLeavesTheGridEmpty)
{
    DataGrid grid;
    fillSample(grid);
    QString error;
    EXPECT_FALSE(grid.open(db(), QStringLiteral("select * from no_such_table"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
    // The rows from fillSample are gone.
    EXPECT_TRUE(grid.isEmpty());
    EXPECT_EQ(grid.columnCount(), 5); // the columns stay
    // The connection goes on as before: the next save and list work.
    Transaction tx(db());
    insertRoomTypes(db(), 1);
    ASSERT_TRUE(tx.commit());
    ASSERT_TRUE(grid.open(db(), QStringLiteral("select * from t_KFtype")));
    EXPECT_EQ(grid.recordCount(), 1);
}

// 1,234 rows, more than the first page on either engine: the footer sums every row and the count
// counts them before the rest is read; reading on after a save goes on where it stood; sorting and
// export take every row.
TEST_P(DataGridRows, AListLongerThanItsFirstPageSumsSortsAndExportsEveryRow)
{
    constexpr int kRows = 1234;
    DataGrid grid;
    grid.setColumns({GridColumn{"F_no", "序号", 60}.footer(QStringLiteral("合  计")),
                     GridColumn{"F_amount", "金额", 80}.format("0.00##").right().sum(), GridColumn{"F_label", "说明", 100}});
    // Bound texts with a quote and a colon, and a colon word inside a quoted text that is no value.
    const QString sql = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < :last) "
                                       "select i as F_no, i * 0.5 as F_amount, :label as F_label, 'x :last' as F_note from n "
                                       "where 'it''s' <> :other order by i");
    const Params params{{QStringLiteral(":last"), kRows},
                        {QStringLiteral(":label"), QStringLiteral("王's: 押金")},
                        {QStringLiteral(":other"), QStringLiteral("it's not")}};
    ASSERT_TRUE(grid.open(db(), sql, params));
    ASSERT_LT(grid.rowCount(), kRows);
    EXPECT_EQ(grid.value(0, "F_label").toString(), QStringLiteral("王's: 押金"));
    EXPECT_EQ(grid.value(0, "F_note").toString(), QStringLiteral("x :last"));

    // 0.5 * (1 + 2 + ... + 1234) = 0.5 * 1234 * 1235 / 2
    EXPECT_EQ(grid.footerText(grid.columnPosition("F_amount")), QStringLiteral("380997.50"));
    EXPECT_EQ(grid.recordCount(), kRows);
    EXPECT_LT(grid.rowCount(), kRows);

    // A save between two pages.
    {
        Transaction tx(db());
        insertRoomTypes(db(), 1);
        ASSERT_TRUE(tx.commit());
    }
    // Moving to the last read row and calling next() reads the next page, after the commit on the
    // same connection.
    const int read = grid.rowCount();
    grid.setCurrentRow(read - 1);
    ASSERT_TRUE(grid.next());
    ASSERT_GT(grid.rowCount(), read);
    for (int r = 0; r < grid.rowCount(); ++r)
        ASSERT_EQ(grid.value(r, "F_no").toInt(), r + 1) << "row " << r;

    const int amount = grid.columnPosition("F_amount");
    // The first click sorts ascending and the second descending, so 617 (1234 * 0.5) comes first
    // and 0.5 last. Sorting reads every row, as the row count shows.
    grid.clickTitle(amount);
    grid.clickTitle(amount);
    ASSERT_EQ(grid.rowCount(), kRows);
    EXPECT_DOUBLE_EQ(grid.value(0, "F_amount").toDouble(), 617);
    EXPECT_DOUBLE_EQ(grid.value(kRows - 1, "F_amount").toDouble(), 0.5);
    EXPECT_EQ(grid.footerText(amount), QStringLiteral("380997.50"));

    // The export holds all 1234 rows. Its footer is looked up at position 1, where F_amount
    // stands.
    const GridData exported = grid.gridData();
    EXPECT_EQ(exported.rows.size(), kRows);
    EXPECT_EQ(exported.footerText(1), QStringLiteral("380997.50"));
}

// A second list opened while the first is on its first page: both read on correctly.
TEST_P(DataGridRows, TwoListsReadTheirPagesSideBySide)
{
    const QString sql = QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < :last) select i as F_no from n");
    DataGrid first;
    DataGrid second;
    ASSERT_TRUE(first.open(db(), sql, {{QStringLiteral(":last"), 700}}));
    ASSERT_TRUE(second.open(db(), sql, {{QStringLiteral(":last"), 900}}));
    // fetchAll reads each list to its end after both were opened.
    first.fetchAll();
    second.fetchAll();
    ASSERT_EQ(first.rowCount(), 700);
    ASSERT_EQ(second.rowCount(), 900);
    EXPECT_EQ(first.value(699, "F_no").toInt(), 700);
    EXPECT_EQ(second.value(899, "F_no").toInt(), 900);
}

// Rows whose sort key repeats across the page boundaries: every row shows once, in the statement's
// order. Statements the grid cannot page (their own limit) and unions are read whole or in pages alike.
TEST_P(DataGridRows, EveryStatementShapeShowsEachRowOnceInItsOrder)
{
    const QString numbers = QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1234) ");
    struct Case {
        const char *name;
        QString sql;
        int rows;
        int first;
        int last;
    };
    // Cases with first and last set to 0 have no fixed F_no order, because their keys tie, so only
    // key order and uniqueness are checked. With i % 3 there are 411 or 412 rows per key, so every
    // page boundary falls inside a run of equal keys.
    const Case cases[] = {
        {"ties across pages", numbers + "select i % 3 as F_key, 'k''s :x' as F_text, i as F_no from n order by F_key", 1234, 0, 0},
        {"no order", numbers + "select 1 as F_key, i as F_no from n", 1234, 1, 1234},
        {"descending", numbers + "select 1 as F_key, i as F_no from n order by i desc", 1234, 1234, 1},
        {"its own limit", numbers + "select 1 as F_key, i as F_no from n order by i limit 150", 150, 1, 150},
        {"union", numbers + "select 1 as F_key, i as F_no from n where i <= 600 union all select 2, i from n where i > 600 order by 1, 2",
         1234, 1, 1234},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataGrid grid;
        ASSERT_TRUE(grid.open(db(), c.sql));
        grid.fetchAll();
        ASSERT_EQ(grid.rowCount(), c.rows);
        QSet<int> seen;
        for (int r = 0; r < grid.rowCount(); ++r) {
            seen << grid.value(r, "F_no").toInt();
            if (r > 0) {
                // F_key must never fall. For the descending case it is always 1, so only the end
                // values at 534 and 535 test that order.
                ASSERT_LE(grid.value(r - 1, "F_key").toInt(), grid.value(r, "F_key").toInt()) << "row " << r;
            }
        }
        // As many distinct F_no values as rows means no row was shown twice.
        EXPECT_EQ(seen.size(), c.rows);
        if (c.first > 0) {
            EXPECT_EQ(grid.value(0, "F_no").toInt(), c.first);
            EXPECT_EQ(grid.value(c.rows - 1, "F_no").toInt(), c.last);
        }
    }
}

// Another desk stores or removes rows while the grid reads its list: no row shows twice, and every
// row that stayed shows.
TEST_P(DataGridRows, RowsChangedByAnotherDeskWhileReadingShowNoRowTwice)
{
    // The fill stores 400 rows of type gridtest named n1001 to n1400.
    const auto fill = [&] {
        ASSERT_TRUE(runStatement(db(),
                                 QStringLiteral("insert into t_code(F_type, F_name) with recursive n(i) as "
                                                "(select 1 union all select i + 1 from n where i < 400) "
                                                "select :type, 'n' || (1000 + i) from n"),
                                 {{QStringLiteral(":type"), QStringLiteral("gridtest")}}));
    };
    struct Case {
        const char *name;
        const char *sql;
        const char *value;
    };
    // By name, n1001a sorts right after n1001 and n1050 is early, so both fall inside the first
    // page. n1300a and n1300 lie beyond it.
    const Case cases[] = {
        {"stored before the grid's place", "insert into t_code(F_type, F_name) values('gridtest', :name)", "n1001a"},
        {"removed before the grid's place", "delete from t_code where F_type = 'gridtest' and F_name = :name", "n1050"},
        {"stored after the grid's place", "insert into t_code(F_type, F_name) values('gridtest', :name)", "n1300a"},
        {"removed after the grid's place", "delete from t_code where F_type = 'gridtest' and F_name = :name", "n1300"},
    };
    // The second connection plays another desk. Its changes are made apart from the grid's
    // connection.
    auto other = fresh().openSecondConnection();
    // By name, by the table's key (an order in which no two rows tie), and a union of two interleaved
    // branches whose rows all tie on the order's key.
    const QString one = QStringLiteral("select F_name from t_code where F_type = :type order by ");
    // Even and odd F_ID rows come from separate branches, and all rows share F_tie 0.
    const QString branches = QStringLiteral("select F_name, 0 as F_tie from t_code where F_type = :type and F_ID % 2 = 0 union all "
                                            "select F_name, 0 from t_code where F_type = :type and F_ID % 2 = 1 order by F_tie");
    for (const QString &statement : {one + QStringLiteral("F_name"), one + QStringLiteral("F_ID desc"), branches})
        for (const Case &c : cases) {
            SCOPED_TRACE(statement.toStdString() + ": " + c.name);
            // Each case starts again from the same 400 rows.
            ASSERT_TRUE(runStatement(db(), QStringLiteral("delete from t_code where F_type = 'gridtest'")));
            fill();
            DataGrid grid;
            ASSERT_TRUE(grid.open(db(), statement, {{QStringLiteral(":type"), QStringLiteral("gridtest")}}));
            // The first read must stop short of 400 rows, so the change lands in the middle of
            // reading.
            ASSERT_LT(grid.rowCount(), 400);
            ASSERT_TRUE(runStatement(*other, QString::fromLatin1(c.sql), {{QStringLiteral(":name"), QString::fromLatin1(c.value)}}));
            // Page by page, as the clerk scrolls down.
            for (grid.setCurrentRow(grid.rowCount() - 1); grid.next(); grid.setCurrentRow(grid.rowCount() - 1)) { }
            QStringList names;
            for (int r = 0; r < grid.rowCount(); ++r)
                names << grid.value(r, "F_name").toString();
            // Equal sizes of the set and the list mean no name repeats.
            EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
            // Only the statement ordered by name has a name order to check.
            if (statement.endsWith(QLatin1String("F_name"))) {
                EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
            }
            for (int i = 1; i <= 400; ++i) {
                const QString name = QStringLiteral("n%1").arg(1000 + i);
                // The changed row may or may not show. Every other stored name must show, and the
                // inserted names lie outside 1001 to 1400 and are never asked for.
                if (name != QLatin1String(c.value)) {
                    ASSERT_TRUE(names.contains(name)) << name.toStdString();
                }
            }
        }
}

// Runs every DataGridRows test once for each engine that testEngines returns.
HOTEL_INSTANTIATE_DB_TEST(DataGridRows);

TEST(DataGrid, TitleClicksSortAscendingDescendingAscendingButNotMemos)
{
    DataGrid grid;
    fillSample(grid);
    grid.setCurrentRow(1); // 001 张三
    const int price = grid.columnPosition("F_price");

    // Ascending price is 12.5 (001), 30 (003), 100 (002).
    grid.clickTitle(price);
    EXPECT_EQ(column(grid, "F_code"), (QStringList{"001", "003", "002"}));
    EXPECT_EQ(grid.sortMark(price), DataGrid::SortMark::Ascending);
    EXPECT_EQ(grid.text("F_code"), QStringLiteral("001")); // the current record goes along
    grid.clickTitle(price);
    EXPECT_EQ(column(grid, "F_code"), (QStringList{"002", "003", "001"}));
    EXPECT_EQ(grid.sortMark(price), DataGrid::SortMark::Descending);
    grid.clickTitle(price);
    EXPECT_EQ(column(grid, "F_code"), (QStringList{"001", "003", "002"}));
    EXPECT_EQ(grid.sortMark(price), DataGrid::SortMark::Ascending);

    // A remark column is marked but the rows keep their order.
    const int memo = grid.columnPosition("F_mem");
    // The memo title gets the mark, and the price loses its mark.
    grid.clickTitle(memo);
    EXPECT_EQ(grid.sortMark(memo), DataGrid::SortMark::Ascending);
    EXPECT_EQ(grid.sortMark(price), DataGrid::SortMark::None);
    EXPECT_EQ(column(grid, "F_code"), (QStringList{"001", "003", "002"}));

    // Names sort in pinyin order: 李 (li), 王 (wang), 张 (zhang).
    grid.clickTitle(grid.columnPosition("F_name"));
    EXPECT_EQ(column(grid, "F_name"), (QStringList{"李四", "王五", "张三"}));
}

TEST(DataGrid, AMouseClickOnATitleSortsThroughTheHeader)
{
    DataGrid grid;
    fillSample(grid);
    grid.resize(600, 300);
    ASSERT_TRUE(test::showActive(&grid));
    QHeaderView *header = grid.horizontalHeader();
    // The column position is turned into the header's logical index. The click lands 10 px inside
    // that section, halfway down the header.
    const int logical = header->logicalIndex(grid.columnPosition("F_code"));
    const QPoint title(header->sectionViewportPosition(logical) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    // The header click sorts just as clickTitle does: ascending first, descending second.
    EXPECT_EQ(column(grid, "F_code"), (QStringList{"001", "002", "003"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(column(grid, "F_code"), (QStringList{"003", "002", "001"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST(DataGrid, CellsFootersDatesAndCheckMarks)
{
    DataGrid grid;
    fillSample(grid);
    QList<GridColumn> columns = grid.columns();
    // The grid hands out a copy of its columns, so the changes take effect only through
    // setColumns.
    columns[0] = columns[0].footer(QStringLiteral("合  计"));
    columns << GridColumn{"F_vip", "贵宾", 40}.check();
    grid.setColumns(columns);
    // F_vip is not among the rows' fields. It is set on row 0 only, so row 1 stays unchecked.
    grid.gridModel()->setValue(0, "F_vip", 1);
    GridModel *m = grid.gridModel();

    EXPECT_TRUE(grid.isFooterShown());
    EXPECT_EQ(grid.footerText(0), QStringLiteral("合  计"));
    // 30 + 12.5 + 100 = 142.50. A column without sum or footer shows an empty footer.
    EXPECT_EQ(grid.footerText(grid.columnPosition("F_price")), QStringLiteral("142.50"));
    EXPECT_EQ(grid.footerText(grid.columnPosition("F_name")), QString());

    const int date = grid.columnPosition("F_date");
    EXPECT_EQ(m->index(1, date).data().toString(), QString()); // 1900-08-14 is no date
    EXPECT_EQ(m->index(0, date).data().toString(), QStringLiteral("2013-01-03 10:00:00"));
    EXPECT_EQ(m->index(1, 2).data().toString(), QStringLiteral("12.50"));
    // right() aligns the price cells right, while the title is centered.
    EXPECT_EQ(m->index(1, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignCenter);
    const int vip = grid.columnPosition("F_vip");
    EXPECT_EQ(m->index(0, vip).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(m->index(1, vip).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // The sum follows the rows.
    m->setValue(0, "F_price", 0.0);
    // Row 0 (003) drops from 30 to 0: 142.50 - 30 = 112.50.
    EXPECT_EQ(grid.footerText(grid.columnPosition("F_price")), QStringLiteral("112.50"));
}

TEST(DataGrid, EnterMovesToTheNextShownColumnAndWrapsToTheFirst)
{
    DataGrid grid;
    fillSample(grid);
    // With the memo hidden, Enter on price skips over it to the date.
    grid.setColumnVisible(grid.columnPosition("F_mem"), false);
    ASSERT_TRUE(test::showActive(&grid));
    grid.setCurrentIndex(grid.gridModel()->index(0, grid.columnPosition("F_price")));
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.currentIndex().column(), grid.columnPosition("F_date")); // the memo column is hidden
    // Enter on the last shown column wraps to the first column of the same row.
    QTest::keyClick(&grid, Qt::Key_Enter);
    EXPECT_EQ(grid.currentIndex().column(), 0);
    EXPECT_EQ(grid.currentRow(), 0);
}

TEST(DataGrid, InPlaceEditsAreTypedByColumnAndTracked)
{
    DataGrid grid;
    fillSample(grid);
    QList<GridColumn> columns = grid.columns();
    // Only the price column is editable, and the grid must also be made editable.
    columns[2] = columns[2].editable(); // price
    grid.setColumns(columns);
    grid.setEditable(true);
    GridModel *m = grid.gridModel();
    QSignalSpy edited(&grid, &DataGrid::cellEdited);

    const QModelIndex price = m->index(0, 2);
    EXPECT_TRUE(m->flags(price) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable); // the name is read-only
    // The grouped text 1,234.5 is read as the number 1234.5. The text abc is refused and emits no
    // cellEdited, so the count stays at 1.
    EXPECT_TRUE(m->setData(price, QStringLiteral("1,234.5"), Qt::EditRole));
    EXPECT_EQ(m->value(0, "F_price").toDouble(), 1234.5);
    EXPECT_FALSE(m->setData(price, QStringLiteral("abc"), Qt::EditRole));
    ASSERT_EQ(edited.count(), 1);
    // The signal's second argument is the field name.
    EXPECT_EQ(edited.at(0).at(1).toString(), QStringLiteral("F_price"));
    EXPECT_EQ(m->rowState(0), GridModel::RowState::Modified);

    // appendRow returns the new row's index.
    const int added = m->appendRow({{"F_code", "004"}, {"F_name", "赵六"}, {"F_price", 8.0}, {"F_flag", 0}});
    EXPECT_EQ(m->rowState(added), GridModel::RowState::Inserted);
    EXPECT_EQ(m->value(added, "f_flag").toInt(), 0); // a field the rows did not have
    m->removeRow(added);                             // never stored: nothing to delete
    m->removeRow(1);                                 // stored: remembered for the save
    // Row 1 is 001. Only that stored row is kept for deletion.
    ASSERT_EQ(m->removedRecords().size(), 1);
    EXPECT_EQ(m->removedRecords().first().value("F_code").toString(), QStringLiteral("001"));
    EXPECT_TRUE(m->hasChanges());
    // acceptChanges clears the row states and the removed records.
    m->acceptChanges();
    EXPECT_FALSE(m->hasChanges());
}

TEST(DataGrid, SnapshotKeepsDisplayOrderHiddenColumnsAndShownTexts)
{
    DataGrid grid;
    fillSample(grid);
    // The display function changes the shown text only, and the snapshot takes that text.
    grid.setFieldText("F_code", [](const QVariant &v) { return QStringLiteral("#") + v.toString(); });
    grid.setColumnVisible(grid.columnPosition("F_name"), false);
    // Dragging the section changes display order. The snapshot and columns() both follow it.
    grid.horizontalHeader()->moveSection(grid.columnPosition("F_price"), 0); // the user drags price first

    const GridData data = grid.gridData();
    ASSERT_EQ(data.columns.size(), 5);
    EXPECT_EQ(data.columns[0].fieldName, QStringLiteral("F_price"));
    // The hidden column stays in the snapshot, marked as not visible.
    EXPECT_FALSE(data.columns[data.columnIndex("F_name")].visible);
    ASSERT_EQ(data.rows.size(), 3);
    EXPECT_EQ(data.rows[0][data.columnIndex("F_code")].toString(), QStringLiteral("#003"));
    // Row 1 is 001, and column 0 is now the price: 12.5 shown as 12.50.
    EXPECT_EQ(data.cellText(1, 0), QStringLiteral("12.50"));
    EXPECT_EQ(grid.columns().first().fieldName, QStringLiteral("F_price"));
}

} // namespace
} // namespace hotel
