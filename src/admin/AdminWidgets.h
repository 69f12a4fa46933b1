#pragma once

#include <QString>
#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace hotel {


// A push button with object name and caption that Enter never presses by default.
QPushButton *makeButton(QWidget *parent, const char *objectName, const QString &caption);
// The buttons on a row, right-aligned.
QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons);

} // namespace hotel
