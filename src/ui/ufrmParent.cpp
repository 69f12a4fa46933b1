#include "ui/ufrmParent.h"

#include "data/Messages.h"
#include "ui/DataGrid.h"

#include <QFrame>
#include <QSplitter>
#include <QToolButton>

namespace hotel {

TfrmParent::TfrmParent(TdmData &dm, QWidget *parent, unsigned buttons) : ListWindow(dm, buttons, parent)
{
    setObjectName(QStringLiteral("frmParent"));
    setWindowTitle(QStringLiteral("数据库维护父窗体"));
    m_editPanel = new QFrame(this);
    m_editPanel->setObjectName(QStringLiteral("pEdit"));
    m_editPanel->setFrameShape(QFrame::StyledPanel);
    gridSplitter()->addWidget(m_editPanel);
    gridSplitter()->setStretchFactor(0, 3);
    gridSplitter()->setStretchFactor(1, 1);
    setMode(Mode::Browse);
}

void TfrmParent::setMode(Mode mode)
{
    m_mode = mode;
    const bool browse = mode == Mode::Browse;
    for (Button b : {New, Edit, Delete, First, Prior, Next, Last, Exit, Print, Set, Check, Fcheck})
        setButtonEnabled(b, browse);
    setButtonEnabled(Save, !browse);
    setButtonEnabled(Cancel, !browse);
    grid()->setEnabled(browse);
    // While a row is edited the filters rest too: Enter goes from field to field of the panel instead
    // of into the search, and a search cannot reload the panel from another row under the edit.
    filterPanel()->setEnabled(browse);
    m_editPanel->setEnabled(!browse);
}

void TfrmParent::newRecord()
{
    setMode(Mode::Edit);
}

bool TfrmParent::beginEdit()
{
    if (grid()->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), MessKind::Error);
        return false;
    }
    setMode(Mode::Edit);
    return true;
}

void TfrmParent::editRecord()
{
    beginEdit();
}

void TfrmParent::saveRecord()
{
    setMode(Mode::Browse);
}

void TfrmParent::cancelRecord()
{
    setMode(Mode::Browse);
}

void TfrmParent::escapePressed()
{
    if (!clickIfEnabled(Cancel))
        exitWindow();
}

} // namespace hotel
