/*
 * Answers GridData's questions about its columns, cells and footers, and sums one column of rows.
 * columnIndex and the bounds checks give -1 or empty text rather than failing. cellText and
 * footerText both use the column's displayFormat, so a value and its sum are shown alike.
 */
#include "ui/GridColumn.h"

#include "ui/DisplayFormat.h"

namespace hotel {

int GridData::columnIndex(const QString &fieldName) const
{
    // Compares field names without letter case, so "f_price" finds "F_price"; the first match in
    // display order wins.
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QString GridData::cellText(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= columns.size())
        return {};
    // QList::value gives a null QVariant when a row is shorter than the column list, so short rows
    // show as empty cells.
    const QVariant value = rows[row].value(column);
    // Check-box columns ignore the display format: 1 or "1" shows "√", while 0, "0" and null show
    // nothing.
    if (columns[column].checkBox)
        return value.isNull() ? QString() : value.toDouble() != 0 ? QStringLiteral("√") : QString();
    return formatCellText(value, columns[column].displayFormat);
}

QString GridData::footerText(int column) const
{
    if (column < 0 || column >= columns.size())
        return {};
    const GridColumn &c = columns[column];
    switch (c.footerType) {
    case GridColumn::Footer::Text: return c.footerValue;
    case GridColumn::Footer::Sum: return formatNumber(columnSum(rows, column), c.displayFormat);
    case GridColumn::Footer::None: break;
    }
    return {};
}

bool GridData::hasFooter() const
{
    for (const GridColumn &c : columns)
        if (c.footerType != GridColumn::Footer::None)
            return true;
    return false;
}

// Skips null cells and values that do not read as numbers; text goes through parseNumberText. For
// example, rows holding "12.50", 3 and "abc" sum to 15.5.
double columnSum(const QList<QVariantList> &rows, int column)
{
    double total = 0;
    for (const QVariantList &row : rows) {
        const QVariant v = row.value(column);
        if (v.isNull())
            continue;
        double number = 0;
        if (v.typeId() == QMetaType::QString) {
            if (parseNumberText(v.toString(), &number))
                total += number;
        } else {
            bool ok = false;
            number = v.toDouble(&ok);
            if (ok)
                total += number;
        }
    }
    return total;
}

} // namespace hotel
