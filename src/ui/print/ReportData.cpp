/*
 * Turns item models and grids into ReportDataset rows of field name to raw value, and formats
 * single values the way a report prints them. datasetFromModel names each column from the SQL
 * record found under any chain of proxies, falling back to header titles, makes the model load all
 * its rows, then copies edit-role values. datasetFromGrid copies rows by the grid columns' field
 * names and keeps their display formats. formatReportValue is applied to each value when a
 * template is filled: a value map first, then the empty-date cut-off, then the general display
 * format.
 */
#include "ui/print/ReportData.h"

#include "ui/DisplayFormat.h"
#include "ui/GridColumn.h"

#include <QAbstractItemModel>
#include <QAbstractProxyModel>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace hotel {

QStringList ReportDataset::fieldNames() const
{
    // Explicit fields win. Otherwise names are gathered across all rows and deduplicated without
    // regard to case, keeping the first spelling met. A QVariantMap iterates its keys in sorted
    // order, so a row holding both "Name" and "name" yields only "Name".
    if (!fields.isEmpty())
        return fields;
    QStringList names;
    QSet<QString> seen;
    for (const QVariantMap &row : rows) {
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            if (!seen.contains(it.key().toLower())) {
                seen.insert(it.key().toLower());
                names << it.key();
            }
        }
    }
    return names;
}

ReportVariables standardReportVariables(const QString &hotelName, const QString &memoDate)
{
    return {{QStringLiteral("sCurKHname"), hotelName}, {QStringLiteral("memoDate"), memoDate}, {QStringLiteral("memoCaption"), QString()}};
}

namespace {

// Walks down proxy models to the SQL model, mapping a proxy column to the source column.
const QSqlQueryModel *sqlSource(const QAbstractItemModel *model, QList<const QAbstractProxyModel *> &chain)
{
    while (model) {
        if (auto sql = qobject_cast<const QSqlQueryModel *>(model))
            return sql;
        auto proxy = qobject_cast<const QAbstractProxyModel *>(model);
        if (!proxy)
            return nullptr;
        // The chain is filled outermost proxy first, so mapping in that order moves an index down
        // one layer at a time.
        chain << proxy;
        model = proxy->sourceModel();
    }
    // Reached only when a proxy has no source model.
    return nullptr;
}

QString fieldNameOf(const QAbstractItemModel *model, int column)
{
    QList<const QAbstractProxyModel *> chain;
    if (const QSqlQueryModel *sql = sqlSource(model, chain)) {
        // Row 0 is used only to have an index to map. With no rows the index is invalid, and the
        // proxy column is used unmapped as the SQL column.
        QModelIndex index = model->index(0, column);
        int sourceColumn = column;
        if (index.isValid()) {
            for (const QAbstractProxyModel *proxy : chain)
                index = proxy->mapToSource(index);
            sourceColumn = index.column();
        }
        const QString name = sql->record().fieldName(sourceColumn);
        if (!name.isEmpty())
            return name;
    }
    // Not over a SQL model, or the record has no name at that column: the header title, else a
    // 1-based placeholder, e.g. column 0 becomes "column1".
    const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return title.isEmpty() ? QStringLiteral("column%1").arg(column + 1) : title;
}

bool isDateLikeText(const QString &text)
{
    // Accepts yyyy-MM-dd alone, or followed by a space or "T" and HH:mm with optional seconds,
    // after trimming.
    static const QRegularExpression re(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2})?)?$"));
    return re.match(text.trimmed()).hasMatch();
}

const QString kFirstRealDate = QStringLiteral("1901-08-14");

} // namespace

ReportDataset datasetFromModel(const QAbstractItemModel *model, const QString &name)
{
    ReportDataset data;
    data.name = name;
    if (!model)
        return data;
    const int columns = model->columnCount();
    QStringList fields;
    for (int c = 0; c < columns; ++c) {
        fields << fieldNameOf(model, c);
        data.titles << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    data.fields = fields;
    // A SQL model fetches lazily: a print covers every row, not only those scrolled into view.
    auto *fetching = const_cast<QAbstractItemModel *>(model);
    while (fetching->canFetchMore(QModelIndex()))
        fetching->fetchMore(QModelIndex());
    const int rowCount = model->rowCount();
    data.rows.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        QVariantMap row;
        for (int c = 0; c < columns; ++c)
            row.insert(fields.at(c), model->data(model->index(r, c), Qt::EditRole));
        data.rows << row;
    }
    return data;
}

ReportDataset datasetFromGrid(const GridData &grid, const QString &name)
{
    ReportDataset data;
    data.name = name;
    for (const GridColumn &column : grid.columns) {
        // Columns without a field name are left out of fields, titles and rows alike.
        if (column.fieldName.isEmpty())
            continue;
        data.fields << column.fieldName;
        data.titles << column.title;
        if (!column.displayFormat.isEmpty())
            data.displayFormats.insert(column.fieldName, column.displayFormat);
    }
    data.rows.reserve(grid.rows.size());
    for (const QVariantList &values : grid.rows) {
        QVariantMap row;
        // Walks grid.columns rather than data.fields, so c stays the index into each row's value
        // list. A row shorter than the column list yields invalid values, which format as empty.
        for (int c = 0; c < grid.columns.size(); ++c) {
            const QString &field = grid.columns.at(c).fieldName;
            if (!field.isEmpty())
                row.insert(field, values.value(c));
        }
        data.rows << row;
    }
    return data;
}

bool isValueMapFormat(const QString &format)
{
    // Number and date formats never hold "=", so a "=" marks a map of codes to texts.
    return format.contains(QLatin1Char('='));
}

QString formatReportValue(const QVariant &value, const QString &format)
{
    if (!value.isValid() || value.isNull())
        return {};
    const QString f = format.trimmed();
    if (isValueMapFormat(f)) {
        // Example with "0=空房|1=将到|*=其他": value 1 gives key "1" and returns "将到". Value 5 matches
        // no code and returns "其他". Without a "*" entry, the key itself, "5", is returned. Bools
        // are keyed "1"/"0" so that they can be mapped too.
        QString key;
        if (value.typeId() == QMetaType::Bool)
            key = value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        else
            key = formatDisplayValue(value, QString()).trimmed();
        QString fallback = key;
        const QStringList entries = f.split(QLatin1Char('|'));
        for (const QString &entry : entries) {
            const qsizetype eq = entry.indexOf(QLatin1Char('='));
            if (eq < 0)
                continue;
            const QString code = entry.left(eq).trimmed();
            // Only the code is trimmed; the text keeps its spaces. The first exact code wins, and
            // a later "*" replaces an earlier one as the fallback.
            const QString text = entry.mid(eq + 1);
            if (code == key)
                return text;
            if (code == QLatin1String("*"))
                fallback = text;
        }
        return fallback;
    }
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("是") : QStringLiteral("否");
    case QMetaType::QDate:
        if (value.toDate() < QDate(1901, 8, 14))
            return {};
        break;
    case QMetaType::QDateTime:
        if (value.toDateTime().date() < QDate(1901, 8, 14))
            return {};
        break;
    case QMetaType::QString: {
        const QString text = value.toString();
        // ISO dates compare correctly as text. For "1899-12-30 00:00" the first ten characters
        // sort below the marker, so it prints empty.
        if (isDateLikeText(text) && text.trimmed().left(10) < kFirstRealDate)
            return {};
        break;
    }
    default: break;
    }
    return formatDisplayValue(value, f);
}

} // namespace hotel
