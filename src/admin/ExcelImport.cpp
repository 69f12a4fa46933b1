/*
 * Reads .xls and .xlsx workbooks into plain text grids, turns a chosen sheet into a preview
 * through the stored column mappings, and inserts the preview into one of the two importable
 * tables in one transaction. A workbook becomes Sheets whose first row names the columns.
 * importMappings says which sheet column feeds which table field, and convertSheet checks each
 * cell and keeps the non-empty rows. importProblems finds empty, repeated or already stored keys,
 * and importPreview either refuses on those or skips them before inserting. Every field name that
 * reaches SQL passes importColumn against the schema.
 */
#include "admin/ExcelImport.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <cmath>
#include <freexl.h>
#include <zip.h>

namespace hotel {

namespace {

const QString kUnreadableText = QStringLiteral("无法读取该Excel文件，文件可能已经损坏或不是Excel格式！");
const QString kImportFailedText = QStringLiteral("导入失败，请联系管理人员.....");

// Whole numbers below 1e15 in size print without decimals, so 3.0 gives 3. Others keep 15
// significant digits, so 0.1+0.2 gives 0.3 rather than its full binary expansion.
QString numberText(double v)
{
    if (std::isfinite(v) && std::floor(v) == v && std::fabs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
}

// The serial counts days from the base, rounded to whole milliseconds, and the fraction is the
// time of day. Example: 1.5 gives the day after the base at 12:00 in the date-time format; a whole
// serial shows the date only.
QString serialDateText(double serial)
{
    const QDateTime base(QDate(1899, 12, 30), QTime(0, 0));
    const QDateTime at = base.addMSecs(static_cast<qint64>(std::llround(serial * 86400000.0)));
    return at.time() == QTime(0, 0) ? at.toString(QStringLiteral("yyyy-MM-dd")) : at.toString(QString::fromLatin1(kDateTimeFormat));
}

// The first row names the columns; the rest are data, each made as wide as the header.
Sheet makeSheet(const QString &name, QList<QStringList> grid)
{
    Sheet sheet;
    sheet.name = name;
    if (grid.isEmpty())
        return sheet;
    // Header names are trimmed. Short rows are padded and long rows cut, so every data row has
    // exactly as many cells as there are header names; an empty grid gives a sheet without
    // columns.
    sheet.columns = grid.takeFirst();
    for (QString &c : sheet.columns)
        c = c.trimmed();
    for (QStringList &row : grid) {
        while (row.size() < sheet.columns.size())
            row << QString();
        row = row.mid(0, sheet.columns.size());
    }
    sheet.rows = grid;
    return sheet;
}

// --- .xls through FreeXL

Result readXls(const QString &path, Workbook &out)
{
    // Closer frees the FreeXL handle on every return below, whenever freexl_open left one.
    const void *handle = nullptr;
    const QByteArray file = QFile::encodeName(path);
    const int opened = freexl_open(file.constData(), &handle);
    struct Closer {
        const void *&h;
        ~Closer()
        {
            if (h)
                freexl_close(h);
        }
    } closer{handle};
    if (opened != FREEXL_OK)
        return Result::refused(kUnreadableText, {}, MessKind::Error);
    unsigned int sheets = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        return Result::refused(kUnreadableText, {}, MessKind::Error);
    // A failure on any sheet or cell refuses the whole workbook, and readWorkbook then clears what
    // was gathered.
    for (unsigned short s = 0; s < sheets; ++s) {
        const char *name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(handle, s, &name) != FREEXL_OK || freexl_select_active_worksheet(handle, s) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            return Result::refused(kUnreadableText, {}, MessKind::Error);
        QList<QStringList> grid;
        for (unsigned int r = 0; r < rows; ++r) {
            QStringList row;
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                    return Result::refused(kUnreadableText, {}, MessKind::Error);
                // Dates and times arrive from FreeXL already as text and are kept as given; other
                // kinds, such as blank cells, become empty strings.
                switch (cell.type) {
                case FREEXL_CELL_INT: row << QString::number(cell.value.int_value); break;
                case FREEXL_CELL_DOUBLE: row << numberText(cell.value.double_value); break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME: row << QString::fromUtf8(cell.value.text_value); break;
                default: row << QString(); break;
                }
            }
            grid << row;
        }
        out.sheets << makeSheet(QString::fromUtf8(name), grid);
    }
    return Result::success();
}

// --- .xlsx: a zip of XML parts

struct ZipArchive {
    // zip_discard closes the archive without writing anything back to the file.
    zip_t *zip = nullptr;
    ~ZipArchive()
    {
        if (zip)
            zip_discard(zip);
    }

    bool entry(const QString &name, QByteArray &data) const
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry is refused when it is missing, its size is unknown or it is over 512 MiB, so a
        // declared size cannot force a huge allocation.
        if (zip_stat(zip, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > 512u * 1024u * 1024u)
            return false;
        zip_file_t *f = zip_fopen(zip, n.constData(), 0);
        if (!f)
            return false;
        data.resize(static_cast<qsizetype>(st.size));
        const zip_int64_t got = zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        // A short read counts as failure, as does a missing entry.
        return got == static_cast<zip_int64_t>(st.size);
    }
};

// Text of every <t> below the current element, phonetic runs left out.
QString elementText(QXmlStreamReader &xml)
{
    // Stops at the end tag named like the element it started in. rPh runs may nest, so a counter
    // rather than a flag skips them. Example: <si><t>A</t><rPh><t>x</t></rPh><t>B</t></si> gives
    // AB.
    QString text;
    int phonetic = 0;
    const QStringView end = xml.name();
    // The name is copied because the reader's view of it changes as reading moves on.
    const QString endName = end.toString();
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == endName)
                break;
        }
    }
    return text;
}

// A string's place in this list is the number that cells of type s hold.
QStringList sharedStrings(const QByteArray &data)
{
    QStringList strings;
    QXmlStreamReader xml(data);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
            strings << elementText(xml);
    return strings;
}

// Built-in ids in the listed ranges count as dates. A custom code counts when, after quoted text
// and bracketed parts are removed, it still has y or d. Example: [Red]0.00 leaves 0.00 and is a
// number, while yyyy/m/d is a date.
bool isDateFormat(int id, const QHash<int, QString> &custom)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47))
        return true;
    QString code = custom.value(id).toLower();
    if (code.isEmpty())
        return false;
    // Quoted text and [colour]/[locale] parts say nothing about dates.
    code.remove(QRegularExpression(QStringLiteral("\"[^\"]*\"|\\[[^\\]]*\\]")));
    return code.contains(QLatin1Char('y')) || code.contains(QLatin1Char('d'));
}

// Which cell styles show a date.
QList<bool> dateStyles(const QByteArray &data)
{
    // Only xf entries inside cellXfs are collected, in order, so an index into the result is a
    // cell's s attribute.
    QHash<int, QString> custom;
    QList<bool> styles;
    QList<int> formats;
    QXmlStreamReader xml(data);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("numFmt"))
                custom.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                              xml.attributes().value(QLatin1String("formatCode")).toString());
            else if (xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inCellXfs && xml.name() == QLatin1String("xf"))
                formats << xml.attributes().value(QLatin1String("numFmtId")).toInt();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    for (int f : formats)
        styles << isDateFormat(f, custom);
    return styles;
}

// The letters of a reference are read in base 26 with A as 1, then one is taken off: A1 gives 0,
// Z3 gives 25, AA7 gives 26. A reference that starts with a digit gives -1.
int columnIndex(QStringView reference)
{
    int index = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        index = index * 26 + (c.toUpper().unicode() - u'A' + 1);
    }
    return index - 1;
}

QList<QStringList> sheetGrid(const QByteArray &data, const QStringList &strings, const QList<bool> &dates)
{
    // Cells are collected by row number and column index, then laid out densely from the first to
    // the last row seen, as wide as the widest row, with gaps as empty text. Example: only B2 and
    // A4 filled gives three rows of two cells.
    QMap<int, QMap<int, QString>> cells;
    QXmlStreamReader xml(data);
    int rowNumber = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            // A row without a usable r attribute follows the previous one.
            rowNumber = r > 0 ? r : rowNumber + 1;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString ref = a.value(QLatin1String("r")).toString();
        // A cell without a reference goes one past the cells already stored in its row.
        const int column = ref.isEmpty() ? cells[rowNumber].size() : columnIndex(ref);
        const QString type = a.value(QLatin1String("t")).toString();
        const int style = a.value(QLatin1String("s")).toInt();
        QString raw;
        bool inlineText = false;
        // Reads on to the cell's end tag, taking the value from v or the inline text from is.
        while (xml.readNext() != QXmlStreamReader::Invalid && !(xml.isEndElement() && xml.name() == QLatin1String("c"))) {
            if (xml.isStartElement() && xml.name() == QLatin1String("v"))
                raw = xml.readElementText();
            else if (xml.isStartElement() && xml.name() == QLatin1String("is")) {
                raw = elementText(xml);
                inlineText = true;
            }
        }
        QString value;
        // A shared-string number out of range gives empty text. Text, inline, error and boolean
        // cells keep their raw text. Anything else that parses as a number is shown as a date when
        // its style is a date style; otherwise the raw text is kept.
        if (type == QLatin1String("s"))
            value = strings.value(raw.toInt());
        else if (inlineText || type == QLatin1String("str") || type == QLatin1String("inlineStr") || type == QLatin1String("e")
                 || type == QLatin1String("b"))
            value = raw;
        else if (!raw.isEmpty()) {
            bool ok = false;
            const double number = raw.toDouble(&ok);
            value = !ok ? raw : (dates.value(style) ? serialDateText(number) : numberText(number));
        }
        // Column indexes outside 0 to 16383 are dropped, which also drops the -1 of a reference
        // without letters.
        if (column >= 0 && column < 16384)
            cells[rowNumber][column] = value;
    }
    QList<QStringList> grid;
    if (cells.isEmpty())
        return grid;
    int width = 0;
    for (const auto &row : cells)
        if (!row.isEmpty())
            width = std::max(width, row.lastKey() + 1);
    for (int r = cells.firstKey(); r <= cells.lastKey(); ++r) {
        QStringList row;
        const QMap<int, QString> values = cells.value(r);
        for (int c = 0; c < width; ++c)
            row << values.value(c);
        grid << row;
    }
    return grid;
}

QString partPath(const QString &target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    return target.startsWith(QLatin1String("xl/")) ? target : QStringLiteral("xl/") + target;
}

// The workbook part and its relationships are required. Shared strings and styles are optional;
// without styles no cell is shown as a date.
Result readXlsx(const QString &path, Workbook &out)
{
    ZipArchive archive;
    int error = 0;
    archive.zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    QByteArray book, rels, data;
    if (!archive.zip || !archive.entry(QStringLiteral("xl/workbook.xml"), book)
        || !archive.entry(QStringLiteral("xl/_rels/workbook.xml.rels"), rels))
        return Result::refused(kUnreadableText, {}, MessKind::Error);
    QStringList strings;
    if (archive.entry(QStringLiteral("xl/sharedStrings.xml"), data))
        strings = sharedStrings(data);
    QList<bool> dates;
    if (archive.entry(QStringLiteral("xl/styles.xml"), data))
        dates = dateStyles(data);

    QHash<QString, QString> targets;
    QXmlStreamReader relXml(rels);
    while (!relXml.atEnd())
        if (relXml.readNext() == QXmlStreamReader::StartElement && relXml.name() == QLatin1String("Relationship"))
            targets.insert(relXml.attributes().value(QLatin1String("Id")).toString(),
                           relXml.attributes().value(QLatin1String("Target")).toString());
    QXmlStreamReader xml(book);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("sheet"))
            continue;
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        QString id;
        // The sheet's id attribute is matched by its local name, whatever prefix the file gives
        // the relationships namespace.
        for (const QXmlStreamAttribute &a : xml.attributes())
            if (a.name() == QLatin1String("id"))
                id = a.value().toString();
        if (!archive.entry(partPath(targets.value(id)), data))
            return Result::refused(kUnreadableText, {}, MessKind::Error);
        out.sheets << makeSheet(name, sheetGrid(data, strings, dates));
    }
    // A workbook that yields no sheets is refused like a damaged one.
    if (xml.hasError() || out.sheets.isEmpty())
        return Result::refused(kUnreadableText, {}, MessKind::Error);
    return Result::success();
}

// Every field name that reaches SQL passes here. Only the two import tables and columns the schema
// declares are allowed, and never auto ids or binary columns.
const Column *importColumn(const QString &table, const QString &field)
{
    if (!isImportTable(table))
        return nullptr;
    const Table *t = findTable(table);
    const Column *c = t ? t->column(field) : nullptr;
    if (!c || c->type == ColumnType::AutoId || c->type == ColumnType::Binary)
        return nullptr;
    return c;
}

} // namespace

Result readWorkbook(const QString &path, Workbook &out)
{
    // out is cleared before reading and again on failure, so a caller never sees a partly read
    // workbook.
    out = {};
    if (!QFileInfo(path).isFile())
        return Result::refused(QStringLiteral("请选择要导入的excel源文件！"), {}, MessKind::Information);
    QFile file(path);
    QByteArray head;
    // A file that cannot be opened reads no header and goes to the .xls reader.
    if (file.open(QIODevice::ReadOnly))
        head = file.read(4);
    // The content decides, not the name: a zip is .xlsx, anything else is tried as .xls.
    const Result r = head.startsWith("PK") ? readXlsx(path, out) : readXls(path, out);
    if (!r.ok)
        out = {};
    return r;
}

bool isImportTable(const QString &table)
{
    return table == QLatin1String("t_employee") || table == QLatin1String("t_KFinfo");
}

// Takes only active rows for the table, in F_ID order. A table that cannot be imported gives an
// empty list rather than an error.
Read<std::vector<ImportMapping>> importMappings(Database &db, const QString &table)
{
    std::vector<ImportMapping> mappings;
    if (!isImportTable(table))
        return Read<std::vector<ImportMapping>>::of(mappings);
    const Read<RowSet> rows = readRows(db,
                                       {QStringLiteral("select S_Field,F_FieldName,F_Field from cfg_import where F_tablename = :t "
                                                       "and F_iFlag = 1 order by F_ID"),
                                        {{QStringLiteral(":t"), table}}});
    if (!rows)
        return Read<std::vector<ImportMapping>>::from(rows);
    for (const QVariantList &row : rows->rows) {
        // A column the table does not have is left out: the names go into the insert statement.
        const Column *c = importColumn(table, row.value(0).toString().trimmed());
        if (c)
            mappings.push_back({c->name, row.value(1).toString(), row.value(2).toString().trimmed()});
    }
    return Read<std::vector<ImportMapping>>::of(mappings);
}

// Returns whether the text fits the field's type; value is set even when it does not. Integer
// accepts whole values in int range, so 12.0 passes and 12.5 fails. YesNo accepts the listed words
// in any case and fails on other text. Text longer than the column's length fails, and a length of
// 0 or less means no limit.
bool convertCell(const QString &table, const QString &field, const QString &text, QVariant &value)
{
    const Column *c = importColumn(table, field);
    if (!c)
        return false;
    const QString t = text.trimmed();
    bool ok = false;
    switch (c->type) {
    case ColumnType::Integer: {
        const double d = t.toDouble(&ok);
        ok = ok && std::floor(d) == d && std::fabs(d) < 2147483648.0;
        value = static_cast<int>(d);
        return ok;
    }
    case ColumnType::YesNo: {
        static const QStringList yes = {QStringLiteral("1"), QStringLiteral("是"), QStringLiteral("true"), QStringLiteral("yes")};
        static const QStringList no = {QStringLiteral("0"), QStringLiteral("否"), QStringLiteral("false"), QStringLiteral("no")};
        const QString lower = t.toLower();
        value = yes.contains(lower) ? 1 : 0;
        return yes.contains(lower) || no.contains(lower);
    }
    case ColumnType::Number:
    case ColumnType::Currency: value = t.toDouble(&ok); return ok;
    case ColumnType::DateTime: {
        QDateTime at = parseStoredTime(t);
        // Falls back to a year/month/day date written with slashes, at midnight; if that does not
        // parse either, the cell is rejected.
        if (!at.isValid())
            at = QDateTime(QDate::fromString(t, QStringLiteral("yyyy/M/d")), QTime(0, 0));
        value = storedTimeText(at);
        return at.isValid();
    }
    case ColumnType::Text:
    case ColumnType::Memo: value = t; return c->length <= 0 || t.size() <= c->length;
    default: return false;
    }
}

// Matches each mapping to a sheet column by exact header name, with -1 when absent or unnamed, and
// refuses when none match. It then checks every non-empty cell and keeps each row's trimmed texts.
// Rows whose mapped cells are all empty are dropped, and the first bad cell refuses the whole
// sheet.
Result convertSheet(const QString &table, const Sheet &sheet, const std::vector<ImportMapping> &mappings, Preview &preview,
                    const std::function<void(int)> &progress)
{
    preview = {};
    for (const ImportMapping &m : mappings) {
        preview.fields << m.field;
        preview.captions << m.caption;
    }
    std::vector<int> sources;
    bool matched = false;
    for (const ImportMapping &m : mappings) {
        // indexOf is case-sensitive, so a header differing from the mapping only in case does not
        // match.
        sources.push_back(m.excelColumn.isEmpty() ? -1 : static_cast<int>(sheet.columns.indexOf(m.excelColumn)));
        matched = matched || sources.back() >= 0;
    }
    if (!matched)
        return Result::refused(kNothingMatchedText, {}, MessKind::Information);
    for (int r = 0; r < sheet.rows.size(); ++r) {
        // progress receives the 1-based number of the row about to be checked.
        if (progress)
            progress(r + 1);
        QStringList row;
        bool any = false;
        for (size_t m = 0; m < mappings.size(); ++m) {
            const QString text = sources[m] < 0 ? QString() : sheet.rows[r].value(sources[m]).trimmed();
            QVariant value;
            if (!text.isEmpty() && !convertCell(table, mappings[m].field, text, value))
                return Result::refused(QStringLiteral("字段“") + mappings[m].excelColumn + QStringLiteral("”出错，导入失败！"), {},
                                       MessKind::Error);
            any = any || !text.isEmpty();
            row << text;
        }
        if (any)
            preview.rows << row;
    }
    return Result::success();
}

namespace {

// The column that names a record, which the record windows keep unique.
struct ImportKey {
    const char *table;
    const char *field;
    const char *caption;
};
// Each entry names the key column a record window keeps unique and its caption for messages.
const ImportKey kImportKeys[] = {{"t_employee", "F_Code", "员工编号"}, {"t_KFinfo", "F_KFcode", "客房编号"}};

const ImportKey *importKey(const QString &table)
{
    for (const ImportKey &k : kImportKeys)
        if (table == QLatin1String(k.table))
            return &k;
    return nullptr;
}

bool rowHasValue(const QStringList &row)
{
    for (const QString &value : row)
        if (!value.trimmed().isEmpty())
            return true;
    return false;
}

QString rowName(int row)
{
    return QStringLiteral("第%1行：").arg(row + 1);
}

} // namespace

// Checks each non-empty row's key and reports at most one problem per row: empty, a repeat of an
// earlier row, or already stored. A repeat is not looked up in the table. If the key field is not
// in the preview at all, every non-empty row counts as empty-keyed.
Read<std::vector<ImportProblem>> importProblems(Database &db, const QString &table, const Preview &preview)
{
    std::vector<ImportProblem> problems;
    const ImportKey *key = importKey(table);
    if (!key)
        return Read<std::vector<ImportProblem>>::of(problems);
    const int column = static_cast<int>(preview.fields.indexOf(QLatin1String(key->field)));
    const QString caption = QString::fromUtf8(key->caption);
    QHash<QString, int> seen;
    for (int r = 0; r < preview.rows.size(); ++r) {
        const QStringList &row = preview.rows[r];
        if (!rowHasValue(row))
            continue; // an empty row is never imported
        const QString code = column < 0 ? QString() : row.value(column).trimmed();
        if (code.isEmpty()) {
            problems.push_back({r, rowName(r) + caption + QStringLiteral("为空")});
            continue;
        }
        const QString quoted = caption + QStringLiteral("“") + code + QStringLiteral("”");
        if (seen.contains(code)) {
            problems.push_back({r, rowName(r) + quoted + QStringLiteral("与第%1行重复").arg(seen.value(code) + 1)});
            continue;
        }
        // Only the first row holding a key is remembered, so every later repeat names that row.
        seen.insert(code, r);
        // Table and column names come from the constants above.
        const Read<QVariant> stored = readValue(
            db, QStringLiteral("select count(*) from %1 where %2 = :code").arg(table, QLatin1String(key->field)),
            {{QStringLiteral(":code"), code}});
        if (stored.failed()) {
            auto failed = Read<std::vector<ImportProblem>>::from(stored);
            failed.message = kOperationFailedText;
            return failed;
        }
        if (stored->toLongLong() > 0)
            problems.push_back({r, rowName(r) + quoted + QStringLiteral("已存在")});
    }
    return Read<std::vector<ImportProblem>>::of(problems);
}

// At most ten problems are listed; beyond that a line gives the total.
QString importProblemsText(const std::vector<ImportProblem> &problems)
{
    constexpr size_t kNamed = 10;
    QStringList lines{QStringLiteral("以下行不能导入（编号不能为空，也不能重复）：")};
    for (size_t i = 0; i < problems.size() && i < kNamed; ++i)
        lines << problems[i].text;
    if (problems.size() > kNamed)
        lines << QStringLiteral("……共 %1 行。").arg(problems.size());
    return lines.join(QLatin1Char('\n'));
}

// Problems are found inside the same transaction as the inserts. Refuse stops on any problem;
// otherwise the problem rows are skipped. The loop stops at the first failed insert and leaves the
// transaction uncommitted.
Result importPreview(Database &db, const QString &table, const Preview &preview, ProblemRows problemRows)
{
    if (!isImportTable(table))
        return Result::refused(kImportFailedText, {}, MessKind::Error);
    QString error;
    int failedRow = -1;
    int written = 0;
    QSet<int> skipped;
    {
        Transaction tx(db);
        if (!tx.isActive())
            return Result::failed(kImportFailedText, tx.error());
        const Read<std::vector<ImportProblem>> problems = importProblems(db, table, preview);
        if (!problems)
            return Result::failed(kImportFailedText, problems.detail);
        if (!problems->empty() && problemRows == ProblemRows::Refuse)
            return Result::refused(importProblemsText(*problems), {}, MessKind::Warning);
        for (const ImportProblem &p : *problems)
            skipped.insert(p.row);

        for (int r = 0; r < preview.rows.size() && failedRow < 0; ++r) {
            if (skipped.contains(r))
                continue;
            const QStringList &row = preview.rows[r];
            QStringList names, params;
            Params values;
            for (int i = 0; i < preview.fields.size(); ++i) {
                const QString text = row.value(i).trimmed();
                if (text.isEmpty())
                    continue;
                QVariant value;
                if (!convertCell(table, preview.fields[i], text, value))
                    return Result::refused(rowName(r) + QStringLiteral("字段“") + preview.captions.value(i)
                                               + QStringLiteral("”出错，导入失败！"),
                                           {}, MessKind::Error);
                // This cannot be null: convertCell has just succeeded, and it fails for any field
                // importColumn rejects.
                names << importColumn(table, preview.fields[i])->name;
                // Parameters are named by field position, so a row with text only in the first and
                // fourth fields binds :p0 and :p3.
                params << QStringLiteral(":p%1").arg(i);
                values << qMakePair(params.last(), value);
            }
            if (names.isEmpty())
                continue; // an empty row cannot be imported
            // Table and column names were checked against the schema above.
            const Result inserted = runStatement(
                db, QStringLiteral("insert into %1(%2) values(%3)").arg(table, names.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
                values);
            if (!inserted) {
                failedRow = r;
                error = inserted.detail;
            } else {
                ++written;
            }
        }
        // A run in which every row was skipped or empty is refused instead of committed.
        if (failedRow < 0 && written == 0)
            return Result::refused(QStringLiteral("没有可导入的数据，请检查！"), {}, MessKind::Information);
        if (failedRow < 0 && !tx.commit(&error))
            return Result::failed(kImportFailedText, error);
    }
    // The failed row is rechecked alone after the transaction. If a problem is now found, the
    // one-row check's row prefix is swapped for the real row's, and that reason is shown.
    if (failedRow >= 0) {
        // Rolled back by now. Another desk may have stored the same number meanwhile (a unique index refused it).
        Preview one = preview;
        one.rows = {preview.rows[failedRow]};
        const Read<std::vector<ImportProblem>> late = importProblems(db, table, one);
        if (late && !late->empty())
            return Result::refused(rowName(failedRow) + late->front().text.mid(rowName(0).size()), {}, MessKind::Warning);
        return Result::failed(rowName(failedRow) + kImportFailedText, error);
    }
    // The success carries the number of rows written.
    Result done = Result::success(written);
    done.message = QStringLiteral("导入非常成功，请检查资料表核对！");
    if (!skipped.isEmpty())
        done.message += QStringLiteral("\n已跳过不能导入的 %1 行。").arg(skipped.size());
    return done;
}

} // namespace hotel
