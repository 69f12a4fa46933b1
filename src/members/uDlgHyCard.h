#pragma once

// The card dialogs of the member register: password prompts, top-up, card change and transfer.
// Each reads the card afresh by its key and hands the change to a card service.

#include "members/Members.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace hotel {

class DataGrid;
class NumberBox;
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

// "会员挂失": the card password before loss or cancel-loss.
class TDLGhyPSD1 : public TDLGhyPSD {
    Q_OBJECT
public:
    TDLGhyPSD1(TdmData &dm, qint64 memberId, QWidget *parent = nullptr);
    static bool ask(TdmData &dm, qint64 memberId, QWidget *parent);
};

// "会员续费": the top-up of a stored-value or count card.
class TDLGhyXuFei : public QDialog {
    Q_OBJECT
public:
    TDLGhyXuFei(TdmData &dm, qint64 memberId, QWidget *parent = nullptr);

private:
    void paidChanged();
    void confirm();

    TdmData &m_dm;
    std::optional<MemberRecord> m_card;
    NumberBox *cePrice;
    NumberBox *ceAddPrice;
    QPlainTextEdit *Memo1;
};

// "会员换卡": a new number and, for stored-value and count cards, a new password.
class TDLGhyHuanKa : public QDialog {
    Q_OBJECT
public:
    TDLGhyHuanKa(TdmData &dm, qint64 memberId, QWidget *parent = nullptr);
    QString newCard() const { return m_newCard; }

private:
    void confirm();

    TdmData &m_dm;
    std::optional<MemberRecord> m_card;
    QLineEdit *edtNewHycode1 = nullptr;
    QLineEdit *edtOLDpsword = nullptr;
    QLineEdit *edtNewHyCode = nullptr;
    QLineEdit *edtPSword1 = nullptr;
    QLineEdit *edtPSword2 = nullptr;
    QString m_newCard;
};

// "会员转帐": moves money from this stored-value card to another.
class TDLGhyZhuanZ : public QDialog {
    Q_OBJECT
public:
    TDLGhyZhuanZ(TdmData &dm, qint64 memberId, QWidget *parent = nullptr);

private:
    void findTarget();
    void takeTarget(int row);
    void confirm();

    TdmData &m_dm;
    std::optional<MemberRecord> m_card;
    QRadioButton *rbAll;
    QRadioButton *rbPart;
    NumberBox *cePrice;
    QLineEdit *edtQryHYcode;
    QLineEdit *edtHYcode1;
    QLineEdit *m_targetName;
    NumberBox *m_targetBalance;
    NumberBox *m_targetConsumption;
    QGroupBox *m_choice;
    DataGrid *m_choiceGrid;
};

} // namespace hotel
