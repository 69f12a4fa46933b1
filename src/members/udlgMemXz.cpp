/*
 * Builds the member list columns and the member picker. The picker is a PickerDialog whose shape
 * supplies the object name, caption, picker columns and search prompt. The constructor adds a card
 * kind filter, a level filter and a new-room button to the filter row. listQuery combines the two
 * filters and the search text into memberPickerQuery. pick keeps the dialog open until a member
 * with a card number is chosen or the dialog is cancelled.
 */
#include "members/udlgMemXz.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "data/Services.h"
#include "members/MemberWidgets.h"
#include "members/Members.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/Openers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace hotel {

QList<GridColumn> memberColumns(bool picker)
{
    // Field names, widths and formats are shared; only the last column's title depends on picker.
    return {GridColumn{"F_hycode", "会员卡号", 90},
            GridColumn{"F_name", "姓名", 70},
            GridColumn{"F_sex", "性别", 40}.center(),
            GridColumn{"F_movephone", "手机", 100},
            GridColumn{"F_homephone", "电话", 90},
            GridColumn{"F_birthday", "出生日期", 80}.format(QStringLiteral("yyyy-mm-dd")),
            GridColumn{"F_type", "会员分类", 80},
            GridColumn{"F_unit", "单位名称", 120},
            GridColumn{"F_address", "居住地址", 140},
            GridColumn{"F_postcode", "邮编电话", 70},
            GridColumn{"F_minzu", "民族", 50},
            GridColumn{"F_email", "电子信箱", 110},
            GridColumn{"F_jibie", "会员级别", 70},
            GridColumn{"F_IFnew", "是否新卡", 60}.center(),
            GridColumn{"F_fromDate", "办卡日期", 80}.format(QStringLiteral("yyyy-mm-dd")),
            GridColumn{"F_toDate", "到期日期", 80}.format(QStringLiteral("yyyy-mm-dd")),
            GridColumn{"F_price", "金额", 60},
            GridColumn{"F_OperName", "操作员", 60},
            GridColumn{"F_beginJE", "卡内余额/剩余次数", 110}.format(QStringLiteral(",0.00##")).right(),
            GridColumn{"F_HYstatus", "会员状态", 60},
            GridColumn{"F_hyJF", "会员积分", 70}.format(QStringLiteral(",0.##")).right(),
            GridColumn{"F_beginJF", "初始积分", 70}.format(QStringLiteral(",0.##")).right(),
            GridColumn{"F_mem", picker ? "备注" : "其他积分", 100}};
}

TdlgMemXz::TdlgMemXz(TdmData &dm, const Openers &openers, QWidget *parent)
    : PickerDialog(dm,
                   PickerShape{QStringLiteral("dlgMemXz"), QStringLiteral("会员选择"), QStringLiteral("dlgMemXz"), memberColumns(true),
                               QStringLiteral("请输入会员卡号、姓名、手机、电话、单位名称或居住地址："), true},
                   parent)
{
    cbbIFnew = new QComboBox(this);
    cbbIFnew->setObjectName(QStringLiteral("cbbIFnew"));
    cbbIFnew->addItems(cardKindEntries());
    // Index -1 means no kind is chosen, and it is passed unchanged to memberPickerQuery.
    cbbIFnew->setCurrentIndex(-1);
    cbbJibie = new QComboBox(this);
    cbbJibie->setObjectName(QStringLiteral("cbbJibie"));
    cbbJibie->setEditable(true);
    cbbJibie->setMinimumWidth(110);
    fillLevelsOnEntry(cbbJibie, dm);
    filterRow()->addWidget(new QLabel(QStringLiteral("按会员类型过滤："), this));
    filterRow()->addWidget(cbbIFnew);
    filterRow()->addWidget(new QLabel(QStringLiteral("会员级别："), this));
    filterRow()->addWidget(cbbJibie);
    filterRow()->addStretch(1);
    auto *newRoom = makeButton(this, "BitBtn4", QStringLiteral("新增房间"));
    // The button is visible only when dm.CanUse grants the given right code, and enabled only when
    // an opener for new rooms was supplied.
    newRoom->setVisible(dm.CanUse(QStringLiteral("202")));
    newRoom->setEnabled(static_cast<bool>(openers.newRoom));
    filterRow()->addWidget(newRoom);
    // openers is captured by reference, so the Openers object must outlive this dialog. The opener
    // is tested again before each call.
    connect(newRoom, &QPushButton::clicked, this, [this, &openers] {
        if (openers.newRoom)
            openers.newRoom(this->dm(), this);
    });
}

BoundQuery TdlgMemXz::listQuery() const
{
    // Passes the kind index, the level text as typed or chosen, and the search text from the base
    // dialog.
    return memberPickerQuery({cbbIFnew->currentIndex(), cbbJibie->currentText(), searchText()});
}

QString TdlgMemXz::pick(TdmData &dm, const Openers &openers, QWidget *parent)
{
    TdlgMemXz dialog(dm, openers, parent);
    // A chosen member without a card number shows a message and reopens the same dialog with its
    // filters kept. Cancel, or accepting with no choice, ends the loop and returns an empty
    // string.
    while (dialog.exec() == QDialog::Accepted && dialog.hasChoice()) {
        const QString card = dialog.chosen(QStringLiteral("F_hycode")).trimmed();
        if (!card.isEmpty())
            return card;
        ShowMess(QStringLiteral("该会员没有会员卡号，请选择其他会员！"), MessKind::Information);
    }
    return {};
}

} // namespace hotel
