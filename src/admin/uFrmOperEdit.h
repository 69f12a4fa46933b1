#pragma once

#include "admin/Operators.h"

#include <QDialog>

class QListWidget;
class QLineEdit;
class QPlainTextEdit;

namespace hotel {

class TdmData;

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

} // namespace hotel
