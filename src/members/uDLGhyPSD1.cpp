/*
 * Reuses the card-password dialog with the loss-report caption and label and no kind prompt. ask()
 * runs it modally and returns true only when it is accepted.
 */
#include "members/uDLGhyPSD1.h"

namespace hotel {

TDLGhyPSD1::TDLGhyPSD1(TdmData &dm, qint64 memberId, QWidget *parent)
    : TDLGhyPSD(dm, memberId, QStringLiteral("会员挂失"), QStringLiteral("会员卡密码："), parent)
{
    setObjectName(QStringLiteral("DLGhyPSD1"));
}

bool TDLGhyPSD1::ask(TdmData &dm, qint64 memberId, QWidget *parent)
{
    TDLGhyPSD1 dialog(dm, memberId, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace hotel
