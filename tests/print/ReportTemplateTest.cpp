/*
 * Tests report templates. These cover filling placeholders with fillReportTemplate, and printing
 * through PrintReport from the folder set by setReportTemplateDir. They also cover the template
 * designer dialog. The fixture points the template folder at a Qr subfolder of a temporary
 * directory and resets it afterwards. PrintCapture records each job instead of printing it, and
 * MessageRecorder records the messages shown, with the answer given to questions. Templates are
 * written before the print or designer call that reads them.
 */
#include "ui/print/PrintCapture.h"
#include "ui/print/PrintJob.h"
#include "ui/print/Printing.h"
#include "ui/print/ReportDesignerDialog.h"
#include "ui/print/ReportTemplate.h"

#include "support/MessageRecorder.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace hotel {
namespace {

class ReportTemplateTest : public ::testing::Test {
protected:
    // The Qr subfolder is not created here; the designer test relies on it being absent at first.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        setReportTemplateDir(qrDir());
    }
    // Clears the template folder so that later tests do not read from a temporary directory that
    // has been deleted.
    void TearDown() override { setReportTemplateDir(QString()); }

    QString qrDir() const { return m_dir.filePath(QStringLiteral("Qr")); }

    // Creates the folder if needed and writes the text as UTF-8 into name + ".html"; a failed
    // write ends the test.
    void writeTemplate(const QString &name, const QString &text)
    {
        QDir().mkpath(qrDir());
        ASSERT_TRUE(test::writeFile(QDir(qrDir()).filePath(name + QStringLiteral(".html")), text.toUtf8()));
    }

    // Two rows. The first has the empty-date marker and an empty memo; the second has a real date
    // and memo. The price sum is 180.5 + 99 = 279.5 and the F_num sum is 2 + 1 = 3. F_date gets a
    // display format like a grid column.
    static ReportDataset twoStays()
    {
        ReportDataset data;
        data.rows << QVariantMap{{"F_KFcode", "101"}, {"F_price", 180.5}, {"F_status", 2}, {"F_date", "1900-08-14 00:00:00"},
                                 {"F_memo", ""},      {"F_num", 2}}
                  << QVariantMap{{"F_KFcode", "102"}, {"F_price", 99}, {"F_status", 7}, {"F_date", "2024-05-01 14:00:00"},
                                 {"F_memo", "靠窗"},  {"F_num", 1}};
        data.displayFormats.insert(QStringLiteral("F_date"), QStringLiteral("yyyy-mm-dd"));
        return data;
    }

    // Wraps the HTML in an otherwise empty PrintJob so that it yields the same plain text a print
    // would.
    static QString plain(const QString &html)
    {
        PrintJob job;
        job.html = html;
        return job.plainText();
    }

    QTemporaryDir m_dir;
};

// The meta tags give F_price two decimals and map F_status, so 2 becomes 住房 and 7 falls to "*",
// giving 其他. f_kfcode and F_PRICE still find their fields, so the test expects field names to
// match in any letter case. The {{#F_memo}} section shows only for a non-empty memo. count,
// sum.F_price and sum.F_num come out as 2, 279.50 and 3.
TEST_F(ReportTemplateTest, FillsVariablesRowsFormatsAndSums)
{
    const QString text = QStringLiteral(
        "<html><head><meta name=\"format:F_price\" content=\"0.00\">"
        "<meta name=\"format:F_status\" content=\"0=空房|2=住房|*=其他\"></head><body>"
        "<p>{{sCurKHname}}|{{memoDate}}</p>"
        "{{#rows}}<p>{{rowNo}}:{{f_kfcode}}:{{F_PRICE}}:{{F_status}}:{{F_date}}{{#F_memo}}[{{F_memo}}]{{/F_memo}}</p>{{/rows}}"
        "<p>共{{count}}条 合计{{sum.F_price}} 人数{{sum.F_num}}</p></body></html>");
    const FilledReport filled = fillReportTemplate(
        text, standardReportVariables(QStringLiteral("锦江宾馆"), QStringLiteral("统计日期：自 启用系统 至 记帐最后一天")), {twoStays()});
    ASSERT_TRUE(filled.ok) << filled.error.toStdString();
    const QStringList lines = plain(filled.html).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList expected = {
        QStringLiteral("锦江宾馆|统计日期：自 启用系统 至 记帐最后一天"),
        QStringLiteral("1:101:180.50:住房:"), // the empty-date marker prints empty, the empty memo hides its brackets
        QStringLiteral("2:102:99.00:其他:2024-05-01[靠窗]"),
        QStringLiteral("共2条 合计279.50 人数3"),
    };
    EXPECT_EQ(lines, expected);
}

// Both a variable and a row value are escaped: the filled HTML holds no tags from them, and its
// plain text shows them literally.
TEST_F(ReportTemplateTest, ValuesCannotInjectMarkup)
{
    ReportDataset data;
    data.rows << QVariantMap{{"F_KHname", "<b>张三</b> & 'Tom'"}};
    const FilledReport filled = fillReportTemplate(QStringLiteral("<p>{{sKHname}}</p>{{#rows}}<p>{{F_KHname}}</p>{{/rows}}"),
                                                   {{QStringLiteral("sKHname"), QStringLiteral("<img src=x>")}}, {data});
    ASSERT_TRUE(filled.ok);
    EXPECT_FALSE(filled.html.contains(QStringLiteral("<b>")));
    EXPECT_FALSE(filled.html.contains(QStringLiteral("<img")));
    EXPECT_EQ(plain(filled.html), QStringLiteral("<img src=x>\n<b>张三</b> & 'Tom'"));
}

// The orientation meta tag makes the page landscape. Without options, PrintReport records a
// Preview job named after the template.
TEST_F(ReportTemplateTest, PrintReportShowsTheFilledTemplateWithTheHotelName)
{
    writeTemplate(QStringLiteral("frRoomRuZhuMan"),
                  QStringLiteral("<meta name=\"orientation\" content=\"landscape\"><h1>{{sCurKHname}}</h1>"
                                 "{{#rows}}<p>{{F_KFcode}}</p>{{/rows}}"));
    PrintCapture capture;
    const Printed result = PrintReport(QStringLiteral("frRoomRuZhuMan"), standardReportVariables(QStringLiteral("锦江宾馆")), twoStays());
    EXPECT_TRUE(result.found());
    ASSERT_EQ(capture.printed().size(), 1);
    const PrintJob &job = capture.printed().first().job;
    EXPECT_EQ(job.name, QStringLiteral("frRoomRuZhuMan"));
    EXPECT_TRUE(job.templateFound);
    EXPECT_TRUE(job.page.landscape);
    EXPECT_EQ(job.plainText(), QStringLiteral("锦江宾馆\n101\n102"));
    EXPECT_EQ(capture.printed().first().options.mode, PrintMode::Preview);
}

// With no rows, neither an empty dataset nor an empty list of datasets prints anything. Only
// evenWithoutRows makes a print happen, and then count is 0.
TEST_F(ReportTemplateTest, PrintReportWithoutRowsDoesNothingUnlessAsked)
{
    writeTemplate(QStringLiteral("frXiaoFeiBill"), QStringLiteral("<p>{{sKFcode}} 共{{count}}项</p>"));
    PrintCapture capture;
    const ReportVariables vars{{QStringLiteral("sKFcode"), QStringLiteral("8201")}};
    EXPECT_FALSE(PrintReport(QStringLiteral("frXiaoFeiBill"), vars, ReportDataset()).found());
    EXPECT_FALSE(PrintReport(QStringLiteral("frXiaoFeiBill"), vars, QList<ReportDataset>()).found());
    EXPECT_TRUE(capture.printed().isEmpty());

    PrintOptions bill;
    bill.mode = PrintMode::Print;
    bill.evenWithoutRows = true;
    EXPECT_TRUE(PrintReport(QStringLiteral("frXiaoFeiBill"), vars, ReportDataset(), bill).found());
    ASSERT_EQ(capture.printed().size(), 1);
    EXPECT_EQ(capture.printed().first().job.plainText(), QStringLiteral("8201 共0项"));
}

// An unknown template shows no message and still prints a blank job marked templateFound false.
// That job must still write a one-page PDF.
TEST_F(ReportTemplateTest, MissingTemplatePrintsAnEmptyPage)
{
    test::MessageRecorder messages;
    PrintCapture capture;
    EXPECT_TRUE(PrintReport(QStringLiteral("frNoSuchReport"), {}, twoStays()).found());
    EXPECT_EQ(messages.count(), 0);
    ASSERT_EQ(capture.printed().size(), 1);
    const PrintJob job = capture.printed().first().job;
    EXPECT_FALSE(job.templateFound);
    EXPECT_TRUE(job.plainText().trimmed().isEmpty());

    const QString pdf = m_dir.filePath(QStringLiteral("empty.pdf"));
    ASSERT_TRUE(writeJobPdf(job, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(pageCountOf(job, job.page.pageLayout()), 1);
}

// An unclosed {{#rows}} section fails to fill. PrintReport then shows exactly one error message
// naming the template and records no job.
TEST_F(ReportTemplateTest, BrokenTemplateIsReportedAndNotPrinted)
{
    writeTemplate(QStringLiteral("frGoodList"), QStringLiteral("{{#rows}}<p>{{F_code}}</p>"));
    EXPECT_FALSE(fillReportTemplate(QStringLiteral("{{#rows}}x"), {}, {}).ok);

    test::MessageRecorder messages;
    PrintCapture capture;
    const Printed result = PrintReport(QStringLiteral("frGoodList"), {}, twoStays());
    EXPECT_FALSE(result.found());
    EXPECT_TRUE(capture.printed().isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.kinds().first(), MessKind::Error);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("报表模板“frGoodList”有错误：")));
}

// Lookup ignores letter case. Names with "..", "/", "\" or no text give no path and cannot be
// saved, so files stay inside the template folder.
TEST_F(ReportTemplateTest, TemplateFilesStayInTheirFolderAndIgnoreLetterCase)
{
    writeTemplate(QStringLiteral("frKFinfoMan"), QStringLiteral("<p>rooms</p>"));
    const TemplateText found = loadReportTemplate(QStringLiteral("frkfinfoman"));
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.text, QStringLiteral("<p>rooms</p>"));

    for (const QString &bad : {QStringLiteral("../frkfinfoman"), QStringLiteral("sub/x"), QStringLiteral("a\\b"), QStringLiteral("")}) {
        EXPECT_TRUE(reportTemplatePath(bad).isEmpty()) << bad.toStdString();
        EXPECT_FALSE(saveReportTemplate(bad, QStringLiteral("x")));
    }
}

TEST_F(ReportTemplateTest, DesignerPreviewsAndSavesIntoANewFolder)
{
    // Checks that saving later has to create the folder itself.
    ASSERT_FALSE(QDir(qrDir()).exists());
    // Finds the editor, preview and status widgets by object name.
    ReportDesignerDialog designer(QStringLiteral("frLCinfoGL"), standardReportVariables(QStringLiteral("锦江宾馆")), {twoStays()});
    auto *editor = designer.findChild<QPlainTextEdit *>(QStringLiteral("edtTemplate"));
    auto *preview = designer.findChild<QTextBrowser *>(QStringLiteral("txtPreview"));
    auto *status = designer.findChild<QLabel *>(QStringLiteral("lblStatus"));
    ASSERT_TRUE(editor && preview && status);

    // No template yet: a starter template with every field, filled at once.
    EXPECT_TRUE(editor->toPlainText().contains(QStringLiteral("{{F_KFcode}}")));
    EXPECT_TRUE(preview->toPlainText().contains(QStringLiteral("锦江宾馆")));
    // The starter template does not count as a change.
    EXPECT_FALSE(designer.isModified());

    editor->setPlainText(QStringLiteral("<p>{{sCurKHname}}-{{count}}</p>"));
    designer.refreshPreview();
    EXPECT_EQ(preview->toPlainText(), QStringLiteral("锦江宾馆-2"));
    editor->setPlainText(QStringLiteral("<p>{{#rows}}</p>"));
    // The broken section fails to fill; the status shows the error while the preview keeps its
    // last good text.
    designer.refreshPreview();
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("模板错误")));
    EXPECT_EQ(preview->toPlainText(), QStringLiteral("锦江宾馆-2")); // the last good preview stays
    editor->setPlainText(QStringLiteral("<p>{{sCurKHname}}：{{count}} 层</p>"));
    EXPECT_TRUE(designer.isModified());

    // Leaving asks; "yes" saves (creating the folder) and the next print uses the new template.
    test::MessageRecorder messages(kAnswerYes);
    // Leaving with unsaved changes asks once; kAnswerYes saves, and the next PrintReport reads the
    // new file.
    designer.reject();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("报表模板已修改，要保存吗？")});
    EXPECT_TRUE(designer.wasSaved());
    PrintCapture capture;
    PrintReport(QStringLiteral("frLCinfoGL"), standardReportVariables(QStringLiteral("锦江宾馆")), twoStays());
    ASSERT_EQ(capture.printed().size(), 1);
    EXPECT_EQ(capture.printed().first().job.plainText(), QStringLiteral("锦江宾馆：2 层"));
}

// With kAnswerNo the question is still asked once, nothing is saved and the file keeps its old
// text.
TEST_F(ReportTemplateTest, DesignerLeftWithoutSavingKeepsTheFile)
{
    writeTemplate(QStringLiteral("frEmpMan"), QStringLiteral("<p>old</p>"));
    ReportDesignerDialog designer(QStringLiteral("frEmpMan"), {}, {});
    designer.setTemplateText(QStringLiteral("<p>new</p>"));
    test::MessageRecorder messages(kAnswerNo);
    designer.reject();
    EXPECT_EQ(messages.count(), 1);
    EXPECT_FALSE(designer.wasSaved());
    EXPECT_EQ(loadReportTemplate(QStringLiteral("frEmpMan")).text, QStringLiteral("<p>old</p>"));
}

} // namespace
} // namespace hotel
