/*
 * Serves a grid the rows of one SQL statement as a flat table model, reading them in steps instead
 * of all at once. open chooses between two ways of reading: openPaged runs limit/offset statements
 * on PostgreSQL, while openWhole steps through one open query. statementShape, keysByPosition and
 * totalOrder rewrite a paged statement into an order that no two rows tie in, and fetchPage
 * stitches pages together around the last row it read. fetchMore, the background timer, fetchAll
 * and recordCount all pull further rows through readRows. Edits are tracked per row with the
 * original values kept beside the current ones, plus a list of removed rows. Footer sums come from
 * the database while rows are still unread and from the loaded rows otherwise.
 */
#include "ui/GridModel.h"

#include "data/Database.h"
#include "ui/DisplayFormat.h"

#include <QCollator>
#include <QElapsedTimer>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

namespace hotel {

namespace {

// Binds every parameter by name; values of any other type are bound unchanged.
void bindAll(QSqlQuery &q, const Params &params)
{
    for (const auto &[name, value] : params) {
        // yes/no columns are integers on every engine
        if (value.typeId() == QMetaType::Bool)
            q.bindValue(name, value.toBool() ? 1 : 0);
        else
            q.bindValue(name, value);
    }
}

// Decides whether computeServerSums may sum a field on the server; only these stored types
// qualify.
bool isNumberType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// Word characters for the keyword scan: letters, digits and underscore.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// The top level of a statement, as far as pages over it need it.
struct StatementShape {
    QString body;          // without trailing semicolons
    // False when the scan stops early: on limit, offset, fetch or for at top level, or on an
    // unclosed quote or block comment. openPaged then reads the statement whole.
    bool pageable = false; // no limit or locking clause of its own, which a page cannot wrap
    // Set by a top-level order after the last set operation; a union, intersect or except clears
    // it again.
    bool ordered = false;
    bool keyOrdered = false; // one table ordered last by its key F_ID: no two rows tie
    // A "union all" of branches ordered as a whole: where each branch starts and ends, and where the
    // order's keys start. Empty when the statement is anything else.
    QList<std::pair<qsizetype, qsizetype>> branches;
    // Offset in body just past "by", where the order's key text begins; -1 when the statement has
    // no order.
    qsizetype orderKeys = -1;
};

// Reads the words outside parentheses, quotes and comments.
StatementShape statementShape(const QString &sql)
{
    // Only tokens at parenthesis depth 0 count, so subqueries, function calls and parenthesised
    // branches do not affect the shape.
    StatementShape shape;
    QString body = sql.trimmed();
    while (body.endsWith(QLatin1Char(';')))
        body = body.chopped(1).trimmed();
    bool oneTable = true;
    bool inFrom = false;
    qsizetype lastKey = -1; // where the last sort key starts
    qsizetype branchStart = 0;
    bool onlyUnionAll = true;
    int depth = 0;
    const qsizetype n = body.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = body[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype close = body.indexOf(c, i + 1);
            if (close < 0)
                return shape;
            i = close; // a doubled quote closes and opens again
            continue;
        }
        // A line comment with no newline after it runs to the end of the statement.
        if (c == QLatin1Char('-') && i + 1 < n && body[i + 1] == QLatin1Char('-')) {
            const qsizetype end = body.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && body[i + 1] == QLatin1Char('*')) {
            const qsizetype end = body.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return shape;
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        // A top-level comma inside the from list means more than one table. Inside the order it
        // marks where the next sort key starts, so lastKey ends up at the last key.
        if (depth == 0 && c == QLatin1Char(',')) {
            if (inFrom)
                oneTable = false;
            if (shape.ordered)
                lastKey = i + 1;
        }
        // Keywords are taken only where a word starts, so a bind name such as :limit, or a word
        // such as my_order, is never read as a keyword.
        if (depth != 0 || !c.isLetter() || (i > 0 && (isWordChar(body[i - 1]) || body[i - 1] == QLatin1Char(':'))))
            continue;
        qsizetype end = i;
        while (end < n && isWordChar(body[end]))
            ++end;
        const QString word = body.mid(i, end - i).toLower();
        if (word == QLatin1String("limit") || word == QLatin1String("offset") || word == QLatin1String("fetch")
            || word == QLatin1String("for"))
            return shape;
        if (word == QLatin1String("with")) {
            onlyUnionAll = false; // its names belong to the statement as a whole, not to one branch
        } else if (word == QLatin1String("from")) {
            inFrom = true;
        } else if (word == QLatin1String("where") || word == QLatin1String("group") || word == QLatin1String("having")
                   || word == QLatin1String("window")) {
            inFrom = false;
        } else if (word == QLatin1String("order")) {
            inFrom = false;
            shape.ordered = true;
            // When "by" is not found, indexOf gives -1 and lastKey becomes 1, which the lastKey >
            // 1 test below then rules out.
            lastKey = body.indexOf(QLatin1String("by"), end, Qt::CaseInsensitive) + 2;
            shape.orderKeys = lastKey;
            // A union all seen before this point means the text from branchStart up to "order" is
            // the last branch.
            if (!shape.branches.isEmpty() || branchStart > 0)
                shape.branches.append({branchStart, i});
        } else if (word == QLatin1String("join")) {
            oneTable = false;
        } else if (word == QLatin1String("union") || word == QLatin1String("intersect") || word == QLatin1String("except")) {
            oneTable = false;
            shape.ordered = false; // an order before a set operation belongs to a parenthesised branch
            qsizetype next = end;
            while (next < n && body[next].isSpace())
                ++next;
            // Only "all" followed by a non-word character counts, so a name such as allrows after
            // union is not taken as union all.
            if (word == QLatin1String("union") && body.mid(next, 3).compare(QLatin1String("all"), Qt::CaseInsensitive) == 0
                && (next + 3 >= n || !isWordChar(body[next + 3]))) {
                shape.branches.append({branchStart, i});
                branchStart = next + 3;
                end = next + 3;
            } else {
                onlyUnionAll = false;
            }
        }
        i = end - 1;
    }
    // Branches are kept only for a statement made purely of two or more union all branches with an
    // order over the whole, and without a with clause.
    if (!onlyUnionAll || !shape.ordered || shape.branches.size() < 2)
        shape.branches.clear();
    shape.body = body;
    shape.pageable = true;
    // Example: "... order by F_date, t.F_ID desc" gives the last key "t.f_id desc", which becomes
    // "t.f_id", so keyOrdered is set. Any join, extra table or set operation leaves keyOrdered
    // false.
    if (shape.ordered && oneTable && lastKey > 1) {
        QString key = body.mid(lastKey).trimmed().toLower();
        if (key.endsWith(QLatin1String(" asc")) || key.endsWith(QLatin1String(" desc")))
            key = key.left(key.lastIndexOf(QLatin1Char(' '))).trimmed();
        shape.keyOrdered = key == QLatin1String("f_id") || key.endsWith(QLatin1String(".f_id"));
    }
    return shape;
}

// Names chosen not to collide with the statement's own bind parameters, which bindPage binds next
// to them.
const QString kPageLimit = QStringLiteral(":grid_page_limit");
const QString kPageOffset = QStringLiteral(":grid_page_offset");

// One limit parameter per branch, for example ":grid_branch_rows0" for the first.
QString branchLimit(int branch)
{
    return QStringLiteral(":grid_branch_rows%1").arg(branch);
}

// For 3 columns this gives "1, 2, 3".
QString positionList(int columns)
{
    QStringList positions;
    for (int i = 1; i <= columns; ++i)
        positions << QString::number(i);
    return positions.join(QStringLiteral(", "));
}

// The order's keys as output column positions, each with its direction; empty when a key is anything
// but a column's name or position.
QString keysByPosition(const QString &keys, const QStringList &fields)
{
    // Example: with fields F_ID, F_name and F_amount, the keys "F_amount desc, 1" become "3 desc,
    // 1". An expression such as lower(F_name), or a third word such as nulls last, gives an empty
    // result.
    QStringList out;
    for (const QString &part : keys.split(QLatin1Char(','))) {
        QStringList words = part.simplified().split(QLatin1Char(' '));
        if (words.isEmpty() || words.size() > 2)
            return {};
        QString direction;
        if (words.size() == 2) {
            direction = words[1].toLower();
            if (direction != QLatin1String("asc") && direction != QLatin1String("desc"))
                return {};
        }
        const QString &key = words[0];
        bool isNumber = false;
        const int number = key.toInt(&isNumber);
        int position = isNumber && number >= 1 && number <= fields.size() ? number : 0;
        for (qsizetype f = 0; !isNumber && f < fields.size(); ++f) {
            if (fields[f].compare(key, Qt::CaseInsensitive) != 0)
                continue;
            // A name that matches two output columns cannot be turned into a position, so the
            // whole key list is refused.
            if (position != 0)
                return {}; // two columns of that name
            position = static_cast<int>(f) + 1;
        }
        if (position == 0)
            return {};
        out << (direction.isEmpty() ? QString::number(position) : QString::number(position) + QLatin1Char(' ') + direction);
    }
    return out.join(QStringLiteral(", "));
}

// The statement in an order that decides between any two different rows, so pages read one after
// another neither repeat nor skip a row whose sort key equals its neighbour's: its own order, then
// every output column by position.
//
// A union of branches ordered as a whole is sorted over its whole range before the first row comes,
// however few rows a page wants. Each branch is therefore ordered the same way and limited to the
// rows the page needs from the start (every row of the page is among the first that many of its own
// branch), so the server reads each branch's first rows along an index instead. branches counts the
// limits to bind; 0 when the statement is read as it is.
QString totalOrder(const StatementShape &shape, const QStringList &fields, int &branches)
{
    // An order that already ends on the table's key needs no extra keys; pagedFields skips the
    // field probe in that case.
    branches = 0;
    if (shape.keyOrdered)
        return shape.body;
    const QString positions = positionList(static_cast<int>(fields.size()));
    // Example: "select a, b from t order by a" becomes "select a, b from t order by a, 1, 2";
    // without an order, " order by 1, 2" is appended.
    const QString whole = shape.body + (shape.ordered ? QStringLiteral(", ") : QStringLiteral(" order by ")) + positions;
    if (shape.branches.isEmpty())
        return whole;
    const QString keys = keysByPosition(shape.body.mid(shape.orderKeys), fields);
    // Keys that cannot be expressed by position fall back to the whole statement with the
    // positions appended.
    if (keys.isEmpty())
        return whole;
    QStringList limited;
    for (const auto &[from, to] : shape.branches) {
        limited << QStringLiteral("select * from (%1 order by %2, %3 limit %4) grid_branch%5")
                       .arg(shape.body.mid(from, to - from).trimmed(), keys, positions, branchLimit(branches), QString::number(branches));
        ++branches;
    }
    // The outer order repeats the original key text and then every position, so rows from
    // different branches merge in the same total order.
    return limited.join(QStringLiteral(" union all ")) + QStringLiteral(" order by ") + shape.body.mid(shape.orderKeys).trimmed()
        + QStringLiteral(", ") + positions;
}

} // namespace

GridModel::GridModel(QObject *parent) : QAbstractTableModel(parent) { }

GridModel::~GridModel()
{
    // Finishes any open query while the connection it uses is still referenced by m_query.
    closeQuery();
}

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    // A change of columns resets the whole model. If sums are needed, they are computed once
    // control returns to the event loop.
    beginResetModel();
    m_columns = columns;
    mapColumns();
    endResetModel();
    if (serverSumsWanted()) {
        m_serverSumsDone = false;
        m_serverSums.clear();
        QTimer::singleShot(0, this, &GridModel::computeServerSums);
    }
}

void GridModel::setEditable(bool editable)
{
    // An editable grid holds every row, so edits, appends and removals all work on the complete
    // set.
    m_editable = editable;
    if (editable)
        fetchAll();
}

bool GridModel::hasSumFooter() const
{
    for (const GridColumn &c : m_columns)
        if (c.footerType == GridColumn::Footer::Sum)
            return true;
    return false;
}

bool GridModel::serverSumsWanted() const
{
    // Server sums are only sought while rows are still unread and some column has a Sum footer.
    return hasPendingRows() && hasSumFooter();
}

void GridModel::setColumn(int column, const GridColumn &c)
{
    if (column < 0 || column >= m_columns.size())
        return;
    m_columns[column] = c;
    // Only this column is re-bound to its field; other columns keep their mapping.
    m_columnField[column] = fieldIndex(c.fieldName);
    emit headerDataChanged(Qt::Horizontal, column, column);
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void GridModel::noteColumnWidth(int column, int width)
{
    // Keeps the model's copy in step with the view for saving the layout. Widths of zero or less
    // are ignored, and no signal is emitted.
    if (column >= 0 && column < m_columns.size() && width > 0)
        m_columns[column].width = width;
}

void GridModel::noteColumnVisible(int column, bool visible)
{
    if (column >= 0 && column < m_columns.size())
        m_columns[column].visible = visible;
}

void GridModel::mapColumns()
{
    // A column whose field is not in the result maps to -1 and shows empty cells.
    m_columnField.clear();
    for (const GridColumn &c : m_columns)
        m_columnField << fieldIndex(c.fieldName);
}

void GridModel::setCheckField(const QString &field, bool check)
{
    // The setting is keyed by field name, so it survives a new statement or new columns. All cells
    // are refreshed because display, check state and flags all depend on it.
    if (check)
        m_checkFields.insert(fieldKey(field), true);
    else
        m_checkFields.remove(fieldKey(field));
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

bool GridModel::isCheckField(const QString &field) const
{
    return m_checkFields.contains(fieldKey(field));
}

void GridModel::setFieldText(const QString &field, TextFunction text)
{
    // A null function removes the field's text function. A field with a text function is shown
    // through it and is never editable.
    if (text)
        m_textFields.insert(fieldKey(field), std::move(text));
    else
        m_textFields.remove(fieldKey(field));
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void GridModel::setFieldColor(const QString &field, ColorFunction color)
{
    // Takes effect the next time the view asks for ForegroundRole; no change signal is emitted.
    if (color)
        m_colorFields.insert(fieldKey(field), std::move(color));
    else
        m_colorFields.remove(fieldKey(field));
}

bool GridModel::hasFieldText(const QString &field) const
{
    return m_textFields.contains(fieldKey(field));
}

void GridModel::closeQuery()
{
    // Releases the statement's result before dropping the query.
    if (m_query) {
        m_query->finish();
        m_query.reset();
    }
}

// Rows are replaced by remove and insert signals, not a model reset: a reset would also reset the
// view's header and with it the widths, order and hidden state of the columns.
void GridModel::removeAllRows()
{
    closeQuery();
    // Everything tied to the previous statement is reset, including the cached count used by
    // recordCount.
    m_paged = false;
    m_serverSums.clear();
    m_serverSumsDone = false;
    if (!m_rows.isEmpty()) {
        beginRemoveRows({}, 0, static_cast<int>(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
    }
    m_removed.clear();
    m_knownTotal = -1;
    m_open = false;
}

void GridModel::insertAllRows(QList<Row> rows)
{
    // Called only right after removeAllRows, so m_rows is empty and is replaced as a whole.
    if (rows.isEmpty())
        return;
    beginInsertRows({}, 0, static_cast<int>(rows.size()) - 1);
    m_rows = std::move(rows);
    endInsertRows();
}

void GridModel::setFields(const QStringList &fields)
{
    // Rebuilds the name index and then re-binds every column, since field positions can differ
    // between statements.
    m_fields = fields;
    m_fieldIndex.clear();
    for (int i = 0; i < fields.size(); ++i)
        m_fieldIndex.insert(fieldKey(fields[i]), i);
    mapColumns();
}

bool GridModel::open(Database &db, const QString &sql, const Params &params, QString *error)
{
    // The old rows are cleared before anything runs, so a failed open leaves the grid empty.
    removeAllRows();
    m_db = &db;
    // m_dbAlive is checked with lock() before each later statement, so nothing runs once the
    // database is gone.
    m_dbAlive = db.lifetime();
    // The statement and its parameters are kept for later counts and server sums.
    m_sql = sql;
    m_params = params;
    // Inside a save's transaction a failed statement would doom the save: no pages there.
    if (db.engine() == Engine::PostgreSQL && db.transactionDepth() == 0)
        return openPaged(db, sql, params, error);
    return openWhole(db, sql, params, error);
}

bool GridModel::openWhole(Database &db, const QString &sql, const Params &params, QString *error)
{
    auto q = std::make_unique<QSqlQuery>(db.connection());
    // SQLite steps the statement lazily; PostgreSQL keeps the whole result on the client, where a
    // forward-only result would be lost as soon as another statement runs on the connection.
    q->setForwardOnly(db.isSqlite());
    bool ok = q->prepare(sql);
    if (ok) {
        bindAll(*q, params);
        ok = q->exec();
    }
    if (!ok) {
        // A driver that reports an empty error text still gets a non-empty message.
        if (error) {
            *error = q->lastError().text();
            if (error->trimmed().isEmpty())
                *error = QStringLiteral("statement failed");
        }
        return false;
    }
    QStringList fields;
    const QSqlRecord rec = q->record();
    // Field types are recorded so that computeServerSums can tell number fields from text fields.
    m_fieldTypes.clear();
    for (int i = 0; i < rec.count(); ++i) {
        fields << rec.fieldName(i);
        m_fieldTypes << rec.field(i).metaType();
    }
    setFields(fields);
    m_query = std::move(q);
    m_open = true;
    QList<Row> rows;
    // Only the first kFirstChunk rows are read now; readRows closes the query when it runs out,
    // which leaves m_query null.
    const bool done = readRows(kFirstChunk, rows);
    insertAllRows(std::move(rows));
    if (done)
        emit allFetched();

    if (m_query)
        scheduleBackgroundFetch();
    // A footer sum covers every row: the database sums them once the first rows are on screen.
    if (serverSumsWanted())
        QTimer::singleShot(0, this, &GridModel::computeServerSums);
    if (error)
        error->clear();
    emit opened();
    return true;
}

// The statement's column names, asked once per statement text: the order that decides between rows
// names every column by position.
bool GridModel::pagedFields(Database &db, const QString &sql, const Params &params, QStringList &fields, QString &why)
{
    // The cache is shared by every model and keyed by the statement text only, and it is emptied
    // once it holds more than 500 entries.
    static QHash<QString, QStringList> known;
    if (const auto it = known.constFind(sql); it != known.constEnd()) {
        fields = *it;
        return true;
    }
    QSqlQuery probe(db.connection());
    probe.setForwardOnly(true);
    // With limit 0 the server reports the result's columns without returning any rows.
    bool ok = probe.prepare(QStringLiteral("select * from (%1) grid_page limit 0").arg(sql));
    if (ok) {
        bindAll(probe, params);
        ok = probe.exec();
    }
    if (!ok) {
        why = probe.lastError().text();
        return false;
    }
    if (known.size() > 500)
        known.clear();
    const QSqlRecord record = probe.record();
    fields.clear();
    for (int i = 0; i < record.count(); ++i)
        fields << record.fieldName(i);
    known.insert(sql, fields);
    return true;
}

// Binds the statement's values and the page's rows; limit < 0 reads to the end.
void GridModel::bindPage(QSqlQuery &page, int offset, int limit) const
{
    bindAll(page, m_params);
    page.bindValue(kPageOffset, offset);
    if (limit >= 0)
        page.bindValue(kPageLimit, limit);
    // A branch gives at most the rows up to the page's end; NULL is no limit.
    const QVariant branchRows = limit < 0 ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(qlonglong(offset) + limit);
    for (int b = 0; b < m_pageArms; ++b)
        page.bindValue(branchLimit(b), branchRows);
}

// PostgreSQL keeps a result on the client whole: a grid reads pages of it instead, each a statement
// of its own with its limit and offset bound, over an order that decides between any two rows.
bool GridModel::openPaged(Database &db, const QString &sql, const Params &params, QString *error)
{
    // Fills error with why, or with "statement failed" when why is blank, and returns false.
    const auto fail = [&](const QString &why) {
        if (error)
            *error = why.trimmed().isEmpty() ? QStringLiteral("statement failed") : why;
        return false;
    };
    const StatementShape shape = statementShape(sql);
    if (!shape.pageable)
        return openWhole(db, sql, params, error);
    QString why;
    QStringList statementFields;
    // A key-ordered statement is paged as it stands, so its column names are not needed.
    if (!shape.keyOrdered && !pagedFields(db, sql, params, statementFields, why))
        return fail(why);
    m_pageSql = totalOrder(shape, statementFields, m_pageArms);
    QSqlQuery page(db.connection());
    page.setForwardOnly(true);
    bool ok = page.prepare(QStringLiteral("select * from (%1) grid_page limit %2 offset %3").arg(m_pageSql, kPageLimit, kPageOffset));
    if (ok) {
        bindPage(page, 0, kFirstPage);
        ok = page.exec();
    }
    if (!ok) {
        // A column the server cannot order by (none of the program's types): the statement is read whole.
        m_pageSql.clear();
        return openWhole(db, sql, params, error);
    }
    QStringList fields;
    const QSqlRecord rec = page.record();
    m_fieldTypes.clear();
    for (int i = 0; i < rec.count(); ++i) {
        fields << rec.fieldName(i);
        m_fieldTypes << rec.field(i).metaType();
    }
    setFields(fields);
    m_open = true;
    QList<Row> rows;
    appendRowsFrom(page, rows);
    page.finish();
    // A first page shorter than kFirstPage holds every row; m_paged stays false and no more pages
    // are read.
    bool done = rows.size() < kFirstPage;
    if (!done) {
        m_paged = true;
        m_pageRead = static_cast<int>(rows.size());
        // The original values of the last row read; fetchPage looks for this row again in the next
        // window.
        m_pageLast = rows.last().original;
        if (m_editable)
            done = fetchPage(-1, rows);
    }
    insertAllRows(std::move(rows));
    if (done)
        emit allFetched();
    // The sums over all rows come once the first rows are on screen.
    if (serverSumsWanted())
        QTimer::singleShot(0, this, &GridModel::computeServerSums);
    if (error)
        error->clear();
    emit opened();
    return true;
}

void GridModel::appendRowsFrom(QSqlQuery &q, QList<Row> &out)
{
    // Each row gets a new id from m_nextId and keeps a copy of its values as read.
    const int columns = static_cast<int>(m_fields.size());
    while (q.next()) {
        Row r;
        r.values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            r.values << q.value(i);
        r.original = r.values;
        r.id = m_nextId++;
        out << r;
    }
}

// Reads the next count rows of the paged statement (count < 0: all of them); true when it is exhausted.
// Each page starts a few rows before where the grid's rows end and goes on after the last row read:
// rows another desk stored or removed before that point since then move it, and no row shows twice.
bool GridModel::fetchPage(int count, QList<Row> &out)
{
    if (!m_paged)
        return true;
    // A database that is gone ends paging with the rows already read.
    if (!m_dbAlive.lock()) {
        m_paged = false;
        return true;
    }
    constexpr int kOverlap = 16;
    // Example: after 100 rows, from is 84 and expected is 15. With count 100 the limit is 116.
    const int from = std::max(0, m_pageRead - kOverlap);
    const int expected = m_pageRead - 1 - from; // where the last row read stands if nothing moved
    QString sql = QStringLiteral("select * from (%1) grid_page offset %2").arg(m_pageSql, kPageOffset);
    const int limit = count < 0 ? -1 : count + m_pageRead - from;
    if (limit >= 0)
        sql += QStringLiteral(" limit ") + kPageLimit;
    QSqlQuery page(m_db->connection());
    page.setForwardOnly(true);
    bool ok = page.prepare(sql);
    if (ok) {
        bindPage(page, from, limit);
        ok = page.exec();
    }
    if (!ok) {
        // The connection is gone: what was read is what there is.
        m_paged = false;
        return true;
    }
    QList<Row> window;
    appendRowsFrom(page, window);
    page.finish();
    // The last row read, nearest to where it stood; when it is gone, the page goes on from its place.
    qsizetype last = -1;
    // Searches outward from expected, trying +d and then -d, for a row whose values equal the last
    // row read. The first match nearest to expected wins.
    for (qsizetype d = 0; last < 0 && d < window.size(); ++d) {
        if (expected + d < window.size() && window[expected + d].original == m_pageLast)
            last = expected + d;
        else if (d > 0 && expected - d >= 0 && expected - d < window.size() && window[expected - d].original == m_pageLast)
            last = expected - d;
    }
    if (last < 0)
        last = std::min<qsizetype>(expected, window.size() - 1);
    for (qsizetype i = last + 1; i < window.size(); ++i)
        out << window[i];
    if (!window.isEmpty()) {
        m_pageRead = from + static_cast<int>(window.size());
        m_pageLast = window.last().original;
    }
    // A full window means more rows may follow. A shorter one, or reading to the end, ends paging.
    if (limit >= 0 && window.size() == limit)
        return false;
    m_paged = false;
    return true;
}

void GridModel::computeServerSums()
{
    // Runs once per open: m_serverSumsDone is set before the query, so a failure is not retried.
    if (m_serverSumsDone || !hasPendingRows() || !m_dbAlive.lock())
        return;
    m_serverSumsDone = true;
    QStringList sums;
    QList<int> fields;
    bool textSums = false;
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        const int f = m_columnField.value(c, -1);
        // A field shown in several Sum columns is summed only once.
        if (m_columns[c].footerType != GridColumn::Footer::Sum || f < 0 || fields.contains(f))
            continue;
        if (!isNumberType(m_fieldTypes.value(f))) {
            textSums = true; // numbers kept as text are summed as the grid shows them
            continue;
        }
        fields << f;
        // The field name is quoted, with any double quote inside it doubled.
        sums << QStringLiteral("sum(grid_rows.\"%1\")").arg(QString(m_fields[f]).replace(QLatin1Char('"'), QLatin1String("\"\"")));
    }
    // Any Sum column over a non-number field makes every sum come from the loaded rows.
    bool ok = !textSums;
    if (ok && !fields.isEmpty()) {
        QSqlQuery q(m_db->connection());
        ok = q.prepare(QStringLiteral("select %1 from (%2) grid_rows").arg(sums.join(QLatin1Char(',')), m_sql));
        if (ok) {
            bindAll(q, m_params);
            ok = q.exec() && q.next();
        }
        for (qsizetype i = 0; ok && i < fields.size(); ++i)
            m_serverSums.insert(fields[i], q.value(static_cast<int>(i)).toDouble());
    }
    // On failure all rows are fetched, and columnSum then adds them up locally.
    if (!ok) {
        m_serverSums.clear();
        fetchAll();
    }
    emit footerChanged();
}

void GridModel::setRows(const QStringList &fields, const QList<QVariantList> &rows)
{
    // Rows set here come from memory: with m_db null, later counts and sums only use these rows.
    removeAllRows();
    m_db = nullptr;
    setFields(fields);
    QList<Row> list;
    list.reserve(rows.size());
    for (const QVariantList &values : rows) {
        Row r;
        r.values = values;
        // Short rows are padded with nulls to the number of fields; longer rows keep their extra
        // values.
        while (r.values.size() < m_fields.size())
            r.values << QVariant();
        r.original = r.values;
        r.id = m_nextId++;
        list << r;
    }
    m_open = true;
    insertAllRows(std::move(list));
    emit opened();
}

void GridModel::clear()
{
    removeAllRows();
}

// Reads up to count rows of the statement; closes it when it is exhausted (returns true then).
bool GridModel::readRows(int count, QList<Row> &out)
{
    // Paged statements read through fetchPage; otherwise rows come from the open query, and a
    // closed query means nothing is left.
    if (m_paged)
        return fetchPage(count, out);
    if (!m_query)
        return true;
    const int columns = static_cast<int>(m_fields.size());
    for (int read = 0; read < count; ++read) {
        if (!m_query->next()) {
            closeQuery();
            return true;
        }
        Row r;
        r.values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            r.values << m_query->value(i);
        r.original = r.values;
        r.id = m_nextId++;
        out << r;
    }
    return false;
}

bool GridModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the root has rows, since the model is a flat table.
    return !parent.isValid() && hasPendingRows();
}

void GridModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !hasPendingRows())
        return;
    QList<Row> rows;
    const bool done = readRows(kChunk, rows);
    if (!rows.isEmpty()) {
        // New rows are appended after the existing ones with insert signals, so the view keeps its
        // scroll position and selection.
        const int before = static_cast<int>(m_rows.size());
        beginInsertRows({}, before, before + static_cast<int>(rows.size()) - 1);
        m_rows << rows;
        endInsertRows();
    }
    if (done)
        emit allFetched();
}

void GridModel::fetchAll()
{
    // Paging reads every remaining page in one statement; any open query is then drained chunk by
    // chunk.
    if (m_paged) {
        QList<Row> rows;
        fetchPage(-1, rows);
        if (!rows.isEmpty()) {
            const int before = static_cast<int>(m_rows.size());
            beginInsertRows({}, before, before + static_cast<int>(rows.size()) - 1);
            m_rows << rows;
            endInsertRows();
        }
        emit allFetched();
    }
    while (m_query)
        fetchMore({});
}

void GridModel::scheduleBackgroundFetch()
{
    // At most one timer is pending at a time, and nothing is scheduled once the query is closed.
    if (m_fetchScheduled || !m_query)
        return;
    m_fetchScheduled = true;
    QTimer::singleShot(0, this, &GridModel::backgroundFetch);
}

void GridModel::backgroundFetch()
{
    m_fetchScheduled = false;
    QElapsedTimer clock;
    clock.start();
    // Reads for about 15 ms per turn and then gives control back to the event loop until the next
    // timer.
    while (m_query && clock.elapsed() < 15)
        fetchMore({});
    if (m_query)
        scheduleBackgroundFetch();
}

int GridModel::recordCount()
{
    // With every row loaded, the count is the number of loaded rows.
    if (!hasPendingRows())
        return static_cast<int>(m_rows.size());
    // Uses the driver's result size when it reports one, which is not -1.
    if (m_query && m_query->size() >= 0)
        return m_query->size();
    if (m_knownTotal < 0 && m_dbAlive.lock()) {
        // SQLite counts in the read snapshot the open statement sees; PostgreSQL counts the rows
        // stored now, as the next page reads them.
        QSqlQuery q(m_db->connection());
        q.setForwardOnly(true);
        if (q.prepare(QStringLiteral("select count(*) from (%1) grid_rows").arg(m_sql))) {
            bindAll(q, m_params);
            if (q.exec() && q.next())
                m_knownTotal = q.value(0).toInt();
        }
    }
    // When the count cannot be asked, every row is read instead, so the count is exact.
    if (m_knownTotal < 0) {
        fetchAll();
        return static_cast<int>(m_rows.size());
    }
    return m_knownTotal;
}

int GridModel::fieldIndex(const QString &field) const
{
    return m_fieldIndex.value(fieldKey(field), -1);
}

int GridModel::columnOfField(const QString &field) const
{
    // Gives the position of the field among the grid's columns, compared in any letter case,
    // rather than among the result's fields.
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].fieldName.compare(field, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QVariant GridModel::value(int row, const QString &field) const
{
    return value(row, fieldIndex(field));
}

QVariant GridModel::value(int row, int field) const
{
    // A field of -1 from an unknown name gives an invalid value; a field index beyond the row's
    // values does too.
    if (row < 0 || row >= m_rows.size() || field < 0)
        return {};
    return m_rows[row].values.value(field);
}

QVariantMap GridModel::record(int row) const
{
    QVariantMap map;
    if (row < 0 || row >= m_rows.size())
        return map;
    // Keys are the field names as the result reported them.
    for (int i = 0; i < m_fields.size(); ++i)
        map.insert(m_fields[i], m_rows[row].values.value(i));
    return map;
}

QString GridModel::cellText(int row, int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const GridColumn &c = m_columns[column];
    const QVariant v = value(row, m_columnField[column]);
    const QString key = fieldKey(c.fieldName);
    // Order of precedence: a text function first, then check-box fields shown as "√" for non-zero
    // values and blank for zero or null, then the column's display format.
    if (const auto it = m_textFields.constFind(key); it != m_textFields.constEnd())
        return (*it)(v);
    if (c.checkBox || m_checkFields.contains(key))
        return v.isNull() ? QString() : v.toDouble() != 0 ? QStringLiteral("√") : QString();
    return formatCellText(v, c.displayFormat);
}

int GridModel::ensureField(const QString &field)
{
    // Adds a field the result lacks: every row gets a null value and a null original. Any column
    // naming the field that was unbound becomes bound to it.
    int i = fieldIndex(field);
    if (i >= 0)
        return i;
    i = static_cast<int>(m_fields.size());
    m_fields << field;
    m_fieldIndex.insert(fieldKey(field), i);
    for (Row &r : m_rows) {
        r.values << QVariant();
        r.original << QVariant();
    }
    for (qsizetype c = 0; c < m_columns.size(); ++c)
        if (m_columnField[c] < 0 && fieldKey(m_columns[c].fieldName) == fieldKey(field))
            m_columnField[c] = i;
    return i;
}

void GridModel::setValue(int row, const QString &field, const QVariant &value)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const int f = ensureField(field);
    Row &r = m_rows[row];
    r.values[f] = value;
    // Inserted rows stay Inserted, and only stored rows become Modified.
    if (r.state == RowState::Stored)
        r.state = RowState::Modified;
    if (columnCount() > 0)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int GridModel::appendRow(const QVariantMap &values)
{
    // All rows are loaded first, so the new row goes after every stored row and is not overtaken
    // by later fetches.
    fetchAll();
    Row r;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        ensureField(it.key());
    for (int i = 0; i < m_fields.size(); ++i)
        r.values << QVariant();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        r.values[fieldIndex(it.key())] = it.value();
    // The original stays empty, since the row has never been stored.
    r.state = RowState::Inserted;
    r.id = m_nextId++;
    const int row = static_cast<int>(m_rows.size());
    beginInsertRows({}, row, row);
    m_rows << r;
    endInsertRows();
    if (!m_open)
        m_open = true;
    return row;
}

void GridModel::removeRow(int row)
{
    // All rows are loaded first so that row indexes match complete data.
    fetchAll();
    if (row < 0 || row >= m_rows.size())
        return;
    const Row &r = m_rows[row];
    // A row that was never stored simply disappears. Any other row is recorded with its original
    // values, so its stored version can still be found after edits.
    if (r.state != RowState::Inserted) {
        QVariantMap map;
        for (int i = 0; i < m_fields.size(); ++i)
            map.insert(m_fields[i], r.original.value(i));
        m_removed << map;
    }
    beginRemoveRows({}, row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

GridModel::RowState GridModel::rowState(int row) const
{
    // An index out of range reports Stored.
    return row >= 0 && row < m_rows.size() ? m_rows[row].state : RowState::Stored;
}

bool GridModel::hasChanges() const
{
    if (!m_removed.isEmpty())
        return true;
    for (const Row &r : m_rows)
        if (r.state != RowState::Stored)
            return true;
    return false;
}

void GridModel::acceptChanges()
{
    for (Row &r : m_rows) {
        // After a save, the current values become the originals and every row counts as stored.
        r.state = RowState::Stored;
        r.original = r.values;
    }
    m_removed.clear();
}

void GridModel::sortByField(const QString &field, Qt::SortOrder order_)
{
    const int f = fieldIndex(field);
    if (f < 0)
        return;
    fetchAll();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes are re-pointed by row id after the sort, so the current cell and
    // selection follow their rows.
    const QModelIndexList before = persistentIndexList();
    QList<qint64> beforeIds;
    for (const QModelIndex &i : before)
        beforeIds << m_rows[i.row()].id;

    // Keys once per row: numbers as numbers, texts in the Chinese collation (pinyin order).
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    const qsizetype n = m_rows.size();
    std::vector<int> kind(n, 0); // 0 empty, 1 number, 2 text
    std::vector<double> number(n, 0);
    std::vector<std::optional<QCollatorSortKey>> text(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QVariant &v = m_rows[i].values.at(f);
        if (v.isNull() || !v.isValid())
            continue;
        if (isNumericValue(v)) {
            kind[i] = 1;
            number[i] = v.toDouble();
        } else {
            kind[i] = 2;
            text[i].emplace(collator.sortKey(v.toString()));
        }
    }
    // Ascending order puts empties first, then numbers, then texts. Descending reverses the
    // comparison, which puts texts first and empties last.
    auto less = [&](int a, int b) {
        if (kind[a] != kind[b])
            return kind[a] < kind[b];
        if (kind[a] == 1)
            return number[a] < number[b];
        if (kind[a] == 2)
            return text[a]->compare(*text[b]) < 0;
        return false;
    };
    std::vector<int> order(n);
    for (qsizetype i = 0; i < n; ++i)
        order[i] = static_cast<int>(i);
    // The sort is stable, so rows with equal keys keep their previous order in both directions.
    if (order_ == Qt::AscendingOrder)
        std::stable_sort(order.begin(), order.end(), less);
    else
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return less(b, a); });
    QList<Row> sorted;
    sorted.reserve(n);
    for (int i : order)
        sorted << m_rows[i];
    m_rows = std::move(sorted);

    QHash<qint64, int> rowOf;
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        rowOf.insert(m_rows[i].id, static_cast<int>(i));
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i)
        after << index(rowOf.value(beforeIds[i], -1), before[i].column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

qint64 GridModel::rowId(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows[row].id : 0;
}

int GridModel::rowOfId(qint64 id) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == id)
            return static_cast<int>(i);
    return -1;
}

double GridModel::columnSum(int column)
{
    if (column < 0 || column >= m_columns.size())
        return 0;
    const int f = m_columnField[column];
    if (f < 0)
        return 0;
    // Server sums cover only what is stored, so local changes force a full load and a local sum.
    if (hasPendingRows() && hasChanges())
        fetchAll(); // the database does not know the rows changed here
    if (hasPendingRows()) {
        // computeServerSums runs at most once per open, and a failure loads every row and clears
        // the server sums.
        computeServerSums();
        if (const auto it = m_serverSums.constFind(f); it != m_serverSums.constEnd())
            return *it;
    }
    QList<QVariantList> single;
    single.reserve(m_rows.size());
    for (const Row &r : m_rows)
        single << QVariantList{r.values.value(f)};
    // Adds the loaded rows' values of this field, passed as a one-column table.
    return hotel::columnSum(single, 0);
}

bool GridModel::footerReady() const
{
    // The footer is ready once server sums are done, or when none are needed.
    return m_serverSumsDone || !serverSumsWanted();
}

QString GridModel::footerText(int column)
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const GridColumn &c = m_columns[column];
    switch (c.footerType) {
    case GridColumn::Footer::Text: return c.footerValue;
    // The sum is formatted with the column's display format.
    case GridColumn::Footer::Sum: return formatNumber(columnSum(column), c.displayFormat);
    case GridColumn::Footer::None: break;
    }
    return {};
}

GridData GridModel::gridData(const QList<int> &columnOrder)
{
    // Exports every row, with columns in the order given; an index out of range gives a default
    // column and empty values.
    fetchAll();
    GridData data;
    QList<int> fieldOf;
    QList<bool> textOf;
    for (int c : columnOrder) {
        GridColumn col = m_columns.value(c);
        const QString key = fieldKey(col.fieldName);
        col.checkBox = col.checkBox || m_checkFields.contains(key);
        data.columns << col;
        fieldOf << m_columnField.value(c, -1);
        textOf << m_textFields.contains(key);
    }
    data.rows.reserve(m_rows.size());
    for (qsizetype r = 0; r < m_rows.size(); ++r) {
        QVariantList values;
        values.reserve(columnOrder.size());
        for (qsizetype i = 0; i < columnOrder.size(); ++i) {
            const QVariant v = m_rows[r].values.value(fieldOf[i]);
            // Fields with a text function are exported as their shown text instead of the stored
            // value.
            values << (textOf[i] ? QVariant(m_textFields.value(fieldKey(data.columns[i].fieldName))(v)) : v);
        }
        data.rows << values;
    }
    return data;
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const GridColumn &c = m_columns[index.column()];
    const int f = m_columnField[index.column()];
    const bool check = c.checkBox || m_checkFields.contains(fieldKey(c.fieldName));
    switch (role) {
    // Check-box cells show no text, so only their check mark appears.
    case Qt::DisplayRole: return check ? QVariant() : QVariant(cellText(index.row(), index.column()));
    case Qt::EditRole:
    // Edit and value roles return the stored value, not the formatted text.
    case ValueRole: return value(index.row(), f);
    case Qt::CheckStateRole:
        if (!check)
            return {};
        // Any non-zero value, null included as zero, decides the check state.
        return value(index.row(), f).toDouble() != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
        if (const auto it = m_colorFields.constFind(fieldKey(c.fieldName)); it != m_colorFields.constEnd()) {
            const QColor color = (*it)(value(index.row(), f));
            if (color.isValid())
                return color;
        }
        return {};
    case Qt::TextAlignmentRole:
        switch (c.alignment) {
        case GridColumn::Align::Left: return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        case GridColumn::Align::Center: return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignVCenter);
        case GridColumn::Align::Right: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return {};
    default: return {};
    }
}

QVariant GridModel::convertInput(int column, const QVariant &input) const
{
    const GridColumn &c = m_columns[column];
    const int f = m_columnField[column];
    // Values that are not text, such as check states, pass through unchanged.
    if (input.typeId() != QMetaType::QString)
        return input;
    const QString text = input.toString();
    bool numeric = isNumberFormat(c.displayFormat);
    // Without a number format, the first non-null value in the column decides; a column of only
    // nulls takes text.
    if (!numeric && f >= 0) {
        // A number column without a format: judge by the values it already holds.
        for (const Row &r : m_rows) {
            const QVariant &v = r.values.value(f);
            if (!v.isNull()) {
                numeric = isNumericValue(v);
                break;
            }
        }
    }
    if (!numeric)
        return text;
    double number = 0;
    // Example: in a number column, a blank entry stores 0.0 and "12.5" stores 12.5, while text
    // that cannot be parsed returns an invalid value.
    if (text.trimmed().isEmpty())
        return 0.0;
    if (!parseNumberText(text, &number))
        return {}; // refused below
    return number;
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    QVariant stored;
    if (role == Qt::CheckStateRole) {
        // A check stores 1 and an uncheck stores 0, matching how bindAll writes yes/no values.
        stored = value.toInt() == Qt::Checked ? 1 : 0;
    } else if (role == Qt::EditRole) {
        stored = convertInput(index.column(), value);
        if (!stored.isValid())
            return false;
    } else {
        return false;
    }
    const QString field = m_columns[index.column()].fieldName;
    // An unchanged non-null value is accepted without marking the row or emitting any signal. A
    // null is always written again.
    if (GridModel::value(index.row(), field) == stored && !stored.isNull())
        return true;
    setValue(index.row(), field, stored);
    // cellEdited carries the field name as the result spells it.
    emit cellEdited(index.row(), m_fields.value(fieldIndex(field)));
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn &c = m_columns[index.column()];
    // Columns with a text function are never editable. Check-box columns are checkable rather than
    // editable.
    if (m_editable && !c.readOnly && !m_textFields.contains(fieldKey(c.fieldName))) {
        if (c.checkBox || m_checkFields.contains(fieldKey(c.fieldName)))
            f |= Qt::ItemIsUserCheckable;
        else
            f |= Qt::ItemIsEditable;
    }
    return f;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return section + 1;
        return {};
    }
    if (section < 0 || section >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[section].title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

} // namespace hotel
