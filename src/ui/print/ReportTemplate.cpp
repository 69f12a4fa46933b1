/*
 * Locates, loads and saves HTML report templates in the Qr folder, and fills them using mustache.
 * Filling lowercases every tag name in the text and reads the page set-up and per-field formats
 * from meta tags. It turns each data set into a list of rows of formatted text plus numeric sums
 * and a count, adds the print date and time and the variables, and renders the result with an HTML
 * escaper. Data keys are lowercased as well, so field names match regardless of letter case.
 */
#include "ui/print/ReportTemplate.h"

#include "data/Config.h"
#include "ui/DisplayFormat.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <kainjow/mustache.hpp>

namespace hotel {

namespace {

QString &templateDirOverride()
{
    // An empty string means no override; setReportTemplateDir with an empty string restores the
    // shared Qr folder.
    static QString dir;
    return dir;
}

// Template names come from the program, but a name is never allowed to reach outside the folder.
bool isPlainName(const QString &name)
{
    // Rejects blank names, "..", path separators, the drive colon, wildcards, quotes, angle
    // brackets, the pipe and control characters.
    if (name.trimmed().isEmpty() || name.contains(QLatin1String("..")))
        return false;
    static const QRegularExpression bad(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    return !name.contains(bad);
}

const QString kSuffix = QStringLiteral(".html");

} // namespace

QString reportTemplateDir()
{
    if (!templateDirOverride().isEmpty())
        return templateDirOverride();
    return sharedFilePath(QStringLiteral("Qr"));
}

void setReportTemplateDir(const QString &dir)
{
    templateDirOverride() = dir;
}

QString reportTemplatePath(const QString &templateName)
{
    if (!isPlainName(templateName))
        return {};
    const QDir dir(reportTemplateDir());
    const QString fileName = templateName + kSuffix;
    // Tries the exact name first, then a case-insensitive scan, so "frkfinfoman" finds
    // "FrkFinfoMan.html". If nothing matches, the exact name's path is returned even though the
    // file does not exist, so a save creates it.
    if (QFileInfo::exists(dir.filePath(fileName)))
        return dir.filePath(fileName);
    // Names were written for a file system that ignores letter case ("frkfinfoman").
    const QStringList entries = dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files);
    for (const QString &entry : entries) {
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(fileName);
}

TemplateText loadReportTemplate(const QString &templateName)
{
    TemplateText result;
    result.path = reportTemplatePath(templateName);
    // An empty path comes only from a rejected name. found stays false for a missing or unreadable
    // file too.
    if (result.path.isEmpty())
        return result;
    QFile file(result.path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    result.found = true;
    result.text = QString::fromUtf8(file.readAll());
    return result;
}

Result saveReportTemplate(const QString &templateName, const QString &text)
{
    const QString path = reportTemplatePath(templateName);
    if (path.isEmpty())
        return Result::refused(QStringLiteral("报表名称无效：") + templateName, {}, MessKind::Error);
    // mkpath creates the folder when it is absent and succeeds when it already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return Result::refused(QStringLiteral("无法创建报表文件夹：") + QFileInfo(path).absolutePath(), {}, MessKind::Error);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old template intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        return Result::refused(QStringLiteral("无法写入报表文件：") + path, {}, MessKind::Error);
    return Result::success();
}

namespace {

struct MetaTag {
    QString name;
    QString content;
};

QList<MetaTag> metaTags(const QString &text)
{
    // Attributes may appear in any order and in double or single quotes. Tags lacking either name
    // or content are skipped. Only &quot; and &amp; are unescaped in the content.
    static const QRegularExpression tagRe(QStringLiteral("<meta\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression nameRe(QStringLiteral("\\bname\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression contentRe(QStringLiteral("\\bcontent\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
                                              QRegularExpression::CaseInsensitiveOption);
    QList<MetaTag> tags;
    auto it = tagRe.globalMatch(text);
    while (it.hasNext()) {
        const QString tag = it.next().captured(0);
        const auto name = nameRe.match(tag);
        const auto content = contentRe.match(tag);
        if (!name.hasMatch() || !content.hasMatch())
            continue;
        // Group 1 is null when the single-quoted form matched.
        const QString n = name.captured(1).isNull() ? name.captured(2) : name.captured(1);
        QString c = content.captured(1).isNull() ? content.captured(2) : content.captured(1);
        c.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        tags << MetaTag{n.trimmed(), c};
    }
    return tags;
}

using Data = kainjow::mustache::data;

std::string utf8(const QString &text)
{
    // toStdString encodes as UTF-8, which is the encoding the mustache library works on.
    return text.toStdString();
}

// Empty texts become false so that a section over an empty value is skipped; printed, both are empty.
Data textData(const QString &text)
{
    if (text.isEmpty())
        return Data(false);
    return Data(utf8(text));
}

std::string escapeHtml(const std::string &text)
{
    // Works byte by byte on UTF-8. Every byte of a multi-byte character is 0x80 or higher, so
    // those bytes pass through unchanged.
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// Tag names are matched without letter case, like the fields of a database record.
QString lowerTagNames(const QString &text)
{
    // Matches {{x}}, {{{x}}}, {{#x}}, {{^x}}, {{/x}} and {{&x}}, and rebuilds each with the name
    // lowercased and inner spaces dropped: "{{ #Rows }}" becomes "{{#rows}}", and "{{sum.Amount}}"
    // becomes "{{sum.amount}}". Comments, partials and anything else are copied unchanged.
    static const QRegularExpression tagRe(QStringLiteral("\\{\\{(\\{?)\\s*([#^/&]?)\\s*([A-Za-z_][A-Za-z0-9_.]*)\\s*(\\}?)\\}\\}"));
    QString out;
    out.reserve(text.size());
    qsizetype last = 0;
    auto it = tagRe.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += QStringLiteral("{{") + m.captured(1) + m.captured(2) + m.captured(3).toLower() + m.captured(4) + QStringLiteral("}}");
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

QString sumText(double sum, const QString &format)
{
    // A value map would turn a total into some code's text, so a total under such a format prints
    // as a plain number.
    if (isValueMapFormat(format))
        return formatNumber(sum, QString());
    return formatDisplayValue(QVariant(sum), format);
}

struct DatasetData {
    Data rows{Data::type::list};
    Data sums{Data::type::object};
    int count = 0;
};

DatasetData datasetData(const ReportDataset &dataset, const QHash<QString, QString> &templateFormats)
{
    // Data-set format keys are lowercased first. The template's own format meta tags are added
    // after them, so they override by field.
    QHash<QString, QString> formats;
    for (auto it = dataset.displayFormats.cbegin(); it != dataset.displayFormats.cend(); ++it)
        formats.insert(it.key().toLower(), it.value());
    for (auto it = templateFormats.cbegin(); it != templateFormats.cend(); ++it)
        formats.insert(it.key(), it.value());

    DatasetData out;
    QHash<QString, double> sums;
    QStringList sumOrder;
    int rowNo = 0;
    for (const QVariantMap &row : dataset.rows) {
        Data item{Data::type::object};
        // rowno counts from 1. A {{rowNo}} tag matches it because tag names are lowercased.
        item.set("rowno", Data(std::to_string(++rowNo)));
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            const QString key = it.key().toLower();
            const QString format = formats.value(key);
            // Each value is stored as formatted text. A key absent from a row is simply absent
            // from that item.
            item.set(utf8(key), textData(formatReportValue(it.value(), format)));
            // Only numeric values are summed, with keys kept in order of first appearance.
            // Example: amounts 10 and 2.5 give sum.amount 12.5, printed with the amount field's
            // format.
            if (isNumericValue(it.value())) {
                if (!sums.contains(key))
                    sumOrder << key;
                sums[key] += it.value().toDouble();
            }
        }
        out.rows.push_back(item);
    }
    for (const QString &key : sumOrder)
        out.sums.set(utf8(key), textData(sumText(sums.value(key), formats.value(key))));
    // The count is the number of rows, including rows without any numeric value.
    out.count = rowNo;
    return out;
}

} // namespace

PageSetup templatePageSetup(const QString &templateText)
{
    PageSetup page;
    for (const MetaTag &tag : metaTags(templateText)) {
        const QString name = tag.name.toLower();
        const QString value = tag.content.trimmed().toLower();
        // Meta tags are applied in order, so a later tag overrides an earlier one. Settings that
        // no tag names keep PageSetup's defaults.
        if (name == QLatin1String("orientation")) {
            page.landscape = value == QLatin1String("landscape");
        } else if (name == QLatin1String("paper")) {
            static const QHash<QString, QPageSize::PageSizeId> papers = {
                {QStringLiteral("a3"), QPageSize::A3},      {QStringLiteral("a4"), QPageSize::A4},
                {QStringLiteral("a5"), QPageSize::A5},      {QStringLiteral("a6"), QPageSize::A6},
                {QStringLiteral("b5"), QPageSize::B5},      {QStringLiteral("letter"), QPageSize::Letter},
                {QStringLiteral("legal"), QPageSize::Legal}};
            // An unknown paper name falls back to A4.
            page.paper = papers.value(value, QPageSize::A4);
        } else if (name == QLatin1String("margin")) {
            bool ok = false;
            const double mm = value.toDouble(&ok);
            // A margin that is not a number or lies outside 0–50 mm is ignored.
            if (ok && mm >= 0 && mm <= 50)
                page.marginMm = mm;
        }
    }
    return page;
}

QHash<QString, QString> templateFieldFormats(const QString &templateText)
{
    QHash<QString, QString> formats;
    for (const MetaTag &tag : metaTags(templateText)) {
        if (tag.name.startsWith(QLatin1String("format:"), Qt::CaseInsensitive))
            formats.insert(tag.name.mid(7).trimmed().toLower(), tag.content);
    }
    return formats;
}

FilledReport fillReportTemplate(const QString &templateText, const ReportVariables &variables, const QList<ReportDataset> &datasets)
{
    FilledReport filled;
    // The page set-up is read even for a blank template. A blank template returns with no HTML and
    // no error.
    filled.page = templatePageSetup(templateText);
    if (templateText.trimmed().isEmpty())
        return filled;

    // The library parses the text with lowercased tag names. A parse error is returned with the
    // library's message.
    kainjow::mustache::mustache tmpl(utf8(lowerTagNames(templateText)));
    if (!tmpl.is_valid()) {
        filled.ok = false;
        filled.error = QString::fromStdString(tmpl.error_message());
        return filled;
    }
    // The custom escape function replaces the library's escaping for {{x}}. Triple braces and
    // {{&x}} still print unescaped.
    tmpl.set_custom_escape(escapeHtml);

    const QDateTime now = QDateTime::currentDateTime();
    Data data{Data::type::object};
    data.set("printdate", Data(utf8(now.toString(QStringLiteral("yyyy年MM月dd日")))));
    data.set("printtime", Data(utf8(now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))));
    const QHash<QString, QString> formats = templateFieldFormats(templateText);
    for (int i = 0; i < datasets.size(); ++i) {
        const DatasetData set = datasetData(datasets.at(i), formats);
        const std::string name = utf8(datasets.at(i).name.trimmed().toLower());
        const Data count(std::to_string(set.count));
        // The first data set is always published as rows, sum and count, whatever its name.
        if (i == 0) {
            data.set("rows", set.rows);
            data.set("sum", set.sums);
            data.set("count", count);
        }
        // A named set is also published under its lowercased name, name_sum and name_count, e.g.
        // "Pay" gives pay, pay_sum and pay_count. A set named "rows" gets rows_sum and rows_count.
        // A blank name adds nothing beyond the first-set entries. When two sets share a name, the
        // later one replaces the earlier.
        if (!name.empty() && name != "rows") {
            data.set(name, set.rows);
            data.set(name + "_sum", set.sums);
            data.set(name + "_count", count);
        } else if (name == "rows") {
            data.set("rows_sum", set.sums);
            data.set("rows_count", count);
        }
    }
    // Variables are set last, so one whose lowercased name equals any entry above replaces that
    // entry. Empty values become false, which makes sections over them skip.
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        data.set(utf8(it.key().toLower()), textData(it.value()));

    const std::string out = tmpl.render(data);
    // Errors can also surface while rendering, so validity is checked again after render.
    if (!tmpl.is_valid()) {
        filled.ok = false;
        filled.error = QString::fromStdString(tmpl.error_message());
        return filled;
    }
    filled.html = QString::fromStdString(out);
    return filled;
}

QString starterTemplate(const QString &title, const QList<ReportDataset> &datasets)
{
    QStringList fields;
    // The list name is always "rows", and the columns come from the first data set only.
    QString name = QStringLiteral("rows");
    if (!datasets.isEmpty())
        fields = datasets.first().fieldNames();
    QString head, cells;
    for (const QString &field : fields) {
        // Header cells show the escaped field names, not the titles. The cells hold the fields as
        // mustache tags.
        head += QStringLiteral("      <th>%1</th>\n").arg(field.toHtmlEscaped());
        cells += QStringLiteral("      <td>{{%1}}</td>\n").arg(field);
    }
    // %1 is the title, %2 the header cells, %3 the row cells, %4 the orientation (landscape above
    // eight fields) and %5 the list name.
    return QStringLiteral("<html>\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"paper\" content=\"A4\">\n"
                          "<meta name=\"orientation\" content=\"%4\">\n"
                          "<style>\n"
                          "body { font-family: \"Microsoft YaHei\", \"Noto Sans CJK SC\", sans-serif; font-size: 9pt; }\n"
                          ".hotel { font-size: 16pt; font-weight: bold; text-align: center; }\n"
                          ".title { font-size: 13pt; text-align: center; }\n"
                          ".period { font-size: 9pt; color: #444444; }\n"
                          "table.list { border-collapse: collapse; border-color: #777777; }\n"
                          "table.list th { background-color: #e8e8e8; font-weight: bold; }\n"
                          "</style>\n</head>\n<body>\n"
                          "<p class=\"hotel\">{{sCurKHname}}</p>\n<p class=\"title\">%1</p>\n"
                          "<p class=\"period\">{{memoDate}}</p>\n"
                          "<table class=\"list\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
                          "  <thead>\n    <tr>\n%2    </tr>\n  </thead>\n  <tbody>\n{{#%5}}\n    <tr>\n%3    </tr>\n{{/%5}}\n"
                          "  </tbody>\n</table>\n<p>记录数：{{count}}　打印日期：{{printDate}}</p>\n</body>\n</html>\n")
        .arg(title.toHtmlEscaped(), head, cells, fields.size() > 8 ? QStringLiteral("landscape") : QStringLiteral("portrait"), name);
}

} // namespace hotel
