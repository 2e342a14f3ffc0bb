// The drop-down of the server's workspaces.
#include "inVORNWorkspaceDropDownWidget.h"

#include "dtpUIDBFacade.h"

// Refills the list from the server's workspaces and selects by name. The extra first entry stays
// the choice when the current workspace is not listed, for instance because it is terminated and
// hidden. An inactive wrapper builds nothing.
void inVORNWorkspaceDropDownWidget::buildList() {
    if (!isActive()) return;
    startList();
    const dtpWorkspaceID current = getUIDBFacade().getCurrentVersion().workspace;
    std::u16string toSelect = extraFirstEntry();
    for (const dtpWorkspaceDetail& workspace : dtpUIDBInterface::getWorkspaceDetail()) {
        if (hideTerminated_ && workspace.terminated) continue;
        addString(workspace.name);
        if (workspace.id == current) toSelect = workspace.name;
    }
    select(toSelect, false);
}

dtpWorkspaceID inVORNWorkspaceDropDownWidget::getSelectedWorkspaceID() const {
    return selectedIDOf(dtpUIDBInterface::getWorkspaceDetail());
}
