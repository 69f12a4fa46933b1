/*
 * Builds the small widgets that the reservation and stay registers share, and the base of their
 * picker dialogs. Field helpers recolour and lock inputs, add the ellipsis action, and refill
 * drop-downs each time they take the focus, through a FocusFiller that the drop-down owns.
 * DateFilter ties a check box to a date picker and a time picker and turns them into filter text.
 * RegisterSideList only emits reloadWanted and nameChosen, and setNames rebuilds it with the all
 * row first. PickerDialog runs a subclass's listQuery into its grid, copies the current row into a
 * lower-cased map on OK, and applies the grid layout once, on first show.
 */
#include "frontdesk/RegisterWidgets.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "frontdesk/StayRegister.h"
#include "ui/DataGrid.h"
#include "ui/GridLayout.h"
#include "ui/GridModel.h"
#include "ui/print/ReportData.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hotel::registers {

namespace {

// The base colour of a locked field, which setFieldLocked sets for the active, inactive and
// disabled colour groups.
const QColor kLockedColour(0, 255, 255);   // aqua

// Runs an action whenever the watched widget receives the focus from the user.
class FocusFiller : public QObject {
public:
    // The filter is a child of the watched widget, so it is deleted together with that widget and
    // needs no other owner.
    FocusFiller(QWidget *watched, std::function<void()> fill)
        : QObject(watched), m_fill(std::move(fill))
    {
        watched->installEventFilter(this);
    }

protected:
    // Returns false so the focus event still reaches the widget. Any focus reason other than a
    // popup closing or the window being activated, such as a tab or a click, runs fill.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Coming back from the drop-down or from another window is not an entry.
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                m_fill();
        }
        return false;
    }

private:
    std::function<void()> m_fill;
};

QIcon ellipsisIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 70));
    for (int x : {3, 8, 13})
        p.drawEllipse(QPointF(x, 11), 1.5, 1.5);
    // The painter must end before the pixmap is turned into the icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace

void setFieldLocked(QWidget *field, bool locked)
{
    // A null field is ignored.
    if (!field)
        return;
    QPalette palette = field->palette();
    const QColor base = locked ? kLockedColour : QColor(Qt::white);
    // The disabled group is set too, so a locked drop-down, which is disabled, still shows aqua
    // instead of the grey disabled base.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, base);
    // Black disabled text keeps a locked drop-down readable on aqua. Unlocking restores the
    // application's disabled text colour instead of leaving black in place.
    if (locked)
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(Qt::black));
    else
        palette.setColor(QPalette::Disabled, QPalette::Text, QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    field->setPalette(palette);
    // A line edit stays enabled and only becomes read-only. Any other widget is disabled.
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setReadOnly(locked);
    else
        field->setEnabled(!locked);
    // NoFocus takes the field out of the tab order. Unlocking sets StrongFocus, whatever policy
    // the field had before it was locked.
    field->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
}

QAction *addPickerButton(QLineEdit *edit, const QString &objectName, const QString &toolTip)
{
    // The action is parented to the edit, which owns it. Callers connect its triggered signal to
    // open their picker.
    auto *action = new QAction(ellipsisIcon(), toolTip, edit);
    action->setObjectName(objectName);
    action->setToolTip(toolTip);
    edit->addAction(action, QLineEdit::TrailingPosition);
    return action;
}

void setComboEntries(QComboBox *combo, const QStringList &names)
{
    // Read before clear(), which empties the current text.
    const QString shown = combo->currentText();
    // Blocks the combo's signals during the refill, so clearing and adding entries send no index
    // or text changes to the window.
    const QSignalBlocker quiet(combo);
    combo->clear();
    // The empty first entry stands for no choice.
    combo->addItem(QString());
    combo->addItems(names);
    // Refilling on entry must not lose what the user already chose or typed.
    if (combo->isEditable()) {
        combo->setEditText(shown);
    } else {
        // Example: a non-editable combo showing B, refilled with A and C, falls back to index 0,
        // the empty entry.
        const int again = combo->findText(shown);
        combo->setCurrentIndex(again >= 0 ? again : 0);
    }
}

void fillOnEntry(QComboBox *combo, std::function<QStringList(bool *ok)> names)
{
    // The filter is parented to the combo, so each call adds another refill on every focus entry.
    new FocusFiller(combo, [combo, names] {
        bool ok = true;
        const QStringList entries = names(&ok);
        // On a failed lookup the message is shown and the old entries stay as they were.
        if (!ok) {
            ShowMess(kOperationFailedText, MessKind::Error);
            return;
        }
        setComboEntries(combo, entries);
    });
}

ReportDataset registerDataset(DataGrid *grid)
{
    // Merges names case-insensitively. Fields the grid shows keep their shown values. Each model
    // field whose lower-cased name is not among them is added to every row, with dataset row i
    // taking the model's value at row i. Example: shown Status and Room with model fields status
    // and F_ID adds only F_ID.
    ReportDataset data = datasetFromGrid(grid->gridData());
    const GridModel *model = grid->gridModel();
    QStringList shown;
    for (const QString &field : std::as_const(data.fields))
        shown << field.toLower();
    for (const QString &field : model->fields()) {
        if (shown.contains(field.toLower()))
            continue;
        for (int row = 0; row < data.rows.size(); ++row)
            data.rows[row].insert(field, model->value(row, field));
    }
    return data;
}

// --- DateFilter

DateFilter::DateFilter(QWidget *parent, const QString &names, const QDate &date, const QTime &time)
    : m_check(new QCheckBox(parent)), m_date(new QDateEdit(date, parent)), m_time(new QTimeEdit(time, parent))
{
    m_check->setObjectName(QStringLiteral("cb%1Date").arg(names));
    m_check->setChecked(true);
    m_check->setToolTip(QStringLiteral("不勾选时不限日期"));
    m_date->setObjectName(QStringLiteral("dtp%1Date").arg(names));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_time->setObjectName(QStringLiteral("dtp%1Time").arg(names));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The pickers are enabled only while the box is ticked. The box is ticked before this
    // connection exists, so the pickers start enabled and no signal fires.
    QObject::connect(m_check, &QCheckBox::toggled, m_date, [this](bool on) {
        m_date->setEnabled(on);
        m_time->setEnabled(on);
    });
}

void DateFilter::addTo(QHBoxLayout *layout) const
{
    layout->addWidget(m_check);
    layout->addWidget(m_date);
    layout->addWidget(m_time);
}

void DateFilter::onChange(std::function<void()> changed)
{
    // Only the box and the date are wired. Each connection uses its widget as context, so it ends
    // when that widget is deleted.
    QObject::connect(m_check, &QCheckBox::toggled, m_check, [changed] { changed(); });
    QObject::connect(m_date, &QDateEdit::dateChanged, m_date, [changed] { changed(); });
}

QString DateFilter::filterText() const
{
    // The date and time are combined by filterTimeText only while the box is ticked.
    return m_check->isChecked() ? filterTimeText(m_date->date(), m_time->time()) : QString();
}

std::optional<QDate> DateFilter::captionDate() const
{
    if (!m_check->isChecked())
        return std::nullopt;
    return m_date->date();
}

// --- RegisterSideList

RegisterSideList::RegisterSideList(const QStringList &groups, QWidget *parent)
    : QWidget(parent), m_groups(new QComboBox(this)), m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("pList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    m_groups->setObjectName(QStringLiteral("cbbListType"));
    m_groups->addItems(groups);
    auto *refresh = new QPushButton(QStringLiteral("刷新列表"), this);
    refresh->setObjectName(QStringLiteral("btnRefreshList"));
    refresh->setAutoDefault(false);
    auto *top = new QHBoxLayout;
    // The grouping chooser stretches into whatever width the refresh button leaves inside the
    // fixed 170 pixels.
    top->addWidget(m_groups, 1);
    top->addWidget(refresh);
    layout->addLayout(top);

    m_list->setObjectName(QStringLiteral("lvList"));
    m_list->setColumnCount(1);
    m_list->setRootIsDecorated(false);
    // The header shows the current grouping's name; setNames sets it again after each reload.
    m_list->setHeaderLabel(groupTitle());
    m_list->header()->setDefaultAlignment(Qt::AlignCenter);
    layout->addWidget(m_list, 1);
    setFixedWidth(170);

    // Both a new grouping and the button only emit reloadWanted. Loading the names is left to
    // whoever handles the signal.
    connect(m_groups, &QComboBox::currentIndexChanged, this, [this] { emit reloadWanted(); });
    connect(refresh, &QPushButton::clicked, this, [this] { emit reloadWanted(); });
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { emit nameChosen(); });
}

int RegisterSideList::group() const
{
    return m_groups->currentIndex();
}

QString RegisterSideList::groupTitle() const
{
    return m_groups->currentText();
}

QString RegisterSideList::chosenName() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    // Row 0 is the all entry added by setNames, and an item that is not top-level gives -1. Both
    // cases, and no current item, return empty.
    if (!item || m_list->indexOfTopLevelItem(item) <= 0)
        return {};
    return item->text(0);
}

void RegisterSideList::setNames(const QStringList &names)
{
    // Signals are blocked, so clearing and reselecting row 0 emit nothing from the list.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    m_list->setHeaderLabel(groupTitle());
    m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{kAllEntry}));
    for (const QString &name : names)
        m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
    // After each reload the all row is current, so chosenName is empty until another row is
    // clicked.
    m_list->setCurrentItem(m_list->topLevelItem(0));
}

// --- PickerDialog

PickerDialog::PickerDialog(TdmData &dm, const QString &caption, const QString &layoutName, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_layoutName(layoutName)
{
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);

    auto *filters = new QHBoxLayout;
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbbKFtype"));
    m_type->setEditable(true);
    m_type->setMinimumWidth(140);
    m_source = new QComboBox(this);
    m_source->setObjectName(QStringLiteral("cbbKHlaiYuan"));
    m_source->setEditable(true);
    m_source->setMinimumWidth(140);
    filters->addWidget(new QLabel(QStringLiteral("按客房类型过滤："), this));
    filters->addWidget(m_type);
    filters->addSpacing(12);
    filters->addWidget(new QLabel(QStringLiteral("客户来源："), this));
    filters->addWidget(m_source);
    filters->addStretch(1);
    layout->addLayout(filters);

    auto *search = new QHBoxLayout;
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("edtQryCode"));
    auto *queryButton = new QPushButton(QStringLiteral("查询"), this);
    queryButton->setObjectName(QStringLiteral("btnQuery"));
    // No button is auto-default, so Enter in the search field runs query through returnPressed
    // instead of pressing OK.
    queryButton->setAutoDefault(false);
    search->addWidget(new QLabel(QStringLiteral("请输入客房编号、宾客姓名、联系电话或证件号码："), this));
    search->addWidget(m_search, 1);
    search->addWidget(queryButton);
    layout->addLayout(search);

    m_grid = new DataGrid(this);
    layout->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setAutoDefault(false);
    auto *close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // The type and source drop-downs are read again from the database each time they gain the
    // focus.
    fillOnEntry(m_type, [this](bool *okay) { return roomTypeNames(m_dm.db(), okay); });
    fillOnEntry(m_source, [this](bool *okay) { return guestSources(m_dm.db(), okay); });
    connect(queryButton, &QPushButton::clicked, this, &PickerDialog::query);
    connect(m_search, &QLineEdit::returnPressed, this, &PickerDialog::query);
    connect(ok, &QPushButton::clicked, this, &PickerDialog::choose);
    // A double-click on a row chooses it, just as OK does.
    connect(m_grid, &DataGrid::rowDoubleClicked, this, &PickerDialog::choose);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(860, 460);
}

QString PickerDialog::roomType() const
{
    return m_type->currentText().trimmed();
}

QString PickerDialog::guestSource() const
{
    return m_source->currentText().trimmed();
}

QString PickerDialog::searchText() const
{
    return m_search->text().trimmed();
}

void PickerDialog::query()
{
    // Each picker subclass supplies listQuery; the grid opens that statement with its bound
    // parameters.
    const BoundQuery q = listQuery();
    QString error;
    // A failure is logged with the database error and reported to the user with the generic
    // open-failed message.
    if (!m_grid->open(m_dm.db(), q.sql, q.params, &error)) {
        qWarning("picker query failed: %s", qUtf8Printable(error));
        ShowMess(kOpenFailedText, MessKind::Error);
    }
}

QString PickerDialog::chosen(const QString &field) const
{
    // Keys are stored lower-cased, so field names match in any case. An unknown field, or no
    // chosen row, gives an empty string.
    return m_chosen.value(field.toLower()).toString();
}

void PickerDialog::choose()
{
    // Cleared first, so an earlier choice never carries over. With an empty grid or no current row
    // the dialog still accepts, with nothing chosen.
    m_chosen.clear();
    if (!m_grid->isEmpty() && m_grid->currentRow() >= 0) {
        const QVariantMap record = m_grid->currentRecord();
        for (auto it = record.cbegin(); it != record.cend(); ++it)
            m_chosen.insert(it.key().toLower(), it.value());
    }
    accept();
}

void PickerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show applies the grid layout, so hiding and showing the dialog again leaves
    // the columns as the user set them.
    if (!m_shown) {
        m_shown = true;
        // Named for "保存当前设置"; a saved layout is not applied to a picker.
        applyGridLayout(m_grid, m_dm.db(), m_layoutName, false);
    }
}

} // namespace hotel::registers
