/*
 * Turns a GridData into files. writeXlsx builds a workbook with libxlsxwriter and keeps numbers
 * and dates as typed cells. The text, CSV, HTML and RTF writers build one string from the text
 * each visible cell shows and hand it to saveBytes. writeGridFile picks a writer by type index.
 * ExportGridToFile and ExportGridToExcel wrap it with the save dialog, the messages and the
 * opening of the file. Dialogs, opening and error boxes go through one shared ExportHooks object.
 * It is built from the defaults on first use and replaced by setExportHooks.
 */
#include "ui/GridExport.h"

#include "data/Messages.h"
#include "ui/DataGrid.h"
#include "ui/DisplayFormat.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <xlsxwriter.h>

namespace hotel {

namespace {

// Indexed by type index minus one, so the order must match ExportType and the filters of
// exportFilter.
const char *const kExtensions[] = {"xlsx", "txt", "htm", "rtf", "csv"};

// Data-column positions of the visible columns in display order. The delimited, HTML and RTF
// writers use it; writeXlsx walks all columns itself so that each column keeps its position.
QList<int> visibleColumns(const GridData &data)
{
    QList<int> shown;
    for (int i = 0; i < data.columns.size(); ++i)
        if (data.columns[i].visible)
            shown << i;
    return shown;
}

// The file could not be written: the reason, for the user to pick another place.
Result notWritten(const QString &reason)
{
    return Result::refused(reason, {}, MessKind::Error);
}

// Writes bytes through a temporary file, so a failed export never leaves half a file behind.
Result saveBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // A short write counts as a failure like a failed open or commit, and the QSaveFile error
    // string becomes the reason shown to the user.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return notWritten(file.errorString());
    return Result::success();
}

// Drops the characters a spreadsheet sheet name may not hold, cuts the name to 31 characters and
// strips one apostrophe at either end. For example, "Room: list?" becomes "Room list". A name left
// empty becomes "Sheet1".
QString sheetNameFor(const QString &name)
{
    QString sheet;
    for (QChar c : name.trimmed())
        if (!QStringLiteral("[]:*?/\\").contains(c))
            sheet += c;
    sheet = sheet.left(31).trimmed();
    if (sheet.startsWith(QLatin1Char('\'')))
        sheet.remove(0, 1);
    if (sheet.endsWith(QLatin1Char('\'')))
        sheet.chop(1);
    return sheet.isEmpty() ? QStringLiteral("Sheet1") : sheet;
}

// Accepts date-time and date values, or text in "yyyy-MM-dd HH:mm:ss" form, falling back to its
// first ten characters as a date at midnight. Anything else gives an invalid QDateTime, and the
// caller then writes the cell as text.
QDateTime dateValue(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    const QString t = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return dt;
}

bool numericValue(const QVariant &v, double *number)
{
    if (v.isNull() || !v.isValid())
        return false;
    if (v.typeId() == QMetaType::QString)
        return parseNumberText(v.toString(), number);
    bool ok = false;
    *number = v.toDouble(&ok);
    return ok;
}

// A value the database holds as a number (codes, phone and ID numbers are stored as text).
bool isStoredNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

QString htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString rtfEscaped(const QString &text)
{
    QString out;
    for (QChar c : text) {
        const ushort u = c.unicode();
        // Backslash and braces are RTF control characters and are escaped. Carriage returns are
        // dropped, so "\r\n" becomes a single \line.
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\line ");
        } else if (c == QLatin1Char('\r')) {
            continue;
        } else if (u < 128) {
            out += c;
        } else {
            out += QStringLiteral("\\u%1?").arg(static_cast<short>(u));
        }
    }
    return out;
}

QString csvField(const QString &text)
{
    // Quotes only fields holding a comma, quote or line break, and doubles the inner quotes, so 5"
    // becomes "5""".
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'))) {
        QString quoted = text;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return text;
}

QString flatField(const QString &field)
{
    QString text = field;
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // "\r\n" is replaced first so that a Windows line break becomes one space, not two. Without
    // tabs and breaks each row stays one line with its fields in place.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

ExportHooks defaultHooks()
{
    ExportHooks hooks;
    hooks.chooseFile = [](QWidget *parent, const QString &suggested, int &typeIndex) {
        const QStringList filters = exportFilter().split(QStringLiteral(";;"));
        // The incoming type index, clamped to 1..5, selects the initial filter. Afterwards the
        // chosen filter is mapped back to its index; if it is not found, typeIndex stays as it
        // was.
        QString selected = filters.value(std::clamp(typeIndex, 1, 5) - 1);
        const QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("导出"), suggested, exportFilter(), &selected);
        const int chosen = static_cast<int>(filters.indexOf(selected));
        if (chosen >= 0)
            typeIndex = chosen + 1;
        return path;
    };
    hooks.openFile = [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    hooks.systemError = [](const QString &caption, const QString &text) {
        QMessageBox box(QMessageBox::Critical, caption, text);
        box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.exec();
    };
    return hooks;
}

ExportHooks &currentHooks()
{
    // Built on first use and shared by every export; setExportHooks assigns into this same object.
    static ExportHooks hooks = defaultHooks();
    return hooks;
}

} // namespace

QString exportExtension(int typeIndex)
{
    // Any index outside 1..5 falls back to Excel, so kExtensions is never read out of range.
    if (typeIndex < 1 || typeIndex > 5)
        typeIndex = 1;
    return QString::fromLatin1(kExtensions[typeIndex - 1]);
}

QString exportFilter()
{
    // xlsx: the workbook format current spreadsheet programs write; the old binary .xls is not written.
    return QStringLiteral("Excel 文档 (*.xlsx);;Text files (*.txt);;HTML file (*.htm);;"
                          "Rich Text Format (*.rtf);;Comma separated values (*.csv)");
}

QString withExportExtension(const QString &fileName, int typeIndex)
{
    const QString extension = exportExtension(typeIndex);
    // "list.CSV" with type 5 stays as it is, while "list.txt" with type 1 becomes "list.txt.xlsx".
    if (fileName.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
        return fileName;
    return fileName + QLatin1Char('.') + extension;
}

Result writeXlsx(const GridData &data, const QString &path, const QString &sheetName)
{
    // QFile::encodeName gives the path in the file system's local encoding, which the C library
    // needs.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *book = workbook_new(file.constData());
    if (!book)
        return notWritten(QStringLiteral("cannot create %1").arg(path));
    const QByteArray sheetUtf8 = sheetNameFor(sheetName).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(book, sheetUtf8.constData());
    if (!sheet)
        sheet = workbook_add_worksheet(book, nullptr);
    lxw_format *titleFormat = workbook_add_format(book);
    format_set_bold(titleFormat);
    format_set_align(titleFormat, LXW_ALIGN_CENTER);
    lxw_format *textFormat = workbook_add_format(book);
    format_set_num_format(textFormat, "@");
    // Caches one format per display format, so every cell with the same format shares one workbook
    // format object instead of adding a new one per cell.
    QHash<QString, lxw_format *> numberFormats;
    auto formatFor = [&](const QString &displayFormat) {
        auto it = numberFormats.find(displayFormat);
        if (it != numberFormats.end())
            return *it;
        lxw_format *f = workbook_add_format(book);
        format_set_num_format(f, excelNumberFormat(displayFormat).toUtf8().constData());
        numberFormats.insert(displayFormat, f);
        return f;
    };

    // Row 1: the titles of the visible columns at their own position; hidden ones leave theirs empty.
    for (int c = 0; c < data.columns.size(); ++c) {
        const GridColumn &column = data.columns[c];
        if (!column.visible)
            continue;
        // Widths are given in characters at about 7 pixels each, with at least 6: a 70-pixel
        // column gets 10, a 30-pixel one gets 6.
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), std::max(6.0, column.width / 7.0), nullptr);
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), column.title.toUtf8().constData(), titleFormat);
    }
    for (int r = 0; r < data.rows.size(); ++r) {
        // Data starts on the second spreadsheet row, under the titles.
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (int c = 0; c < data.columns.size(); ++c) {
            const GridColumn &column = data.columns[c];
            if (!column.visible)
                continue;
            const auto col = static_cast<lxw_col_t>(c);
            const QVariant v = data.rows[r].value(c);
            const QString text = data.cellText(r, c);
            // The empty-date marker (and any date the grid shows empty) stays an empty cell.
            if (text.trimmed().isEmpty() || text.trimmed() == QLatin1String("1900-08-14"))
                continue;
            const QString format = column.displayFormat.trimmed();
            double number = 0;
            // The order of cases matters. A date-formatted column takes dates that parse, and its
            // other values fall straight through to text. Check-box columns always become text.
            // Stored numbers stay numbers even without a format. Formatted text that reads as a
            // number becomes a number.
            if (!format.isEmpty() && !column.checkBox && isDateFormat(format)) {
                const QDateTime dt = dateValue(v);
                if (dt.isValid()) {
                    lxw_datetime when = {dt.date().year(), dt.date().month(),  dt.date().day(),
                                         dt.time().hour(), dt.time().minute(), static_cast<double>(dt.time().second())};
                    worksheet_write_datetime(sheet, row, col, &when, formatFor(format));
                    continue;
                }
            } else if (!column.checkBox && isStoredNumber(v)) {
                // Money, counts and days stay numbers so that a sum works in the spreadsheet.
                worksheet_write_number(sheet, row, col, v.toDouble(), format.isEmpty() ? nullptr : formatFor(format));
                continue;
            } else if (!format.isEmpty() && !column.checkBox && numericValue(v, &number)) {
                worksheet_write_number(sheet, row, col, number, formatFor(format));
                continue;
            }
            // The "@" text format keeps the spreadsheet from turning codes, phone or ID numbers
            // into numbers.
            worksheet_write_string(sheet, row, col, text.toUtf8().constData(), textFormat);
        }
    }
    // The library writes the file only here; its error becomes the refusal reason.
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR)
        return notWritten(QString::fromUtf8(lxw_strerror(result)));
    return Result::success();
}

namespace {
// The titles and then every row, one line each, the fields escaped and separated; UTF-8 with a byte
// order mark, so spreadsheet programs read the Chinese texts as UTF-8.
Result writeDelimited(const GridData &data, const QString &path, QString (*field)(const QString &), QChar separator)
{
    const QList<int> shown = visibleColumns(data);
    QStringList lines;
    QStringList fields;
    for (int c : shown)
        fields << field(data.columns[c].title);
    lines << fields.join(separator);
    for (int r = 0; r < data.rows.size(); ++r) {
        fields.clear();
        for (int c : shown)
            fields << field(data.cellText(r, c));
        lines << fields.join(separator);
    }
    // Lines end with CRLF, the last one included; the three leading bytes are the UTF-8 byte order
    // mark.
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    return saveBytes(path, bytes);
}
} // namespace

Result writeCsv(const GridData &data, const QString &path)
{
    return writeDelimited(data, path, csvField, QLatin1Char(','));
}

Result writeText(const GridData &data, const QString &path)
{
    return writeDelimited(data, path, flatField, QLatin1Char('\t'));
}

Result writeHtml(const GridData &data, const QString &path, const QString &title)
{
    const QList<int> shown = visibleColumns(data);
    auto align = [](GridColumn::Align a) {
        return a == GridColumn::Align::Right ? QStringLiteral("right")
            : a == GridColumn::Align::Center ? QStringLiteral("center")
                                             : QStringLiteral("left");
    };
    QString html;
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                           "<style>table{border-collapse:collapse;font-family:'SimSun','Noto Sans CJK SC',sans-serif;"
                           "font-size:10pt}th,td{border:1px solid #808080;padding:2px 4px;white-space:nowrap}"
                           "th{background:#e0e0e0}tfoot td{background:#f0f0f0;font-weight:bold}</style>\n"
                           "</head>\n<body>\n<table>\n<thead><tr>")
                .arg(htmlEscaped(title));
    for (int c : shown)
        html += QStringLiteral("<th>%1</th>").arg(htmlEscaped(data.columns[c].title));
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    for (int r = 0; r < data.rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c : shown)
            html += QStringLiteral("<td align=\"%1\">%2</td>").arg(align(data.columns[c].alignment), htmlEscaped(data.cellText(r, c)));
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody>\n");
    // A footer row is added only when some column has one; columns without a footer get empty
    // cells.
    if (data.hasFooter()) {
        html += QStringLiteral("<tfoot><tr>");
        for (int c : shown)
            html += QStringLiteral("<td align=\"%1\">%2</td>").arg(align(data.columns[c].alignment), htmlEscaped(data.footerText(c)));
        html += QStringLiteral("</tr></tfoot>\n");
    }
    html += QStringLiteral("</table>\n</body>\n</html>\n");
    return saveBytes(path, html.toUtf8());
}

Result writeRtf(const GridData &data, const QString &path)
{
    const QList<int> shown = visibleColumns(data);
    // Column edges in twips (15 per pixel).
    QString rowHead = QStringLiteral("\\trowd\\trgaph60\\trleft0");
    int edge = 0;
    for (int c : shown) {
        // Edges add up: widths 70 and 100 give \cellx1050 and \cellx2550. A column narrower than
        // 20 pixels counts as 20, so no cell collapses.
        edge += std::max(20, data.columns[c].width) * 15;
        rowHead += QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                                  "\\clbrdrr\\brdrs\\brdrw10\\cellx%1")
                       .arg(edge);
    }
    auto alignTag = [](GridColumn::Align a) {
        return a == GridColumn::Align::Right ? QStringLiteral("\\qr")
            : a == GridColumn::Align::Center ? QStringLiteral("\\qc")
                                             : QStringLiteral("\\ql");
    };
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\n"
                                 "\\paperw16838\\paperh11906\\landscape\\f0\\fs18\n");
    // Every row repeats rowHead, because RTF defines the cells of each table row separately; cells
    // and aligns must have the same length.
    auto addRow = [&](const QStringList &cells, const QList<GridColumn::Align> &aligns, bool bold) {
        rtf += rowHead + QLatin1Char('\n');
        for (qsizetype i = 0; i < cells.size(); ++i)
            rtf += QStringLiteral("\\pard\\intbl%1%2 %3%4\\cell\n")
                       .arg(alignTag(aligns[i]), bold ? QStringLiteral("\\b") : QString(), rtfEscaped(cells[i]),
                            bold ? QStringLiteral("\\b0") : QString());
        rtf += QStringLiteral("\\row\n");
    };
    QStringList cells;
    QList<GridColumn::Align> centred, aligns;
    for (int c : shown) {
        cells << data.columns[c].title;
        centred << GridColumn::Align::Center;
        aligns << data.columns[c].alignment;
    }
    // The title row is bold and centred whatever the column's alignment; the footer row is bold
    // with the column alignments.
    addRow(cells, centred, true);
    for (int r = 0; r < data.rows.size(); ++r) {
        cells.clear();
        for (int c : shown)
            cells << data.cellText(r, c);
        addRow(cells, aligns, false);
    }
    if (data.hasFooter()) {
        cells.clear();
        for (int c : shown)
            cells << data.footerText(c);
        addRow(cells, aligns, true);
    }
    rtf += QStringLiteral("\\pard\\par\n}\n");
    // toLatin1 is lossless here because rtfEscaped leaves only ASCII.
    return saveBytes(path, rtf.toLatin1());
}

Result writeGridFile(const GridData &data, const QString &path, int typeIndex, const QString &title)
{
    // The type is clamped to 1..5, so an out-of-range index writes an Excel workbook.
    switch (static_cast<ExportType>(std::clamp(typeIndex, 1, 5))) {
    // Excel and HTML need a title; without one they use the file's complete base name, for example
    // "report.room" for "report.room.xlsx".
    case ExportType::Excel: return writeXlsx(data, path, title.isEmpty() ? QFileInfo(path).completeBaseName() : title);
    case ExportType::Text: return writeText(data, path);
    case ExportType::Html: return writeHtml(data, path, title.isEmpty() ? QFileInfo(path).completeBaseName() : title);
    case ExportType::Rtf: return writeRtf(data, path);
    case ExportType::Csv: return writeCsv(data, path);
    }
    return notWritten(QStringLiteral("unknown file type"));
}

ExportHooks setExportHooks(ExportHooks hooks)
{
    ExportHooks before = currentHooks();
    const ExportHooks defaults = defaultHooks();
    // Missing functions are taken from the defaults, so a caller can replace just one hook. The
    // returned previous hooks let tests restore the earlier state.
    if (!hooks.chooseFile)
        hooks.chooseFile = defaults.chooseFile;
    if (!hooks.openFile)
        hooks.openFile = defaults.openFile;
    if (!hooks.systemError)
        hooks.systemError = defaults.systemError;
    currentHooks() = std::move(hooks);
    return before;
}

const ExportHooks &exportHooks()
{
    return currentHooks();
}

bool ExportGridToExcel(DataGrid *grid, const QString &sheetName, bool visible, QString *path)
{
    // A null grid gives false without any message.
    return grid && ExportGridToExcel(grid->gridData(), sheetName, visible, path);
}

bool ExportGridToExcel(const GridData &data, const QString &sheetName, bool visible, QString *path)
{
    const ExportHooks &hooks = currentHooks();
    QString folder = hooks.workbookFolder;
    if (folder.isEmpty())
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("hotel-export"));
    QDir().mkpath(folder);
    QString base;
    // The file name keeps letters, digits, "-" and "_" of the cleaned sheet name, so "Room list"
    // gives "Room_list". The millisecond timestamp gives each export its own file.
    for (QChar c : sheetNameFor(sheetName))
        base += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    const QString file = QDir(folder).filePath(
        QStringLiteral("%1_%2.xlsx").arg(base, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))));
    // writeXlsx gets the raw sheet name and cleans it itself; a refused result is reported here
    // with a generic message rather than its reason.
    if (!writeXlsx(data, file, sheetName)) {
        ShowMess(QStringLiteral("导出失败，请检查临时文件夹是否可写！"), MessKind::Error);
        return false;
    }
    if (path)
        *path = file;
    if (!visible)
        return true;
    if (!hooks.openFile(file)) {
        hooks.systemError(QStringLiteral("错误"), QStringLiteral("系统中的MS Excel软件没有安装或安装不正确！"));
        // The workbook exists all the same: let the user keep it somewhere he can find it.
        if (ShowMess(QStringLiteral("是否将导出的工作簿保存到指定位置？"), MessKind::Question) == kAnswerYes) {
            int type = static_cast<int>(ExportType::Excel);
            const QString chosen = hooks.chooseFile(nullptr, QFileInfo(file).fileName(), type);
            if (!chosen.trimmed().isEmpty()) {
                const QString target = withExportExtension(chosen, static_cast<int>(ExportType::Excel));
                // QFile::copy does not overwrite an existing file, so the target is removed first.
                QFile::remove(target);
                if (!QFile::copy(file, target)) {
                    ShowMess(QStringLiteral("导出文件失败，请检查文件是否被占用或路径是否可写！"), MessKind::Error);
                    return false;
                }
                if (path)
                    *path = target;
                return true;
            }
        }
        // Reached when the user declines or cancels the save dialog; path still names the
        // temporary workbook if one was given.
        return false;
    }
    return true;
}

namespace {
// The rows are read only after the user chose a file.
bool exportToFile(const std::function<GridData()> &rows, const QString &suggestedName, int typeIndex, QWidget *parent)
{
    // The dialog may change the type, and both the extension and the writer then follow the chosen
    // type.
    int type = std::clamp(typeIndex, 1, 5);
    const QString chosen = currentHooks().chooseFile(parent, suggestedName, type);
    if (chosen.trimmed().isEmpty())
        return false;
    const QString path = withExportExtension(chosen, type);
    // The title for Excel and HTML is the suggested name without its extension, not the chosen
    // file's name.
    if (!writeGridFile(rows(), path, type, QFileInfo(suggestedName).completeBaseName())) {
        ShowMess(QStringLiteral("导出文件失败，请检查文件是否被占用或路径是否可写！"), MessKind::Error);
        return false;
    }
    // The export counts as done even when the file cannot be opened; the user only gets a warning.
    if (ShowMess(QStringLiteral("导出 “") + QFileInfo(path).fileName() + QStringLiteral("” 成功，打开该文件吗？"), MessKind::Question)
            == kAnswerYes
        && !currentHooks().openFile(path))
        ShowMess(QStringLiteral("系统中没有可以打开该文件的程序！"), MessKind::Warning);
    return true;
}
} // namespace

bool ExportGridToFile(DataGrid *grid, const QString &suggestedName, int typeIndex, QWidget *parent)
{
    if (!grid)
        return false;
    // The lambda calls gridData only when exportToFile needs the rows. Dialogs are parented to the
    // grid's window unless a parent is given.
    return exportToFile([grid] { return grid->gridData(); }, suggestedName, typeIndex, parent ? parent : grid->window());
}

bool ExportGridToFile(const GridData &data, const QString &suggestedName, int typeIndex, QWidget *parent)
{
    // Captures data by reference; this holds because exportToFile uses the rows before it returns.
    return exportToFile([&data] { return data; }, suggestedName, typeIndex, parent);
}

} // namespace hotel
