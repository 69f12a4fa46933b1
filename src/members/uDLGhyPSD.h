#pragma once

#include <QDialog>

class QLineEdit;

namespace hotel {

class TdmData;

// "会员口令": the card password before edit or transfer (kind 1 or 2).
class TDLGhyPSD : public QDialog {
    Q_OBJECT
public:
    TDLGhyPSD(TdmData &dm, qint64 memberId, int kind, QWidget *parent = nullptr);
    // True when the password was accepted.
    static bool ask(TdmData &dm, qint64 memberId, int kind, QWidget *parent);

protected:
    TDLGhyPSD(TdmData &dm, qint64 memberId, const QString &caption, const QString &label, QWidget *parent);

private:
    void check();

    TdmData &m_dm;
    qint64 m_id;
    QLineEdit *edtPSword;
};

} // namespace hotel
