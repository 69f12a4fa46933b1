#pragma once

#include "billing/ChargeLines.h"
#include "billing/Consumption.h"

#include <QDialog>

class QLineEdit;
class QToolButton;

namespace hotel {

class TdmData;
struct Openers;

// "项目转台": moves one stored charge line to the stay of another occupied room. The target stay
// number is typed (Enter looks it up) or picked with the front desk's stay picker (openers.pickStay);
// "保存" stores the move at once, in its own transaction.
class TDlgXMzhuanT : public QDialog {
    Q_OBJECT
public:
    TDlgXMzhuanT(TdmData &dm, const Openers &openers, const StayHeader &source, const ChargeLine &line, QWidget *parent = nullptr);

    // Shows the dialog; true when the move was stored.
    static bool run(TdmData &dm, const Openers &openers, const StayHeader &source, const ChargeLine &line, QWidget *parent = nullptr);

private:
    // Fills the target boxes from the typed number; false (boxes emptied, the reason shown) when it is
    // no usable stay.
    bool lookUpTarget();
    void pickTarget();
    void clearTarget();
    void BitBtn2Click(); // 保存

    TdmData &m_dm;
    const Openers &m_openers;
    StayHeader m_source;
    ChargeLine m_line;
    QLineEdit *m_cbeRZcode1;
    QToolButton *m_btnRZcode1;
    QLineEdit *m_edtKFcode1;
    QLineEdit *m_edtKHname1;
    QLineEdit *m_edtKHphone1;
    QString m_lookedUp; // the number the target boxes belong to
};

} // namespace hotel
