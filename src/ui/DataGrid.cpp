/*
 * A QTableView over a GridModel, with a footer row for fixed texts and sums, a delegate that
 * centres check marks and gives numeric cells a filtered editor, and a context menu for choosing
 * columns and saving the layout. The model keeps the designed columns by logical index, while the
 * horizontal header holds their visual order, widths and hidden state. Public methods take visual
 * positions and turn them into logical ones with logicalAt. The footer is a child widget that
 * updateGeometries places in a bottom viewport margin, and every model, header or scroll change
 * repaints it. Rows come in through open, setRows or clearRows, and each ends in
 * afterRowsReplaced.
 */
#include "ui/DataGrid.h"

#include "data/Messages.h"
#include "ui/DisplayFormat.h"
#include "ui/GridLayout.h"
#include "ui/GridModel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

namespace hotel {

bool isMemoField(const QString &field)
{
    // The match is a case-insensitive substring test, so "F_Memo" and "Remember" both count.
    // clickTitle marks such columns but does not sort them.
    return field.toLower().contains(QLatin1String("mem"));
}

// The footer row under the columns: fixed texts and sums, moved with the horizontal scroll.
class GridFooter : public QWidget {
public:
    explicit GridFooter(DataGrid *grid) : QWidget(grid), m_grid(grid)
    {
        setObjectName(QStringLiteral("gridFooter"));
        setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QPalette pal = palette();
        p.fillRect(rect(), pal.color(QPalette::Button));
        QHeaderView *header = m_grid->horizontalHeader();
        // The cells are shifted by the row-indicator width when that header is shown, so they line
        // up with the columns above.
        const int offset = m_grid->verticalHeader()->isHidden() ? 0 : m_grid->verticalHeader()->width();
        p.setPen(pal.color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        // The clip keeps footer text out of the area under the row indicator.
        p.setClipRect(offset, 0, width() - offset, height());
        for (int v = 0; v < header->count(); ++v) {
            const int logical = header->logicalIndex(v);
            if (header->isSectionHidden(logical))
                continue;
            // sectionViewportPosition already takes in the horizontal scroll, so the footer moves
            // with the columns.
            const QRect cell(offset + header->sectionViewportPosition(logical), 1, header->sectionSize(logical), height() - 1);
            // Cells scrolled fully out of view are skipped.
            if (cell.right() < offset || cell.left() > width())
                continue;
            p.setPen(pal.color(QPalette::Mid));
            p.drawLine(cell.topRight(), cell.bottomRight());
            // A sum over rows still on the server is asked for after the rows are painted.
            GridModel *model = m_grid->gridModel();
            const bool waiting = !model->footerReady() && model->columns().value(logical).footerType == GridColumn::Footer::Sum;
            const QString text = waiting ? QString() : model->footerText(logical);
            if (text.isEmpty())
                continue;
            int flags = Qt::AlignVCenter;
            const GridColumn::Align a = m_grid->gridModel()->columns().value(logical).alignment;
            flags |= a == GridColumn::Align::Right ? Qt::AlignRight : a == GridColumn::Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
            p.setPen(pal.color(QPalette::ButtonText));
            p.drawText(cell.adjusted(4, 0, -4, 0), flags, text);
        }
    }

private:
    DataGrid *m_grid;
};

namespace {

// Check marks centred in their cell; editors that know the column's display format.
class GridDelegate : public QStyledItemDelegate {
public:
    explicit GridDelegate(DataGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) { }

    // Cells without a check state paint as usual. A checkable cell first draws its background with
    // the text and indicator removed, then draws the indicator alone, centred on the cell.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariant check = index.data(Qt::CheckStateRole);
        if (!check.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        QStyleOptionViewItem box = opt;
        box.features |= QStyleOptionViewItem::HasCheckIndicator;
        QRect r = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, widget);
        r.moveCenter(option.rect.center());
        box.rect = r;
        // Focus is cleared so that no focus frame is drawn around the small box.
        box.state &= ~QStyle::State_HasFocus;
        box.state |= check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
    }

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index) override
    {
        if (!(index.flags() & Qt::ItemIsUserCheckable))
            return QStyledItemDelegate::editorEvent(event, model, option, index);
        // The whole cell toggles the centred check mark.
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            toggle = mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // Returning true consumes the double click, so the base class does not act on it. The
            // mouse releases still toggle the mark.
            return true;
        } else if (event->type() == QEvent::KeyPress) {
            toggle = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        }
        // Returning false leaves every other event unhandled.
        if (!toggle)
            return false;
        const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // Only Checked counts as on, so any other state becomes Checked.
        return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        const GridColumn c = m_grid->gridModel()->columns().value(index.column());
        const QVariant v = index.data(Qt::EditRole);
        // A cell counts as numeric when its column's format is numeric or its value is stored as a
        // double, int or long long.
        const bool numeric = isNumberFormat(c.displayFormat) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int
            || v.typeId() == QMetaType::LongLong;
        if (numeric) {
            // The pattern allows spaces, an optional minus, digits and commas, and at most one
            // decimal point. For instance " -1,234.5 " passes, and so does an empty text. The
            // pattern is static, so it is built only once.
            static const QRegularExpression number(QStringLiteral("^\\s*-?[0-9,]*\\.?[0-9]*\\s*$"));
            edit->setValidator(new QRegularExpressionValidator(number, edit));
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        return edit;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *edit = qobject_cast<QLineEdit *>(editor);
        if (!edit)
            return;
        const QVariant v = index.data(Qt::EditRole);
        // The plain number while typing; the display format returns when the cell is left.
        edit->setText(v.isNull() ? QString() : formatDisplayValue(v, QString()));
        edit->selectAll();
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The text goes to the model as typed. Turning it into a number is left to the model's
        // setData.
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            model->setData(index, edit->text(), Qt::EditRole);
    }

private:
    DataGrid *m_grid;
};

} // namespace

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), m_model(new GridModel(this)), m_footer(nullptr), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("DBGridEh1"));
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid starts read-only; setEditable switches the edit triggers on.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setWordWrap(false);
    setTabKeyNavigation(false);

    QHeaderView *header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setSortIndicatorShown(true);
    // Section -1 removes the sort mark, so no column shows one until a title is clicked.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setMinimumSectionSize(8);
    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::onSectionClicked);
    connect(header, &QHeaderView::sectionResized, this, &DataGrid::onSectionResized);
    connect(header, &QHeaderView::sectionMoved, this, [this] { updateFooter(); });

    QHeaderView *rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are fixed at the font height plus 8 pixels. footerHeight uses the same size, so the
    // footer matches a row.
    rows->setDefaultSectionSize(fontMetrics().height() + 8);
    rows->setMinimumSectionSize(fontMetrics().height() + 4);
    rows->setDefaultAlignment(Qt::AlignCenter);
    // The row indicator starts hidden; setIndicatorVisible shows it.
    rows->hide();

    m_footer = new GridFooter(this);
    // The footer stays hidden until updateGeometries finds that it is needed.
    m_footer->hide();

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentRowChanged(current.isValid() ? current.row() : -1); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowDoubleClicked(index.row());
    });
    connect(m_model, &GridModel::cellEdited, this, &DataGrid::cellEdited);
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { updateFooter(); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { updateFooter(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { updateFooter(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { updateFooter(); });
    connect(m_model, &GridModel::footerChanged, this, [this] { updateFooter(); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateFooter(); });

    QAction *chooser = m_menu->addAction(QStringLiteral("显示字段列表"));
    chooser->setObjectName(QStringLiteral("actShowFields"));
    connect(chooser, &QAction::triggered, this, [this] { ChooseGridColumns(this); });
    QAction *save = m_menu->addAction(QStringLiteral("保存当前设置"));
    save->setObjectName(QStringLiteral("actSaveLayout"));
    // Saving stays disabled until setLayoutName gives both a name and a database.
    save->setEnabled(false);
    connect(save, &QAction::triggered, this, &DataGrid::saveLayoutAsked);
}

DataGrid::~DataGrid() = default;

// --- Columns

void DataGrid::setColumns(const QList<GridColumn> &columns)
{
    // The current row is kept so that the same row can be made current again once the model's
    // columns change.
    const int row = currentRow();
    // While the flag is set, onSectionResized does not record the widths set here as the user's
    // widths.
    m_applyingColumns = true;
    m_model->setColumns(columns);
    for (int i = 0; i < columns.size(); ++i) {
        // Index i is the logical column. A width of 0 or less gets 64 pixels.
        horizontalHeader()->resizeSection(i, columns[i].width > 0 ? columns[i].width : 64);
        setColumnHidden(i, !columns[i].visible);
    }
    m_applyingColumns = false;
    m_sorted = false;
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // If there was no current row, the first row is made current whenever any rows exist.
    if (row >= 0)
        setCurrentRow(row);
    else if (rowCount() > 0)
        setCurrentRow(0);
    updateGeometries();
    updateFooter();
}

// Columns come back in visual order, with visibility taken from the view. A hidden column keeps
// its stored width, because the header width is taken only from a visible section wider than 0.
QList<GridColumn> DataGrid::columns() const
{
    QList<GridColumn> list;
    const QHeaderView *header = horizontalHeader();
    const QList<GridColumn> &stored = m_model->columns();
    for (int v = 0; v < stored.size(); ++v) {
        const int logical = header->logicalIndex(v);
        GridColumn c = stored.value(logical);
        c.visible = !isColumnHidden(logical);
        if (c.visible && header->sectionSize(logical) > 0)
            c.width = header->sectionSize(logical);
        // A column is also reported as a check box when the model treats its field as a check
        // field.
        c.checkBox = c.checkBox || m_model->isCheckField(c.fieldName);
        list << c;
    }
    return list;
}

int DataGrid::columnCount() const
{
    return m_model->columnCount();
}

int DataGrid::logicalAt(int position) const
{
    return horizontalHeader()->logicalIndex(position);
}

int DataGrid::columnPosition(const QString &field) const
{
    const int logical = m_model->columnOfField(field);
    // An unknown field gives -1; otherwise the field's visual position is returned.
    return logical < 0 ? -1 : horizontalHeader()->visualIndex(logical);
}

void DataGrid::setColumnVisible(int position, bool visible)
{
    // The position is visual. A position outside the header gives -1 here, and nothing changes.
    const int logical = logicalAt(position);
    if (logical < 0)
        return;
    setColumnHidden(logical, !visible);
    m_model->noteColumnVisible(logical, visible);
    // A column shown again with a zero-width section gets its stored width back.
    if (visible && horizontalHeader()->sectionSize(logical) <= 0)
        horizontalHeader()->resizeSection(logical, m_model->columns().value(logical).width);
    updateFooter();
}

bool DataGrid::isColumnVisible(int position) const
{
    const int logical = logicalAt(position);
    return logical >= 0 && !isColumnHidden(logical);
}

void DataGrid::setCheckField(const QString &field, bool check)
{
    m_model->setCheckField(field, check);
}

void DataGrid::setFieldText(const QString &field, std::function<QString(const QVariant &)> text)
{
    m_model->setFieldText(field, std::move(text));
}

void DataGrid::setFooterVisible(bool visible)
{
    m_footerForced = visible;
    updateGeometries();
    updateFooter();
}

bool DataGrid::isFooterShown() const
{
    // The footer shows when it is forced on, or when any column has a footer type.
    if (m_footerForced)
        return true;
    for (const GridColumn &c : m_model->columns())
        if (c.footerType != GridColumn::Footer::None)
            return true;
    return false;
}

int DataGrid::footerHeight() const
{
    // The footer is one row high plus 2 pixels; it is 0 when the footer is hidden.
    return isFooterShown() ? verticalHeader()->defaultSectionSize() + 2 : 0;
}

QString DataGrid::footerText(int position) const
{
    return m_model->footerText(logicalAt(position));
}

void DataGrid::updateFooter()
{
    if (m_footer->isVisible())
        m_footer->update();
}

void DataGrid::onSectionResized(int logical, int, int newSize)
{
    // Only positive widths the user sets are stored in the model. Widths that setColumns or
    // fitColumnsToWidth apply are ignored.
    if (!m_applyingColumns && newSize > 0)
        m_model->noteColumnWidth(logical, newSize);
    updateFooter();
}

void DataGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // The constructor's setModel can reach this before the footer exists, hence the null check.
    // The flag makes a nested call return after the base class's work.
    if (m_inGeometry || !m_footer)
        return;
    m_inGeometry = true;
    const bool show = isFooterShown();
    const int height = footerHeight();
    const QMargins margins = viewportMargins();
    // The bottom margin equal to the footer's height leaves room under the viewport; the margin
    // drops back to 0 when the footer is hidden.
    if (margins.bottom() != height)
        setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    if (show) {
        // The base class measured the viewport without the footer: measure again.
        const QRect vg = viewport()->geometry();
        if (!verticalHeader()->isHidden())
            verticalHeader()->setGeometry(vg.left() - margins.left(), vg.top(), margins.left(), vg.height());
        QScrollBar *bar = verticalScrollBar();
        bar->setPageStep(vg.height());
        // The vertical scroll range is the full height of all rows minus the visible height, and
        // never goes below 0.
        bar->setRange(0, std::max(0, verticalHeader()->length() - vg.height()));
        // The footer is placed right under the viewport and spans from the frame edge to the
        // viewport's right edge.
        m_footer->setGeometry(frameWidth(), vg.bottom() + 1, vg.right() + 1 - frameWidth(), height);
        m_footer->show();
        m_footer->raise();
        m_footer->update();
    } else {
        m_footer->hide();
    }
    m_inGeometry = false;
}

void DataGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    updateGeometries();
    // Columns are fitted to the width on the first show only; later shows keep the widths the user
    // set.
    if (!m_shownOnce) {
        m_shownOnce = true;
        // After the window has its size and its first rows (both come while it is being shown).
        QTimer::singleShot(0, this, &DataGrid::fitColumnsToWidth);
    }
}

void DataGrid::fitColumnsToWidth()
{
    QHeaderView *header = horizontalHeader();
    int available = viewport()->width();
    // Rows that come later must not bring a horizontal scroll bar with their vertical one.
    if (!verticalScrollBar()->isVisible() && verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        available -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    QList<int> shown;
    QList<int> widths;
    int total = 0;
    for (int v = 0; v < header->count(); ++v) {
        const int logical = header->logicalIndex(v);
        if (header->isSectionHidden(logical))
            continue;
        shown << logical;
        widths << header->sectionSize(logical);
        total += widths.last();
    }
    if (available <= 0 || total <= available)
        return;
    // First what no title or value needs.
    QList<int> spare;
    int totalSpare = 0;
    for (int i = 0; i < shown.size(); ++i) {
        // A column needs the larger of its title's size hint and its contents' size hint. Only the
        // width above that need counts as spare.
        const int need = std::max(header->sectionSizeHint(shown[i]), sizeHintForColumn(shown[i]));
        spare << std::max(0, widths[i] - need);
        totalSpare += spare.last();
    }
    if (totalSpare > 0) {
        const qint64 take = std::min(total - available, totalSpare);
        total = 0;
        for (int i = 0; i < shown.size(); ++i) {
            // Each column gives up a rounded-up share of the cut, in proportion to its spare, and
            // never more than its spare. Example: spares 30 and 10 (40 in all) with 15 to cut:
            // (30*15+39)/40 = 12 and (10*15+39)/40 = 4.
            widths[i] -= static_cast<int>((spare[i] * take + totalSpare - 1) / totalSpare);
            total += widths[i];
        }
    }
    // Then every column in proportion: titles and values are cut short rather than scrolled.
    if (total > available) {
        const qint64 before = total;
        for (int &w : widths)
            w = std::max(header->minimumSectionSize(), static_cast<int>(w * qint64(available) / before));
    }
    // Sizes set under the flag are not stored as the user's widths.
    m_applyingColumns = true;
    for (int i = 0; i < shown.size(); ++i)
        header->resizeSection(shown[i], widths[i]);
    m_applyingColumns = false;
    updateFooter();
}

// --- Rows

bool DataGrid::open(Database &db, const QString &sql, const Params &params, QString *error)
{
    // afterRowsReplaced runs even when the open fails, so the grid resets to whatever the model
    // now holds.
    const bool ok = m_model->open(db, sql, params, error);
    afterRowsReplaced();
    return ok;
}

void DataGrid::setRows(const QStringList &fields, const QList<QVariantList> &rows)
{
    m_model->setRows(fields, rows);
    afterRowsReplaced();
}

void DataGrid::clearRows()
{
    m_model->clear();
    afterRowsReplaced();
}

void DataGrid::afterRowsReplaced()
{
    if (m_model->columns().isEmpty() && !m_model->fields().isEmpty()) {
        // No designed columns: show every field under its own name.
        QList<GridColumn> all;
        for (const QString &f : m_model->fields())
            all << GridColumn{f, f};
        setColumns(all);
    }
    // New rows clear both the sort state and its mark, and the first row becomes current.
    m_sorted = false;
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    if (rowCount() > 0)
        setCurrentRow(0);
    updateGeometries();
    updateFooter();
}

bool DataGrid::isOpen() const
{
    return m_model->isOpen();
}

int DataGrid::rowCount() const
{
    return m_model->rowCount();
}

int DataGrid::recordCount()
{
    return m_model->recordCount();
}

void DataGrid::showRecordCount(std::function<void(int)> show)
{
    // When every row is already fetched, the count is passed on at once. Otherwise recordCount
    // runs on the next turn of the event loop, after the caller has returned.
    if (m_model->fetchedAll()) {
        show(m_model->rowCount());
        return;
    }
    QTimer::singleShot(0, this, [this, show = std::move(show)] { show(recordCount()); });
}

bool DataGrid::isEmpty() const
{
    return m_model->rowCount() == 0;
}

void DataGrid::fetchAll()
{
    m_model->fetchAll();
}

// --- Current record

int DataGrid::currentRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

int DataGrid::firstVisibleColumn() const
{
    for (int v = 0; v < horizontalHeader()->count(); ++v) {
        const int logical = logicalAt(v);
        if (!isColumnHidden(logical))
            return logical;
    }
    // With no visible column, this gives 0 when the model has any columns, and -1 only when it has
    // none.
    return m_model->columnCount() > 0 ? 0 : -1;
}

void DataGrid::setCurrentRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // The current column is kept when it is valid and visible; otherwise the first visible column
    // is used.
    int column = currentIndex().isValid() ? currentIndex().column() : firstVisibleColumn();
    if (column < 0 || isColumnHidden(column))
        column = firstVisibleColumn();
    if (column < 0)
        return;
    const QModelIndex index = m_model->index(row, column);
    // In multi-select mode, ClearAndSelect with Rows drops the earlier selection and selects the
    // whole row.
    if (isMultiSelect())
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        setCurrentIndex(index);
    scrollTo(index);
}

QVariant DataGrid::value(const QString &field) const
{
    return m_model->value(currentRow(), field);
}

QString DataGrid::text(const QString &field) const
{
    return value(field).toString();
}

QVariant DataGrid::value(int row, const QString &field) const
{
    return m_model->value(row, field);
}

QVariantMap DataGrid::currentRecord() const
{
    return m_model->record(currentRow());
}

bool DataGrid::locate(const QString &field, const QVariant &wanted)
{
    const int f = m_model->fieldIndex(field);
    if (f < 0)
        return false;
    // Every row is fetched first, so rows still on the server are searched too.
    fetchAll();
    bool wantedNumber = false;
    const double number = wanted.toDouble(&wantedNumber);
    // The compare is numeric only when the wanted value converts to a number and is not a string.
    // Then 12 matches a cell holding 12.0. The string "12" is compared as text instead, trimmed
    // and case-insensitive, as are cells that hold strings. The first matching row wins.
    const bool numeric = wantedNumber && wanted.typeId() != QMetaType::QString;
    const QString textWanted = wanted.toString().trimmed();
    for (int row = 0; row < rowCount(); ++row) {
        const QVariant v = m_model->value(row, f);
        bool match = false;
        if (numeric && v.typeId() != QMetaType::QString) {
            bool ok = false;
            match = v.toDouble(&ok) == number && ok;
        } else {
            match = v.toString().trimmed().compare(textWanted, Qt::CaseInsensitive) == 0;
        }
        if (match) {
            setCurrentRow(row);
            return true;
        }
    }
    return false;
}

bool DataGrid::first()
{
    if (isEmpty())
        return false;
    setCurrentRow(0);
    return true;
}

bool DataGrid::prior()
{
    const int row = currentRow();
    if (row <= 0)
        return false;
    setCurrentRow(row - 1);
    return true;
}

bool DataGrid::next()
{
    const int row = currentRow();
    // At the last loaded row, one more batch is fetched before moving on.
    if (row + 1 >= rowCount() && m_model->canFetchMore({}))
        m_model->fetchMore({});
    if (row + 1 >= rowCount())
        return false;
    setCurrentRow(row + 1);
    return true;
}

bool DataGrid::last()
{
    // Every row is fetched first, so the last row is the true last record.
    fetchAll();
    if (isEmpty())
        return false;
    setCurrentRow(rowCount() - 1);
    return true;
}

bool DataGrid::isAtStart() const
{
    return isEmpty() || currentRow() <= 0;
}

bool DataGrid::isAtEnd() const
{
    // The end is reached only at the last loaded row when nothing more can be fetched.
    return isEmpty() || (currentRow() >= rowCount() - 1 && !m_model->canFetchMore({}));
}

// --- Selection and editing

void DataGrid::setMultiSelect(bool multi)
{
    setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool DataGrid::isMultiSelect() const
{
    return selectionMode() == QAbstractItemView::ExtendedSelection;
}

QList<int> DataGrid::selectedRows() const
{
    QList<int> rows;
    // The selection lists each cell, so rows are taken once each and sorted in ascending order.
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        if (!rows.contains(index.row()))
            rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DataGrid::setEditable(bool editable)
{
    m_model->setEditable(editable);
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                            | QAbstractItemView::SelectedClicked
                             : QAbstractItemView::NoEditTriggers);
    // When editable, single cells are selected so they can be edited one by one; when read-only,
    // whole rows are selected.
    setSelectionBehavior(editable ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

bool DataGrid::isEditable() const
{
    return m_model->isEditable();
}

void DataGrid::setIndicatorVisible(bool visible)
{
    verticalHeader()->setVisible(visible);
    updateGeometries();
}

// --- Sorting

void DataGrid::onSectionClicked(int logical)
{
    clickTitle(horizontalHeader()->visualIndex(logical));
}

void DataGrid::clickTitle(int position)
{
    if (!m_titleSorting)
        return;
    const int logical = logicalAt(position);
    QHeaderView *header = horizontalHeader();
    // The header flips its own mark on any click, so the old mark is put back even when nothing is
    // sorted.
    if (logical < 0 || !isOpen()) {
        // The header flips its own mark on a click; put ours back.
        header->setSortIndicator(m_sorted ? m_model->columnOfField(m_sortField) : -1, m_sortOrder);
        return;
    }
    const QString field = m_model->columns().value(logical).fieldName;
    // A second click on the field already sorted ascending sorts it descending; every other click
    // sorts ascending. Field names are matched case-insensitively.
    const bool wasAscending = m_sorted && m_sortField.compare(field, Qt::CaseInsensitive) == 0 && m_sortOrder == Qt::AscendingOrder;
    m_sortField = field;
    m_sortOrder = wasAscending ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sorted = true;
    header->setSortIndicator(logical, m_sortOrder);
    // A memo field gets the mark, but its rows keep their order.
    if (isMemoField(field))
        return;
    const int row = currentRow();
    // The record's id is kept so that the view can scroll back to it after the sort. An id of 0
    // means there is nothing to follow.
    const qint64 id = m_model->rowId(row);
    m_model->sortByField(field, m_sortOrder);
    if (id != 0) {
        const int now = m_model->rowOfId(id);
        if (now >= 0)
            scrollTo(m_model->index(now, std::max(0, currentIndex().column())));
    }
}

void DataGrid::setTitleSorting(bool on)
{
    m_titleSorting = on;
    horizontalHeader()->setSortIndicatorShown(on);
    horizontalHeader()->setSectionsClickable(on);
}

DataGrid::SortMark DataGrid::sortMark(int position) const
{
    const int logical = logicalAt(position);
    if (!m_sorted || logical < 0 || m_model->columns().value(logical).fieldName.compare(m_sortField, Qt::CaseInsensitive) != 0)
        return SortMark::None;
    return m_sortOrder == Qt::AscendingOrder ? SortMark::Ascending : SortMark::Descending;
}

// --- Keys, menu, layouts

void DataGrid::moveToNextColumn(int step)
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    QHeaderView *header = horizontalHeader();
    const int count = header->count();
    int v = header->visualIndex(current.column());
    for (int tried = 0; tried < count; ++tried) {
        // The step wraps around the visual order. With 5 columns, position 4 and step 1 give 0,
        // and step -1 moves backwards. Hidden columns are skipped, and each column is tried at
        // most once.
        v = (v + step + count) % count;
        const int logical = header->logicalIndex(v);
        if (!isColumnHidden(logical)) {
            const QModelIndex target = m_model->index(current.row(), logical);
            selectionModel()->setCurrentIndex(
                target,
                isMultiSelect() ? QItemSelectionModel::NoUpdate
                                : QItemSelectionModel::ClearAndSelect
                        | (selectionBehavior() == SelectRows ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
            scrollTo(target);
            return;
        }
    }
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    // Enter outside an editor, without Ctrl or Alt, moves to the next column instead of running
    // the base class's handling. Inside an editor, closeEditor handles it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        moveToNextColumn();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in an editor stores the value and goes on to the next column of the same row. Tab comes
    // here too (the windows' Enter navigation turns Enter into Tab): the view would open the next
    // row's cell with its text selected, and what is typed next would replace an entry nobody chose.
    if (hint == QAbstractItemDelegate::SubmitModelCache || hint == QAbstractItemDelegate::EditNextItem
        || hint == QAbstractItemDelegate::EditPreviousItem) {
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        moveToNextColumn(hint == QAbstractItemDelegate::EditPreviousItem ? -1 : 1);
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void DataGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // exec blocks until the menu closes.
    m_menu->exec(event->globalPos());
    event->accept();
}

void DataGrid::setLayoutName(const QString &name, Database *db)
{
    m_layoutName = name;
    m_layoutDb = db;
    for (QAction *a : m_menu->actions())
        if (a->objectName() == QLatin1String("actSaveLayout"))
            a->setEnabled(!name.isEmpty() && db);
}

void DataGrid::saveLayoutAsked()
{
    if (m_layoutName.isEmpty() || !m_layoutDb)
        return;
    // Any answer but yes cancels the save.
    if (ShowMess(QStringLiteral("真的要保存当前网格设置吗？"), MessKind::Question) != kAnswerYes)
        return;
    SaveGridLayout(this, *m_layoutDb, m_layoutName);
}

GridData DataGrid::gridData() const
{
    QList<int> order;
    for (int v = 0; v < horizontalHeader()->count(); ++v)
        order << logicalAt(v);
    // The model receives the logical columns in visual order. Its columns are then replaced by
    // columns(), so the data carries the current widths and visibility.
    GridData data = m_model->gridData(order);
    data.columns = columns();
    return data;
}

} // namespace hotel
