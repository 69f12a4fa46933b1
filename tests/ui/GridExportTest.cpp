/*
 * Tests exporting a DataGrid to xlsx, CSV, text, HTML and RTF files. FakeDesktop stands in for the
 * desktop, so no real file dialog or outside program runs. fillGuests builds a grid with a hidden
 * column, a name holding a comma and quotes, a formatted money value and the empty-date marker.
 * readSheet and numberCellCount open a written workbook with libzip and read its XML to check the
 * cells. Each FakeDesktop installs its hooks when built and puts the previous ones back when
 * destroyed, so its scope decides which exports it answers. MessageRecorder answers the offers to
 * open or save.
 */
#include "UiTestHelpers.h"

#include "support/MessageRecorder.h"
#include "ui/DataGrid.h"
#include "ui/GridExport.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <zip.h>

namespace hotel {
namespace {

using test::MessageRecorder;

// A register grid: code, a hidden second column, a name, money with a format, a date.
void fillGuests(DataGrid &grid)
{
    // F_phone is hidden, so no export should contain it. F_price carries the ",0.00##" format and
    // right alignment. The first row's date is the empty-date marker, which should export as an
    // empty cell.
    grid.setColumns({GridColumn{"F_code", "编号", 60}, GridColumn{"F_phone", "电话", 90}.hidden(), GridColumn{"F_name", "姓名", 90},
                     GridColumn{"F_price", "金额", 90}.format(",0.00##").right(), GridColumn{"F_date", "结帐时间", 140}});
    grid.setRows({"F_code", "F_phone", "F_name", "F_price", "F_date"},
                 {{"001", "13800000000", "张三, \"老王\"", 1234.5, "1900-08-14 00:00:00"},
                  {"002", "13900000000", "李四", 12.0, "2013-01-15 08:05:09"}});
}

// Replaces the desktop for one test: the dialog answers with a path, opening is recorded.
class FakeDesktop {
public:
    // chooseFile records the suggested name and the offered type, then returns the fixed answer;
    // an empty answer acts as a cancelled dialog. openFile records the path and reports canOpen.
    // systemError records "caption|text". workbookFolder points at this object's temporary folder.
    // setExportHooks returns the hooks it replaces, and they are kept for the destructor.
    explicit FakeDesktop(const QString &answer, bool canOpen = true)
    {
        ExportHooks hooks;
        hooks.chooseFile = [this, answer](QWidget *, const QString &suggested, int &type) {
            suggestedName = suggested;
            offeredType = type;
            return answer;
        };
        hooks.openFile = [this, canOpen](const QString &path) {
            opened << path;
            return canOpen;
        };
        hooks.systemError = [this](const QString &caption, const QString &text) { errors << caption + "|" + text; };
        hooks.workbookFolder = m_dir.path();
        m_before = setExportHooks(hooks);
    }
    ~FakeDesktop() { setExportHooks(m_before); }

    QString suggestedName;
    int offeredType = 0;
    QStringList opened;
    QStringList errors;

private:
    // Owned temporary folder for workbooks written without a dialog. Files in it are removed with
    // the FakeDesktop, so tests read them while it is still alive.
    QTemporaryDir m_dir;
    ExportHooks m_before;
};

// Cells of the first sheet of a workbook: "A1" -> text (shared strings resolved).
QHash<QString, QString> readSheet(const QString &path)
{
    QHash<QString, QString> cells;
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip) {
        ADD_FAILURE() << "not a zip file: " << path.toStdString();
        return cells;
    }
    // Returns an empty array when the entry is not in the archive. An empty array makes the XML
    // reader end at once, so a missing part gives no cells.
    auto entry = [zip](const char *name) {
        QByteArray bytes;
        zip_stat_t st;
        if (zip_stat(zip, name, 0, &st) != 0)
            return bytes;
        zip_file_t *file = zip_fopen(zip, name, 0);
        bytes.resize(static_cast<qsizetype>(st.size));
        zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        return bytes;
    };
    QStringList shared;
    QXmlStreamReader strings(entry("xl/sharedStrings.xml"));
    while (!strings.atEnd())
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t"))
            shared << strings.readElementText();
    QXmlStreamReader sheet(entry("xl/worksheets/sheet1.xml"));
    QString ref, type;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value("r").toString();
            type = sheet.attributes().value("t").toString();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString v = sheet.readElementText();
            // A t value of "s" means the <v> holds a shared-string index. Any other type keeps the
            // literal text.
            cells.insert(ref, type == QLatin1String("s") ? shared.value(v.toInt()) : v);
        }
    }
    zip_close(zip);
    return cells;
}

// Cells written as numbers (no type attribute, or t="n") in the first sheet.
int numberCellCount(const QString &path)
{
    int error = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return -1;
    zip_stat_t st;
    zip_stat(zip, "xl/worksheets/sheet1.xml", 0, &st);
    zip_file_t *file = zip_fopen(zip, "xl/worksheets/sheet1.xml", 0);
    QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
    zip_fread(file, bytes.data(), st.size);
    zip_fclose(file);
    zip_close(zip);
    int numbers = 0;
    QXmlStreamReader sheet(bytes);
    while (!sheet.atEnd())
        if (sheet.readNext() == QXmlStreamReader::StartElement && sheet.name() == QLatin1String("c")) {
            const QString type = sheet.attributes().value("t").toString();
            if (type.isEmpty() || type == QLatin1String("n"))
                ++numbers;
        }
    return numbers;
}

// Type 5 is CSV. The chosen path has no extension, so ".csv" is added. The file starts with the
// UTF-8 byte order mark and uses CRLF line ends, and the hidden column is left out. A field with a
// comma or a quote is quoted, with inner quotes doubled; "1,234.50" is quoted only because of its
// comma. The empty date gives an empty last field. The default Yes answer opens the written file.
TEST(GridExport, TypeFiveWithoutExtensionWritesACsvFileAndOffersToOpenIt)
{
    MessageRecorder messages(kAnswerYes);
    DataGrid grid;
    fillGuests(grid);
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("客房清单"));
    FakeDesktop answering(chosen);
    ASSERT_TRUE(ExportGridToFile(&grid, QStringLiteral("客房清单"), 5));

    EXPECT_EQ(answering.offeredType, 5);
    EXPECT_EQ(answering.suggestedName, QStringLiteral("客房清单"));
    const QString written = chosen + QStringLiteral(".csv");
    ASSERT_TRUE(QFile::exists(written));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("导出 “客房清单.csv” 成功，打开该文件吗？")});
    EXPECT_EQ(answering.opened, QStringList{written});

    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    EXPECT_EQ(text,
              QStringLiteral("编号,姓名,金额,结帐时间\r\n"
                             "001,\"张三, \"\"老王\"\"\",\"1,234.50\",\r\n"
                             "002,李四,12.00,2013-01-15 08:05:09\r\n"));
}

// "list.TXT" already ends in the type 2 extension (ignoring case), so nothing is added. Answering
// No leaves the file unopened. An empty dialog answer makes the export return false before any
// message appears.
TEST(GridExport, NoAnswerToOpenAndCancelledDialogs)
{
    DataGrid grid;
    fillGuests(grid);
    {
        MessageRecorder messages(kAnswerNo);
        QTemporaryDir dir;
        FakeDesktop desktop(dir.filePath(QStringLiteral("list.TXT")));
        ASSERT_TRUE(ExportGridToFile(&grid, QStringLiteral("list"), 2));
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("list.TXT")))); // the extension is there already
        EXPECT_TRUE(desktop.opened.isEmpty());
    }
    MessageRecorder messages;
    FakeDesktop cancelled{QString()};
    EXPECT_FALSE(ExportGridToFile(&grid, QStringLiteral("list"), 1));
    EXPECT_EQ(messages.count(), 0);
}

// Types 1 to 5 map to xlsx, txt, htm, rtf and csv. A matching extension is kept in any case. A
// different extension gets the right one appended, as in "a.txt" to "a.txt.csv". "abcsv" ends in
// the letters but has no dot, so it still gets ".csv".
TEST(GridExport, FileNamesGetTheirTypesExtension)
{
    const std::tuple<const char *, int, const char *> cases[] = {
        {"a", 1, "a.xlsx"},    {"a.XLSX", 1, "a.XLSX"}, {"a.txt", 2, "a.txt"},     {"a.htm", 3, "a.htm"},
        {"a.rtf", 4, "a.rtf"}, {"a.Csv", 5, "a.Csv"},   {"a.txt", 5, "a.txt.csv"}, {"abcsv", 5, "abcsv.csv"},
    };
    for (const auto &[name, type, expected] : cases)
        EXPECT_EQ(withExportExtension(QString::fromUtf8(name), type).toStdString(), expected) << name << " " << type;
}

// The dialog answer is empty, yet the export succeeds. With the third argument true, the workbook
// goes into workbookFolder, is opened through openFile, and its path is returned. Titles are in
// row 1 and data starts in row 2. Columns keep their grid positions, so the hidden phone leaves
// column B empty and the name lands in C.
TEST(GridExport, WorkbookHasTitlesInRowOneAndLeavesHiddenAndEmptyDatesBlank)
{
    MessageRecorder messages;
    DataGrid grid;
    fillGuests(grid);
    FakeDesktop desktop{QString()};
    QString path;
    ASSERT_TRUE(ExportGridToExcel(&grid, QStringLiteral("客房入住"), true, &path));
    EXPECT_EQ(desktop.opened, QStringList{path});
    EXPECT_TRUE(desktop.errors.isEmpty());

    const QHash<QString, QString> cells = readSheet(path);
    EXPECT_EQ(cells.value("A1"), QStringLiteral("编号"));
    EXPECT_FALSE(cells.contains("B1")); // the hidden second column
    EXPECT_FALSE(cells.contains("B2"));
    EXPECT_EQ(cells.value("C1"), QStringLiteral("姓名"));
    EXPECT_EQ(cells.value("D1"), QStringLiteral("金额"));
    EXPECT_EQ(cells.value("A2"), QStringLiteral("001")); // text stays text, leading zeros too
    EXPECT_EQ(cells.value("C2"), QStringLiteral("张三, \"老王\""));
    EXPECT_EQ(cells.value("D2").toDouble(), 1234.5); // a number with its format
    EXPECT_FALSE(cells.contains("E2"));              // 1900-08-14: empty
    EXPECT_EQ(cells.value("E3"), QStringLiteral("2013-01-15 08:05:09"));
    EXPECT_EQ(messages.count(), 0);
}

// openFile reports failure, so the export shows the system error and then offers to save
// elsewhere. No returns false and writes nothing at the chosen path. Yes takes the dialog answer,
// appends ".xlsx", saves there and returns that path.
TEST(GridExport, WithoutASpreadsheetProgramTheWorkbookCanBeSavedWhereTheUserChooses)
{
    QTemporaryDir target;
    const QString chosen = target.filePath(QStringLiteral("入住清单"));
    {
        MessageRecorder messages(kAnswerNo);
        DataGrid grid;
        fillGuests(grid);
        FakeDesktop desktop(chosen, false);
        EXPECT_FALSE(ExportGridToExcel(&grid, QStringLiteral("sheet")));
        EXPECT_EQ(desktop.errors, QStringList{QStringLiteral("错误|系统中的MS Excel软件没有安装或安装不正确！")});
        EXPECT_EQ(messages.count(), 1); // the offer to save, declined
        EXPECT_FALSE(QFile::exists(chosen + QStringLiteral(".xlsx")));
    }
    MessageRecorder messages(kAnswerYes);
    DataGrid grid;
    fillGuests(grid);
    FakeDesktop desktop(chosen, false);
    QString path;
    EXPECT_TRUE(ExportGridToExcel(&grid, QStringLiteral("sheet"), true, &path));
    EXPECT_EQ(path, chosen + QStringLiteral(".xlsx"));
    EXPECT_EQ(readSheet(path).value("C3"), QStringLiteral("李四"));
}

// Values stored as numbers (3 and 12) become numeric cells. Strings made of digits, such as "007"
// and "13800000000", stay text with their leading zeros. Header titles are text as well, so
// exactly two cells count as numbers.
TEST(GridExport, StoredNumbersBecomeNumberCellsAndCodesStayText)
{
    DataGrid grid;
    grid.setColumns({GridColumn{"F_code", "编号", 60}, GridColumn{"F_days", "天数", 60}.right(), GridColumn{"F_phone", "电话", 90}});
    grid.setRows({"F_code", "F_days", "F_phone"}, {{"007", 3, "13800000000"}, {"008", 12, "0571-8888"}});
    FakeDesktop desktop{QString()};
    QString path;
    ASSERT_TRUE(ExportGridToExcel(&grid, QStringLiteral("sheet"), true, &path));
    const QHash<QString, QString> cells = readSheet(path);
    EXPECT_EQ(cells.value("A2"), QStringLiteral("007"));
    EXPECT_EQ(cells.value("B3"), QStringLiteral("12"));
    EXPECT_EQ(cells.value("C2"), QStringLiteral("13800000000"));
    EXPECT_EQ(numberCellCount(path), 2); // only the two day counts
}

TEST(GridExport, TextHtmlAndRtfCarryTheVisibleColumns)
{
    DataGrid grid;
    fillGuests(grid);
    // GridData rows keep every column, the hidden one included. That is why index 2 of row 1 is
    // the name, with the phone at index 1. The writers then skip the hidden column themselves.
    const GridData data = grid.gridData();
    QTemporaryDir dir;
    auto read = [&dir](const QString &name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    ASSERT_TRUE(writeText(data, dir.filePath("a.txt")));
    // Skips the first three bytes before decoding. Lines are tab-separated and end in CRLF, and
    // cells show their formatted text.
    const QStringList lines = QString::fromUtf8(read("a.txt").mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.value(0), QStringLiteral("编号\t姓名\t金额\t结帐时间"));
    EXPECT_EQ(lines.value(2), QStringLiteral("002\t李四\t12.00\t2013-01-15 08:05:09"));

    GridData marked = data;
    marked.rows[1][2] = QStringLiteral("<b>李四</b>");
    ASSERT_TRUE(writeHtml(marked, dir.filePath("a.htm"), QStringLiteral("清单")));
    const QString html = QString::fromUtf8(read("a.htm"));
    EXPECT_TRUE(html.contains(QStringLiteral("<th>姓名</th>")));
    // Cell text is HTML-escaped, so markup in the data appears literally. The right-aligned column
    // gets align="right" on its cells.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;李四&lt;/b&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("电话")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td align=\"right\">1,234.50</td>")));

    ASSERT_TRUE(writeRtf(data, dir.filePath("a.rtf")));
    const QByteArray rtf = read("a.rtf");
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\u%1?").arg(static_cast<short>(QChar(u'姓').unicode())).toLatin1()));
    EXPECT_FALSE(rtf.contains("13800000000"));
    EXPECT_EQ(rtf.count("\\row"), 3);
}

} // namespace
} // namespace hotel
