#pragma once

#include "admin/Operators.h"

#include <QDialog>

class QListWidget;
class QLineEdit;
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

// "操作员": name, password twice, remark and the rights check list.
class TFrmOperEdit : public QDialog {
    Q_OBJECT
public:
    // mode EditMode::New or EditMode::Edit; in edit mode the operator with this key.
    TFrmOperEdit(TdmData &dm, int mode, qint64 operatorId, QWidget *parent = nullptr);

    bool isEditing() const { return m_editing; }

signals:
    void saved(const QString &name);

private slots:
    void btnSaveClick();

private:
    void clearForNew();
    void setAllRights(bool checked);

    TdmData &m_dm;
    bool m_editing;
    OperatorRecord m_record;
    QLineEdit *m_edtName;
    QLineEdit *m_edtPassWord;
    QLineEdit *m_edtRepPass;
    QPlainTextEdit *m_mem;
    QListWidget *m_rights;
};

// "更改当前用户密码": the logged-in operator's own password.
class TFrmChangePass : public QDialog {
    Q_OBJECT
public:
    TFrmChangePass(TdmData &dm, QWidget *parent = nullptr);

private slots:
    void btnOkClick();

private:
    TdmData &m_dm;
    QLineEdit *m_edtOldPass;
    QLineEdit *m_edtNewPass;
    QLineEdit *m_edtAdjustPass;
};

} // namespace hotel
