#pragma once

#include "ui/ListWindow.h"

class QFrame;

namespace hotel {

// "数据库维护父窗体": the list window that edits in place. Browse mode: list, filters, navigation,
// new, edit, delete, print, design and exit enabled; tbSave, tbCancel and the edit panel pEdit
// disabled. Edit mode: the other way round. Esc cancels in edit mode and closes in browse mode.
// Derived windows put their fields on editPanel() and override the record hooks:
//   newRecord():   TfrmParent::newRecord() (edit mode), then clear the panel
//   editRecord():  if (!TfrmParent::beginEdit()) return; then load the panel
//   saveRecord():  validate and store; on success setMode(Mode::Browse)
//   cancelRecord(): TfrmParent::cancelRecord() (browse mode), then reload the panel
class TfrmParent : public ListWindow {
    Q_OBJECT
public:
    enum class Mode { Browse, Edit };
    static constexpr unsigned kParentButtons = New | Edit | Delete | kNavigation | Save | Cancel | Print | Set | Exit;

    explicit TfrmParent(TdmData &dm, QWidget *parent = nullptr, unsigned buttons = kParentButtons);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // The edit panel pEdit, below the grid; a plain frame without a layout.
    QFrame *editPanel() const { return m_editPanel; }

protected:
    void newRecord() override;
    void editRecord() override;
    void saveRecord() override;
    void cancelRecord() override;
    void escapePressed() override;
    // The check of tbEdit: with an empty list shows "此表为空，没有记录需要修改！" (kind 3) and
    // returns false; otherwise switches to edit mode and returns true.
    bool beginEdit();

private:
    QFrame *m_editPanel;
    Mode m_mode = Mode::Browse;
};

} // namespace hotel
