/*
 * Declares the room type window. Four overrides connect its search filter and its price,
 * overbooking and shareable fields to CodedTableWindow's editing.
 */
#pragma once

#include "masterdata/CodedTableWindow.h"

class QCheckBox;
class QLineEdit;

namespace hotel {

class NumberBox;
class RadioGroup;

// "客房类型设置": room types with their prices, edited in place.
class TfrmKFtypeGL : public CodedTableWindow {
    Q_OBJECT
public:
    explicit TfrmKFtypeGL(TdmData &dm, QWidget *parent = nullptr);

protected:
    BoundQuery listQuery() const override;
    void clearOwnFields() override;
    void loadOwnFields() override;
    Result storePanel(qint64 id, const QString &code, const QString &name, bool editing) override;

private:
    QLineEdit *m_searchCode;
    QLineEdit *m_searchName;
    RadioGroup *m_searchShare;
    NumberBox *m_price;
    NumberBox *m_sharedPrice;
    // Holds whole numbers only: storePanel cuts the value to its integer part.
    NumberBox *m_overbooking;
    QCheckBox *m_shareable;
};

} // namespace hotel
