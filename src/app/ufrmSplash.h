#pragma once

#include <QWidget>

class QLabel;

namespace hotel {

// The start-up window: a picture with one progress line at its bottom left.
class TfrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    void setProgress(const QString &text); // sets the line and repaints at once
    QString progress() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
};

} // namespace hotel
