#include "frontdesk/ufrmRoomYuDingMan.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "frontdesk/RegisterWidgets.h"
#include "frontdesk/Reservation.h"
#include "frontdesk/ReservationRegister.h"
#include "frontdesk/StayRegister.h"
#include "frontdesk/ufrmRoomYuDingEdit.h"
#include "ui/DataGrid.h"
#include "ui/GridExport.h"
#include "ui/Utility.h"
#include "ui/print/Printing.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

namespace hotel {

using namespace registers;

namespace {

const QString kTemplate = QStringLiteral("frRoomYuDingMan");

QList<GridColumn> reservationColumns()
{
    return {
        GridColumn{"F_YDcode", "预订编号", 100},
        GridColumn{"F_KFtype", "客房类型", 80},
        GridColumn{"F_KFcode", "客房编号", 70},
        GridColumn{"F_DDtime", "预抵时间", 135},
        GridColumn{"F_LDtime", "预离时间", 135},
        GridColumn{"F_BLtime", "保留时间", 135},
        GridColumn{"F_status", "状态", 60}.center(),
        GridColumn{"F_KHname", "宾客姓名", 80},
        GridColumn{"F_KHphone", "联系电话", 100},
        GridColumn{"F_KHZJtype", "证件类型", 80},
        GridColumn{"F_KHZJcode", "证件号码", 140},
        GridColumn{"F_KHunit", "宾客单位", 120},
        GridColumn{"F_KHlaiyuan", "客户来源", 80},
        GridColumn{"F_memo1", "备注", 150},
        GridColumn{"F_operEmp", "操作员", 70},
        GridColumn{"F_IFhuiY", "是否会员", 60}.check(),
        GridColumn{"F_HYcode", "会员编号", 90},
    };
}

} // namespace

TfrmRoomYuDingMan::TfrmRoomYuDingMan(TdmData &dm, QWidget *parent)
    : ListWindow(dm, kRegisterButtons, parent)
{
    setObjectName(QStringLiteral("frmRoomYuDingMan"));
    setWindowTitle(QStringLiteral("客房预订管理"));
    grid()->setColumns(reservationColumns());
    grid()->setFieldText(QStringLiteral("F_status"), [](const QVariant &v) { return reservationStatusName(v.toInt()); });
    grid()->setCheckField(QStringLiteral("F_IFhuiY"));
    setLayoutName(QStringLiteral("RoomYuDingMan"));
    buildFilters();

    m_side = new RegisterSideList(reservationSideGroups(), this);
    bodyLayout()->insertWidget(0, m_side);
    connect(m_side, &RegisterSideList::reloadWanted, this, [this] {
        reloadSideList();
        requery();
    });
    connect(m_side, &RegisterSideList::nameChosen, this, &TfrmRoomYuDingMan::requery);
    resize(1060, 620);
}

TfrmRoomYuDingMan::~TfrmRoomYuDingMan() = default;

void TfrmRoomYuDingMan::buildFilters()
{
    QWidget *panel = filterPanel();
    auto *outer = new QVBoxLayout(panel);
    outer->setContentsMargins(6, 4, 6, 2);
    outer->setSpacing(4);

    auto *first = new QHBoxLayout;
    const QDate today = QDate::currentDate();
    m_from = std::make_unique<DateFilter>(panel, QStringLiteral("From"), QDate(today.year(), today.month(), 1),
                                          QTime(0, 0, 1));
    m_to = std::make_unique<DateFilter>(panel, QStringLiteral("To"), today, QTime(23, 59, 59));
    first->addWidget(new QLabel(QStringLiteral("日    期：自"), panel));
    m_from->addTo(first);
    first->addWidget(new QLabel(QStringLiteral("至"), panel));
    m_to->addTo(first);
    first->addSpacing(16);
    first->addWidget(new QLabel(QStringLiteral("查询类型："), panel));
    ComboBox1 = new QComboBox(panel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(reservationSearchEntries());
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setMinimumWidth(100);
    first->addWidget(ComboBox1);
    first->addWidget(new QLabel(QStringLiteral("查询内容："), panel));
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(140);
    first->addWidget(Edit1);
    first->addStretch(1);
    outer->addLayout(first);

    auto *status = new QGroupBox(panel);
    status->setObjectName(QStringLiteral("rgStatus"));
    auto *statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(8, 2, 8, 2);
    rgStatus = new QButtonGroup(this);
    rgStatus->setObjectName(QStringLiteral("rgStatusGroup"));
    const QStringList items = reservationStatusItems();
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items.at(i), status);
        radio->setObjectName(QStringLiteral("rgStatus%1").arg(i));
        rgStatus->addButton(radio, i);
        statusLayout->addWidget(radio);
    }
    rgStatus->button(0)->setChecked(true);
    statusLayout->addStretch(1);
    outer->addWidget(status);

    m_from->onChange([this] { requery(); });
    m_to->onChange([this] { requery(); });
    connect(ComboBox1, &QComboBox::activated, this, [this] {
        // A new entry starts with an empty text; the list runs once.
        const QSignalBlocker quiet(Edit1);
        Edit1->clear();
        requery();
    });
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmRoomYuDingMan::requery);
    connect(rgStatus, &QButtonGroup::idClicked, this, &TfrmRoomYuDingMan::requery);
}

ReservationRegisterFilter TfrmRoomYuDingMan::filter() const
{
    ReservationRegisterFilter f;
    f.fromTime = m_from->filterText();
    f.toTime = m_to->filterText();
    f.searchEntry = ComboBox1->currentIndex();
    f.searchText = Edit1->text().trimmed();
    f.statusItem = std::max(0, rgStatus->checkedId());
    f.sideGroup = m_side->group();
    f.sideValue = m_side->chosenName();
    return f;
}

void TfrmRoomYuDingMan::formShow()
{
    reloadSideList();
    m_ready = true;
    ListWindow::formShow();   // layout, then the list
}

void TfrmRoomYuDingMan::requery()
{
    if (m_ready)
        queryRecords();
}

void TfrmRoomYuDingMan::queryRecords()
{
    const BoundQuery q = reservationRegisterQuery(filter());
    openQuery(q.sql, q.params);
}

void TfrmRoomYuDingMan::reloadSideList()
{
    bool ok = true;
    const QStringList names = reservationSideList(db(), m_side->group(), &ok);
    if (!ok)
        ShowMess(kOperationFailedText, MessKind::Error);
    m_side->setNames(names);
}

void TfrmRoomYuDingMan::openEditor(int mode, qint64 id)
{
    TfrmRoomYuDingEdit window(dm(), mode, id, QString(), this);
    window.followList(grid(), [this] { queryRecords(); });
    DispFormPos(&window, 1);
    window.exec();
}

void TfrmRoomYuDingMan::newRecord()
{
    openEditor(EditMode::New, 0);
}

void TfrmRoomYuDingMan::editRecord()
{
    if (grid()->isEmpty()) {
        ShowMess(kEmptyListText, MessKind::Error);
        return;
    }
    openEditor(EditMode::Edit, grid()->value(QStringLiteral("F_ID")).toLongLong());
}

void TfrmRoomYuDingMan::deleteRecord()
{
    if (grid()->isEmpty())
        return;
    const QString number = grid()->text(QStringLiteral("F_YDcode"));
    if (ShowMess(reservationDeleteQuestion(number), MessKind::Question) == kAnswerNo)
        return;
    const SaveResult deleted = deleteReservation(db(), grid()->value(QStringLiteral("F_ID")).toLongLong());
    if (!deleted.ok) {
        ShowMess(deleted.message, deleted.kind);
        return;
    }
    queryRecords();
}

void TfrmRoomYuDingMan::printRecords()
{
    PrintOptions options;
    options.parent = this;
    PrintReport(kTemplate,
                standardReportVariables(dm().session().hotelName,
                                        PeriodCaption(m_from->captionDate(), m_to->captionDate())),
                registerDataset(grid()), options);
}

void TfrmRoomYuDingMan::designReport()
{
    DesignReport(kTemplate,
                 standardReportVariables(dm().session().hotelName,
                                         PeriodCaption(m_from->captionDate(), m_to->captionDate())),
                 {registerDataset(grid())}, this);
}

void TfrmRoomYuDingMan::exportRecords()
{
    ExportGridToExcel(grid(), QStringLiteral("客房预定统计表"));
}

} // namespace hotel
