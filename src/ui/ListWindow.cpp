/*
 * A dialog that lists records: a tool bar of standard buttons chosen by a bit mask, a filter
 * panel, a DataGrid in a vertical splitter, and a status bar with a hint and a record count. The
 * constructor builds the tool bar from kButtons and wires each button's click to the window's
 * record command. Keyboard shortcuts act only through clickIfEnabled, so a missing, hidden or
 * disabled button also blocks its key. On the first show, formShow applies every registered grid
 * layout and then runs queryRecords. Navigation commands move the grid and set the navigation
 * buttons' enabled states.
 */
#include "ui/ListWindow.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui/GridExport.h"
#include "ui/GridLayout.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

// Icons the style does not have: printer, magnifier, template design, export.
enum class DrawnIcon { None, Print, Query, Design, Export };

// Paints each icon at 24 and 48 pixels on one 24-unit design, scaled by size/24, so at 48 every
// coordinate doubles (the print tray at 2.5,9 lands at 5,18). Both pixmaps go into one QIcon,
// which picks the one that best fits the size asked for.
QIcon drawnIcon(DrawnIcon kind)
{
    QIcon icon;
    for (int size : {24, 48}) {
        QPixmap pixmap(size, size);
        // Starts transparent so only the drawn shapes show over the tool bar.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 24.0, size / 24.0);
        const QColor ink(60, 60, 70);
        p.setPen(QPen(ink, 1.2));
        // None draws nothing and leaves a transparent icon; buildToolBar asks for a drawn icon
        // only when a button has one.
        switch (kind) {
        case DrawnIcon::Print:
            p.setBrush(Qt::white);
            p.drawRect(QRectF(7, 2.5, 10, 7));
            p.setBrush(QColor(150, 155, 165));
            p.drawRoundedRect(QRectF(2.5, 9, 19, 8.5), 1.5, 1.5);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(6.5, 14.5, 11, 7));
            p.setPen(QPen(ink, 0.8));
            p.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
            p.drawLine(QPointF(8.5, 19), QPointF(15.5, 19));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(90, 200, 90));
            p.drawEllipse(QPointF(18.5, 11.5), 1, 1);
            break;
        case DrawnIcon::Query:
            p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(14.5, 14.5), QPointF(21, 21));
            p.setPen(QPen(ink, 1.6));
            p.setBrush(QColor(200, 225, 250));
            p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
            break;
        case DrawnIcon::Design: {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3.5, 2.5, 13, 18));
            p.setPen(QPen(QColor(120, 120, 130), 0.8));
            // y takes 6.5, 9.5, 12.5 and 15.5: four text lines on the page.
            for (double y = 6.5; y < 18; y += 3)
                p.drawLine(QPointF(5.5, y), QPointF(14.5, y));
            QPainterPath pencil;
            pencil.moveTo(20.5, 7.5);
            pencil.lineTo(22.5, 9.5);
            pencil.lineTo(13, 19);
            pencil.lineTo(10.5, 19.8);
            pencil.lineTo(11, 17);
            pencil.closeSubpath();
            p.setPen(QPen(ink, 1));
            p.setBrush(QColor(240, 180, 60));
            p.drawPath(pencil);
            break;
        }
        case DrawnIcon::Export: {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(2.5, 3.5, 13, 17));
            p.setPen(QPen(QColor(30, 130, 70), 0.8));
            // y takes 7.5, 10.5, 13.5 and 16.5: four lines on the sheet behind the arrow.
            for (double y = 7.5; y < 19; y += 3)
                p.drawLine(QPointF(4.5, y), QPointF(13.5, y));
            QPainterPath arrow;
            arrow.moveTo(11, 10.5);
            arrow.lineTo(17, 10.5);
            arrow.lineTo(17, 7);
            arrow.lineTo(22.5, 12.5);
            arrow.lineTo(17, 18);
            arrow.lineTo(17, 14.5);
            arrow.lineTo(11, 14.5);
            arrow.closeSubpath();
            p.setPen(QPen(QColor(20, 100, 50), 1));
            p.setBrush(QColor(60, 170, 90));
            p.drawPath(arrow);
            break;
        }
        case DrawnIcon::None: break;
        }
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// One tool-bar button: its flag in the constructor's mask, the object name it is found by later,
// its caption, a style icon, a group number that decides where separators go, and an optional
// drawn icon that replaces the style icon.
struct ButtonDef {
    ListWindow::Button button;
    const char *name;
    const char *text;
    QStyle::StandardPixmap icon;
    int group;
    DrawnIcon drawn = DrawnIcon::None;
};

// The standard buttons in tool-bar order; a new group starts after a separator.
const ButtonDef kButtons[] = {
    {ListWindow::New, "tbNew", "新增", QStyle::SP_FileIcon, 0},
    {ListWindow::Edit, "tbEdit", "修改", QStyle::SP_FileDialogDetailedView, 0},
    {ListWindow::Delete, "tbDel", "删除", QStyle::SP_TrashIcon, 0},
    {ListWindow::First, "tbFirst", "首项", QStyle::SP_MediaSkipBackward, 1},
    {ListWindow::Prior, "tbPrior", "前项", QStyle::SP_MediaSeekBackward, 1},
    {ListWindow::Next, "tbNext", "后项", QStyle::SP_MediaSeekForward, 1},
    {ListWindow::Last, "tbLast", "末项", QStyle::SP_MediaSkipForward, 1},
    {ListWindow::Save, "tbSave", "保存", QStyle::SP_DialogSaveButton, 2},
    {ListWindow::Cancel, "tbCancel", "取消", QStyle::SP_DialogCancelButton, 2},
    {ListWindow::Check, "tbCheck", "审核", QStyle::SP_DialogApplyButton, 3},
    {ListWindow::Fcheck, "tbFcheck", "反审", QStyle::SP_DialogResetButton, 3},
    {ListWindow::Query, "tbQuery", "查询", QStyle::SP_FileDialogContentsView, 4, DrawnIcon::Query},
    {ListWindow::Print, "tbPrint", "打印", QStyle::SP_ComputerIcon, 4, DrawnIcon::Print},
    {ListWindow::Set, "tbSet", "设置", QStyle::SP_FileDialogInfoView, 4, DrawnIcon::Design},
    {ListWindow::Expert, "tbExpert", "导出", QStyle::SP_DialogOpenButton, 4, DrawnIcon::Export},
    {ListWindow::Exit, "tbExit", "退出", QStyle::SP_DialogCloseButton, 5},
};

// Linear search over the table; nullptr for a value that has no entry.
const ButtonDef *defOf(ListWindow::Button button)
{
    for (const ButtonDef &s : kButtons)
        if (s.button == button)
            return &s;
    return nullptr;
}

// Shared look for standard and added buttons: text under a 24-pixel icon, raised only on hover,
// and no focus, so a click leaves keyboard focus where it was.
QToolButton *makeButton(QWidget *parent, const QString &name, const QString &text, const QIcon &icon)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(48);
    return b;
}

} // namespace

// buttons is tested with & against each Button, so every Button value acts as a separate flag and
// the mask chooses which ones are built.
ListWindow::ListWindow(TdmData &dm, unsigned buttons, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    // Adds maximize and minimize buttons to the dialog's title bar.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(false);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_toolBar = new QFrame(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setFrameShape(QFrame::StyledPanel);
    m_toolBar->setFrameShadow(QFrame::Raised);
    m_toolLayout = new QHBoxLayout(m_toolBar);
    m_toolLayout->setContentsMargins(4, 2, 4, 2);
    m_toolLayout->setSpacing(1);
    outer->addWidget(m_toolBar);
    buildToolBar(buttons);

    m_filterPanel = new QWidget(this);
    m_filterPanel->setObjectName(QStringLiteral("pFilter"));
    outer->addWidget(m_filterPanel);

    auto *body = new QWidget(this);
    m_body = new QHBoxLayout(body);
    m_body->setContentsMargins(2, 2, 2, 2);
    m_body->setSpacing(4);
    m_splitter = new QSplitter(Qt::Vertical, body);
    m_splitter->setChildrenCollapsible(false);
    m_grid = new DataGrid(m_splitter);
    m_splitter->addWidget(m_grid);
    m_body->addWidget(m_splitter, 1);
    outer->addWidget(body, 1);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setSizeGripEnabled(true);
    m_hintLabel = new QLabel(m_statusBar);
    m_hintLabel->setObjectName(QStringLiteral("lblHint"));
    m_hintLabel->setMinimumWidth(160);
    m_countLabel = new QLabel(QStringLiteral("记录数："), m_statusBar);
    m_countLabel->setObjectName(QStringLiteral("lblNum"));
    m_statusBar->addWidget(m_hintLabel);
    m_statusBar->addWidget(m_countLabel, 1);
    outer->addWidget(m_statusBar);

    // A double click opens the row through Edit only while the grid is not edited in place, so
    // editing a cell does not also open the record; a hidden or disabled Edit does nothing.
    connect(m_grid, &DataGrid::rowDoubleClicked, this, [this] {
        if (!m_grid->isEditable())
            clickIfEnabled(Edit);
    });

    installEnterNavigation(this);
    // Each key acts only when its button exists, is not hidden and is enabled, exactly as a click
    // would.
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_A), [this] { clickIfEnabled(New); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { clickIfEnabled(Edit); });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] {
        QToolButton *b = button(Query);
        if (clickIfEnabled(Query) && b) {
            // Shown pressed for a moment, as a click would.
            b->setDown(true);
            // The button is the timer's context, so the release is dropped if the button is
            // destroyed within the 150 ms.
            QTimer::singleShot(150, b, [b] { b->setDown(false); });
        }
    });
    addShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { clickIfEnabled(Save); });
    addShortcut(QKeySequence(Qt::Key_Escape), [this] { escapePressed(); });
    addShortcut(QKeySequence(Qt::Key_PageUp), [this] { clickIfEnabled(Prior); });
    addShortcut(QKeySequence(Qt::Key_PageDown), [this] { clickIfEnabled(Next); });
    addShortcut(QKeySequence(Qt::Key_Home), [this] { clickIfEnabled(First); });
    addShortcut(QKeySequence(Qt::Key_End), [this] { clickIfEnabled(Last); });
    addShortcut(QKeySequence(Qt::Key_Delete), [this] { clickIfEnabled(Delete); });

    resize(900, 560);
}

ListWindow::~ListWindow() = default;

Database &ListWindow::db() const
{
    return m_dm.db();
}

void ListWindow::addSeparator()
{
    auto *line = new QFrame(m_toolBar);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_toolLayout->addWidget(line);
}

void ListWindow::buildToolBar(unsigned buttons)
{
    // -1 means no button placed yet, so no separator comes first. A separator goes only between
    // two built buttons of different groups, so a group left out of the mask adds none:
    // New|Query|Exit gives New, separator, Query, separator, Exit.
    int lastGroup = -1;
    for (const ButtonDef &def : kButtons) {
        if (!(buttons & def.button))
            continue;
        if (lastGroup >= 0 && def.group != lastGroup) {
            addSeparator();
            if (def.button == Exit)
                m_exitSeparator = m_toolLayout->itemAt(m_toolLayout->count() - 1)->widget();
        }
        lastGroup = def.group;
        QToolButton *b = makeButton(m_toolBar, QString::fromLatin1(def.name), QString::fromUtf8(def.text),
                                    def.drawn != DrawnIcon::None ? drawnIcon(def.drawn) : style()->standardIcon(def.icon));
        m_toolLayout->addWidget(b);
        switch (def.button) {
        case New: connect(b, &QToolButton::clicked, this, [this] { newRecord(); }); break;
        case Edit: connect(b, &QToolButton::clicked, this, [this] { editRecord(); }); break;
        case Delete: connect(b, &QToolButton::clicked, this, [this] { deleteRecord(); }); break;
        case First: connect(b, &QToolButton::clicked, this, &ListWindow::goFirst); break;
        case Prior: connect(b, &QToolButton::clicked, this, &ListWindow::goPrior); break;
        case Next: connect(b, &QToolButton::clicked, this, &ListWindow::goNext); break;
        case Last: connect(b, &QToolButton::clicked, this, &ListWindow::goLast); break;
        case Save: connect(b, &QToolButton::clicked, this, [this] { saveRecord(); }); break;
        case Cancel: connect(b, &QToolButton::clicked, this, [this] { cancelRecord(); }); break;
        case Query: connect(b, &QToolButton::clicked, this, [this] { queryRecords(); }); break;
        case Print: connect(b, &QToolButton::clicked, this, [this] { printRecords(); }); break;
        case Set: connect(b, &QToolButton::clicked, this, [this] { designReport(); }); break;
        case Expert: connect(b, &QToolButton::clicked, this, [this] { exportRecords(); }); break;
        case Exit: connect(b, &QToolButton::clicked, this, [this] { exitWindow(); }); break;
        case Check:
        case Fcheck: break; // approval buttons without behaviour
        }
    }
    // Keeps the buttons left-aligned; as the last layout item its index is where addToolButton
    // inserts when there is no Exit.
    m_toolLayout->addStretch(1);
}

// Looks the button up by object name among the tool bar's direct children; nullptr when the mask
// left it out.
QToolButton *ListWindow::button(Button which) const
{
    const ButtonDef *def = defOf(which);
    return def ? button(QString::fromLatin1(def->name)) : nullptr;
}

QToolButton *ListWindow::button(const QString &objectName) const
{
    return m_toolBar->findChild<QToolButton *>(objectName, Qt::FindDirectChildrenOnly);
}

QToolButton *ListWindow::addToolButton(const QString &objectName, const QString &text, const QIcon &icon)
{
    // count-1 is the stretch's index, and inserting at an index puts the button before the item
    // there. With Exit and its separator shown, the new button goes left of the separator so Exit
    // stays alone at the end.
    QToolButton *b = makeButton(m_toolBar, objectName, text, icon);
    // Before tbExit and its separator, or before the closing stretch.
    int at = m_toolLayout->count() - 1;
    if (m_exitSeparator)
        at = m_toolLayout->indexOf(m_exitSeparator);
    else if (QToolButton *exit = button(Exit))
        at = m_toolLayout->indexOf(exit);
    m_toolLayout->insertWidget(at, b);
    return b;
}

void ListWindow::setButtonVisible(Button which, bool visible)
{
    if (QToolButton *b = button(which))
        b->setVisible(visible);
}

void ListWindow::setButtonEnabled(Button which, bool enabled)
{
    if (QToolButton *b = button(which))
        b->setEnabled(enabled);
}

// isHidden reflects only an explicit hide, unlike isVisible, which is false for every child until
// the window itself is shown.
bool ListWindow::isButtonEnabled(Button which) const
{
    QToolButton *b = button(which);
    return b && !b->isHidden() && b->isEnabled();
}

bool ListWindow::clickIfEnabled(Button which)
{
    if (!isButtonEnabled(which))
        return false;
    // Not null here, since isButtonEnabled found the button.
    button(which)->click();
    return true;
}

void ListWindow::addShortcut(const QKeySequence &keys, std::function<void()> action)
{
    auto *shortcut = new QShortcut(keys, this);
    // Active while this dialog's window is active, whichever child holds focus.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, std::move(action));
}

void ListWindow::setListButtonsEnabled(bool enabled)
{
    // Only the buttons that need rows: navigation, print, template design and export. New, Edit,
    // Delete, Save and Cancel keep their state.
    for (Button b : {First, Prior, Next, Last, Print, Set, Expert})
        setButtonEnabled(b, enabled);
}

void ListWindow::showRecordCount()
{
    // The callback may run after this call returns; QPointer turns it into a no-op once the label
    // is destroyed.
    m_grid->showRecordCount([label = QPointer<QLabel>(m_countLabel)](int count) {
        if (label)
            label->setText(QStringLiteral("记录数：") + QString::number(count));
    });
}

void ListWindow::setLayoutName(const QString &name, bool loadOnShow)
{
    m_layoutName = name;
    setGridLayoutName(m_grid, name, loadOnShow);
}

void ListWindow::setGridLayoutName(DataGrid *grid, const QString &name, bool loadOnShow)
{
    if (!grid)
        return;
    // One entry per grid: registering a grid again replaces its earlier name and load flag.
    m_layouts.removeIf([grid](const GridLayoutUse &use) { return use.grid == grid; });
    m_layouts << GridLayoutUse{grid, name, loadOnShow};
    grid->setLayoutName(name, &db());
}

bool ListWindow::openQuery(const QString &sql, const Params &params)
{
    QString error;
    // The count label is refreshed whether or not the open succeeded.
    const bool ok = m_grid->open(db(), sql, params, &error);
    if (!ok)
        showResult(this, Result::failed(kOpenFailedText, error)); // the engine's text goes to the log
    showRecordCount();
    return ok;
}

// Navigation: the buttons' states follow the rows only through these commands.
void ListWindow::goFirst()
{
    // States are set without looking at the row count, so an empty list still gets Next and Last
    // enabled.
    m_grid->first();
    setButtonEnabled(First, false);
    setButtonEnabled(Prior, false);
    setButtonEnabled(Next, true);
    setButtonEnabled(Last, true);
}

void ListWindow::goPrior()
{
    // Prior and First turn off only on a press made at the first row, not on the press that
    // reaches it: from row 1 a press moves to row 0 and leaves Prior enabled, and the next press
    // disables it.
    if (m_grid->isAtStart()) {
        setButtonEnabled(First, false);
        setButtonEnabled(Prior, false);
    } else {
        m_grid->prior();
    }
    setButtonEnabled(Next, true);
    setButtonEnabled(Last, true);
}

void ListWindow::goNext()
{
    // Same rule at the end: Next and Last turn off only on a press made while already at the last
    // row.
    if (m_grid->isAtEnd()) {
        setButtonEnabled(Last, false);
        setButtonEnabled(Next, false);
    } else {
        m_grid->next();
    }
    setButtonEnabled(First, true);
    setButtonEnabled(Prior, true);
}

void ListWindow::goLast()
{
    m_grid->last();
    setButtonEnabled(First, true);
    setButtonEnabled(Prior, true);
    setButtonEnabled(Last, false);
    setButtonEnabled(Next, false);
}

void ListWindow::formShow()
{
    // Each grid's layout is applied before queryRecords runs.
    for (const GridLayoutUse &use : m_layouts)
        applyGridLayout(use.grid, db(), use.name, use.load);
    queryRecords();
}

void ListWindow::exportRecords()
{
    ExportGridToExcel(m_grid, windowTitle());
}

void ListWindow::exitWindow()
{
    close();
}

void ListWindow::escapePressed()
{
    exitWindow(); // whether or not tbExit is enabled
}

void ListWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // m_shown limits formShow to the first show; hiding and showing the window again neither
    // reapplies layouts nor runs the query again.
    if (!m_shown) {
        m_shown = true;
        formShow();
    }
}

} // namespace hotel
