#include "frontdesk/ufrmRoomRuZhuMan.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "frontdesk/RegisterWidgets.h"
#include "frontdesk/StayRegister.h"
#include "ui/DataGrid.h"
#include "ui/EditWindow.h"
#include "ui/GridExport.h"
#include "ui/WindowHooks.h"
#include "ui/print/Printing.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <QToolButton>

namespace hotel {

using namespace registers;

namespace {

const QString kTemplate = QStringLiteral("frRoomRuZhuMan");
const QString kMoney = QStringLiteral(",0.00##;-,0.00##");

QList<GridColumn> stayColumns()
{
    return {
        GridColumn{"F_RZcode", "入住单号", 100},
        GridColumn{"F_KHname", "宾客姓名", 80},
        GridColumn{"F_KHphone", "联系电话", 100},
        GridColumn{"F_KHunit", "宾客单位", 120},
        GridColumn{"F_KHlaiyuan", "客户来源", 80},
        GridColumn{"F_KHZJtype", "证件类型", 80},
        GridColumn{"F_KHZJcode", "证件号码", 140},
        GridColumn{"F_ZSnum", "预住天数", 60}.right(),
        GridColumn{"F_RZnum", "入住人数", 60}.right(),
        GridColumn{"F_RZtime", "入住时间", 135},
        GridColumn{"F_KFcode", "客房编号", 70},
        GridColumn{"F_KFtype", "客房类型", 80},
        GridColumn{"F_KFprice", "客房价格", 80}.format(kMoney).right(),
        GridColumn{"F_RZrate", "折扣", 50}.format(QStringLiteral("0.0###")).right(),
        GridColumn{"F_RZprice", "入住价格", 80}.format(kMoney).right(),
        GridColumn{"F_IFjiaC", "是否加床", 60}.check(),
        GridColumn{"F_jiaCprice", "加床价格", 70}.format(kMoney).right(),
        GridColumn{"F_YJKprice", "押金款", 80}.format(kMoney).right(),
        GridColumn{"F_ZKmem", "折扣原因", 100},
        GridColumn{"F_zaoCan", "早餐", 45}.check(),
        GridColumn{"F_jiaoXing", "叫醒", 45}.check(),
        GridColumn{"F_baoMi", "保密", 45}.check(),
        GridColumn{"F_vip", "贵宾", 45}.check(),
        GridColumn{"F_YDcode", "预定单号", 100},
        GridColumn{"F_IFhuiY", "是否会员", 60}.check(),
        GridColumn{"F_HYcode", "会员编号", 90},
        GridColumn{"F_memo1", "备注", 150},
    };
}

} // namespace

TfrmRoomRuZhuMan::TfrmRoomRuZhuMan(TdmData &dm, QWidget *parent)
    : ListWindow(dm, kRegisterButtons, parent)
{
    setObjectName(QStringLiteral("frmRoomRuZhuMan"));
    setWindowTitle(QStringLiteral("客房入住管理"));
    grid()->setColumns(stayColumns());
    for (const char *field : {"F_IFjiaC", "F_zaoCan", "F_jiaoXing", "F_baoMi", "F_vip", "F_IFhuiY"})
        grid()->setCheckField(QString::fromLatin1(field));
    setLayoutName(QStringLiteral("RoomRuZhuMan"));
    buildFilters();

    m_side = new RegisterSideList(staySideGroups(), this);
    bodyLayout()->insertWidget(0, m_side);
    connect(m_side, &RegisterSideList::reloadWanted, this, [this] {
        reloadSideList();
        requery();
    });
    connect(m_side, &RegisterSideList::nameChosen, this, &TfrmRoomRuZhuMan::requery);
    updateCheckInButtons();
    resize(1060, 620);
}

TfrmRoomRuZhuMan::~TfrmRoomRuZhuMan() = default;

void TfrmRoomRuZhuMan::buildFilters()
{
    QWidget *panel = filterPanel();
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 2);
    const QDate today = QDate::currentDate();
    m_from = std::make_unique<DateFilter>(panel, QStringLiteral("From"), QDate(today.year(), today.month(), 1),
                                          QTime(0, 0, 1));
    m_to = std::make_unique<DateFilter>(panel, QStringLiteral("To"), today, QTime(23, 59, 59));
    row->addWidget(new QLabel(QStringLiteral("日  期：自"), panel));
    m_from->addTo(row);
    row->addWidget(new QLabel(QStringLiteral("至"), panel));
    m_to->addTo(row);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("查询类型："), panel));
    ComboBox1 = new QComboBox(panel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(staySearchEntries());
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setMinimumWidth(100);
    row->addWidget(ComboBox1);
    row->addWidget(new QLabel(QStringLiteral("查询内容："), panel));
    Edit1 = new QLineEdit(panel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(140);
    row->addWidget(Edit1);
    row->addStretch(1);

    m_from->onChange([this] { requery(); });
    m_to->onChange([this] { requery(); });
    connect(ComboBox1, &QComboBox::activated, this, [this] {
        // A new entry starts with an empty text; the list runs once.
        const QSignalBlocker quiet(Edit1);
        Edit1->clear();
        requery();
    });
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmRoomRuZhuMan::requery);
}

StayRegisterFilter TfrmRoomRuZhuMan::filter() const
{
    StayRegisterFilter f;
    f.fromTime = m_from->filterText();
    f.toTime = m_to->filterText();
    f.searchEntry = ComboBox1->currentIndex();
    f.searchText = Edit1->text().trimmed();
    f.sideGroup = m_side->group();
    f.sideValue = m_side->chosenName();
    return f;
}

void TfrmRoomRuZhuMan::updateCheckInButtons()
{
    // The check-in window lives with the board; until it is there, new and edit cannot be offered.
    const bool available = windowHooks().editStay != nullptr;
    setButtonEnabled(New, available);
    setButtonEnabled(Edit, available);
}

void TfrmRoomRuZhuMan::formShow()
{
    updateCheckInButtons();
    reloadSideList();
    m_ready = true;
    ListWindow::formShow();   // layout, then the list
}

void TfrmRoomRuZhuMan::requery()
{
    if (m_ready)
        queryRecords();
}

void TfrmRoomRuZhuMan::queryRecords()
{
    const BoundQuery q = stayRegisterQuery(filter());
    openQuery(q.sql, q.params);
}

void TfrmRoomRuZhuMan::reloadSideList()
{
    bool ok = true;
    const QStringList names = staySideList(db(), m_side->group(), &ok);
    if (!ok)
        ShowMess(kOperationFailedText, MessKind::Error);
    m_side->setNames(names);
}

void TfrmRoomRuZhuMan::openCheckIn(int mode, qint64 id)
{
    if (!windowHooks().editStay)
        return;
    const QVariant current = grid()->value(QStringLiteral("F_ID"));
    const bool saved = windowHooks().editStay(dm(), this, mode, id);
    // Continuous entry may have saved stays even when the window was closed without a save.
    queryRecords();
    if (saved && mode == EditMode::New)
        grid()->last();
    else if (mode == EditMode::Edit)
        grid()->locate(QStringLiteral("F_ID"), id);
    else if (current.isValid())
        grid()->locate(QStringLiteral("F_ID"), current);
}

void TfrmRoomRuZhuMan::newRecord()
{
    openCheckIn(EditMode::New, 0);
}

void TfrmRoomRuZhuMan::editRecord()
{
    if (grid()->isEmpty()) {
        ShowMess(kEmptyListText, MessKind::Error);
        return;
    }
    openCheckIn(EditMode::Edit, grid()->value(QStringLiteral("F_ID")).toLongLong());
}

void TfrmRoomRuZhuMan::deleteRecord()
{
    if (grid()->isEmpty())
        return;
    const QString number = grid()->text(QStringLiteral("F_RZcode"));
    if (ShowMess(stayDeleteQuestion(number), MessKind::Question) == kAnswerNo)
        return;
    const SaveResult deleted = deleteStay(db(), grid()->value(QStringLiteral("F_ID")).toLongLong());
    if (!deleted.ok) {
        ShowMess(deleted.message, deleted.kind);
        return;
    }
    queryRecords();
}

void TfrmRoomRuZhuMan::printRecords()
{
    PrintOptions options;
    options.parent = this;
    PrintReport(kTemplate,
                standardReportVariables(dm().session().hotelName,
                                        PeriodCaption(m_from->captionDate(), m_to->captionDate())),
                registerDataset(grid()), options);
}

void TfrmRoomRuZhuMan::designReport()
{
    DesignReport(kTemplate,
                 standardReportVariables(dm().session().hotelName,
                                         PeriodCaption(m_from->captionDate(), m_to->captionDate())),
                 {registerDataset(grid())}, this);
}

void TfrmRoomRuZhuMan::exportRecords()
{
    ExportGridToExcel(grid(), QStringLiteral("客房入住统计表"));
}

} // namespace hotel
