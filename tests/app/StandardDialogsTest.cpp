// Qt's own dialogs as the program opens them speak Chinese: file dialogs, input boxes, the about
// box, the print preview and its printer and page set-up dialogs.
#include "ui/print/PrintJob.h"
#include "ui/print/ReportPreview.h"
#include "support/WindowDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace hotel::test {
namespace {

// Words of Latin letters a Chinese user would not read: anything but acronyms (PDF, CSV), the
// product name, units after a number ("7 x 9 in"), file patterns such as "(*.xls *.xlsx)" and the
// original name a translation keeps in brackets ("美国信纸 (Letter)").
QStringList englishWords(const QString &text)
{
    static const QRegularExpression patterns(QStringLiteral("\\([^)]*\\*[^)]*\\)"));
    static const QRegularExpression units(QStringLiteral("\\d\\s*(in|mm|cm|pt)\\b"));
    static const QRegularExpression chinese(QStringLiteral("\\p{Han}"));
    static const QRegularExpression bracketed(QStringLiteral("\\([^)]*\\)"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QString plain = text;
    plain.remove(patterns).remove(units).remove(QLatin1Char('&'));
    if (plain.contains(chinese))
        plain.remove(bracketed);
    QStringList words;
    for (auto it = word.globalMatch(plain); it.hasNext();) {
        const QString w = it.next().captured();
        const bool acronym = w == w.toUpper() && w.size() <= 5;
        if (!acronym && w.compare(QLatin1String("Excel"), Qt::CaseInsensitive) != 0 && w != QLatin1String("Velmora"))
            words << w;
    }
    return words;
}

// Every text a dialog shows or can show on its own: titles, labels, buttons, tool tips, actions,
// column titles and choice lists. Not the names of files and folders it lists.
QStringList dialogTexts(QWidget *dialog)
{
    QStringList texts{dialog->windowTitle()};
    QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    widgets.prepend(dialog);
    for (QWidget *w : widgets) {
        texts << w->toolTip();
        for (QAction *a : w->actions())
            texts << a->text() << a->toolTip();
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << button->text();
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            texts << edit->placeholderText();
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->objectName() != QLatin1String("lookInCombo"))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        if (auto *header = qobject_cast<QHeaderView *>(w); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                texts << header->model()->headerData(i, header->orientation()).toString();
    }
    texts.removeAll(QString());
    return texts;
}

// The texts on the dialog with English words in them, joined for the failure message.
std::string englishOn(QWidget *dialog)
{
    QStringList found;
    for (const QString &text : dialogTexts(dialog))
        if (!englishWords(text).isEmpty())
            found << text;
    found.removeDuplicates();
    return found.join(QStringLiteral(" | ")).toStdString();
}

// Opens a dialog as the program does (the call blocks in its exec) and reads it while it is up.
std::string englishOnModal(const std::function<void()> &open)
{
    std::string found;
    bool seen = false;
    ModalAnswer reader([&](QWidget *dialog) {
        seen = true;
        found = englishOn(dialog);
        if (auto *d = qobject_cast<QDialog *>(dialog))
            d->reject();
        else
            dialog->close();
    });
    open();
    EXPECT_TRUE(seen) << "the dialog never opened";
    return found;
}

TEST(StandardDialogsTest, TheWordCheckTellsEnglishFromWhatAChineseUserReads)
{
    EXPECT_EQ(englishWords(QStringLiteral("Look in:")), (QStringList{QStringLiteral("Look"), QStringLiteral("in")}));
    EXPECT_EQ(englishWords(QStringLiteral("&Cancel")), QStringList{QStringLiteral("Cancel")});
    EXPECT_TRUE(englishWords(QStringLiteral("Excel 文件 (*.xls *.xlsx)")).isEmpty());
    EXPECT_TRUE(englishWords(QStringLiteral("保存PDF")).isEmpty());
    EXPECT_TRUE(englishWords(QStringLiteral("取消(&C)")).isEmpty());
    EXPECT_TRUE(englishWords(QStringLiteral("美国信纸 (Letter)")).isEmpty());
    EXPECT_EQ(englishWords(QStringLiteral("Letter (216 x 279 mm)")), QStringList{QStringLiteral("Letter")});
}

TEST(StandardDialogsTest, FileDialogsAreChinese)
{
    QWidget parent;
    QTemporaryDir folder;
    EXPECT_EQ(englishOnModal([&] {
                  QFileDialog::getOpenFileName(&parent, QStringLiteral("请选择excel源文件"), folder.path(),
                                               QStringLiteral("Excel 文件 (*.xls *.xlsx);;所有文件 (*.*)"));
              }),
              std::string());
    EXPECT_EQ(englishOnModal([&] { QFileDialog::getOpenFileName(nullptr, QString(), folder.path()); }), std::string());
    EXPECT_EQ(englishOnModal([&] {
                  QFileDialog::getSaveFileName(&parent, QStringLiteral("导出"), folder.filePath(QStringLiteral("a.xls")),
                                               QStringLiteral("Excel 文件 (*.xls);;文本文件 (*.txt)"));
              }),
              std::string());
    EXPECT_EQ(englishOnModal([&] { QFileDialog::getExistingDirectory(&parent, QStringLiteral("选择文件路径"), folder.path()); }),
              std::string());
}

TEST(StandardDialogsTest, InputBoxesAndTheAboutBoxAreChinese)
{
    QWidget parent;
    EXPECT_EQ(englishOnModal([&] {
                  QInputDialog::getText(&parent, QStringLiteral("密码提示"), QStringLiteral("请输入恢复密码"), QLineEdit::Password);
              }),
              std::string());
    EXPECT_EQ(
        englishOnModal([&] { QInputDialog::getText(&parent, QStringLiteral("批量修改当前列"), QStringLiteral("请输入要填写的字段值：")); }),
        std::string());
    EXPECT_EQ(englishOnModal([&] { QMessageBox::about(&parent, QStringLiteral("关于我们"), QStringLiteral("Velmora宾馆客房管理软件")); }),
              std::string());
    EXPECT_EQ(englishOnModal([&] { QMessageBox::question(&parent, QStringLiteral("询问"), QStringLiteral("继续吗？")); }), std::string());
}

TEST(StandardDialogsTest, PrintPreviewAndItsPrinterDialogsAreChinese)
{
    PrintJob job;
    job.name = QStringLiteral("客房档案");
    job.html = QStringLiteral("<p>101 标准间</p>");
    QPrinter printer(QPrinter::HighResolution);
    std::unique_ptr<QPrintPreviewDialog> preview(createReportPreview(job, &printer));
    preview->show();
    EXPECT_EQ(englishOn(preview.get()), std::string());

    QPageSetupDialog pageSetup(&printer, preview.get());
    pageSetup.show();
    EXPECT_EQ(englishOn(&pageSetup), std::string());
    QPrintDialog print(&printer, preview.get());
    print.show();
    EXPECT_EQ(englishOn(&print), std::string());
}

} // namespace
} // namespace hotel::test
