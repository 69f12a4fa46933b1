#pragma once

#include "ui/ListWindow.h"

class QStyledItemDelegate;
class QTabBar;

namespace hotel {

// "选项设置": the code lists behind the drop-downs, one tab per list. Browse mode lists the entries;
// add or edit switches to edit mode, where changes are held until 保存 (or dropped by 取消).
// A delete is stored at once.
class TFrmCodeMan : public ListWindow {
    Q_OBJECT
public:
    explicit TFrmCodeMan(TdmData &dm, QWidget *parent = nullptr);

    QString currentType() const;
    bool isEditing() const { return m_editing; }
    // Chooses a tab by its list type ("sktype").
    void showType(const QString &type);

protected:
    void queryRecords() override;
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void saveRecord() override;
    void cancelRecord() override;
    void printRecords() override;
    void escapePressed() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tabChosen();
    void setEditing(bool editing);
    void appendEntry();
    void commitTyping();

    QTabBar *m_tabs;
    QStyledItemDelegate *m_points = nullptr;
    bool m_editing = false;
};

} // namespace hotel
