/*
 * Hooks the catalogue area into the program. It fills the image-viewing and tree-picking openers
 * that other areas call, then registers three windows under their command codes.
 */
#include "catalogue/CatalogueWindows.h"

#include "catalogue/uFrmCodeMan.h"
#include "catalogue/uFrmEmpMan.h"
#include "catalogue/uFrmImageView.h"
#include "catalogue/uFrmTreeCodeMan.h"
#include "catalogue/ufrmGoodSet.h"
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerCatalogue(CommandRegistry &registry, Openers &openers)
{
    openers.editPicture = &TfrmImageView::view;
    openers.pickTreeNode = [](TdmData &dm, QWidget *parent, const QString &kind) {
        // The tree window lives only for this one pick call, and its pick result is returned.
        TFrmTreeCodeMan tree(dm, kind, true, parent);
        return tree.pick(QString());
    };

    registry.addWindow(QStringLiteral("201"), makeWindow<TfrmEmpMan>);
    // openers is captured by reference and pickTreeNode is read each time a goods window is built,
    // so the Openers object must outlive the registry's use of this entry.
    registry.addWindow(QStringLiteral("204"),
                       [&openers](TdmData &dm, QWidget *parent) -> QWidget * { return new TfrmGoodSet(dm, parent, openers.pickTreeNode); });
    registry.addWindow(QStringLiteral("207"), makeWindow<TFrmCodeMan>);
}

} // namespace hotel
