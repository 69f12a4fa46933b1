#pragma once

#include "admin/ExcelImport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace hotel {

class TdmData;

// "Excel 数据导入": file, sheet, column mapping and preview, then one transaction into the table.
class TFrmExcelImport : public QDialog {
    Q_OBJECT
public:
    // table: "t_employee" or "t_KFinfo".
    TFrmExcelImport(TdmData &dm, const QString &table, QWidget *parent = nullptr);

    int step() const { return m_step; }
    // Asks for the workbook; tests replace it.
    std::function<QString()> chooseWorkbook;

private slots:
    void btnPriorClick();
    void btnNextClick();
    void showSheet();

private:
    void enterStep(int step);
    void buildMapping();
    // False when nothing of the sheet could be mapped.
    bool buildPreview();
    bool finish();
    // Whole rows chosen on the row headers.
    QList<int> selectedRows() const;
    void setSelectedColumn();
    void deleteSelectedRows();
    Preview previewFromGrid() const;

    TdmData &m_dm;
    QString m_table;
    int m_step = 0;
    Workbook m_book;
    std::vector<ImportMapping> m_mappings;
    QStackedWidget *m_pages;
    QLineEdit *m_edtSamplePath;
    QLineEdit *m_edtXlsFileName;
    QComboBox *m_sheets;
    QTableWidget *m_sheetGrid;
    QTableWidget *m_mapGrid;
    QTableWidget *m_previewGrid;
    QProgressBar *m_progress;
    QPushButton *m_btnPrior;
    QPushButton *m_btnNext;
};

} // namespace hotel
