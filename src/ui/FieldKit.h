#pragma once

// The field pieces every edit window shares: locked (aqua, read-only) fields, the picker button of a
// text box, drop-down lists filled on entry, and a caption panel that reports clicks.

#include "data/Result.h"

#include <QLabel>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QAction;
class QHBoxLayout;
class QPushButton;
class QComboBox;
class QLineEdit;

namespace hotel {

class DataGrid;

// Shows a service's message (if any) with its kind and gives the control it names the focus.
// Returns result.ok.
bool showResult(QWidget *window, const Result &result);
// The same for a read: says nothing when found. Returns read.found().
template <class T> bool showResult(QWidget *window, const Read<T> &read)
{
    return showResult(window, read.result());
}
// The same, saying failureText when a statement failed: lists and layouts keep one text for every
// failure of theirs.
bool showResult(QWidget *window, Result result, const QString &failureText);
template <class T> bool showResult(QWidget *window, const Read<T> &read, const QString &failureText)
{
    return showResult(window, read.result(), failureText);
}

// A locked field is aqua, read-only and out of the tab order; unlocking gives it back.
// Works for line edits (number boxes too) and drop-down lists (disabled while locked).
void setFieldLocked(QWidget *field, bool locked);
bool isFieldLocked(const QWidget *field);
// A line edit the window fills and the clerk only reads: locked from the start.
QLineEdit *readOnlyField(const QString &objectName, QWidget *parent, const QString &text = {});
// A password box: what is typed stays hidden.
QLineEdit *passwordBox(QWidget *parent, const char *objectName);

// The "..." button at the end of a text box that opens a picker. The action carries objectName.
QAction *addPickerButton(QLineEdit *edit, const QString &objectName, const QString &toolTip = QStringLiteral("选择..."));

// Replaces a drop-down list's entries with an empty first entry and the given ones; what the user
// chose or typed stays.
void fillList(QComboBox *combo, const QStringList &entries);
// Fills the list each time it receives the focus, so it shows what other windows stored meanwhile.
// A failed read shows "操作失败，请检查数据连接... " and leaves the list as it was.
void fillListOnEntry(QComboBox *combo, std::function<Read<QStringList>()> entries);

// A caption that acts like a panel the user can click (the board's "房间类型：" and "房间总态：").
class ClickablePanel : public QLabel {
    Q_OBJECT
public:
    explicit ClickablePanel(const QString &text, QWidget *parent = nullptr);
    explicit ClickablePanel(QWidget *parent = nullptr); // for Designer forms

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A push button with object name and caption that Enter never presses by default (Enter moves on).
QPushButton *makeButton(QWidget *parent, const char *objectName, const QString &caption);

// The record navigator "DBNavigator1" of a record window: 首项, 前项, 后项, 末项 (nbFirst, nbPrior, nbNext,
// nbLast) move the register's current row, and moved(key) refills the window when the row changed.
// The register is asked for at each click, as some windows are given it after they are made; without
// one the buttons do nothing.
QWidget *makeRecordNavigator(QWidget *parent, std::function<DataGrid *()> registerGrid, std::function<void(qint64 key)> moved);
// The buttons on a row, right-aligned.
QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons);

} // namespace hotel
