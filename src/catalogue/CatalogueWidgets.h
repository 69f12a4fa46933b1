#pragma once

// Small pieces the catalogue's record windows share.

#include <QString>
#include <functional>

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace hotel {

class DataGrid;

// The record navigator (first, prior, next, last) that moves a register's current row; moved runs
// after each move so the window refills itself from the new row.
QWidget *makeRecordNavigator(QWidget *parent, DataGrid *registerGrid, std::function<void()> moved);

// A note box that Tab leaves.
QPlainTextEdit *makeMemo(const QString &objectName, QWidget *parent, int height = 54);

// "确定" (Button1) and "取消" (Button2) at the end of a row.
struct OkCancel {
    QPushButton *ok;
    QPushButton *cancel;
};
OkCancel addOkCancel(QHBoxLayout *row, QWidget *parent);

} // namespace hotel
