#pragma once

#include "data/SqlQuery.h"
#include "ui/GridColumn.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

class QSqlQuery;
class QTimer;

namespace hotel {

class Database;

// The rows behind a grid: every field of a query (or of rows given in memory), shown through a list
// of GridColumns. A query is read in chunks, so a list over years of rows opens at once. On SQLite the
// first chunk comes at once, the rest as the view scrolls and in short idle slices, so the statement
// does not stay open for long. On PostgreSQL the statement is read in pages, each a statement of its
// own with bound limit and offset: the first page comes at once, further pages as the view scrolls.
// A footer sum or the record count over rows not read yet is asked from the database; sorting,
// export and printing read every row first. Local edits, appended and removed rows are tracked until
// acceptChanges(), for windows that store a cached set of rows in one save.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class RowState { Stored, Inserted, Modified };
    // The stored value of a cell (EditRole gives it too).
    enum Role { ValueRole = Qt::UserRole + 1 };
    using TextFunction = std::function<QString(const QVariant &)>;

    explicit GridModel(QObject *parent = nullptr);
    ~GridModel() override;

    // Columns shown (model column i = columns[i]). Fields without a column stay readable by name.
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    void setColumn(int column, const GridColumn &c);
    // Keeps a width or visibility the view changed, without telling the view again.
    void noteColumnWidth(int column, int width);
    void noteColumnVisible(int column, bool visible);
    // A field shown as a check mark, or through a text function (status codes as names). Kept by
    // field name (any letter case), so they survive a layout that replaces the columns.
    void setCheckField(const QString &field, bool check = true);
    bool isCheckField(const QString &field) const;
    void setFieldText(const QString &field, TextFunction text);
    bool hasFieldText(const QString &field) const;
    // A field whose text takes a colour by its value (a stock below zero in red); an invalid colour
    // keeps the grid's own.
    using ColorFunction = std::function<QColor(const QVariant &)>;
    void setFieldColor(const QString &field, ColorFunction color);

    // Opens a statement with bound values; on failure the model is empty and error says why.
    bool open(Database &db, const QString &sql, const Params &params = {}, QString *error = nullptr);
    // Rows given in memory (imports, computed lists): one value per field.
    void setRows(const QStringList &fields, const QList<QVariantList> &rows);
    void clear();
    bool isOpen() const { return m_open; }
    // Reads every remaining row of the statement.
    void fetchAll();
    bool fetchedAll() const { return !hasPendingRows(); }
    // All rows of the query, also those not read yet.
    int recordCount();

    const QStringList &fields() const { return m_fields; }
    int fieldIndex(const QString &field) const;    // any letter case, -1 when missing
    int columnOfField(const QString &field) const; // model column showing it, -1 when none

    QVariant value(int row, const QString &field) const;
    QVariant value(int row, int field) const;
    QVariantMap record(int row) const;
    // Text of a cell as shown: text function, check mark or display format.
    QString cellText(int row, int column) const;
    void setValue(int row, const QString &field, const QVariant &value);
    int appendRow(const QVariantMap &values = {});
    void removeRow(int row);
    RowState rowState(int row) const;
    // Stored rows removed since the last acceptChanges(), as they were read.
    const QList<QVariantMap> &removedRecords() const { return m_removed; }
    bool hasChanges() const;
    void acceptChanges();

    // Sorts the rows in memory by one field (stable; empty values first when ascending).
    void sortByField(const QString &field, Qt::SortOrder order);
    // Stable identity of a row, kept across sorting.
    qint64 rowId(int row) const;
    int rowOfId(qint64 id) const;

    // Over every row of the query, also those not read yet.
    double columnSum(int column);
    QString footerText(int column);
    // A footer sum over rows not read yet is asked from the server: false until it came.
    bool footerReady() const;
    // Display-ordered snapshot of every row (fetches all).
    GridData gridData(const QList<int> &columnOrder);

    // QAbstractItemModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Rows edited in place are all read: such windows store the whole list.
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    static constexpr int kFirstChunk = 100;
    static constexpr int kChunk = 250;
    static constexpr int kFirstPage = 100; // PostgreSQL: rows of the first page

signals:
    // A cell changed by the user in the grid (not by setValue).
    void cellEdited(int row, const QString &field);
    void opened();
    void allFetched();
    // The footer sums over all rows came from the server.
    void footerChanged();

private:
    struct Row {
        QVariantList values;
        QVariantList original;
        RowState state = RowState::Stored;
        qint64 id = 0;
    };
    bool readRows(int count, QList<Row> &out);
    bool openWhole(Database &db, const QString &sql, const Params &params, QString *error);
    bool openPaged(Database &db, const QString &sql, const Params &params, QString *error);
    static bool pagedFields(Database &db, const QString &sql, const Params &params, QStringList &fields, QString &why);
    void bindPage(QSqlQuery &page, int offset, int limit) const;
    bool fetchPage(int count, QList<Row> &out);
    bool hasPendingRows() const { return m_query || m_paged; }
    bool hasSumFooter() const;
    bool serverSumsWanted() const;
    void computeServerSums();
    void appendRowsFrom(QSqlQuery &q, QList<Row> &out);
    void removeAllRows();
    void insertAllRows(QList<Row> rows);
    void setFields(const QStringList &fields);
    void scheduleBackgroundFetch();
    void backgroundFetch();
    void closeQuery();
    void mapColumns();
    QString fieldKey(const QString &field) const { return field.toLower(); }
    QVariant convertInput(int column, const QVariant &input) const;
    int ensureField(const QString &field);

    QList<GridColumn> m_columns;
    QList<int> m_columnField; // field index per column
    QStringList m_fields;
    QHash<QString, int> m_fieldIndex; // lower-cased name -> index
    QList<Row> m_rows;
    QList<QVariantMap> m_removed;
    QHash<QString, bool> m_checkFields;
    QHash<QString, TextFunction> m_textFields;
    QHash<QString, ColorFunction> m_colorFields;
    std::unique_ptr<QSqlQuery> m_query;
    QString m_sql;
    Params m_params;
    Database *m_db = nullptr;
    std::weak_ptr<const void> m_dbAlive;
    int m_knownTotal = -1;
    // PostgreSQL: pages of m_pageSql (the statement in an order that decides between any two rows)
    bool m_paged = false;
    QString m_pageSql;
    int m_pageArms = 0;      // branches of a union in m_pageSql, each limited to the rows a page needs
    int m_pageRead = 0;      // rows of the statement up to the last row read, as the last page counted
    QVariantList m_pageLast; // the last row read
    QList<QMetaType> m_fieldTypes;
    QHash<int, double> m_serverSums; // per field index
    bool m_serverSumsDone = false;
    qint64 m_nextId = 1;
    bool m_open = false;
    bool m_editable = false;
    bool m_fetchScheduled = false;
};

} // namespace hotel
