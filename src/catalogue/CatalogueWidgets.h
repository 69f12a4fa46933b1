#pragma once

// Small pieces the catalogue's record windows share.

#include <QString>

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace hotel {

// A note box that Tab leaves.
QPlainTextEdit *makeMemo(const QString &objectName, QWidget *parent, int height = 54);

// "确定" (Button1) and "取消" (Button2) at the end of a row.
struct OkCancel {
    QPushButton *ok;
    QPushButton *cancel;
};
OkCancel addOkCancel(QHBoxLayout *row, QWidget *parent);

} // namespace hotel
