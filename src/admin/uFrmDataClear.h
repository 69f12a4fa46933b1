#pragma once

#include <QDialog>
#include <QList>

class QCheckBox;
class QDateEdit;
class QTimeEdit;

namespace hotel {

class TdmData;

// "数据清理": empties the chosen tables in one transaction.
class TFrmDataClear : public QDialog {
    Q_OBJECT
public:
    TFrmDataClear(TdmData &dm, QWidget *parent = nullptr);

private slots:
    void btnOkClick();

private:
    TdmData &m_dm;
    QList<QCheckBox *> m_boxes;
    QDateEdit *m_date;
    QTimeEdit *m_time;
};

} // namespace hotel
