/*
 * Declares the transfer dialog's state: the source member loaded at construction, the
 * whole-or-part amount choice, the search box, the hidden choice group with its grid, and the
 * read-only target fields that takeTarget fills from a chosen grid row.
 */
#pragma once

#include "members/Members.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace hotel {

class DataGrid;
class NumberBox;
class TdmData;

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
    // The load result for the source member. The constructor shows empty values when it failed,
    // and confirm() reports the failure.
    Read<MemberRecord> m_card;
    QRadioButton *rbAll;
    QRadioButton *rbPart;
    NumberBox *cePrice;
    QLineEdit *edtQryHYcode;
    QLineEdit *edtHYcode1;
    QLineEdit *m_targetName;
    NumberBox *m_targetBalance;
    NumberBox *m_targetConsumption;
    // Shown only when a search returns several rows.
    QGroupBox *m_choice;
    DataGrid *m_choiceGrid;
};

} // namespace hotel
