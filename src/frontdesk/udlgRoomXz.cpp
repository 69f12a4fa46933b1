/*
 * Room picker dialog. The type combo, the search text and a status radio group (its first item and
 * whether it can be changed depend on the picker kind) make up a RoomPickerFilter. requery turns
 * that filter into a roomPickerQuery and reopens the grid with it. OK or a double click stores the
 * current row's code, type name and price and accepts. "新增房间" runs the NewRoom callback, rereads
 * the list and selects the room code that was not listed before.
 */
#include "frontdesk/udlgRoomXz.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "data/Session.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/GridLayout.h"
#include "ui/Utility.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QVBoxLayout>

namespace hotel {

TdlgRoomXz::TdlgRoomXz(TdmData &dm, RoomPickerKind kind, const QString &roomText, NewRoom newRoom, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_kind(kind), m_givenText(roomText), m_newRoom(std::move(newRoom))
{
    setObjectName(QStringLiteral("dlgRoomXz"));
    setWindowTitle(QStringLiteral("房间选择"));

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbbFxName"));
    m_type->setEditable(true);
    m_type->setMinimumWidth(120);
    fillListOnEntry(m_type, [this] { return roomTypeNames(m_dm.db()); });
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("edtQryCode"));
    auto *query = makeButton(this, "btnQuery", QStringLiteral("查询"));
    connect(query, &QPushButton::clicked, this, &TdlgRoomXz::requery);
    connect(m_search, &QLineEdit::returnPressed, this, &TdlgRoomXz::requery);

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("按客房类型过滤："), this), 0, 0);
    filters->addWidget(m_type, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("请输入客房的编号、楼层或客房描述："), this), 0, 2);
    filters->addWidget(m_search, 0, 3);
    filters->addWidget(query, 0, 4);
    filters->setColumnStretch(3, 1);

    auto *statusBox = new QGroupBox(QStringLiteral("客房状态"), this);
    statusBox->setObjectName(QStringLiteral("rgStatus"));
    auto *statusRow = new QHBoxLayout(statusBox);
    m_status = new QButtonGroup(this);
    // Each radio's id is its item index, so checkedId() maps straight onto
    // RoomPickerFilter::statusItem.
    const QStringList items = roomPickerStatusItems();
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items[i], statusBox);
        radio->setObjectName(QStringLiteral("rbStatus%1").arg(i));
        m_status->addButton(radio, i);
        statusRow->addWidget(radio);
    }
    statusRow->addStretch();
    // The starting item comes from the kind. When the box is disabled that item still applies to
    // every query, so the kind alone decides which statuses are listed.
    m_status->button(roomPickerInitialStatusItem(kind))->setChecked(true);
    statusBox->setEnabled(roomPickerStatusEditable(kind));
    // A status click reruns the list at once, but the type combo has no such connection: a new
    // type applies only through 查询 or Enter in the search box.
    connect(m_status, &QButtonGroup::idClicked, this, [this] { requery(); });

    m_grid = new DataGrid(this);
    const QList<GridColumn> columns{
        GridColumn{"F_status", "状态", 50}.center(),
        GridColumn{"F_KFcode", "客房编号", 70},
        GridColumn{"F_LXcode", "房型编号", 60},
        GridColumn{"fx_name", "客房类型", 90},
        GridColumn{"fx_price", "客户价格", 75}.format(",0.00##").right(),
        GridColumn{"fx_PFprice", "拼房价格", 75}.format(",0.00##").right(),
        GridColumn{"F_LCcode", "楼层编号", 60},
        GridColumn{"lc_name", "楼层", 70},
        GridColumn{"F_EDRnum", "额定人数", 60}.right(),
        GridColumn{"F_Cnum", "床数", 45}.right(),
        GridColumn{"F_KFmem", "客房描述", 140},
        GridColumn{"F_mem", "备注", 100},
        GridColumn{"F_IFkPin", "是否可拼房", 70}.check(),
    };
    m_grid->setColumns(columns);
    // F_status holds the numeric status; the grid shows its name through roomStatusName.
    m_grid->setFieldText(QStringLiteral("F_status"), [](const QVariant &v) { return roomStatusName(v.toInt()); });
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_grid, &DataGrid::rowDoubleClicked, this, [this] { choose(); });
    // The picker saves its layout for the room list but opens with the designed columns.
    applyGridLayout(m_grid, dm.db(), QStringLiteral("dlgRoomXz"), false);

    m_addRoom = new QPushButton(QStringLiteral("新增房间"), this);
    m_addRoom->setObjectName(QStringLiteral("btnAddRoom"));
    m_addRoom->setAutoDefault(false);
    // With no editor callback the button stays disabled, and addRoom checks the callback again.
    m_addRoom->setEnabled(static_cast<bool>(m_newRoom));
    connect(m_addRoom, &QPushButton::clicked, this, &TdlgRoomXz::addRoom);
    auto *ok = makeButton(this, "btnOK", QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, &TdlgRoomXz::choose);
    auto *close = makeButton(this, "btnClose", QStringLiteral("关闭"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_addRoom);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(statusBox);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    // The dialog width is the sum of the designed column widths:
    // 50+70+60+90+75+75+60+70+60+45+140+100+70 = 965, passed to sizeForGrid.
    int width = 0;
    for (const GridColumn &column : columns)
        width += column.width;
    sizeForGrid(this, width);
    // The list is filled at construction with the kind's starting status, an empty type and an
    // empty search.
    requery();
    m_grid->setFocus();
}

void TdlgRoomXz::requery()
{
    RoomPickerFilter filter;
    filter.kind = m_kind;
    // checkedId() is -1 while no radio is checked; clamping turns that into item 0.
    filter.statusItem = std::max(0, m_status->checkedId());
    filter.roomType = m_type->currentText();
    filter.searchText = m_search->text();
    const BoundQuery query = roomPickerQuery(filter);
    if (!m_grid->open(m_dm.db(), query.sql, query.params))
        ShowMess(kOpenFailedText, MessKind::Error);
}

void TdlgRoomXz::choose()
{
    // OK with no current row still accepts, but m_hasPick stays false. pick() then returns false,
    // and resultRoom() gives back the text the picker was given.
    if (m_grid->currentRow() >= 0) {
        m_picked = {m_grid->text(QStringLiteral("F_KFcode")), m_grid->text(QStringLiteral("fx_name")),
                    m_grid->value(QStringLiteral("fx_price")).toDouble()};
        m_hasPick = true;
    }
    accept();
}

void TdlgRoomXz::addRoom()
{
    if (!m_newRoom)
        return;
    // The rooms listed now, to find the one the editor adds.
    m_grid->fetchAll();
    QSet<QString> before;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        before.insert(m_grid->value(row, QStringLiteral("F_KFcode")).toString());
    // When the editor reports no save, the list is not reread and the selection stays as it was.
    if (!m_newRoom(m_dm, this))
        return;
    requery();
    m_grid->fetchAll();
    // The first code missing from the earlier set is selected. If the new room does not match the
    // current filters, it is not listed and this loop selects nothing.
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        if (!before.contains(m_grid->value(row, QStringLiteral("F_KFcode")).toString())) {
            m_grid->setCurrentRow(row);
            break;
        }
    }
}

bool TdlgRoomXz::pick(TdmData &dm, QWidget *parent, RoomPickerKind kind, const QString &roomText, NewRoom newRoom, PickedRoom *room)
{
    TdlgRoomXz dialog(dm, kind, roomText, std::move(newRoom), parent);
    DispFormPos(&dialog, 1);
    // A cancel, or an OK without a row, returns false and leaves *room untouched.
    if (dialog.exec() != QDialog::Accepted || !dialog.hasPick())
        return false;
    if (room)
        *room = dialog.picked();
    return true;
}

} // namespace hotel
