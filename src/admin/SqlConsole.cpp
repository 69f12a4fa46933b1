/*
 * Runs one console statement on a connection opened just for it, after a scan of the text refuses
 * input that holds a second statement. holdsSeveralStatements walks the text once, skipping
 * quotes, comments and dollar quotes, and answers true at the first visible character after a
 * top-level semicolon.
 */
#include "admin/SqlConsole.h"

#include "data/Database.h"

namespace hotel {

bool holdsSeveralStatements(const QString &sql)
{
    const qsizetype n = sql.size();
    bool ended = false; // a ";" was seen outside quotes and comments
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c.isSpace())
            continue;
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype close = sql.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed comment runs to the end of the text; otherwise i lands on the '*' and
            // the loop's ++i steps past the '/'.
            i = close < 0 ? n : close + 1;
            continue;
        }
        // Only spaces and comments may follow the first ";": "select 1; -- end" gives false, while
        // "select 1;;" gives true.
        if (ended)
            return true; // something after the first statement's end
        if (c == QLatin1Char(';')) {
            ended = true;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // A doubled quote inside stays inside.
            for (++i; i < n; ++i) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c)
                        ++i;
                    else
                        break;
                }
            }
            continue;
        }
        if (c == QLatin1Char('$')) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            // $$ or $tag$ opens a dollar quote, but a $ followed by digits, as in $1, is a
            // parameter and is stepped over.
            if (j < n && sql[j] == QLatin1Char('$') && !(j > i + 1 && sql[i + 1].isDigit())) {
                const QString tag = sql.mid(i, j - i + 1);
                const qsizetype close = sql.indexOf(tag, j + 1);
                i = close < 0 ? n : close + tag.size() - 1;
            }
        }
    }
    return false;
}

Result runConsoleStatement(const DataSource &source, const QString &sql)
{
    if (sql.trimmed().isEmpty())
        return Result::refused({});
    if (holdsSeveralStatements(sql))
        return Result::refused(kConsoleOneStatementText);
    Database own(source);
    QString error;
    // The database's error text serves as both the message and the detail.
    if (!own.open(&error))
        return Result::failed(error, error);
    const bool ran = own.exec(sql, &error);
    own.close();
    if (!ran)
        return Result::failed(error, error);
    Result done = Result::success();
    done.message = kConsoleSuccessText;
    return done;
}

} // namespace hotel
