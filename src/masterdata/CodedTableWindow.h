#pragma once

#include "masterdata/MasterData.h"
#include "ui/ufrmParent.h"

#include <memory>

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace hotel {

template <class T> struct Read;
struct CodedTable;
class FieldRows;

// The room type and floor windows: a list with an edit panel in one window. Browse state shows the
// current row in the disabled panel; "新增" clears the panel and proposes the next code (read-only);
// "修改" loads the row with the code editable; "保存" checks and stores, then reopens the list on
// the saved row; "取消" reloads the row. Each table adds its search boxes and panel fields.
class CodedTableWindow : public TfrmParent {
    Q_OBJECT
public:
    // caption: the browse caption ("客房类型设置"); new and edit captions append " - 新增" / " - 修改".
    CodedTableWindow(TdmData &dm, const CodedTable &table, const QString &caption, QWidget *parent = nullptr);
    ~CodedTableWindow() override;

    QLineEdit *codeEdit() const { return m_code; }
    QLineEdit *nameEdit() const { return m_name; }
    bool isNewRecord() const { return m_new; }

protected:
    // --- What each table supplies
    virtual BoundQuery listQuery() const = 0;
    // Clears / loads the table's own panel fields (code and name are done here).
    virtual void clearOwnFields() = 0;
    virtual void loadOwnFields() = 0; // from the current row of grid()
    // Stores the panel: code and name as typed, the own fields from the panel.
    virtual Result storePanel(qint64 id, const QString &code, const QString &name, bool editing) = 0;
    // The next code, the delete check and the delete, by the table's shared rules.
    virtual Read<QString> proposeCode();
    virtual Result deleteRefusal(qint64 id);
    virtual Result deleteRow(qint64 id);

    // --- Building blocks for the derived constructors
    // The search row above the list: label + box pairs, then the "搜索" button (addSearchButton).
    QHBoxLayout *searchLayout() const { return m_searchLayout; }
    QLineEdit *addSearchBox(const QString &objectName, const QString &label);
    void addSearchButton();
    // The panel's label + field rows, two pairs a row (code and name are the first row).
    FieldRows &panelRows() const { return *m_rows; }

    // --- ListWindow / TfrmParent hooks
    void queryRecords() override;
    void newRecord() override;
    void editRecord() override;
    void saveRecord() override;
    void cancelRecord() override;
    void deleteRecord() override;
    void printRecords() override;

    void loadPanel();

private:
    void clearPanel();
    void setCodeReadOnly(bool readOnly);

    const CodedTable &m_table;
    QString m_caption;
    QHBoxLayout *m_searchLayout;
    std::unique_ptr<FieldRows> m_rows;
    QLineEdit *m_code;
    QLineEdit *m_name;
    bool m_new = false;
};

} // namespace hotel
