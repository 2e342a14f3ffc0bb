// The layer version dialog's observer.
#include "inVORNUILVUDialogObserver.h"

#include "IControlView.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "UIIDs.h"
#include "dtpLayerVersionController.h"
#include "dtpLog.h"
#include "dtpUILayerVersionController.h"
#include "inVORNTextWidget.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIUpkeepWidgets.h"
#include "inVORNUICVDialogController.h"
#include "inVORNUILVUDialogController.h"
#include "inVORNWorkspaceDropDownWidget.h"
#include "inVORNUIUpkeepID.h"

using LVC = dtpLayerVersionController;

namespace {

// The update mode whose layer update takes no switches.
constexpr int32_t kModeWithoutSwitches = 2;

// The dialog's widgets this observer attaches to.
constexpr inVORNUIUpkeepWidgets::ObservedWidget kLayerVersionWidgets[] = {{kinVORNLVUUseWorkspaceWidgetID, IID_ITRISTATECONTROLDATA},
                                  {kinVORNLVUWorkspaceWidgetID, IID_ISTRINGLISTCONTROLDATA},
                                  {kinVORNLVUChoosePublicationWidgetID, IID_IBOOLEANCONTROLDATA},
                                  {kinVORNLVUModeWidgetID, IID_ISTRINGLISTCONTROLDATA}};

// Binds a temporary widget to the panel, so the answer is the state on screen at the moment of the
// call and not a remembered one.
bool isChecked(const inVORNPanelControlDataAdaptor& adaptor, WidgetID id) {
    inVORNCheckBoxWidget box(id);
    box.activate(adaptor);
    return box.isChecked();
}

// The dialog workspace is chosen only while it is used for all layers.
void enableWorkspaceChoice(const inVORNPanelControlDataAdaptor& adaptor, bool enabled) {
    inVORNWidget workspaces(kinVORNLVUWorkspaceWidgetID);
    workspaces.activate(adaptor);
    workspaces.setEnabled(enabled);
}

}  // namespace

// Attaching and detaching go through the same array, so they cannot drift apart. A widget that
// gets a branch in Update needs its entry there as well, or its changes do not arrive.
void inVORNUILVUDialogObserver::attachWidgets(bool attach) {
    inVORNUIUpkeepWidgets::attachObserver(ObserverIPanelControlDataAdaptor(this), kLayerVersionWidgets, attach);
}

// Used after changes that can touch several layers at once; a row observer repaints just its own
// row.
void inVORNUILVUDialogObserver::rebuildList() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNTreeViewWidget list(kinVORNLVUListWidgetID);
    list.activate(adaptor);
    list.changeRoot(true);
}

// The table outlives the dialog, so its flag for the common workspace is first brought in line
// with the box on screen. Only then is the list rebuilt, so that the rows show the workspaces that
// go with the box.
void inVORNUILVUDialogObserver::AutoAttach() {
    attachWidgets(true);
    ObserverIPanelControlDataAdaptor adaptor(this);
    const bool useWorkspace = isChecked(adaptor, kinVORNLVUUseWorkspaceWidgetID);
    LVC::setUseCommonWorkspace(useWorkspace);
    rebuildList();
    inVORNWidget choose(kinVORNLVUChoosePublicationWidgetID);
    choose.activate(adaptor);
    // Versions of another publication can be taken only if there are layers to take them for and
    // their current publication is not a market publication; with 0 layers the button stays
    // disabled.
    choose.setEnabled(!inVORNUILVUDialogController::currentIsMarketPublication() && LVC::getLayerCount() > 0);
    enableWorkspaceChoice(adaptor, useWorkspace);
    CDialogObserver::AutoAttach();
}

void inVORNUILVUDialogObserver::AutoDetach() {
    attachWidgets(false);
    CDialogObserver::AutoDetach();
}

// Picks the branch by the widget and, except for the first box, also by the message. What no
// branch takes, such as another message from the mode list, goes on to the base class.
void inVORNUILVUDialogObserver::Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    ObserverIPanelControlDataAdaptor adaptor(this);
    const WidgetID changed = controlView->GetWidgetID();
    if (changed == kinVORNLVUUseWorkspaceWidgetID) {
        // The message is not looked at: the state is read from the box, so ticking and unticking
        // share this branch.
        const bool useWorkspace = isChecked(adaptor, kinVORNLVUUseWorkspaceWidgetID);
        LVC::setUseCommonWorkspace(useWorkspace);
        rebuildList();
        enableWorkspaceChoice(adaptor, useWorkspace);
    } else if (changed == kinVORNLVUWorkspaceWidgetID && change == kPopupChangeStateMessage) {
        inVORNWorkspaceDropDownWidget workspaces(kinVORNLVUWorkspaceWidgetID, u"");
        // Activated without building the list again: the user's selection stays.
        workspaces.inVORNDropDownListWidget::activate(adaptor);
        // Passes true where the opening of the dialog passes false: the workspace the user picked
        // is taken for the layers at once. The list is therefore rebuilt next.
        LVC::setCommonWorkspace(workspaces.getSelectedWorkspaceID(), true);
        rebuildList();
        inVORNCheckBoxWidget useWorkspace(kinVORNLVUUseWorkspaceWidgetID);
        useWorkspace.activate(adaptor);
        // The box is set from the table and not simply ticked, so it shows what the table made of
        // the choice.
        useWorkspace.setChecked(LVC::usesCommonWorkspace(), false);
    } else if (changed == kinVORNLVUModeWidgetID && change == kPopupChangeStateMessage) {
        inVORNDropDownListWidget mode(kinVORNLVUModeWidgetID);
        mode.activate(adaptor);
        for (WidgetID id : {kinVORNLVUSwitchBWidgetID, kinVORNLVUSwitchAWidgetID}) {
            inVORNWidget box(id);
            box.activate(adaptor);
            // Selecting entry 1 enables both boxes and entry 2 disables them. Only the enabled
            // state is set, so going through mode 2 and back does not reset the ticks here.
            box.setEnabled(mode.getSelection() != kModeWithoutSwitches);
        }
    } else if (changed == kinVORNLVUChoosePublicationWidgetID && change == kTrueStateMessage) {
        choosePublication();
    } else {
        CDialogObserver::Update(change, subject, protocol, changedBy);
    }
}

// Works on a copy of the table's publication, which the dialog may overwrite. The table itself
// stays as it is until applyVersionsOf, so each earlier return leaves the layers unchanged.
void inVORNUILVUDialogObserver::choosePublication() {
    dtpObjectDetail chosen = LVC::getPublication();
    inVORNUICVDialogController::showChoosePublicationDialog(&chosen);
    // Leaves when the dialog was not confirmed, when nothing was chosen, or when the choice is the
    // publication the table already has. The last is compared by reference and not by name, and
    // spares the layers a second pass through applyVersionsOf.
    if (!inVORNUICVDialogController::lastResult() || chosen.objectRef.isEmpty() ||
        chosen.objectRef == LVC::getPublication().objectRef)
        return;
    if (chosen.isMarketPublication) {
        DTP_ERROR_ALERT("0xa7b00kVORNLVUMarketPubAssign", false);
        return;
    }
    // The publication's versions become the choices; a layer keeps a version of the same name.
    if (!dtpUILayerVersionController::getInstance().applyVersionsOf(chosen.objectRef)) return;
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNTextWidget name(kinVORNLVUChosenPublicationWidgetID);
    name.activate(adaptor);
    // Read back from the table instead of from the chosen object, so the label agrees with what
    // the rows are drawn from.
    name.setString(LVC::getPublicationName(), false);
    // A full rebuild is needed because the offered names have changed: applyNodeIDToWidget fills
    // the drop-downs, while showLayerChoice alone would select by position in the old entries.
    rebuildList();
}

CREATE_PMINTERFACE(inVORNUILVUDialogObserver, kinVORNUILVUDialogObserverImpl);
