#pragma once

#include <QMainWindow>

namespace hotel {

class TdmData;

// The frame of the program: MDI area, menus, tool bar, status bar.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(TdmData &dm, QWidget *parent = nullptr);

private:
    TdmData &m_dm;
};

} // namespace hotel
