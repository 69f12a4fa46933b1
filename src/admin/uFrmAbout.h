/*
 * Declares the about dialog, which is built entirely in its constructor.
 */
#pragma once

#include <QDialog>

namespace hotel {

// "关于我们".
class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget *parent = nullptr);
};

} // namespace hotel
