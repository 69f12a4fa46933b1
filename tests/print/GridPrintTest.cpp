/*
 * Checks how a grid of columns and rows turns into a print job, a PDF, export files and a PDF
 * saved in place of printing. The helpers column and stays build the grid. gridPrintJob then gives
 * a job whose plain text, page count and exports the tests inspect. PrintGrid drives the same grid
 * through PrintOptions, and pdftotext reads back the pages it writes. The last test switches
 * setPrintToPdfOnly on and must switch it off again so that other tests print normally.
 */
#include "ui/GridColumn.h"
#include "ui/print/PrintCapture.h"
#include "ui/print/PrintJob.h"
#include "ui/print/Printing.h"

#include "PdfText.h"
#include "support/MessageRecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hotel {
namespace {

// Builds one GridColumn from its main settings; alignment defaults to left and the display format
// to none.
GridColumn column(const QString &field, const QString &title, int width, GridColumn::Align align = GridColumn::Align::Left,
                  const QString &format = {})
{
    GridColumn c;
    c.fieldName = field;
    c.title = title;
    c.width = width;
    c.alignment = align;
    c.displayFormat = format;
    return c;
}

// Five columns, of which the third (F_secret) is hidden. The price carries a sum footer with
// format ",0.00", and the arrival is shown as "yyyy-mm-dd". Two fixed rows come first. Each
// further row adds room 101+i at price 1, so stays(120) adds rooms 103 to 220 and a price total of
// 1234.5 + 20 + 118 = 1372.5.
GridData stays(int rows = 2)
{
    GridData grid;
    GridColumn code = column(QStringLiteral("F_KFcode"), QStringLiteral("客房编号"), 80);
    code.footerType = GridColumn::Footer::Text;
    code.footerValue = QStringLiteral("合  计");
    GridColumn hidden = column(QStringLiteral("F_secret"), QStringLiteral("隐藏列"), 60);
    hidden.visible = false;
    // With the two fixed rows the sum footer reads 1234.5 + 20 = "1,254.50".
    GridColumn price = column(QStringLiteral("F_price"), QStringLiteral("金额"), 90, GridColumn::Align::Right, QStringLiteral(",0.00"));
    price.footerType = GridColumn::Footer::Sum;
    grid.columns << code << column(QStringLiteral("F_KHname"), QStringLiteral("宾客姓名"), 100) << hidden << price
                 << column(QStringLiteral("F_RZtime"), QStringLiteral("入住时间"), 120, GridColumn::Align::Center,
                           QStringLiteral("yyyy-mm-dd"));
    // Values follow the column order, including the hidden column. The 1900 date is one the tests
    // expect to print empty, both in the text and in the CSV.
    grid.rows << QVariantList{"101", "张三", "s3cret", 1234.5, "2024-05-01 14:00:00"}
              << QVariantList{"102", "李四<经理>", "s3cret", 20, "1900-08-14 00:00:00"};
    // Starts at 2 because the two fixed rows already fill indexes 0 and 1.
    for (int i = 2; i < rows; ++i)
        grid.rows << QVariantList{QString::number(101 + i), QStringLiteral("王五"), "s3cret", 1, "2024-05-02 09:00:00"};
    return grid;
}

// The page header line; the tests expect it as the first line of the plain text and on every PDF
// page.
const QString kHeader = QStringLiteral("统计日期：自 2024年05月01日 至 2024年05月31日");

TEST(PrintGrid, PrintsVisibleColumnsWithFormatsFootersAndBands)
{
    const PrintJob job = gridPrintJob(stays(), QStringLiteral("客房入住统计表"), 1, QStringLiteral("date"), kHeader);
    const QString text = job.plainText();
    // Each expected piece: the title, column titles, formatted prices, the formatted date, the
    // markup-like name kept as text, both footers, the header and the footer text that "date"
    // expands to.
    for (const QString &expected :
         {QStringLiteral("客房入住统计表"), QStringLiteral("客房编号"), QStringLiteral("宾客姓名"), QStringLiteral("1,234.50"),
          QStringLiteral("20.00"), QStringLiteral("2024-05-01"), QStringLiteral("李四<经理>"), QStringLiteral("合  计"),
          QStringLiteral("1,254.50"), kHeader, printFooterText(QStringLiteral("date"))})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // Neither the hidden column's title nor its values may appear, and the 1900 marker date must
    // print as nothing.
    EXPECT_FALSE(text.contains(QStringLiteral("隐藏列")));
    EXPECT_FALSE(text.contains(QStringLiteral("s3cret")));
    EXPECT_FALSE(text.contains(QStringLiteral("1900")));
    // Under the page header: an empty line, the title, an empty line.
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Guards the four at() calls below against a shorter text.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.at(0), kHeader);
    EXPECT_EQ(lines.at(1).trimmed(), QString());
    EXPECT_EQ(lines.at(2), QStringLiteral("客房入住统计表"));
    EXPECT_EQ(lines.at(3).trimmed(), QString());
}

TEST(PrintGrid, PdfCarriesTheGridAndRepeatsTheTitleRowOnEveryPage)
{
    QTemporaryDir dir;
    PrintOptions options;
    options.mode = PrintMode::Pdf;
    options.pdfPath = dir.filePath(QStringLiteral("out/grid.pdf")); // the folder is created
    const GridData grid = stays(120);
    // In PDF mode the result holds the path written, so it must equal the path that was asked for.
    const Printed result = PrintGrid(grid, QStringLiteral("客房入住统计表"), 0, QStringLiteral("date"), kHeader, options);
    ASSERT_TRUE(result.found()) << result.message.toStdString();
    EXPECT_FALSE(result->isEmpty()); // saved as a PDF
    EXPECT_EQ(*result, options.pdfPath);
    ASSERT_TRUE(QFileInfo(options.pdfPath).size() > 0);

    const PrintJob job = gridPrintJob(grid, QStringLiteral("客房入住统计表"), 0, QStringLiteral("date"), kHeader);
    // The same grid laid out again gives the page count, which says which PDF page is the last.
    const int pages = pageCountOf(job, job.page.pageLayout());
    ASSERT_GE(pages, 2);

    // Reads page 1 only; a missing pdftotext skips the rest instead of failing.
    const auto first = test::pdfText(options.pdfPath, 1);
    if (!first)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_TRUE(first->contains(QStringLiteral("客房入住统计表")));
    EXPECT_TRUE(first->contains(test::nfkc(kHeader)));
    // "页" comes out of the CJK font as a radical that NFKC leaves alone, so it is matched loosely.
    EXPECT_TRUE(first->contains(QRegularExpression(QStringLiteral("第\\s*1\\s*\\S\\s*/\\s*共\\s*%1").arg(pages))));
    // Dereferenced without a check because the page-1 read above already proved pdftotext is
    // present.
    const QString last = *test::pdfText(options.pdfPath, pages);
    EXPECT_TRUE(last.contains(QStringLiteral("客房编号"))); // the title row again
    EXPECT_TRUE(last.contains(QStringLiteral("1,372.50"))); // 1234.5 + 20 + 118 × 1
    EXPECT_TRUE(last.contains(test::nfkc(kHeader)));
    EXPECT_TRUE(last.contains(test::nfkc(printFooterText(QStringLiteral("date")))));
}

// The CSV export writes a byte-order mark, CRLF line ends and ";" between fields. It keeps only
// visible columns and the formatted values. Every other listed extension must give a non-empty
// file, and an unknown one must fail with a message.
TEST(PrintGrid, PreviewExportsWriteWhatIsPrinted)
{
    QTemporaryDir dir;
    const PrintJob job = gridPrintJob(stays(), QStringLiteral("客房入住统计表"), 1, QStringLiteral("date"), kHeader);
    const QString csv = dir.filePath(QStringLiteral("grid.csv"));
    ASSERT_TRUE(exportJob(job, csv));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The byte-order mark is dropped so that the first title compares equal; SkipEmptyParts drops
    // the empty piece after the final CRLF.
    const QStringList lines = QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList expected = {QStringLiteral("客房编号;宾客姓名;金额;入住时间"), QStringLiteral("101;张三;1,234.50;2024-05-01"),
                                  QStringLiteral("102;李四<经理>;20.00;")};
    EXPECT_EQ(lines, expected);

    for (const QString &name : {QStringLiteral("grid.htm"), QStringLiteral("grid.txt"), QStringLiteral("grid.odt"),
                                QStringLiteral("grid.png"), QStringLiteral("grid.pdf")}) {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(exportJob(job, path)) << name.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 0) << name.toStdString();
    }
    // ".xyz" is not a known export type, so the result carries a failure and an explanation.
    const Result unknown = exportJob(job, dir.filePath(QStringLiteral("grid.xyz")));
    EXPECT_FALSE(unknown.ok);
    EXPECT_FALSE(unknown.message.isEmpty());
}

TEST(PrintWithoutPrinter, SavesPdfFilesIntoTheGivenFolderAndSaysWhere)
{
    // While this is on, Print mode writes PDFs into pdfFolder instead of printing. It is switched
    // off at once after the two prints, before any assertion that could end the test early.
    setPrintToPdfOnly(true);
    QTemporaryDir dir;
    test::MessageRecorder messages;
    PrintOptions options;
    options.mode = PrintMode::Print;
    options.pdfFolder = dir.filePath(QStringLiteral("prints"));

    // A grid print and a report print go to the same folder, so their file names must differ.
    const Printed first = PrintGrid(stays(), QStringLiteral("工作日志列表"), 1, QStringLiteral("date"), QString(), options);
    ReportDataset lines;
    lines.rows << QVariantMap{{"F_goodName", "啤酒"}};
    const Printed second = PrintReport(QStringLiteral("frMissingBill"), {}, lines, options);
    setPrintToPdfOnly(false);

    for (const Printed &result : {first, second}) {
        EXPECT_TRUE(result.found() && !result->isEmpty()); // saved as a PDF
        EXPECT_EQ(QFileInfo(*result).absolutePath(), QDir(options.pdfFolder).absolutePath());
        EXPECT_TRUE(QFileInfo(*result).size() > 0);
    }
    EXPECT_NE(*first, *second);
    // The file name starts with the title followed by "_".
    EXPECT_TRUE(QFileInfo(*first).fileName().startsWith(QStringLiteral("工作日志列表_")));
    // One message per saved file; the first names the grid's PDF path in native separators.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_TRUE(messages.texts().first().contains(QDir::toNativeSeparators(*first)));
}

} // namespace
} // namespace hotel
