#pragma once

#include "ui/Openers.h"
#include "ui/RegisterWindow.h"

class QComboBox;
class QLineEdit;

namespace hotel {

// "商品资料管理": the goods and services register, filtered by search text and category (the goods
// category tree), with the stock sum in the footer, F2-F5 and F8, and the stock dialog.
class TfrmGoodSet : public RegisterWindow {
    Q_OBJECT
public:
    // pickTreeNode opens the category tree from the filter (may be empty: no tree button).
    TfrmGoodSet(TdmData &dm, QWidget *parent = nullptr, decltype(Openers::pickTreeNode) pickTreeNode = {});

    // Stock in or return for the current item (F5).
    void stockMovement();
    QComboBox *categoryBox() const { return m_category; }

protected:
    BoundQuery listQuery(const RegisterFilter &filter) const override;
    bool hasEditor() const override { return true; }
    bool openEditor(int mode, qint64 id) override;
    void newRecord() override;
    QString deleteQuestion() const override;
    Result deleteRow(qint64 id) override;
    void escapePressed() override;

private:
    void addKey(int key, Button button);

    QLineEdit *m_search;
    QComboBox *m_category;
    decltype(Openers::pickTreeNode) m_pickTreeNode;
    QString m_savedCode;
};

} // namespace hotel
