/*
 * Wires each record window to Enter navigation, Ctrl+S and Esc, and sends every cancel through an
 * optional leave question.
 */
#include "ui/EditWindow.h"

#include "data/DataModule.h"
#include "ui/FormHelpers.h"

namespace hotel {

EditWindow::EditWindow(TdmData &dm, int mode, QWidget *parent) : QDialog(parent), m_dm(dm), m_mode(mode)
{
    installEnterNavigation(this);
    installEditKeys(
        this, [this] { saveRecord(); }, [this] { reject(); });
}

Database &EditWindow::db() const
{
    return m_dm.db();
}

void EditWindow::reject()
{
    if (m_confirmLeave && !confirmLeave(windowTitle()))
        return;
    QDialog::reject();
}

void EditWindow::acceptSaved()
{
    // Calls QDialog::accept directly, so the leave question in reject() is never asked.
    QDialog::accept();
}

} // namespace hotel
