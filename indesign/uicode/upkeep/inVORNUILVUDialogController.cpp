// The layer version dialog's controller and the filling of its rows.
#include "inVORNUILVUDialogController.h"

#include "IControlView.h"
#include "PlugInRegistration.h"
#include "dtpLayerVersionController.h"
#include "dtpLog.h"
#include "dtpUILayerVersionController.h"
#include "dtpUIDBInterface.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIUpkeepWidgets.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNWorkspaceDropDownWidget.h"
#include "inVORNUIUpkeepID.h"

#include <algorithm>

using LVC = dtpLayerVersionController;

namespace {

// Binds the widget to the given row or dialog panel and lets showFitted write the text. If the
// panel yields no control view for the ID, nothing is written and no error is raised.
void showText(const inVORNPanelControlDataAdaptor& row, WidgetID id, const std::u16string& text) {
    inVORNTextWidget widget(id);
    widget.activate(row);
    if (IControlView* label = widget.getControlView()) inVORNUIUpkeepWidgets::showFitted(label, text);
}

}  // namespace

// Asks about the initial publication, not the one chosen in the dialog, which getPublication and
// getPublicationName answer for. The warning at opening, the version drop-down of each row and the
// observer's choose button all depend on this one test.
bool inVORNUILVUDialogController::currentIsMarketPublication() { return LVC::getInitialPublication().isMarketPublication; }

// Raises the warnings first, then fills the dialog's own widgets and rebuilds the list last, so
// that the rows are drawn from a table that already holds the common workspace.
void inVORNUILVUDialogController::InitializeDialogFields(IActiveContext*) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    // One alert is enough however many layers are locked: with layer 0 free and layers 1 and 2
    // locked, it appears at i = 1 and the break leaves layer 2 unvisited.
    for (size_t i = 0; i < LVC::getLayerCount(); ++i) {
        if (!LVC::isLocked(i)) continue;
        DTP_ERROR_ALERT("0xa7a00kVORNLayerIsLocked", false);
        break;
    }
    if (currentIsMarketPublication()) DTP_ERROR_ALERT("0xa7b00kVORNLVUMarketPubOnPage", false);
    // The list of workspaces selects the session's; the table keeps it as the common workspace
    // without taking it for the layers yet.
    inVORNWorkspaceDropDownWidget workspaces(kinVORNLVUWorkspaceWidgetID, u"");
    workspaces.activate(adaptor);
    // The selection is read only after activate, which builds the list of workspaces.
    LVC::setCommonWorkspace(workspaces.getSelectedWorkspaceID(), false);
    inVORNDropDownListWidget mode(kinVORNLVUModeWidgetID);
    mode.activate(adaptor);
    mode.select(0, false);
    // Mode 0 was just selected and takes both switches, so they are enabled to match. The observer
    // disables them when mode 2 is picked.
    for (WidgetID id : {kinVORNLVUSwitchBWidgetID, kinVORNLVUSwitchAWidgetID}) {
        inVORNCheckBoxWidget box(id);
        box.activate(adaptor);
        box.enable();
    }
    showText(adaptor, kinVORNLVUCurrentPublicationWidgetID, LVC::getInitialPublication().name);
    showText(adaptor, kinVORNLVUChosenPublicationWidgetID, LVC::getPublicationName());
    inVORNTreeViewWidget list(kinVORNLVUListWidgetID);
    list.activate(adaptor);
    list.changeRoot(true);
}

// Reads only the mode and the two switches from the dialog. The choices of the single layers are
// not gathered here, because the row observer has already written them into the table. A failure
// is reported by an alert and nothing is rolled back here.
void inVORNUILVUDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNCheckBoxWidget switchA(kinVORNLVUSwitchAWidgetID), switchB(kinVORNLVUSwitchBWidgetID);
    inVORNDropDownListWidget mode(kinVORNLVUModeWidgetID);
    switchA.activate(adaptor);
    switchB.activate(adaptor);
    mode.activate(adaptor);
    // The switches go as they stand, also while mode 2 disables them: the logic ignores them then.
    if (!dtpUILayerVersionController::getInstance().applyLayerVersions(switchA.isChecked(), mode.getSelection(),
                                                                        switchB.isChecked()))
        DTP_ERROR_ALERT("0xa7b00kinVORNUILVUApplyFailedKey", false);
}

// One row per layer in the order of the table, so a row's number is also its layer index, here and
// in the row observer.
int32_t inVORNUILVUDialogController::getNumRows() const { return static_cast<int32_t>(LVC::getLayerCount()); }

// Returns false only when the node is not an integer node. A path that names no layer returns true
// and leaves the row as it is.
bool inVORNUILVUDialogController::applyNodeIDToWidget(const NodeID& node, IControlView* rowWidget, int32_t) const {
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return false;
    const dtpIntPath& path = nodeID->getPath();
    // The path {0} goes on if the table has a layer 0, while {}, {1, 0} and {-1} end here. The
    // sign is tested before the cast, since -1 as size_t would become a huge index.
    if (path.size() != 1 || path[0] < 0 || !LVC::isValidIndex(static_cast<size_t>(path[0]))) return true;
    const size_t layer = static_cast<size_t>(path[0]);
    IControlViewIPanelControlDataAdaptor row(rowWidget);
    const LVC::Layer& entry = LVC::getLayer(layer);
    // These four columns show the layer's initial state. They are written only here, as
    // showLayerChoice touches just the columns that follow a choice.
    showText(row, kinVORNLVURowLayerWidgetID, entry.name);
    showText(row, kinVORNLVURowVersionWidgetID, entry.initialVersion.name);
    showText(row, kinVORNLVURowContextWidgetID, dtpUIDBInterface::getContextName(entry.initialContextID));
    showText(row, kinVORNLVURowWorkspaceWidgetID, dtpUIDBInterface::getWorkspaceName(entry.initialWorkspaceID));
    inVORNDropDownListWidget versions(kinVORNLVURowNewVersionWidgetID);
    versions.activate(row);
    // Emptied before it is filled, otherwise filling the same row widget again would append the
    // names a second time.
    versions.clear();
    for (const std::u16string& name : LVC::getSelectableVersionNames()) versions.addString(name);
    inVORNWidget ownContext(kinVORNLVURowOwnContextWidgetID);
    ownContext.activate(row);
    ownContext.setVisible(LVC::hasContextOverride(layer));
    // Has to follow the filling, because showLayerChoice selects an entry by its position in this
    // same list of names.
    showLayerChoice(rowWidget, layer);
    return true;
}

// The row observer calls this on attaching and after each change, so it sets states and texts but
// does not refill the drop-down. It relies on applyNodeIDToWidget having added the names in the
// order of getSelectableVersionNames.
void inVORNUILVUDialogController::showLayerChoice(IControlView* rowWidget, size_t layer) {
    if (!LVC::isValidIndex(layer)) return;
    IControlViewIPanelControlDataAdaptor row(rowWidget);
    const LVC::Layer& entry = LVC::getLayer(layer);
    inVORNDropDownListWidget versions(kinVORNLVURowNewVersionWidgetID);
    versions.activate(row);
    // No entry is selected when the new version is none of the offered ones.
    const std::u16string chosen = entry.version.objectRef.objectID.empty() ? std::u16string() : entry.version.name;
    const std::vector<std::u16string> names = LVC::getSelectableVersionNames();
    // With the names "A", "B" and "C", a chosen "B" is found at position 1 and entry 1 is
    // selected; a chosen "D" is not found and gives -1.
    const auto at = std::find(names.begin(), names.end(), chosen);
    versions.select(at == names.end() ? -1 : static_cast<int32_t>(at - names.begin()), false);
    // Only the version drop-down is tied directly to the lock and the market publication; the two
    // boxes below follow isChangeable instead.
    versions.setEnabled(!entry.locked && !currentIsMarketPublication());
    // The new context and workspace are those of a chosen version; none chosen, none shown.
    const bool chosenAny = !entry.version.objectRef.objectID.empty();
    showText(row, kinVORNLVURowNewContextWidgetID, chosenAny ? dtpUIDBInterface::getContextName(entry.contextID) : u"");
    showText(row, kinVORNLVURowNewWorkspaceWidgetID,
             chosenAny ? dtpUIDBInterface::getWorkspaceName(LVC::getAppliedWorkspaceID(layer)) : u"");
    inVORNCheckBoxWidget apply(kinVORNLVURowApplyWidgetID), clearOverride(kinVORNLVURowClearOverrideWidgetID);
    apply.activate(row);
    clearOverride.activate(row);
    // The tick and the enabled state are set apart from each other, so a layer that is not
    // changeable still shows its marks although they cannot be toggled.
    apply.setChecked(LVC::isApply(layer), false);
    clearOverride.setChecked(LVC::hasClearContextOverride(layer), false);
    apply.setEnabled(LVC::isChangeable(layer));
    // Clearing the override is offered only on a layer whose content carries a context of its own.
    clearOverride.setEnabled(LVC::isChangeable(layer) && LVC::hasContextOverride(layer));
}

CREATE_PMINTERFACE(inVORNUILVUDialogController, kinVORNUILVUDialogControllerImpl);
