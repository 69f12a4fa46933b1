#pragma once

#include "members/Members.h"

#include <QDialog>

class QLineEdit;

namespace hotel {

class TdmData;

// "会员换卡": a new number and, for stored-value and count cards, a new password.
class TDLGhyHuanKa : public QDialog {
    Q_OBJECT
public:
    TDLGhyHuanKa(TdmData &dm, qint64 memberId, QWidget *parent = nullptr);
    QString newCard() const { return m_newCard; }

private:
    void confirm();

    TdmData &m_dm;
    Read<MemberRecord> m_card;
    QLineEdit *edtNewHycode1 = nullptr;
    QLineEdit *edtOLDpsword = nullptr;
    QLineEdit *edtNewHyCode = nullptr;
    QLineEdit *edtPSword1 = nullptr;
    QLineEdit *edtPSword2 = nullptr;
    QString m_newCard;
};

} // namespace hotel
