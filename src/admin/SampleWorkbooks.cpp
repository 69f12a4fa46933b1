/*
 * Writes a sample workbook for the import wizard with libxlsxwriter. The header row holds each
 * import mapping's Excel column name or caption. The rows below hold the example values of a fixed
 * table, matched to the mappings by field name, and the schema decides for each field whether a
 * value goes in as a number or as text. The file name and its folder follow from the table name
 * and from where the program is installed.
 */
#include "admin/SampleWorkbooks.h"

#include "admin/ExcelImport.h"
#include "data/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <xlsxwriter.h>

namespace hotel {

namespace {

using Example = QHash<QString, QString>;

// Any table other than t_employee gets the room examples; a mapped field with no key here leaves
// its cells blank.
QList<Example> examples(const QString &table)
{
    if (table == QLatin1String("t_employee"))
        return {
            {{"F_Code", "YG001"},
             {"F_Name", "张三"},
             {"F_Sex", "男"},
             {"F_duty", "前台接待"},
             {"F_dept", "前厅部"},
             {"F_phone", "13800000001"},
             {"F_Mem", ""}},
            {{"F_Code", "YG002"},
             {"F_Name", "李四"},
             {"F_Sex", "女"},
             {"F_duty", "收银员"},
             {"F_dept", "财务部"},
             {"F_phone", "13800000002"},
             {"F_Mem", "夜班"}},
            {{"F_Code", "YG003"},
             {"F_Name", "王五"},
             {"F_Sex", "男"},
             {"F_duty", "服务员"},
             {"F_dept", "客房部"},
             {"F_phone", "13800000003"},
             {"F_Mem", ""}},
        };
    return {
        {{"F_KFcode", "101"},
         {"F_LXcode", "001"},
         {"F_LCcode", "01"},
         {"F_EDRnum", "2"},
         {"F_Cnum", "2"},
         {"F_KFmem", "标准间，朝南"},
         {"F_mem", ""}},
        {{"F_KFcode", "102"}, {"F_LXcode", "001"}, {"F_LCcode", "01"}, {"F_EDRnum", "2"}, {"F_Cnum", "2"}, {"F_KFmem", "标准间"}, {"F_mem", ""}},
        {{"F_KFcode", "201"}, {"F_LXcode", "002"}, {"F_LCcode", "02"}, {"F_EDRnum", "1"}, {"F_Cnum", "1"}, {"F_KFmem", "单人间"}, {"F_mem", "无烟"}},
    };
}

bool isNumberColumn(const QString &table, const QString &field)
{
    const Table *t = findTable(table);
    // An unknown table or field counts as not numeric, so its values are written as text.
    const Column *c = t ? t->column(field) : nullptr;
    return c && (c->type == ColumnType::Integer || c->type == ColumnType::Number || c->type == ColumnType::Currency);
}

} // namespace

QString sampleWorkbookName(const QString &table)
{
    // Matches in any letter case: t_employee gives sample1.xlsx, t_KFinfo gives sample2.xlsx.
    return table.toLower().contains(QLatin1String("employee")) ? QStringLiteral("sample1.xlsx") : QStringLiteral("sample2.xlsx");
}

QString sampleWorkbookPath(const QString &programDir, const QString &table)
{
    const QString name = sampleWorkbookName(table);
    const QString beside = QDir(programDir).filePath(name);
    const QString shared = QDir(programDir).filePath(QStringLiteral("../share/hotel/") + name);
    // The copy beside the program wins when it is present, and the shared one is used only when it
    // alone exists; with neither, the path beside the program is returned.
    if (!QFileInfo::exists(beside) && QFileInfo::exists(shared))
        return QDir::cleanPath(shared);
    return beside;
}

Result writeSampleWorkbook(Database &db, const QString &table, const QString &path)
{
    const Read<std::vector<ImportMapping>> found = importMappings(db, table);
    // A failed read and an empty mapping list both end here with the same text.
    if (!found || found->empty())
        return Result::refused(QStringLiteral("no import columns for %1").arg(table), {}, MessKind::Error);
    const std::vector<ImportMapping> &mappings = *found;
    // Any old file is removed first; the result of the removal is not checked.
    QFile::remove(path);
    lxw_workbook *book = workbook_new(QFile::encodeName(path).constData());
    if (!book)
        return Result::refused(QStringLiteral("cannot create %1").arg(path), {}, MessKind::Error);
    lxw_format *title = workbook_add_format(book);
    format_set_bold(title);
    lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
    const QList<Example> rows = examples(table);
    for (int c = 0; c < static_cast<int>(mappings.size()); ++c) {
        const ImportMapping &m = mappings[static_cast<size_t>(c)];
        // The first row carries the names the wizard maps by default.
        const QByteArray caption = (m.excelColumn.isEmpty() ? m.caption : m.excelColumn).toUtf8();
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), caption.constData(), title);
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), 14, nullptr);
        for (int r = 0; r < rows.size(); ++r) {
            const QString value = rows[r].value(m.field);
            // Example r goes to sheet row r + 1, under the header, so the third example lands on
            // zero-based row 3.
            const auto row = static_cast<lxw_row_t>(r + 1);
            if (value.isEmpty())
                continue;
            if (isNumberColumn(table, m.field))
                worksheet_write_number(sheet, row, static_cast<lxw_col_t>(c), value.toDouble(), nullptr);
            else // codes and phone numbers stay text, leading zeros and all
                worksheet_write_string(sheet, row, static_cast<lxw_col_t>(c), value.toUtf8().constData(), nullptr);
        }
    }
    // The workbook is written out by this close; its error code becomes the refusal text.
    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR)
        return Result::refused(QString::fromUtf8(lxw_strerror(closed)), {}, MessKind::Error);
    return Result::success();
}

} // namespace hotel
