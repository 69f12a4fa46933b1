#pragma once

#include <QDialog>

class QLabel;

namespace hotel {

class NumberBox;

// "收费窗口": the cash handed over for an amount due, and the change. A negative amount due is a
// refund: the box then reads "退客户款：".
class TFrmFKman : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFKman(double amountDue, QWidget *parent = nullptr);

    struct Payment {
        bool confirmed = false;
        double handedOver = 0;
        double change = 0;
    };
    // Shows the window modally for one checkout.
    static Payment collect(double amountDue, QWidget *parent = nullptr);

    double handedOver() const;
    double change() const;

private:
    double m_amountDue;
    NumberBox *m_ceXFtotal;
    NumberBox *m_ceKHZFprice;
    NumberBox *m_ceZLprice;
    QLabel *m_lblKHZFprice;
};

} // namespace hotel
