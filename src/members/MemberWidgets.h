#pragma once

// Small pieces the member windows share.

#include <QString>

class QDialog;
class QGridLayout;
class QPushButton;
class QWidget;

namespace hotel {

class NumberBox;

// "确定" and "取消" at the bottom right of a dialog (objects Button1 and Button2).
QPushButton *addDialogButtons(QDialog *dialog, QGridLayout *layout, int row, int columnSpan);

// Number boxes with the windows' display formats (money boxes: moneyBox of the kit).
NumberBox *rateBox(QWidget *parent, const char *name);  // ",0.##"
NumberBox *countBox(QWidget *parent, const char *name); // ",0.##;-,0.##", whole numbers

} // namespace hotel
