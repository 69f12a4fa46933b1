#pragma once

#include "catalogue/Goods.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace hotel {

class NumberBox;
class TdmData;

// "商品进 (退) 货": books a delivery into stock or a return to the supplier for one goods item.
class TDLGgoodJTH : public QDialog {
    Q_OBJECT
public:
    TDLGgoodJTH(TdmData &dm, const Goods &goods, QWidget *parent = nullptr);

    void book();
    void reject() override;

private:
    void kindChosen();

    TdmData &m_dm;
    Goods m_goods;
    QRadioButton *m_in;
    QRadioButton *m_return;
    QLabel *m_quantityLabel;
    NumberBox *m_quantity;
    QPlainTextEdit *m_memo;
};

} // namespace hotel
