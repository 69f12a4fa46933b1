#pragma once

#include "members/Members.h"

#include <QDialog>

class QPlainTextEdit;

namespace hotel {

class NumberBox;
class TdmData;

// "会员续费": the top-up of a stored-value or count card.
class TDLGhyXuFei : public QDialog {
    Q_OBJECT
public:
    TDLGhyXuFei(TdmData &dm, qint64 memberId, QWidget *parent = nullptr);

private:
    void paidChanged();
    void confirm();

    TdmData &m_dm;
    Read<MemberRecord> m_card;
    NumberBox *cePrice;
    NumberBox *ceAddPrice;
    QPlainTextEdit *Memo1;
};

} // namespace hotel
