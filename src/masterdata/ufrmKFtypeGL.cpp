/*
 * The room type setup window, built on CodedTableWindow. It adds search boxes for code and name
 * and a shareable filter, and its edit panel gains price, shared price, an overbooking count and a
 * shareable checkbox. Its four overrides tie these controls to the base window's list-and-panel
 * editing: listQuery turns the search controls into a RoomTypeFilter, clearOwnFields and
 * loadOwnFields empty or fill the extra controls from the current grid row, and storePanel builds
 * a RoomType from the panel and saves it with saveRoomType.
 */
#include "masterdata/ufrmKFtypeGL.h"

#include "masterdata/RadioGroup.h"
#include "masterdata/RoomTypes.h"
#include "ui/DataGrid.h"
#include "ui/FormHelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace hotel {

namespace {
// One format is shared by the two price boxes and the two price columns, so the panel and the grid
// show prices the same way.
const QString kPriceFormat = QStringLiteral(",0.00##;-,0.00##");
} // namespace

TfrmKFtypeGL::TfrmKFtypeGL(TdmData &dm, QWidget *parent) : CodedTableWindow(dm, roomTypeTable(), QStringLiteral("客房类型设置"), parent)
{
    setObjectName(QStringLiteral("frmKFtypeGL"));

    m_searchCode = addSearchBox(QStringLiteral("Edit1"), QStringLiteral("编    号"));
    m_searchName = addSearchBox(QStringLiteral("Edit2"), QStringLiteral("名    称"));
    m_searchShare = new RadioGroup(QStringLiteral("RadioGroup1"), QString(),
                                   {QStringLiteral("全  部"), QStringLiteral("可拼房"), QStringLiteral("不可拼")}, 3, filterPanel());
    m_searchShare->setItemIndex(0);
    m_searchShare->setFlat(true);
    searchLayout()->addWidget(m_searchShare);
    addSearchButton();

    // The four-character limit matches the width given for the stored code, so longer codes cannot
    // be typed.
    codeEdit()->setMaxLength(4); // t_KFtype.F_code holds four characters
    nameEdit()->setMaxLength(40);
    m_price = new NumberBox(kPriceFormat, 4, editPanel());
    m_price->setObjectName(QStringLiteral("cePrice"));
    m_sharedPrice = new NumberBox(kPriceFormat, 4, editPanel());
    m_sharedPrice->setObjectName(QStringLiteral("cePFprice"));
    m_overbooking = new NumberBox(QString(), 0, editPanel());
    m_overbooking->setObjectName(QStringLiteral("rceKcydNum"));
    m_shareable = new QCheckBox(QStringLiteral("是否可拼房"), editPanel());
    m_shareable->setObjectName(QStringLiteral("cbIFkPin"));
    panelRows().add(QStringLiteral("价    格："), m_price);
    panelRows().add(QStringLiteral("拼房价格："), m_sharedPrice);
    panelRows().add(QStringLiteral("可超预定数："), m_overbooking);
    panelRows().add(QString(), m_shareable);

    grid()->setColumns({GridColumn{"F_code", "编号", 70}, GridColumn{"F_name", "名称", 150},
                        GridColumn{"F_price", "价格", 100}.format(kPriceFormat).right(),
                        GridColumn{"F_PFprice", "拼房价格", 100}.format(kPriceFormat).right(),
                        GridColumn{"F_KcYdNum", "可超预定数", 90}.right(), GridColumn{"F_IFkPin", "是否可拼房", 90}.check()});
    // Room types have no list template to design; "打印" prints the grid.
    setButtonVisible(Set, false);
    resize(760, 520);
}

BoundQuery TfrmKFtypeGL::listQuery() const
{
    RoomTypeFilter filter;
    filter.code = m_searchCode->text();
    filter.name = m_searchName->text();
    // max(0, …) treats the filter with nothing selected as its first item, "全  部".
    filter.shareItem = std::max(0, m_searchShare->itemIndex());
    return roomTypeListQuery(filter);
}

void TfrmKFtypeGL::clearOwnFields()
{
    m_price->setValue(0);
    m_sharedPrice->setValue(0);
    m_overbooking->setValue(0);
    m_shareable->setChecked(false);
}

void TfrmKFtypeGL::loadOwnFields()
{
    m_price->setValue(grid()->value(QStringLiteral("F_price")).toDouble());
    m_sharedPrice->setValue(grid()->value(QStringLiteral("F_PFprice")).toDouble());
    m_overbooking->setValue(grid()->value(QStringLiteral("F_KcYdNum")).toInt());
    // Any non-zero stored value counts as shareable.
    m_shareable->setChecked(grid()->value(QStringLiteral("F_IFkPin")).toInt() != 0);
}

Result TfrmKFtypeGL::storePanel(qint64 id, const QString &code, const QString &name, bool editing)
{
    RoomType type;
    type.id = id;
    type.code = code;
    type.name = name;
    type.price = m_price->value();
    type.sharedPrice = m_sharedPrice->value();
    // integerPart keeps only the whole number of the overbooking value before it is stored.
    type.overbooking = integerPart(m_overbooking->value());
    type.shareable = m_shareable->isChecked();
    // The editing flag passes through unchanged, together with the id the base window supplied.
    return saveRoomType(db(), type, editing);
}

} // namespace hotel
