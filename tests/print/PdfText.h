#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <optional>

namespace hotel::test {

// Text compared with pdftotext output goes through NFKC as well (fullwidth "：" reads as ":").
inline QString nfkc(const QString &text)
{
    return text.normalized(QString::NormalizationForm_KC);
}

// The text of a PDF file by pdftotext (poppler-utils), in NFKC so CJK compatibility glyphs
// read as the plain characters; nullopt when pdftotext is not installed.
inline std::optional<QString> pdfText(const QString &path, int page = 0)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return std::nullopt;
    QStringList args;
    if (page > 0)
        args << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    args << path << QStringLiteral("-");
    QProcess process;
    process.start(tool, args);
    process.waitForFinished(30000);
    return nfkc(QString::fromUtf8(process.readAllStandardOutput()));
}

} // namespace hotel::test
