#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace hotel {

// One grid column as a layout stores it (cfg_grid) and as printing and export read it.
// Written as an aggregate with optional touches, for example:
//   GridColumn{"F_price", "单价", 70}.format("0.00##").right().sum()
struct GridColumn {
    enum class Align { Left = 0, Center = 1, Right = 2 };
    enum class Footer { None = 0, Text = 1, Sum = 2 };

    QString fieldName; // data column
    QString title;
    int width = 80; // pixels
    bool visible = true;
    bool readOnly = true;
    Align alignment = Align::Left;
    QString displayFormat; // of the values and of the footer
    Footer footerType = Footer::None;
    QString footerValue;   // shown when footerType is Text
    bool checkBox = false; // a 0/1 value drawn as a check mark (not stored in cfg_grid)

    GridColumn format(const QString &f) const
    {
        GridColumn c = *this;
        c.displayFormat = f;
        return c;
    }
    GridColumn left() const
    {
        GridColumn c = *this;
        c.alignment = Align::Left;
        return c;
    }
    GridColumn center() const
    {
        GridColumn c = *this;
        c.alignment = Align::Center;
        return c;
    }
    GridColumn right() const
    {
        GridColumn c = *this;
        c.alignment = Align::Right;
        return c;
    }
    GridColumn sum() const
    {
        GridColumn c = *this;
        c.footerType = Footer::Sum;
        return c;
    }
    GridColumn footer(const QString &text) const
    {
        GridColumn c = *this;
        c.footerType = Footer::Text;
        c.footerValue = text;
        return c;
    }
    GridColumn hidden() const
    {
        GridColumn c = *this;
        c.visible = false;
        return c;
    }
    GridColumn editable() const
    {
        GridColumn c = *this;
        c.readOnly = false;
        return c;
    }
    GridColumn check() const
    {
        GridColumn c = *this;
        c.checkBox = true;
        c.alignment = Align::Center;
        return c;
    }
};

// A grid's columns in display order (hidden ones included) and its rows, one value per column.
// Values are the stored values; a column with a text function (status names) carries its text.
struct GridData {
    QList<GridColumn> columns;
    QList<QVariantList> rows;

    // Display position of the column showing this data column (any letter case), -1 when none.
    int columnIndex(const QString &fieldName) const;
    // The text a cell shows: display format, empty dates, check marks ("√" or nothing).
    QString cellText(int row, int column) const;
    // The footer of a column: its fixed text, or the sum of its values in its display format.
    QString footerText(int column) const;
    bool hasFooter() const;
};

// Sum of the numeric values of one column of rows (texts that read as numbers count too).
double columnSum(const QList<QVariantList> &rows, int column);

} // namespace hotel
