#pragma once

#include "members/uDLGhyPSD.h"

namespace hotel {

// "会员挂失": the card password before loss or cancel-loss.
class TDLGhyPSD1 : public TDLGhyPSD {
    Q_OBJECT
public:
    TDLGhyPSD1(TdmData &dm, qint64 memberId, QWidget *parent = nullptr);
    static bool ask(TdmData &dm, qint64 memberId, QWidget *parent);
};

} // namespace hotel
