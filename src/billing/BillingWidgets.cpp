/*
 * Helpers the billing windows share. lineFields and lineValues turn a ChargeLine into a grid row
 * whose last field is the line's position in its vector. That lets showChargeLines,
 * refreshChargeLineRow, lineIndexOfRow and rowOfLineIndex map between grid rows and vector indexes
 * even after the grid is sorted. chargeLinesDataset and the variable helpers build print input,
 * billPdfFolder picks the PDF folder, and onEnterPressed attaches an application-wide key filter
 * for one box.
 */
#include "billing/BillingWidgets.h"

#include "data/DataModule.h"
#include "ui/DataGrid.h"
#include "ui/GridModel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace hotel {

namespace {

// The order must match lineValues element for element, because refreshChargeLineRow pairs names
// and values by position, with kLineIndexField last.
const QStringList &lineFields()
{
    static const QStringList fields = {QStringLiteral("F_ID"),    QStringLiteral("F_goodCode"),   QStringLiteral("F_goodName"),
                                       QStringLiteral("F_unit"),  QStringLiteral("F_price"),      QStringLiteral("F_amount"),
                                       QStringLiteral("F_rate"),  QStringLiteral("F_totalprice"), QStringLiteral("F_date"),
                                       QStringLiteral("F_memo1"), QStringLiteral("F_YWemp"),      kLineIndexField};
    return fields;
}

QVariantList lineValues(const ChargeLine &line, int index)
{
    // An id of 0 becomes a null F_ID, so a line not yet saved shows no id.
    return {line.id == 0 ? QVariant() : QVariant(line.id),
            line.goodsCode,
            line.goodsName,
            line.unit,
            line.price,
            line.quantity,
            line.rate,
            line.amount,
            line.date,
            line.note,
            line.employee,
            index};
}

} // namespace

QList<GridColumn> chargeLineColumns(bool editable)
{
    // Only columns wrapped in open can become editable; name, date and note always stay read-only.
    auto open = [editable](const GridColumn &c) { return editable ? c.editable() : c; };
    return {GridColumn{"F_goodName", "名称", 100}.footer(QStringLiteral("合  计")),
            open(GridColumn{"F_unit", "单位", 40}.center()),
            open(GridColumn{"F_price", "单价", 65}.format("0.00##").right()),
            open(GridColumn{"F_amount", "数量", 50}.format("0.##").right().sum()),
            open(GridColumn{"F_rate", "折扣", 45}.format("0.##").right()),
            open(GridColumn{"F_totalprice", "金额", 75}.format("0.00##").right().sum()),
            GridColumn{"F_date", "消费时间", 140}.center(),
            GridColumn{"F_memo1", "备注", 90}};
}

void showChargeLines(DataGrid *grid, const std::vector<ChargeLine> &lines)
{
    // All rows are built first and handed to the grid in one setRows call.
    QList<QVariantList> rows;
    rows.reserve(static_cast<qsizetype>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
        rows << lineValues(lines[i], static_cast<int>(i));
    grid->setRows(lineFields(), rows);
}

void refreshChargeLineRow(DataGrid *grid, int gridRow, const ChargeLine &line)
{
    GridModel *model = grid->gridModel();
    // The row keeps the index it already carries rather than taking one from the caller.
    const QVariantList values = lineValues(line, lineIndexOfRow(grid, gridRow));
    // Only cells whose value differs are written, so unchanged cells are left untouched.
    for (int i = 0; i < lineFields().size(); ++i)
        if (model->value(gridRow, lineFields()[i]) != values[i])
            model->setValue(gridRow, lineFields()[i], values[i]);
}

int lineIndexOfRow(const DataGrid *grid, int gridRow)
{
    // An out-of-range row or a row without an index both give -1.
    if (gridRow < 0 || gridRow >= grid->rowCount())
        return -1;
    const QVariant v = grid->value(gridRow, kLineIndexField);
    return v.isValid() ? v.toInt() : -1;
}

int rowOfLineIndex(const DataGrid *grid, int lineIndex)
{
    // This is a linear scan that returns the first row carrying lineIndex, or -1.
    for (int row = 0; row < grid->rowCount(); ++row)
        if (lineIndexOfRow(grid, row) == lineIndex)
            return row;
    return -1;
}

ReportDataset chargeLinesDataset(const std::vector<ChargeLine> &lines)
{
    ReportDataset data;
    // Rows also carry the stay and room codes, which the template can read although they are not
    // among the listed fields.
    for (const ChargeLine &line : lines) {
        QVariantMap row;
        row.insert(QStringLiteral("F_RZcode"), line.stayCode);
        row.insert(QStringLiteral("F_KFcode"), line.roomCode);
        row.insert(QStringLiteral("F_goodCode"), line.goodsCode);
        row.insert(QStringLiteral("F_goodName"), line.goodsName);
        row.insert(QStringLiteral("F_unit"), line.unit);
        row.insert(QStringLiteral("F_price"), line.price);
        row.insert(QStringLiteral("F_amount"), line.quantity);
        row.insert(QStringLiteral("F_rate"), line.rate);
        row.insert(QStringLiteral("F_totalprice"), line.amount);
        row.insert(QStringLiteral("F_date"), line.date);
        row.insert(QStringLiteral("F_memo1"), line.note);
        data.rows << row;
    }
    // fields and titles are parallel lists of eight; a change to one needs the same change to the
    // other.
    data.fields = QStringList{QStringLiteral("F_goodName"), QStringLiteral("F_unit"), QStringLiteral("F_price"),
                              QStringLiteral("F_amount"),   QStringLiteral("F_rate"), QStringLiteral("F_totalprice"),
                              QStringLiteral("F_date"),     QStringLiteral("F_memo1")};
    data.titles = QStringList{QStringLiteral("名称"), QStringLiteral("单位"), QStringLiteral("单价"),     QStringLiteral("数量"),
                              QStringLiteral("折扣"), QStringLiteral("金额"), QStringLiteral("消费时间"), QStringLiteral("备注")};
    // Formats are given only for the numeric columns; the others print as they are.
    data.displayFormats.insert(QStringLiteral("F_price"), QStringLiteral("0.00##"));
    data.displayFormats.insert(QStringLiteral("F_amount"), QStringLiteral("0.##"));
    data.displayFormats.insert(QStringLiteral("F_rate"), QStringLiteral("0.##"));
    data.displayFormats.insert(QStringLiteral("F_totalprice"), QStringLiteral("0.00##"));
    return data;
}

ReportVariables toReportVariables(const BillVariables &pairs)
{
    ReportVariables variables;
    // Variables are inserted in the order of pairs.
    for (const auto &pair : pairs)
        variables.insert(pair.first, pair.second);
    return variables;
}

ReportVariables emptyReportVariables(const QStringList &names)
{
    ReportVariables variables;
    // Each name gets an empty string as its value.
    for (const QString &name : names)
        variables.insert(name, QString());
    return variables;
}

QString billPdfFolder(const TdmData &dm)
{
    // With a program dir such as /opt/app the folder is /opt/app/bills. An empty program dir, a
    // failed mkpath or a folder that cannot be written gives an empty result.
    if (dm.programDir().isEmpty())
        return {};
    const QString folder = QDir(dm.programDir()).filePath(QStringLiteral("bills"));
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isWritable())
        return {};
    return folder;
}

namespace {

// Installed on the application after the Enter-moves-on filter, so it sees the key first.
class EnterHook : public QObject {
public:
    // The box is the parent, so the hook is deleted together with it.
    EnterHook(QWidget *box, std::function<void()> action) : QObject(box), m_box(box), m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only key presses sent to widgets are looked at; everything else passes on.
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return and keypad Enter count, with or without Shift; combinations with Ctrl or Alt are
        // passed on.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // Keys sent to the box itself or to any widget inside it, such as a combo box's line edit,
        // are taken.
        if (widget != m_box && !m_box->isAncestorOf(widget))
            return false;
        // A disabled or hidden box leaves Enter to the other filters.
        if (!m_box->isEnabled() || !m_box->isVisible())
            return false;
        // A locked box lets Enter move on as everywhere else.
        if (const auto *edit = qobject_cast<const QLineEdit *>(m_box); edit && edit->isReadOnly())
            return false;
        m_action();
        // Returning true consumes the key, so filters installed earlier never see it.
        return true;
    }

private:
    QWidget *m_box;
    std::function<void()> m_action;
};

} // namespace

void onEnterPressed(QWidget *box, std::function<void()> action)
{
    // With a null box or an empty action no hook is made.
    if (box && action)
        new EnterHook(box, std::move(action));
}

} // namespace hotel
