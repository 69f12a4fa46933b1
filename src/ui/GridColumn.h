#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace hotel {

// One grid column as a layout stores it (cfg_grid) and as printing and export read it.
struct GridColumn {
    enum class Align { Left = 0, Center = 1, Right = 2 };
    enum class Footer { None = 0, Text = 1, Sum = 2 };

    QString fieldName;        // data column
    QString title;
    int width = 80;           // pixels
    bool visible = true;
    bool readOnly = true;
    Align alignment = Align::Left;
    QString displayFormat;    // of the values and of the footer
    Footer footerType = Footer::None;
    QString footerValue;      // shown when footerType is Text
};

// A grid's columns in display order (hidden ones included) and its rows, one value per column.
struct GridData {
    QList<GridColumn> columns;
    QList<QVariantList> rows;
};

} // namespace hotel
