/*
 * Gtest cases cover reading .xls and .xlsx workbooks and importing sheet rows into hotel tables. A
 * .xls test file and a .xlsx written here with libxlsxwriter hold the same three sheets, so both
 * readers must give equal sheet names, columns and cell texts. Import runs in steps:
 * importMappings gives a table's column mappings, convertSheet turns a sheet into a Preview of
 * texts, importProblems lists rows that would break keys, and importPreview writes the rows,
 * refusing all of them on any problem unless ProblemRows::Skip is passed. ExcelImportTest runs
 * once per database backend and reads the .xls in SetUp.
 */
#include "admin/ExcelImport.h"
#include "admin/SampleWorkbooks.h"
#include "data/SqlQuery.h"
#include "support/HotelBuilder.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <xlsxwriter.h>

namespace hotel::test {
namespace {

// HOTEL_ADMIN_TEST_DATA is a macro holding the folder of the test data files.
const QString kXls = QStringLiteral(HOTEL_ADMIN_TEST_DATA "/workbook.xls");

// The .xlsx twin of data/workbook.xls (see make_workbook.py there).
QString writeXlsx(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("workbook.xlsx"));
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format *stamp = workbook_add_format(book);
    format_set_num_format(stamp, "yyyy-mm-dd hh:mm:ss");
    // Writes a plain string cell with no format, so the reader must return the text as it is.
    auto text = [](lxw_worksheet *s, int r, int c, const char *t) { worksheet_write_string(s, r, c, t, nullptr); };

    lxw_worksheet *staff = workbook_add_worksheet(book, "员工");
    const char *staffTitles[] = {"员工编号", "员工姓名", "性别", "联系电话", "入职日期", "备注"};
    for (int c = 0; c < 6; ++c)
        text(staff, 0, c, staffTitles[c]);
    text(staff, 1, 0, "E001");
    text(staff, 1, 1, "张三");
    text(staff, 1, 2, "男");
    // Phone numbers are stored as numbers; the reader is expected to give them back as
    // whole-number text, without an exponent or decimal point.
    worksheet_write_number(staff, 1, 3, 13800000000.0, nullptr);
    // Written with a date-only format, so the read text has no time part; the June date below
    // keeps its time through the timestamp format.
    lxw_datetime may10 = {2024, 5, 10, 0, 0, 0};
    worksheet_write_datetime(staff, 1, 4, &may10, date);
    text(staff, 1, 5, "O'Brien; drop table t_employee");
    text(staff, 2, 0, "E002");
    text(staff, 2, 1, "李四");
    text(staff, 2, 2, "女");
    worksheet_write_number(staff, 2, 3, 13900000001.0, nullptr);
    lxw_datetime june1 = {2024, 6, 1, 12, 30, 0};
    worksheet_write_datetime(staff, 2, 4, &june1, stamp);
    // Sheet row 3 is left empty, so the staff sheet reads as four rows, one of them blank, which
    // convertSheet later drops.
    text(staff, 4, 0, "E004");
    text(staff, 4, 1, "王五");
    text(staff, 4, 2, "男");
    // A fractional number must read back as 1.5, not rounded; the entry date of this row stays
    // empty.
    worksheet_write_number(staff, 4, 3, 1.5, nullptr);
    text(staff, 4, 5, "夜班");

    lxw_worksheet *rooms = workbook_add_worksheet(book, "客房");
    const char *roomTitles[] = {"客房编号", "客房类型编号", "楼层编号", "额定人数", "床数", "客房描述"};
    for (int c = 0; c < 6; ++c)
        text(rooms, 0, c, roomTitles[c]);
    for (int i = 0; i < 10; ++i) {
        // Room codes 301 to 310 are numbers in the sheet but must import as the text codes "301"
        // to "310".
        worksheet_write_number(rooms, i + 1, 0, 301 + i, nullptr);
        text(rooms, i + 1, 1, "001");
        text(rooms, i + 1, 2, "03");
        worksheet_write_number(rooms, i + 1, 3, 2, nullptr);
        worksheet_write_number(rooms, i + 1, 4, 1, nullptr);
        text(rooms, i + 1, 5, "标准间");
    }

    lxw_worksheet *bad = workbook_add_worksheet(book, "坏数据");
    text(bad, 0, 0, "客房编号");
    text(bad, 0, 1, "额定人数");
    text(bad, 1, 0, "901");
    worksheet_write_number(bad, 1, 1, 2, nullptr);
    text(bad, 2, 0, "902");
    // Text in a numeric column makes the second data row fail conversion after the first one
    // succeeded.
    text(bad, 2, 1, "两人");
    // workbook_close writes the file; a failure is reported through EXPECT but the path is still
    // returned.
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    return path;
}

// Returns the first sheet with the given name, or nullptr if there is none.
const Sheet *sheetNamed(const Workbook &book, const QString &name)
{
    for (const Sheet &s : book.sheets)
        if (s.name == name)
            return &s;
    return nullptr;
}

TEST(WorkbookTest, XlsAndXlsxReadAlike)
{
    QTemporaryDir dir;
    Workbook xls, xlsx;
    ASSERT_TRUE(readWorkbook(kXls, xls).ok);
    ASSERT_TRUE(readWorkbook(writeXlsx(dir), xlsx).ok);
    // Sheets are compared by index, so both files must also keep the same sheet order.
    ASSERT_EQ(xls.sheets.size(), 3);
    ASSERT_EQ(xlsx.sheets.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(xls.sheets[i].name, xlsx.sheets[i].name);
        EXPECT_EQ(xls.sheets[i].columns, xlsx.sheets[i].columns);
        EXPECT_EQ(xls.sheets[i].rows, xlsx.sheets[i].rows) << xls.sheets[i].name.toStdString();
    }
    const Sheet *staff = sheetNamed(xls, QStringLiteral("员工"));
    ASSERT_NE(staff, nullptr);
    // Four rows including the blank row; the reader keeps empty rows and leaves dropping them to
    // convertSheet.
    ASSERT_EQ(staff->rows.size(), 4);
    EXPECT_EQ(staff->rows[0][3], QStringLiteral("13800000000"));
    EXPECT_EQ(staff->rows[0][4], QStringLiteral("2024-05-10"));
    EXPECT_EQ(staff->rows[1][4], QStringLiteral("2024-06-01 12:30:00"));
    EXPECT_EQ(staff->rows[3][3], QStringLiteral("1.5"));
}

TEST(WorkbookTest, UnreadableFilesGiveAMessage)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.xls"));
    // A junk file whose content is not a workbook, given an .xls name.
    ASSERT_TRUE(writeFile(junk, "PK\x03\x04 this is no workbook"));
    QFile source(kXls);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString cut = dir.filePath(QStringLiteral("cut.xls"));
    // The first third of the valid workbook, so the reader meets a cut-off file.
    ASSERT_TRUE(writeFile(cut, source.read(source.size() / 3)));
    // The third path is never created, so a missing file is covered too.
    for (const QString &path : {junk, cut, dir.filePath(QStringLiteral("none.xls"))}) {
        Workbook book;
        const Result r = readWorkbook(path, book);
        EXPECT_FALSE(r.ok) << path.toStdString();
        EXPECT_FALSE(r.message.isEmpty());
        // A failed read must leave the workbook without any sheets.
        EXPECT_TRUE(book.sheets.isEmpty());
    }
}

class ExcelImportTest : public DbTest {
protected:
    Workbook book;
    void SetUp() override
    {
        DbTest::SetUp();
        // Every ExcelImportTest case reads the test .xls first and stops at once if it cannot.
        ASSERT_TRUE(readWorkbook(kXls, book).ok);
    }
};

TEST_P(ExcelImportTest, TenRoomsInOneGo)
{
    auto maps = *importMappings(db(), QStringLiteral("t_KFinfo"));
    ASSERT_FALSE(maps.empty());
    Preview preview;
    int progressed = 0;
    // The callback receives the number of the row just converted, so after ten rooms the last
    // value seen is 10.
    ASSERT_TRUE(convertSheet(QStringLiteral("t_KFinfo"), *sheetNamed(book, QStringLiteral("客房")), maps, preview, [&](int row) {
                    progressed = row;
                }).ok);
    EXPECT_EQ(progressed, 10);
    ASSERT_EQ(preview.rows.size(), 10);
    const Result r = importPreview(db(), QStringLiteral("t_KFinfo"), preview);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(r.message, QStringLiteral("导入非常成功，请检查资料表核对！"));
    // The floor and rated count come from the sheet, while F_status 0 is expected for every
    // imported room.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo where F_LCcode = '03' and F_EDRnum = 2 and F_status = 0")), 10);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KFcode from t_KFinfo order by F_ID limit 1")).toString(), QStringLiteral("301"));

    // The same rooms again: every row named with its reason, nothing of the second import stays.
    const Result again = importPreview(db(), QStringLiteral("t_KFinfo"), preview);
    EXPECT_FALSE(again.ok);
    EXPECT_TRUE(again.message.contains(QStringLiteral("第1行：客房编号“301”已存在"))) << again.message.toStdString();
    EXPECT_TRUE(again.message.contains(QStringLiteral("第10行：客房编号“310”已存在"))) << again.message.toStdString();
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 10);
    // Skipping them leaves nothing to import, and says so.
    const Result skipped = importPreview(db(), QStringLiteral("t_KFinfo"), preview, ProblemRows::Skip);
    EXPECT_FALSE(skipped.ok);
    EXPECT_EQ(skipped.message, QStringLiteral("没有可导入的数据，请检查！"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 10);
}

TEST_P(ExcelImportTest, EmployeeNumbersAreNeverStoredTwice)
{
    addStandardHotel(db());
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_employee(F_Code,F_Name) values('E002','老李')")));
    Preview preview;
    preview.fields = {QStringLiteral("F_Code"), QStringLiteral("F_Name")};
    preview.captions = {QStringLiteral("员工编号"), QStringLiteral("员工姓名")};
    // Row 3 is blank and is not reported. Row 4 differs from row 1 only by spaces, so codes are
    // compared after trimming. Row 5 has a name but no code.
    preview.rows = {{QStringLiteral("E001"), QStringLiteral("张三")},
                    {QStringLiteral("E002"), QStringLiteral("李四")},
                    {QString(), QString()},
                    {QStringLiteral(" E001 "), QStringLiteral("张三")},
                    {QString(), QStringLiteral("无编号")},
                    {QStringLiteral("E005"), QStringLiteral("赵六")}};
    const std::vector<ImportProblem> problems = *importProblems(db(), QStringLiteral("t_employee"), preview);
    QStringList texts;
    for (const ImportProblem &p : problems)
        texts << p.text;
    // Three problems are expected: row 2 clashes with the stored E002, row 4 repeats row 1, and
    // row 5 has an empty code.
    EXPECT_EQ(texts,
              QStringList({QStringLiteral("第2行：员工编号“E002”已存在"), QStringLiteral("第4行：员工编号“E001”与第1行重复"),
                           QStringLiteral("第5行：员工编号为空")}));

    const Result refused = importPreview(db(), QStringLiteral("t_employee"), preview);
    EXPECT_FALSE(refused.ok);
    // Refusing reports the same text importProblemsText builds from the problem list, and writes
    // no row.
    EXPECT_EQ(refused.message, importProblemsText(problems));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_employee")), 1);

    const Result skipped = importPreview(db(), QStringLiteral("t_employee"), preview, ProblemRows::Skip);
    ASSERT_TRUE(skipped.ok) << skipped.detail.toStdString();
    // Skipping leaves two rows to add, E001 and E005, and the test expects id to be 2; the stored
    // E002 keeps its old name.
    EXPECT_EQ(skipped.id, 2);
    EXPECT_EQ(readTexts(db(), {QStringLiteral("select F_Code || ':' || F_Name from t_employee order by F_Code"), {}}).value,
              QStringList({QStringLiteral("E001:张三"), QStringLiteral("E002:老李"), QStringLiteral("E005:赵六")}));
    // The same workbook twice: the second time every row is already there.
    EXPECT_FALSE(importPreview(db(), QStringLiteral("t_employee"), preview, ProblemRows::Skip).ok);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_employee")), 3);
}

TEST_P(ExcelImportTest, AKeyColumnInTheSettingsLeavesTheOtherColumnsImported)
{
    // A mapping row pointing the key column F_ID at a sheet column; importMappings must leave it
    // out and keep the others.
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("insert into cfg_import(F_tablename,S_Field,F_FieldName,F_Field,F_iFlag) "
                                            "values('t_employee','F_ID','序号','员工编号',1)")));
    auto maps = *importMappings(db(), QStringLiteral("t_employee"));
    for (const ImportMapping &m : maps)
        EXPECT_NE(m.field, QStringLiteral("F_ID"));
    Preview preview;
    ASSERT_TRUE(convertSheet(QStringLiteral("t_employee"), *sheetNamed(book, QStringLiteral("员工")), maps, preview).ok);
    const Result r = importPreview(db(), QStringLiteral("t_employee"), preview);
    ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
    EXPECT_EQ(readTexts(db(), {QStringLiteral("select F_Code || ':' || F_Name || ':' || F_Sex from t_employee order by F_ID"), {}}).value,
              QStringList({QStringLiteral("E001:张三:男"), QStringLiteral("E002:李四:女"), QStringLiteral("E004:王五:男")}));
}

// The workbooks the build ships beside the program import as they are, with the seeded mapping.
TEST_P(ExcelImportTest, ShippedSampleWorkbooksImportAsTheyAre)
{
    for (const QString &table : {QStringLiteral("t_employee"), QStringLiteral("t_KFinfo")}) {
        SCOPED_TRACE(table.toStdString());
        Workbook sample;
        // sampleWorkbookName gives the file name of the sample workbook for a table inside
        // HOTEL_SAMPLE_DIR.
        ASSERT_TRUE(readWorkbook(QStringLiteral(HOTEL_SAMPLE_DIR "/") + sampleWorkbookName(table), sample).ok);
        ASSERT_EQ(sample.sheets.size(), 1);
        Preview preview;
        ASSERT_TRUE(convertSheet(table, sample.sheets[0], *importMappings(db(), table), preview).ok);
        ASSERT_EQ(preview.rows.size(), 3);
        for (const QStringList &row : preview.rows)
            for (const QString &value : row.mid(0, 2))
                EXPECT_FALSE(value.isEmpty()); // every mapped column of the first two found its value
        const Result r = importPreview(db(), table, preview);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from %1").arg(table)), 3);
    }
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_LXcode from t_KFinfo where F_KFcode = '101'")).toString(), QStringLiteral("001"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_phone from t_employee where F_Code = 'YG001'")).toString(),
              QStringLiteral("13800000001"));
}

TEST(SampleWorkbookTest, FoundBesideTheProgramOrInTheSharedDataFolder)
{
    QTemporaryDir root;
    QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("bin")) && dir.mkpath(QStringLiteral("share/hotel")));
    const QString bin = dir.filePath(QStringLiteral("bin"));
    // With neither file present, the path beside the program is returned.
    EXPECT_EQ(sampleWorkbookPath(bin, QStringLiteral("t_employee")), dir.filePath(QStringLiteral("bin/sample1.xlsx")));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("share/hotel/sample2.xlsx")), "x"));
    // When only the shared data folder holds the file, that path is used.
    EXPECT_EQ(sampleWorkbookPath(bin, QStringLiteral("t_KFinfo")), dir.filePath(QStringLiteral("share/hotel/sample2.xlsx")));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("bin/sample2.xlsx")), "x"));
    // Once both exist, the copy beside the program wins.
    EXPECT_EQ(sampleWorkbookPath(bin, QStringLiteral("t_KFinfo")), dir.filePath(QStringLiteral("bin/sample2.xlsx")));
}

TEST_P(ExcelImportTest, EmployeesKeepTheirTextsAndNumbers)
{
    auto maps = *importMappings(db(), QStringLiteral("t_employee"));
    // Points F_phone at the sheet's phone column, so the number cells are imported as phone texts.
    for (ImportMapping &m : maps)
        if (m.field == QLatin1String("F_phone"))
            m.excelColumn = QStringLiteral("联系电话");
    Preview preview;
    ASSERT_TRUE(convertSheet(QStringLiteral("t_employee"), *sheetNamed(book, QStringLiteral("员工")), maps, preview).ok);
    // The empty sheet row is dropped.
    ASSERT_EQ(preview.rows.size(), 3);
    ASSERT_TRUE(importPreview(db(), QStringLiteral("t_employee"), preview).ok);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_phone from t_employee where F_Code = 'E001'")).toString(),
              QStringLiteral("13800000000"));
    // The memo with a quote and a semicolon is stored as plain text, which shows values are passed
    // as data and not built into the SQL.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_Mem from t_employee where F_Code = 'E001'")).toString(),
              QStringLiteral("O'Brien; drop table t_employee"));
}

TEST_P(ExcelImportTest, TypeErrorNamesTheColumnAndEmptyMappingImportsNothing)
{
    auto maps = *importMappings(db(), QStringLiteral("t_KFinfo"));
    Preview preview;
    const Result r = convertSheet(QStringLiteral("t_KFinfo"), *sheetNamed(book, QStringLiteral("坏数据")), maps, preview);
    EXPECT_FALSE(r.ok);
    // The message names the failing column by its sheet title.
    EXPECT_EQ(r.message, QStringLiteral("字段“额定人数”出错，导入失败！"));
    EXPECT_EQ(preview.rows.size(), 1); // the rows before the bad one stay in the preview
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 0);

    // Nothing mapped, or mapped to columns the sheet does not have: no row, and that is said.
    for (const QString &column : {QString(), QStringLiteral("没有这一列")}) {
        for (ImportMapping &m : maps)
            m.excelColumn = column;
        // The same preview is reused; a conversion that matches nothing must leave it with no
        // rows.
        const Result none = convertSheet(QStringLiteral("t_KFinfo"), *sheetNamed(book, QStringLiteral("客房")), maps, preview);
        EXPECT_FALSE(none.ok);
        EXPECT_EQ(none.message, kNothingMatchedText);
        EXPECT_TRUE(preview.rows.isEmpty());
    }
    // Importing the empty preview is refused and writes nothing.
    const Result empty = importPreview(db(), QStringLiteral("t_KFinfo"), preview);
    EXPECT_FALSE(empty.ok);
    EXPECT_EQ(empty.message, QStringLiteral("没有可导入的数据，请检查！"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 0);
}

TEST_P(ExcelImportTest, OnlyKnownTablesAndTheirRealColumns)
{
    // A mapping whose field name is not a real column of the table; importMappings must not pass
    // it on.
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("insert into cfg_import(F_tablename,S_Field,F_FieldName,F_Field,F_iFlag) "
                                            "values('t_KFinfo','F_KFcode) values(1);--','x','客房编号',1)")));
    // A mapping for OperList, a table not open to import.
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("insert into cfg_import(F_tablename,S_Field,F_FieldName,F_Field,F_iFlag) "
                                            "values('OperList','F_Name','x','客房编号',1)")));
    const std::vector<ImportMapping> maps = *importMappings(db(), QStringLiteral("t_KFinfo"));
    for (const ImportMapping &m : maps)
        EXPECT_FALSE(m.field.contains(QLatin1Char(')')));
    // An unknown table gets no mappings at all.
    EXPECT_TRUE(importMappings(db(), QStringLiteral("OperList"))->empty());
    Preview preview;
    preview.fields = {QStringLiteral("F_Name")};
    preview.captions = {QStringLiteral("x")};
    preview.rows = {{QStringLiteral("intruder")}};
    // A hand-built preview for OperList is refused as well, so the single row already there stays
    // the only one.
    EXPECT_FALSE(importPreview(db(), QStringLiteral("OperList"), preview).ok);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from OperList")), 1);
}

HOTEL_INSTANTIATE_DB_TEST(ExcelImportTest);

} // namespace
} // namespace hotel::test
