#pragma once

#include "admin/Operators.h"

#include <QDialog>

class QPlainTextEdit;
class QTableWidget;

namespace hotel {

class TdmData;

// "操作员权限管理": the operators with their remark; new, edit and delete.
class TFrmLimitGl : public QDialog {
    Q_OBJECT
public:
    TFrmLimitGl(TdmData &dm, QWidget *parent = nullptr);

    // Reloads the list and puts it on the operator of this name (the first row when empty).
    void reload(const QString &selectName = {});

private slots:
    void bbNewClick();
    void bbEditClick();
    void bbDelClick();

private:
    void showRemark();

    TdmData &m_dm;
    std::vector<OperatorListRow> m_rows;
    QTableWidget *m_grid;
    QPlainTextEdit *m_remark;
};

} // namespace hotel
