#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace hotel {

class TdmData;

// "项目备注": runs one typed statement and shows the outcome. The administrator's only.
class TFrmSqlExec : public QDialog {
    Q_OBJECT
public:
    TFrmSqlExec(TdmData &dm, QWidget *parent = nullptr);

private slots:
    void btnExecClick();

private:
    TdmData &m_dm;
    QPlainTextEdit *m_sql;
    QPlainTextEdit *m_feedback;
};

// The console for the operator logged in: null, with the refusal shown, for anyone but the administrator.
QWidget *openSqlConsole(TdmData &dm, QWidget *parent);

} // namespace hotel
