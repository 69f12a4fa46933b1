#pragma once

#include "members/MemberCards.h"
#include "members/Members.h"
#include "ui/RegisterWindow.h"

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace hotel {

struct Openers;

// "会员档案资料管理": the member register with its top-up history and the card commands.
class TfrmHYcltMan : public RegisterWindow {
    Q_OBJECT
public:
    TfrmHYcltMan(TdmData &dm, const Openers &openers, QWidget *parent = nullptr);

    DataGrid *historyGrid() const { return m_history; }
    QAction *cardAction(CardCommand command) const;
    // Runs a card command on the current row as its key does (nothing while the command is hidden).
    void runCardCommand(CardCommand command);

protected:
    BoundQuery listQuery(const RegisterFilter &filter) const override;
    Read<QStringList> sideNames(int group) const override;
    bool hasEditor() const override { return true; }
    bool openEditor(int mode, qint64 id) override;
    QString deleteQuestion() const override;
    Result deleteRow(qint64 id) override;
    void formShow() override;
    void queryRecords() override;
    void editRecord() override;

private:
    void currentRowChanged();
    void advancedSearch(bool pressed);
    void releaseAdvancedSearch();
    qint64 currentId() const;

    const Openers &m_openers;
    DataGrid *m_history;
    QLabel *lblLJXF;
    QLabel *lblHYJF;
    QLabel *lblKSYE;
    QCheckBox *cbFlag;
    QPushButton *sbGJ;
    QPushButton *btnCZ;
    QPushButton *bbQT;
    QList<QAction *> m_actions; // Action1..Action4: top-up, loss, change, transfer
    std::optional<MemberCriteria> m_criteria;
    RegisterFilter m_criteriaFilter;
};

} // namespace hotel
