/*
 * Tests grid column layouts stored in cfg_grid. Each layout has one row per column, with its field
 * name, caption, width, order, visibility, alignment and footer codes, and layout names match in
 * any letter case. ensureGridLayout seeds rows only when none exist, and ResetGridLayout replaces
 * them. SaveGridLayout writes the grid's current state into existing rows, and LoadGridLayout
 * reorders, resizes and hides the grid's columns from them. The column chooser is a modal dialog,
 * so test::ModalAnswer acts on it while ChooseGridColumns is waiting. A failed query shows as one
 * error message that MessageRecorder captures.
 */
#include "UiTestHelpers.h"

#include "data/SqlQuery.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "ui/DataGrid.h"
#include "ui/GridLayout.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace hotel {
namespace {

using test::DbTest;
using test::MessageRecorder;
using test::roomTypeColumns;

// Text of the error message shown when reading layout rows fails.
const QString kFailed = QStringLiteral("操作失败，请检查数据连接... ");

// Lower-cases both sides, matching the case-insensitive lookup of layout names.
int layoutRows(Database &db, const QString &name)
{
    return readValue(db, QStringLiteral("select count(*) from cfg_grid where lower(F_name) = lower(:n)"), {{QStringLiteral(":n"), name}})
        .value.toInt();
}

// Unticks the given lines of the column chooser, then presses 确定 or 取消.
void chooseColumns(DataGrid &grid, QList<int> untick, bool ok)
{
    test::ModalAnswer answer([untick, ok](QWidget *dialog) {
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("lbFields"));
        for (int line : untick)
            list->item(line)->setCheckState(Qt::Unchecked);
        dialog->findChild<QPushButton *>(ok ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"))->click();
    });
    EXPECT_EQ(ChooseGridColumns(&grid), ok);
}

class GridLayouts : public DbTest { };

// No rows exist for this name, so loading still returns true, shows no message, and leaves titles
// and widths as designed.
TEST_P(GridLayouts, WithoutStoredRowsTheGridKeepsItsDesignedColumns)
{
    MessageRecorder messages;
    DataGrid grid;
    grid.setColumns(roomTypeColumns());
    const QList<GridColumn> designed = grid.columns();
    EXPECT_TRUE(LoadGridLayout(&grid, db(), QStringLiteral("kftypegl")));
    const QList<GridColumn> after = grid.columns();
    ASSERT_EQ(after.size(), designed.size());
    for (int i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].title, designed[i].title);
        EXPECT_EQ(after[i].width, designed[i].width);
    }
    EXPECT_EQ(messages.count(), 0);
}

// ensureGridLayout seeds one row for each of the six designed columns. Then the chooser hides
// F_name, column 0 is resized to 77, and F_price is dragged to the front before saving. After
// reopening, columns() follows the saved visual order: F_price, F_code at 77, then F_name still
// hidden. F_price's format, sum footer and right alignment come back with it.
TEST_P(GridLayouts, HiddenWithTheChooserSavedAndHiddenAgainWhenReopened)
{
    MessageRecorder messages;
    const QString designedName = QStringLiteral("RoomTypes");
    {
        DataGrid grid;
        grid.setColumns(roomTypeColumns());
        ASSERT_TRUE(ensureGridLayout(&grid, db(), designedName)); // what a window does when shown
        EXPECT_EQ(layoutRows(db(), designedName), 6);
        chooseColumns(grid, {1}, true);
        EXPECT_FALSE(grid.isColumnVisible(1));
        grid.horizontalHeader()->resizeSection(0, 77);
        grid.horizontalHeader()->moveSection(2, 0);                            // price first
        ASSERT_TRUE(SaveGridLayout(&grid, db(), QStringLiteral("roomtypes"))); // any letter case
    }
    DataGrid reopened;
    reopened.setColumns(roomTypeColumns());
    ASSERT_TRUE(ensureGridLayout(&reopened, db(), designedName)); // rows exist: left alone
    ASSERT_TRUE(LoadGridLayout(&reopened, db(), QStringLiteral("ROOMTYPES")));
    const QList<GridColumn> columns = reopened.columns();
    ASSERT_EQ(columns.size(), 6);
    EXPECT_EQ(columns[0].fieldName, QStringLiteral("F_price"));
    EXPECT_EQ(columns[0].displayFormat, QStringLiteral(",0.00##;-,0.00##"));
    EXPECT_EQ(columns[0].footerType, GridColumn::Footer::Sum);
    EXPECT_EQ(columns[0].alignment, GridColumn::Align::Right);
    EXPECT_EQ(columns[1].fieldName, QStringLiteral("F_code"));
    EXPECT_EQ(columns[1].width, 77);
    EXPECT_EQ(columns[2].fieldName, QStringLiteral("F_name"));
    EXPECT_FALSE(reopened.isColumnVisible(2));
    EXPECT_TRUE(reopened.isColumnVisible(0));
    EXPECT_TRUE(columns[5].checkBox); // a check mark belongs to the field, not to the layout
    EXPECT_EQ(messages.count(), 0);
}

// SaveGridLayout only updates rows that already exist. For a name with no rows it returns true and
// inserts nothing.
TEST_P(GridLayouts, SavingALayoutThatHasNoRowsChangesNothing)
{
    MessageRecorder messages;
    DataGrid grid;
    grid.setColumns(roomTypeColumns());
    EXPECT_TRUE(SaveGridLayout(&grid, db(), QStringLiteral("kfinfoman")));
    EXPECT_EQ(readValue(db(), QStringLiteral("select count(*) from cfg_grid")).value.toInt(), 0);
    EXPECT_EQ(messages.count(), 0);
}

// Titles and formats holding single and double quotes go through both Reset and Save.
// readGridLayout must then return them exactly as typed.
TEST_P(GridLayouts, QuotesInTitlesAndFormatsAreStoredAsTyped)
{
    MessageRecorder messages;
    DataGrid grid;
    QList<GridColumn> columns = roomTypeColumns();
    columns[1].title = QStringLiteral("客人's 名");
    columns[2] = columns[2].format(QStringLiteral("0.00'元'"));
    grid.setColumns(columns);
    ASSERT_TRUE(ResetGridLayout(&grid, db(), QStringLiteral("quoted")));
    columns[1].title = QStringLiteral("O'Brien \"VIP\"");
    grid.setColumns(columns);
    ASSERT_TRUE(SaveGridLayout(&grid, db(), QStringLiteral("quoted")));
    EXPECT_EQ(messages.count(), 0);

    const Read<QList<GridColumn>> stored = readGridLayout(db(), QStringLiteral("quoted"));
    ASSERT_TRUE(stored.found());
    ASSERT_EQ(stored->size(), 6);
    EXPECT_EQ(stored->at(1).title, QStringLiteral("O'Brien \"VIP\""));
    EXPECT_EQ(stored->at(2).displayFormat, QStringLiteral("0.00'元'"));
}

// The second reset uses the same name in a different case, and it must replace the first rather
// than add six more rows. Names are stored lower-cased. F_order runs 0 to 5 in designed column
// order, and every column is stored as visible.
TEST_P(GridLayouts, ResetWritesOneLowerCasedRowPerColumnInOrder)
{
    DataGrid grid;
    grid.setColumns(roomTypeColumns());
    ASSERT_TRUE(ResetGridLayout(&grid, db(), QStringLiteral("AwokeMan2")));
    ASSERT_TRUE(ResetGridLayout(&grid, db(), QStringLiteral("awokeman2"))); // replaces, never doubles
    SqlQuery q(db(),
               QStringLiteral("select F_name, F_fieldname, F_order, F_Alignment, F_footerType, F_visible "
                              "from cfg_grid order by F_order"));
    ASSERT_TRUE(q.exec());
    QStringList fields;
    while (q.next()) {
        EXPECT_EQ(q.text(0), QStringLiteral("awokeman2"));
        EXPECT_EQ(q.integer(2), fields.size());
        EXPECT_EQ(q.integer(5), 1);
        if (q.text(1) == QLatin1String("F_price")) {
            EXPECT_EQ(q.integer(3), 2); // right
            EXPECT_EQ(q.integer(4), 2); // sum
        }
        fields << q.text(1);
    }
    EXPECT_EQ(fields, (QStringList{"F_code", "F_name", "F_price", "F_PFprice", "F_KcYdNum", "F_IFkPin"}));
}

// Rows are inserted directly: F_name at order 0, an empty field name at order 1, and F_code at
// order 2, all with alignment code 7. Loading "EmpMan" finds them, skips the empty row, orders the
// columns by F_order and takes titles from F_caption. Dropping the table then makes the load fail,
// leave the columns alone and show kFailed once as an error.
TEST_P(GridLayouts, RowsWithoutAFieldNameAreSkippedAndFailuresReported)
{
    for (const auto &[field, caption, order] : {std::tuple{"F_name", "姓名", 0}, std::tuple{"", "空行", 1}, std::tuple{"F_code", "编号", 2}})
        ASSERT_TRUE(
            runStatement(db(),
                         QStringLiteral("insert into cfg_grid(F_name, F_fieldname, F_caption, F_width, F_visible, F_order, F_Alignment, "
                                        "F_footerType) values('empman', :f, :c, 70, 1, :o, 7, 0)"),
                         {{QStringLiteral(":f"), QString::fromUtf8(field)},
                          {QStringLiteral(":c"), QString::fromUtf8(caption)},
                          {QStringLiteral(":o"), order}}));
    DataGrid grid;
    grid.setColumns({GridColumn{"F_code", "编号", 60}.center(), GridColumn{"F_name", "名称", 90}});
    ASSERT_TRUE(LoadGridLayout(&grid, db(), QStringLiteral("EmpMan")));
    const QList<GridColumn> columns = grid.columns();
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0].title, QStringLiteral("姓名"));
    EXPECT_EQ(columns[1].title, QStringLiteral("编号"));
    EXPECT_EQ(columns[1].alignment, GridColumn::Align::Center); // an unknown code keeps the designed one

    MessageRecorder messages;
    ASSERT_TRUE(db().exec(QStringLiteral("drop table cfg_grid")));
    EXPECT_FALSE(LoadGridLayout(&grid, db(), QStringLiteral("empman")));
    EXPECT_EQ(grid.columns().size(), 2);
    EXPECT_EQ(messages.texts(), QStringList{kFailed});
    EXPECT_EQ(messages.kinds(), QList<MessKind>{MessKind::Error});
}

HOTEL_INSTANTIATE_DB_TEST(GridLayouts);

TEST(GridColumnChooser, CancelChangesNothing)
{
    DataGrid grid;
    grid.setColumns(roomTypeColumns());
    chooseColumns(grid, {0, 3}, false);
    for (int i = 0; i < grid.columnCount(); ++i)
        EXPECT_TRUE(grid.isColumnVisible(i)) << i;
}

} // namespace
} // namespace hotel
