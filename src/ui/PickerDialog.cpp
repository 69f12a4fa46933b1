/*
 * Builds a modal picker from a PickerShape: a filter row, a search line, a grid of the shape's
 * columns, and OK and Close buttons. query() opens the grid on the statement and values that
 * listQuery() returns. The search button or Enter in the search line triggers it, and on first
 * show it also runs when listOnShow is set. choose() copies the current row into m_chosen with
 * lower-case keys and accepts, and chosen() and chosenValue() read from that copy afterwards.
 */
#include "ui/PickerDialog.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/GridLayout.h"
#include "ui/Utility.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

PickerDialog::PickerDialog(TdmData &dm, const PickerShape &shape, QWidget *parent) : QDialog(parent), m_dm(dm), m_shape(shape)
{
    setObjectName(shape.objectName);
    setWindowTitle(shape.caption);
    auto *layout = new QVBoxLayout(this);

    m_filterRow = new QHBoxLayout;
    layout->addLayout(m_filterRow);

    auto *search = new QHBoxLayout;
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("edtQryCode"));
    auto *queryButton = makeButton(this, "btnQuery", QStringLiteral("查询"));
    if (!shape.searchLabel.isEmpty())
        search->addWidget(new QLabel(shape.searchLabel, this));
    search->addWidget(m_search, 1);
    search->addWidget(queryButton);
    layout->addLayout(search);

    m_grid = new DataGrid(this);
    m_grid->setColumns(shape.columns);
    // The dialog is sized to the visible columns' widths: widths of 80 and 120 plus a hidden 60
    // give 200.
    int width = 0;
    for (const GridColumn &column : shape.columns) {
        if (column.checkBox)
            m_grid->setCheckField(column.fieldName);
        if (column.visible)
            width += column.width;
    }
    layout->addWidget(m_grid, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = makeButton(this, "btnOK", QStringLiteral("确定"));
    auto *close = makeButton(this, "btnClose", QStringLiteral("关闭"));
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(queryButton, &QPushButton::clicked, this, &PickerDialog::query);
    connect(m_search, &QLineEdit::returnPressed, this, &PickerDialog::query);
    connect(ok, &QPushButton::clicked, this, &PickerDialog::choose);
    connect(m_grid, &DataGrid::rowDoubleClicked, this, &PickerDialog::choose);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    sizeForGrid(this, width);
}

QString PickerDialog::searchText() const
{
    // Surrounding spaces are dropped, so a search of " 101 " matches like "101".
    return m_search->text().trimmed();
}

void PickerDialog::query()
{
    const BoundQuery q = listQuery();
    QString error;
    // A failed open shows the open-failed text with the database error and keeps the dialog open.
    if (!m_grid->open(m_dm.db(), q.sql, q.params, &error))
        showResult(this, Result::failed(kOpenFailedText, error));
}

QString PickerDialog::chosen(const QString &field) const
{
    return chosenValue(field).toString();
}

QVariant PickerDialog::chosenValue(const QString &field) const
{
    // Lookups lower-case the field, so chosen("RoomCode") finds the key stored as "roomcode".
    return m_chosen.value(field.toLower());
}

void PickerDialog::choose()
{
    // Clearing first means OK on an empty grid still accepts, but with no values. chosen() then
    // gives an empty string.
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
    // The layout, the screen placement and the first query happen only on the first show, not when
    // the dialog is shown again.
    if (!m_shown) {
        m_shown = true;
        // Named for "保存当前设置"; a saved layout is not applied to a picker.
        applyGridLayout(m_grid, m_dm.db(), m_shape.layoutName, false);
        keepOnScreen(this);
        if (m_shape.listOnShow)
            query();
    }
}

} // namespace hotel
