#pragma once

#include "billing/Consumption.h"
#include "ui/EditWindow.h"

#include <memory>

class QAction;

namespace Ui {
class TfrmAddXiaoFeiEdit;
} // namespace Ui

namespace hotel {

struct Openers;

// "客房增加消费": charges goods and services to the stay of one occupied room. Every change to the
// lines is held in the window until "保存" stores all of them in one transaction. Moving a line picks
// the target stay through openers.pickStay.
class TfrmAddXiaoFeiEdit : public EditWindow {
    Q_OBJECT
public:
    TfrmAddXiaoFeiEdit(TdmData &dm, const Openers &openers, const QString &roomCode, QWidget *parent = nullptr);
    ~TfrmAddXiaoFeiEdit() override;

    // Opens the window modally for the room; true when it was closed by a successful save.
    static bool run(TdmData &dm, const Openers &openers, QWidget *parent, const QString &roomCode);

    // False when the room has no stay to charge (the reason was shown).
    bool isLoaded() const { return m_loaded; }
    const ConsumptionSheet &sheet() const { return m_sheet; }

    void reject() override;

protected:
    void saveRecord() override { bbSaveClick(); }
    void showEvent(QShowEvent *event) override;

private:
    void setUpControls();
    bool loadStay(const QString &roomCode);
    void showGoods();
    void showLines(int selectLine = -1);
    int currentLine() const;
    void lineEdited(int gridRow, const QString &field);
    void commitLineEditor();

    void bbAddClick();
    void bbRefClick();
    void bbSaveClick();
    void bbPrintClick();
    void bbSetClick();
    void Action1Execute(); // 删除项目
    void Action2Execute(); // 项目赠送
    void Action3Execute(); // 项目转台
    void Action4Execute(); // 项目备注

    const Openers &m_openers;
    ConsumptionSheet m_sheet;
    bool m_loaded = false;
    bool m_shownOnce = false;

    std::unique_ptr<Ui::TfrmAddXiaoFeiEdit> m_ui;
    QAction *m_Action1 = nullptr;
    QAction *m_Action2 = nullptr;
    QAction *m_Action3 = nullptr;
    QAction *m_Action4 = nullptr;
};

} // namespace hotel
