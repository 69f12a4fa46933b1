#include "ui/Utility.h"

#include "data/Messages.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QWidget>

#include <algorithm>

namespace hotel {

namespace {

// Every grid shows all its columns without a horizontal scroll bar and at least this many rows.
constexpr int kGridRows = 10;
// Room left on the screen for a window's frame and title bar before it is shown.
const QSize kFrameAllowance(16, 40);
const char *const kOwnMinimum = "hotelGridOwnMinimum";

QRect availableArea(const QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
}

// The grids of a window, those on hidden tab pages included; not the internals of Qt's widgets.
QList<QTableView *> gridsOf(QWidget *window)
{
    QList<QTableView *> grids;
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        if (grid->window() == window->window() && !grid->objectName().startsWith(QLatin1String("qt_")))
            grids << grid;
    }
    return grids;
}

int naturalColumnWidth(const QTableView *grid, int logical)
{
    const QHeaderView *header = grid->horizontalHeader();
    const bool lastVisible = [&] {
        for (int v = header->count() - 1; v >= 0; --v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                return header->logicalIndex(v) == logical;
        return false;
    }();
    const bool stretched = header->sectionResizeMode(logical) == QHeaderView::Stretch || (lastVisible && header->stretchLastSection());
    // A stretched column has no width of its own: its title and its contents decide.
    if (stretched)
        return std::max(header->sectionSizeHint(logical), static_cast<const QAbstractItemView *>(grid)->sizeHintForColumn(logical));
    return header->sectionSize(logical);
}

// The size a grid needs for every column and its rows, with its headers, footer and frame.
QSize gridNeeds(const QTableView *grid)
{
    const QHeaderView *columns = grid->horizontalHeader();
    const QHeaderView *rows = grid->verticalHeader();
    int width = 0;
    for (int logical = 0; logical < columns->count(); ++logical)
        if (!columns->isSectionHidden(logical))
            width += naturalColumnWidth(grid, logical);
    if (!rows->isHidden())
        width += rows->sizeHint().width();
    if (grid->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid->verticalScrollBar());
    const int rowCount = grid->model() ? grid->model()->rowCount() : 0;
    int rowHeight = rows->defaultSectionSize();
    if (rowCount > 0)
        rowHeight = std::max(rowHeight, grid->rowHeight(0));
    // A list of fixed entries (totals, a mapping) needs room for them all, a data grid for ten rows.
    const int shown = qobject_cast<const DataGrid *>(grid) || rowCount == 0 ? kGridRows : std::min(kGridRows, rowCount);
    int height = shown * rowHeight;
    if (!columns->isHidden())
        height += columns->sizeHint().height();
    if (auto *dataGrid = qobject_cast<const DataGrid *>(grid))
        height += dataGrid->footerHeight();
    const int frame = 2 * grid->frameWidth();
    return QSize(width + frame, height + frame);
}

// A window that is not shown yet learns of a changed minimum only when it is shown: tells every
// layout between the widget and its window now, hidden tab pages included.
void sizeChanged(QWidget *widget, QWidget *window)
{
    for (QWidget *w = widget; w && w != window; w = w->parentWidget()) {
        w->updateGeometry();
        if (QWidget *parent = w->parentWidget(); parent && parent->layout())
            parent->layout()->invalidate();
    }
}

} // namespace

// Every grid gets the room it needs as its minimum size, so that the layouts (tab pages and
// splitters included) pass it up to the window; within the limit, the grids give up the excess.
void giveGridsRoom(QWidget *window, const QSize &limit)
{
    const QList<QTableView *> grids = gridsOf(window);
    QList<QSize> needs;
    for (QTableView *grid : grids) {
        if (!grid->property(kOwnMinimum).isValid())
            grid->setProperty(kOwnMinimum, grid->minimumSize());
        const QSize own = grid->property(kOwnMinimum).toSize();
        const QSize need = gridNeeds(grid).expandedTo(own).boundedTo(grid->maximumSize());
        needs << need;
        grid->setMinimumSize(need);
        sizeChanged(grid, window);
    }
    if (!window->layout() || grids.isEmpty())
        return;
    const QSize over = window->minimumSizeHint() - limit;
    if (over.width() <= 0 && over.height() <= 0)
        return;
    for (int i = 0; i < grids.size(); ++i) {
        const QSize own = grids[i]->property(kOwnMinimum).toSize();
        grids[i]->setMinimumSize(std::max(own.width(), needs[i].width() - std::max(0, over.width())),
                                 std::max(own.height(), needs[i].height() - std::max(0, over.height())));
        sizeChanged(grids[i], window);
    }
}

namespace {

// Grows a window to what its contents and grids need, within the screen.
void fitWindow(QWidget *window)
{
    const QSize limit = availableArea(window).size() - kFrameAllowance;
    giveGridsRoom(window, limit);
    QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : QSize();
    size = size.expandedTo(window->sizeHint()).expandedTo(window->minimumSizeHint());
    window->resize(size.boundedTo(limit).expandedTo(window->minimumSize()));
}

// Columns may still change while a window is first shown (stored layouts): fits it again then.
class RefitWhenShown : public QObject {
public:
    explicit RefitWhenShown(QWidget *window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::ShowToParent) {
            auto *window = static_cast<QWidget *>(watched);
            window->removeEventFilter(this);
            const QPoint centre = window->frameGeometry().center();
            const QSize before = window->size();
            fitWindow(window);
            if (window->size() != before) {
                QRect frame = window->frameGeometry();
                frame.moveCenter(centre);
                window->move(frame.topLeft());
            }
            keepOnScreen(window);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void DispFormPos(QWidget *window, int mode)
{
    if (!window)
        return;
    if (mode == 2) {
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    fitWindow(window);
    QRect area;
    QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (mode == 1 && parent && parent->isVisible())
        area = parent->frameGeometry();
    else
        area = availableArea(window);
    if (area.isValid()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(area.center());
        window->move(frame.topLeft());
    }
    keepOnScreen(window);
    if (!window->isVisible() && !window->findChild<RefitWhenShown *>(QString(), Qt::FindDirectChildrenOnly))
        new RefitWhenShown(window);
}

void keepOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    // A window larger than the screen shrinks to it; then it is moved fully inside.
    const QSize extra = frame.size() - window->size();
    if (frame.width() > avail.width() || frame.height() > avail.height()) {
        window->resize(std::min(frame.width(), avail.width()) - extra.width(), std::min(frame.height(), avail.height()) - extra.height());
        frame = window->frameGeometry();
    }
    frame.moveLeft(std::clamp(frame.left(), avail.left(), std::max(avail.left(), avail.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), avail.top(), std::max(avail.top(), avail.bottom() - frame.height() + 1)));
    window->move(frame.topLeft());
}

void sizeForGrid(QWidget *window, int gridWidth, int rows)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // Room for the columns and the rows, plus the window's tool bar, filters and status bar.
    const int rowHeight = window->fontMetrics().height() + 8;
    const QSize wanted(gridWidth + 80, rows * rowHeight + 260);
    window->resize(std::min(wanted.width(), avail.width() - 40), std::min(wanted.height(), avail.height() - 60));
}

bool installChineseTranslations()
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    auto *translator = new QTranslator(qApp);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        qWarning("Qt's Chinese translations not found in %s (Debian: qt6-translations-l10n)", qUtf8Printable(folder));
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

namespace {
int showMessageBox(const QString &text, MessKind kind)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    switch (kind) {
    case MessKind::Information:
        box.setWindowTitle(QStringLiteral("提示"));
        box.setIcon(QMessageBox::Information);
        break;
    case MessKind::Question:
        box.setWindowTitle(QStringLiteral("询问"));
        box.setIcon(QMessageBox::Question);
        break;
    case MessKind::Warning:
        box.setWindowTitle(QStringLiteral("警告"));
        box.setIcon(QMessageBox::Warning);
        break;
    case MessKind::Error:
        box.setWindowTitle(QStringLiteral("错误"));
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (kind == MessKind::Question) {
        QPushButton *yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? kAnswerYes : kAnswerNo;
    }
    QPushButton *ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return 0;
}
} // namespace

void installMessageBoxHandler()
{
    setMessageHandler(showMessageBox);
}

} // namespace hotel
