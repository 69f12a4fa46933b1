#pragma once

#include "catalogue/Goods.h"
#include "ui/EditWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace hotel {

class DataGrid;
class NumberBox;

// "商品服务资料 - 新增 / 修改": one goods or service item. Editing follows the register's current
// row (the navigator moves it); the stock is read-only then and changes only through stock movements.
class TfrmGoodEdit : public EditWindow {
    Q_OBJECT
public:
    TfrmGoodEdit(TdmData &dm, int mode, QWidget *parent = nullptr, DataGrid *registerGrid = nullptr);

    // Fills the window from the item with this key; false (after a message) when it is gone.
    bool loadItem(qint64 id);
    Goods goodsFromFields() const;
    // The key of the last item stored (0 while none).
    qint64 savedId() const { return m_savedId; }

signals:
    void goodsSaved(qint64 id, const QString &code);

protected:
    void saveRecord() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void clearFields();
    void showHelp(bool on);

    DataGrid *m_registerGrid;
    qint64 m_id = 0;
    qint64 m_savedId = 0;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QComboBox *m_type;
    QLineEdit *m_size;
    QComboBox *m_unit;
    QLineEdit *m_address;
    NumberBox *m_price1;
    NumberBox *m_price2;
    NumberBox *m_amount;
    NumberBox *m_rate;
    QPlainTextEdit *m_memo;
    QCheckBox *m_continuous;
    QLabel *m_help;
    int m_heightWithoutHelp = 0;
};

} // namespace hotel
