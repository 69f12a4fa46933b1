#include "app/uFrmMain.h"

#include "data/DataModule.h"

#include <QMdiArea>

namespace hotel {

TFrmMain::TFrmMain(TdmData &dm, QWidget *parent)
    : QMainWindow(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Velmora宾馆客房管理软件 v1.20(企业版) "));
    auto *area = new QMdiArea(this);
    area->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(area);
    resize(1024, 700);
}

} // namespace hotel
