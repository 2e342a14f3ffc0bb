// The unlock and remount dialog's controller.
#include "inVORNUIMIDialogController.h"

#include "IBoolData.h"
#include "IinVORNLogicDocCmd.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpMountedItemList.h"
#include "inVORNBaseCommandSequence.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIUtils.h"
#include "inVORNUIUpkeepID.h"

// Lists the items mounted into the document and, on OK, unlocks those of the chosen rows or
// unlocks them and mounts them again. Opening refills the shared dtpMountedItemList from the
// document command and then rebuilds the tree, whose rows are read from that list. The dialog's
// observer stores the selected rows in the same list, and OK takes them from there. Which of the
// two jobs is done is settled at opening and kept in remount_.
void inVORNUIMIDialogController::InitializeDialogFields(IActiveContext* context) {
    InterfacePtr<IBoolData> remount(this, IID_IBOOLDATA);
    // A dialog without the flag interface counts as not set and only unlocks.
    remount_ = remount && remount->GetBool();
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(context ? inVORNUIUtils::queryDocCommand(context)
                                                         : inVORNUIUtils::queryDocCommand());
    // Without a document the list keeps what it had and nothing can be chosen from it.
    if (!DTP_ASSERT(logicDocCmd)) return;
    dtpMountedItemList::getInstance().replace(logicDocCmd->getMountedItems());
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNTreeViewWidget list(kinVORNMIListWidgetID);
    list.activate(adaptor);
    list.changeRoot(true);
}

void inVORNUIMIDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand());
    if (!DTP_ASSERT(logicDocCmd)) return;
    const dtpMountedItemList::Map chosen = dtpMountedItemList::getInstance().chosenWithItems();
    // Chosen rows without page items have nothing to unlock or mount again.
    if (chosen.empty()) return;
    // Created after the test for an empty choice, so no sequence is begun for nothing. It lives to
    // the end of the method and thus spans both steps below.
    inVORNBaseCommandSequence sequence(
        PMString(remount_ ? "0xa7b00kinVORNUIMIRemountItemsDlgTitleKey" : "0xa7b00kinVORNUIMIUnlockItemsDlgTitleKey"), false);
    // Unlocking comes first in both modes, and remounting then works on the same map of items.
    logicDocCmd->unlockItems(chosen);
    if (remount_) logicDocCmd->remountItems(chosen);
}

int32_t inVORNUIMIDialogController::getNumRows() const { return dtpMountedItemList::getInstance().size(); }

bool inVORNUIMIDialogController::applyNodeIDToWidget(const NodeID& node, IControlView* rowWidget, int32_t) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    const dtpIntPath& path = nodeID->getPath();
    // Only a path of length one is looked up. Without an entry the row is left alone and still
    // reported as handled.
    const dtpMountedItemList::Entry* entry = path.size() == 1 ? dtpMountedItemList::getInstance().entry(path[0]) : nullptr;
    if (!entry) return true;
    IControlViewIPanelControlDataAdaptor row(rowWidget);
    inVORNTextWidget first(kinVORNMIRowFirstWidgetID), second(kinVORNMIRowSecondWidgetID);
    inVORNCheckBoxWidget flag(kinVORNMIRowFlagWidgetID);
    for (inVORNWidget* widget : std::initializer_list<inVORNWidget*>{&first, &second, &flag}) widget->activate(row);
    first.setString(entry->objectID, false);
    second.setString(entry->mountSourceLabel, false);
    flag.setChecked(entry->locked, false);
    // The box only displays the lock; it is disabled because nothing in this dialog would take up
    // a change of it.
    flag.disable();
    return true;
}

CREATE_PMINTERFACE(inVORNUIMIDialogController, kinVORNUIMIDialogControllerImpl);
