/*
 * The floor setup window, built on CodedTableWindow. Three search boxes (code, name, remark) fill
 * a FloorFilter for the list. The only field beyond code and name is a remark memo, which is
 * cleared, filled from the grid row's F_mem and saved through saveFloor. "设置" opens the
 * "frLCinfoGL" template with a dataset made from the grid's current data.
 */
#include "masterdata/ufrmLCinfoGL.h"

#include "data/DataModule.h"
#include "masterdata/Floors.h"
#include "ui/DataGrid.h"
#include "ui/FormHelpers.h"
#include "ui/print/Printing.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace hotel {

TfrmLCinfoGL::TfrmLCinfoGL(TdmData &dm, QWidget *parent) : CodedTableWindow(dm, floorTable(), QStringLiteral("楼层信息设置"), parent)
{
    setObjectName(QStringLiteral("frmLCinfoGL"));

    m_searchCode = addSearchBox(QStringLiteral("Edit1"), QStringLiteral("编    号"));
    m_searchName = addSearchBox(QStringLiteral("Edit2"), QStringLiteral("名    称"));
    m_searchRemark = addSearchBox(QStringLiteral("Edit3"), QStringLiteral("备    注"));
    addSearchButton();

    nameEdit()->setMaxLength(255);
    m_remark = new QPlainTextEdit(editPanel());
    m_remark->setObjectName(QStringLiteral("memMem"));
    // Tab moves focus on to the next control instead of inserting a tab character, so keyboard
    // entry can pass through the memo.
    m_remark->setTabChangesFocus(true);
    m_remark->setMinimumHeight(56);
    // The memo is marked optional and given 2 as its last argument, so the panel row treats it
    // differently from the required code and name.
    panelRows().add(QStringLiteral("备    注："), m_remark, FieldRows::Optional, 2);

    grid()->setColumns({GridColumn{"F_code", "编号", 70}, GridColumn{"F_name", "名称", 160}, GridColumn{"F_mem", "备注", 320}});
    resize(700, 500);
}

BoundQuery TfrmLCinfoGL::listQuery() const
{
    FloorFilter filter;
    filter.code = m_searchCode->text();
    filter.name = m_searchName->text();
    filter.remark = m_searchRemark->text();
    return floorListQuery(filter);
}

void TfrmLCinfoGL::clearOwnFields()
{
    m_remark->clear();
}

void TfrmLCinfoGL::loadOwnFields()
{
    // grid()->text reads the row's remark as text for the memo.
    m_remark->setPlainText(grid()->text(QStringLiteral("F_mem")));
}

Result TfrmLCinfoGL::storePanel(qint64 id, const QString &code, const QString &name, bool editing)
{
    Floor floor;
    floor.id = id;
    floor.code = code;
    floor.name = name;
    floor.remark = m_remark->toPlainText();
    return saveFloor(db(), floor, editing);
}

void TfrmLCinfoGL::designReport()
{
    // The report gets the grid's data as it stands, with the filters applied.
    DesignReport(QStringLiteral("frLCinfoGL"), standardReportVariables(dm().session().hotelName), {datasetFromGrid(grid()->gridData())},
                 this);
}

} // namespace hotel
