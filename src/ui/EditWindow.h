#pragma once

#include <QDialog>

namespace hotel {

class Database;
class TdmData;

// Modes an edit window takes from its opener.
namespace EditMode {
inline constexpr int New = 0;            // a new record from a register
inline constexpr int Edit = 1;           // the register's current row
inline constexpr int NewForRoom = 3;     // new, for the board's vacant room
inline constexpr int NewForReserved = 4; // new, for the board's reserved room or from a picker
} // namespace EditMode

// Base of the record windows: Enter moves to the next control (not in memo boxes), Ctrl+S runs
// saveRecord(), Esc cancels. With setConfirmLeave(true) leaving without saving (Esc, a cancel
// button calling reject(), the window frame) first asks "真的要退 \"caption\" 操作界面吗？".
// A successful save ends with acceptSaved(), which closes without asking.
class EditWindow : public QDialog {
    Q_OBJECT
public:
    EditWindow(TdmData &dm, int mode = EditMode::New, QWidget *parent = nullptr);

    TdmData &dm() const { return m_dm; }
    Database &db() const;
    int mode() const { return m_mode; }
    bool isNew() const { return m_mode != EditMode::Edit; }
    void setConfirmLeave(bool confirm) { m_confirmLeave = confirm; }
    bool confirmsLeave() const { return m_confirmLeave; }

    void reject() override;

protected:
    // Ctrl+S. Windows save here and call acceptSaved() when the save went through.
    virtual void saveRecord() { }
    void acceptSaved();

private:
    TdmData &m_dm;
    int m_mode;
    bool m_confirmLeave = false;
};

} // namespace hotel
