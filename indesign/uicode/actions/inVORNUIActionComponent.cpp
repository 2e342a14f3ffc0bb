// The plug-in's menu actions: their table, their states, and the actions that open a dialog, make
// one call into the logic plug-in or hand over to a panel.
#include "inVORNUIActionComponent.h"

#include "dtpVORNTreeViewUtils.h"

#include "AcquireWaitCursor.h"
#include "CAlert.h"
#include "IActionStateList.h"
#include "IActiveContext.h"
#include "IControlView.h"
#include "IDocument.h"
#include "HostSession.h"
#include "ISelectionManager.h"
#include "IWidgetParent.h"
#include "IinVORNLogicCmd.h"
#include "IinVORNLogicDocCmd.h"
#include "IinVORNUISuite.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "SDKFileSaveChooser.h"
#include "dtpAttrTreeController.h"
#include "dtpLog.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpUIDTPAdaptor.h"
#include "dtpUILayerVersionController.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPublicationViewUtils.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIActionRules.h"
#include "inVORNUIObjectTreeSelection.h"
#include "inVORNUIUtils.h"
#include "inVORNUIActionsID.h"
#include "inVORNUIObjectTreeID.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNUISelectionID.h"
#include "inVORNUIUpdateID.h"

namespace {

// Dialogs the actions open by view resource.
constexpr int32_t kConnectDialog = 2100;
// Taken from a shared ID header, unlike its neighbours, whose literal numbers have to be kept
// equal to their view resources by hand.
constexpr int32_t kUpdateDialog = kinVORNUIUpdateDialogView;
constexpr int32_t kPreferencesDialog = 2320;
constexpr int32_t kLineStylesDialog = 4200;
constexpr int32_t kTaskLinkDialog = 4724;
// The host's type code of the XML export's file filter.
constexpr uint32_t kXMLFileType = 0x584d4c20;  // 'XML '
// The export's proposed name when the context has no document.
constexpr char16_t kDefaultExportName[] = u"document";
// Answers of the export's question.
constexpr int16_t kYes = 1;

// The context's document façade, counted; null without one.
InterfacePtr<IinVORNLogicDocCmd> docCmdOf(IActiveContext* ac) {
    // The InterfacePtr takes over the reference that the query counted, and it is released when
    // the caller's pointer goes out of scope.
    return InterfacePtr<IinVORNLogicDocCmd>(inVORNUIUtils::queryDocCommand(ac));
}

// Reads once what the state rules need of the context, the settings and the object tree.
inVORNUIActionRules::Inputs gatherInputs(IActiveContext* ac, IControlView* widget) {
    // What cannot be read keeps the value Inputs starts with: without a context or a selection
    // there is no suite, and the selection fields stay untouched while settings and tree are still
    // read.
    inVORNUIActionRules::Inputs in;
    in.hasDocument = ac && ac->GetContextDocument();
    InterfacePtr<IinVORNUISuite> suite(ac ? ac->GetContextSelection() : nullptr, IID_IINVORNUISUITE);
    if (suite) {
        in.canApplyTextFrameData = suite->canApplyinVORNTemplateTextFrameData();
        in.canApplyGraphicFrameData = suite->canApplyinVORNTemplateGraphicFrameData();
        in.canChangePlacedContent = suite->canChangePlacedContent();
        in.canEditSelection = suite->canEditSelection();
        in.isServerTable = suite->isZorvaTable();
        in.hasTemplateTarget = suite->hasTemplateTarget();
        dtpVORNPageItemDataHolder data;
        suite->getinVORNPageItemData(data);
        in.status = data.sr;
        // The suite is captured by value, so the function holds its own reference for as long as
        // the Inputs exist. Captured by reference, it would point to a local that is gone once
        // this function returns.
        in.isMarkedPlaceOf = [suite](const dtpVORNObjectRef& object) { return suite->isMarkedPlaceOf(object); };
    }
    const dtpVORNAppDataHolder& settings = inVORNRecordAccess::getVORNAppDataHolder();
    in.SC = settings.SC;
    in.GP = settings.GP;
    in.FS = settings.FS;
    inVORNUIObjectTreeSelection& tree = inVORNUIObjectTreeSelection::current();
    in.selectedNodes = tree.selectedNodes();
    dtpVORNPageItemDataHolder selected;
    // The call fills the holder and returns the user type. Only the type is wanted here;
    // openSelectedDocument uses only the holder and taskLink uses both.
    in.selectedUserType = tree.selectedObject(selected);
    in.documentFilter = tree.documentFilter();
    // Tells a menu opened on a tree node from the same action called elsewhere; a null widget
    // counts as elsewhere. The search action makes the same test.
    in.fromObjectTree = widget && widget->GetWidgetID() == kinVORNObjectTreeNodeWidgetType;
    in.connected = dtpUIDBInterface::isConnected();
    return in;
}

}  // namespace

// A row holds one menu path, so a command that appears in two menus needs two IDs, as the two
// About entries do with one text key. A new action needs a row here, a case in DoAction and, when
// it is kCustom, a rule in inVORNUIActionRules::decide.
const std::vector<ActionDefinition>& inVORNUIActionComponent::actionTable() {
    constexpr ClassID kBoss = kinVORNUIActionComponentBoss;
    constexpr auto kAlways = ActionEnabling::kAlways;
    constexpr auto kDocument = ActionEnabling::kWithFrontDocument;
    constexpr auto kCustom = ActionEnabling::kCustom;
    // Positions are counted separately for each path, starting at 1. Gaps such as 4 to 9 in the
    // main menu let an action be added without renumbering the others.
    const char* main = kinVORNUIMainMenuPath;
    const char* placement = kinVORNUIPlacementMenuPath;
    const char* selection = kinVORNUISelectionMenuPath;
    const char* tree = kinVORNUIObjectTreeMenuPath;
    // Built on the first call only; later calls return the same table, which is why a reference to
    // it can be handed out.
    static const std::vector<ActionDefinition> table{
        // The main menu.
        {kinVORNUIConnectActionID, kBoss, "0xa7b00kinVORNUIConnectKey", main, 1, kAlways},
        {kinVORNUIChangeContextActionID, kBoss, "0xa7b00kinVORNUIChangeContextKey", main, 2, kAlways},
        {kinVORNUIReloadActionID, kBoss, "0xa7b00kinVORNUIReloadKey", main, 3, kCustom},
        {kinVORNUIUpdateDocumentActionID, kBoss, "0xa7b00kinVORNUIUpdateDocumentKey", main, 10, kDocument},
        {kinVORNUIUpdateDialogActionID, kBoss, "0xa7b00kinVORNUIUpdateDialogKey", main, 11, kDocument},
        {kinVORNUIWriteBackDialogActionID, kBoss, "0xa7b00kinVORNUIWriteBackDialogKey", main, 12, kDocument},
        {kinVORNUISaveToServerActionID, kBoss, "0xa7b00kinVORNUISaveToServerKey", main, 13, kDocument},
        {kinVORNUILayerVersionsActionID, kBoss, "0xa7b00kinVORNUILayerVersionsKey", main, 14, kDocument},
        {kinVORNUIUnlockItemsActionID, kBoss, "0xa7b00kinVORNUIUnlockItemsKey", main, 15, kDocument},
        {kinVORNUIRemountItemsActionID, kBoss, "0xa7b00kinVORNUIRemountItemsKey", main, 16, kDocument},
        {kinVORNUIRelinkAssetsActionID, kBoss, "0xa7b00kinVORNUIRelinkAssetsKey", main, 17, kDocument},
        {kinVORNUITidyTagsActionID, kBoss, "0xa7b00kinVORNUITidyTagsKey", main, 18, kDocument},
        {kinVORNUIExportXMLActionID, kBoss, "0xa7b00kinVORNUIExportXMLKey", main, 19, kDocument},
        {kinVORNUISaveTemplateActionID, kBoss, "0xa7b00kinVORNUISaveTemplateKey", main, 20, kCustom},
        {kinVORNUILineStylesActionID, kBoss, "0xa7b00kinVORNUILineStylesKey", main, 30, kAlways},
        {kinVORNUIPreferencesActionID, kBoss, "0xa7b00kinVORNUIPreferencesKey", main, 31, kAlways},
        {kinVORNUIAboutActionID, kBoss, "0xa7b00kinVORNUIAboutKey", main, 40, kAlways},
        // The placement options.
        {kinVORNUIToggleSCActionID, kBoss, "0xa7b00kinVORNUIToggleSCKey", placement, 1, kCustom},
        {kinVORNUIToggleGPActionID, kBoss, "0xa7b00kinVORNUIToggleGPKey", placement, 2, kCustom},
        {kinVORNUIToggleFSActionID, kBoss, "0xa7b00kinVORNUIToggleFSKey", placement, 3, kCustom},
        // The selection.
        {kinVORNUIUpdateSelectionActionID, kBoss, "0xa7b00kinVORNUIUpdateSelectionKey", selection, 1, kCustom},
        {kinVORNUIForceUpdateSelectionActionID, kBoss, "0xa7b00kinVORNUIForceUpdateSelectionKey", selection, 2, kCustom},
        {kinVORNUIWriteBackSelectionActionID, kBoss, "0xa7b00kinVORNUIWriteBackSelectionKey", selection, 3, kCustom},
        {kinVORNUIRevealSelectionActionID, kBoss, "0xa7b00kinVORNUIRevealSelectionKey", selection, 4, kCustom},
        {kinVORNUIOpenSelectionInClientActionID, kBoss, "0xa7b00kinVORNUIOpenInClientKey", selection, 5, kCustom},
        {kinVORNUIUpdateCellsActionID, kBoss, "0xa7b00kinVORNUIUpdateCellsKey", selection, 10, kCustom},
        {kinVORNUIForceUpdateCellsActionID, kBoss, "0xa7b00kinVORNUIForceUpdateCellsKey", selection, 11, kCustom},
        {kinVORNUIUpdateTableActionID, kBoss, "0xa7b00kinVORNUIUpdateTableKey", selection, 12, kCustom},
        {kinVORNUIForceUpdateTableActionID, kBoss, "0xa7b00kinVORNUIForceUpdateTableKey", selection, 13, kCustom},
        {kinVORNUIDisplayStatusActionID, kBoss, "0xa7b00kinVORNUIDisplayStatusTrueKey", selection, 20, kCustom},
        {kinVORNUIToggleStatusActionID, kBoss, "0xa7b00kinVORNUISetStatusTrueKey", selection, 21, kCustom},
        // The object tree's menu.
        {kinVORNUISearchActionID, kBoss, "0xa7b00kinVORNSearchKey", tree, 1, kCustom},
        {kinVORNUIOpenTreeObjectInClientActionID, kBoss, "0xa7b00kinVORNUIOpenInClientKey", tree, 2, kCustom},
        {kinVORNUIOpenDocumentActionID, kBoss, "0xa7b00kinVORNUIOpenDocumentKey", tree, 3, kCustom},
        {kinVORNUITaskLinkActionID, kBoss, "0xa7b00kinVORNUITaskLinkKey", tree, 4, kAlways},
        {kinVORNUIConvertToLinksActionID, kBoss, "0xa7b00kinVORNUIConvertToVORNTagsKey", tree, 10, kCustom},
        {kinVORNUIMarkAsPlaceActionID, kBoss, "0xa7b00kinVORNUIMarkAsPlaceKey", tree, 11, kCustom},
        {kinVORNUIReplaceActionID, kBoss, "0xa7b00kinVORNUIReplaceKey", tree, 12, kCustom},
        {kinVORNUIUnplaceActionID, kBoss, "0xa7b00kinVORNUIUnplaceKey", tree, 13, kCustom},
        {kinVORNUIAutoPlaceBelowActionID, kBoss, "0xa7b00kinVORNUIAutoPlaceBelowKey", tree, 14, kCustom},
        {kinVORNUIDocumentFilterActionID, kBoss, "0xa7b00kinVORNUIDocumentFilterKey", tree, 20, kCustom},
        {kinVORNUIRefreshFilterActionID, kBoss, "0xa7b00kinVORNUIRefreshFilterKey", tree, 21, kCustom},
        {kinVORNUITemplateListActionID, kBoss, "0xa7b00kinVORNUITemplateListKey", tree, 22, kCustom},
        {kinVORNUIPanelAboutActionID, kBoss, "0xa7b00kinVORNUIAboutKey", tree, 30, kAlways},
    };
    return table;
}

void inVORNUIActionComponent::UpdateActionStates(IActiveContext* ac, IActionStateList* list, const PMPoint&,
                                                 IControlView* widget) {
    if (!DTP_ASSERT(list)) return;
    // Gathered before the loop, so all entries of one menu are decided on the same picture of
    // selection, settings and tree.
    const inVORNUIActionRules::Inputs in = gatherInputs(ac, widget);
    for (int32_t i = 0; i < list->Length(); ++i) {
        inVORNUIActionRules::Outcome out;
        // When decide returns false, the entry keeps the state and name it has. The outcome is
        // made anew for each entry, so a text key of one action cannot reach the next.
        if (!inVORNUIActionRules::decide(list->GetNthAction(i), in, convertToTags_, out)) continue;
        list->SetNthActionState(i, out.state);
        // An empty key means that the rule sets the state only and the entry's name is left alone.
        if (!out.textKey.empty()) list->SetNthActionName(i, PMString(out.textKey.c_str()));
    }
}

void inVORNUIActionComponent::DoAction(IActiveContext* ac, ActionID action, const PMPoint&, IControlView* widget) {
    // Get() yields the plain number a switch needs. The IDs must therefore be compile-time
    // constants, and two actions with the same number would not compile.
    switch (action.Get()) {
    case kinVORNUIAboutActionID.Get():
    case kinVORNUIPanelAboutActionID.Get(): CAlert::InformationAlert(PMString("0xa7b00kinVORNUIAboutBoxStringKey")); break;
    case kinVORNUIConnectActionID.Get(): inVORNUIUtils::showDialog(kConnectDialog, true); break;
    case kinVORNUIChangeContextActionID.Get(): dtpUIDTPAdaptor::changeContextAndVersion(); break;
    case kinVORNUIUpdateDocumentActionID.Get(): updateWithOptions(ac); break;
    case kinVORNUILayerVersionsActionID.Get(): dtpUILayerVersionController::getInstance().checkLayerVersions(false); break;
    case kinVORNUIToggleSCActionID.Get():
    case kinVORNUIToggleGPActionID.Get():
    case kinVORNUIToggleFSActionID.Get(): togglePersitantState(ac, action); break;
    // These actions share one handler, which is given the action ID to tell them apart, so an ID
    // added to this group has to be handled there too.
    case kinVORNUIRevealSelectionActionID.Get():
    case kinVORNUIOpenSelectionInClientActionID.Get():
    case kinVORNUIOpenTreeObjectInClientActionID.Get():
    case kinVORNUIUpdateSelectionActionID.Get():
    case kinVORNUIWriteBackSelectionActionID.Get():
    case kinVORNUIMarkAsPlaceActionID.Get():
    case kinVORNUIForceUpdateSelectionActionID.Get():
    case kinVORNUIToggleStatusActionID.Get():
    case kinVORNUIUpdateCellsActionID.Get():
    case kinVORNUIForceUpdateCellsActionID.Get():
    case kinVORNUIUpdateTableActionID.Get():
    case kinVORNUIForceUpdateTableActionID.Get(): doSelectionAction(ac, action); break;
    case kinVORNUIUpdateDialogActionID.Get(): inVORNUIUtils::showDBUpdateDialog(false); break;
    // One dialog serves both directions: true opens it for writing back to the database, false for
    // updating from it.
    case kinVORNUIWriteBackDialogActionID.Get(): inVORNUIUtils::showDBUpdateDialog(true); break;
    case kinVORNUIUnplaceActionID.Get():
    case kinVORNUIReplaceActionID.Get(): changePlacedItemAction(ac, action); break;
    case kinVORNUISaveToServerActionID.Get(): doSaveToDoc(ac); break;
    case kinVORNUIPreferencesActionID.Get(): inVORNUIUtils::showDialog(kPreferencesDialog, true); break;
    case kinVORNUILineStylesActionID.Get(): inVORNUIUtils::showDialog(kLineStylesDialog, true); break;
    case kinVORNUIConvertToLinksActionID.Get(): doConvertToVORNLinks(ac); break;
    case kinVORNUIDocumentFilterActionID.Get(): documentFilter(ac, true); break;
    case kinVORNUIRefreshFilterActionID.Get(): documentFilter(ac, false); break;
    case kinVORNUITidyTagsActionID.Get():
        // Without a document façade the command ends silently, whereas updateWithOptions asserts.
        // The pointer lives only within this if statement, so its reference is released before the
        // break.
        if (InterfacePtr<IinVORNLogicDocCmd> logicDocCmd = docCmdOf(ac)) logicDocCmd->tidyTags();
        break;
    case kinVORNUIOpenDocumentActionID.Get(): openSelectedDocument(ac); break;
    case kinVORNUIReloadActionID.Get(): getUIDBFacade().reload(); break;
    case kinVORNUITemplateListActionID.Get(): inVORNUIObjectTreeSelection::current().buildTemplateDropDown(); break;
    case kinVORNUIAutoPlaceBelowActionID.Get(): autoPlaceBelow(); break;
    case kinVORNUIExportXMLActionID.Get(): exportXML(ac); break;
    case kinVORNUITaskLinkActionID.Get(): taskLink(widget); break;
    case kinVORNUIRelinkAssetsActionID.Get(): handleScript(kRelinkAssetsScript); break;
    case kinVORNUIUnlockItemsActionID.Get(): inVORNUIUtils::showMIDialog(false); break;
    // Unlocking and remounting share this dialog as well; true chooses remounting.
    case kinVORNUIRemountItemsActionID.Get(): inVORNUIUtils::showMIDialog(true); break;
    case kinVORNUISaveTemplateActionID.Get(): inVORNUIUtils::saveTemplateAsDocument(ac); break;
    case kinVORNUISearchActionID.Get(): search(widget); break;
    // An ID without a case does nothing here. That includes the display status entry, which is in
    // the table and gets its state from the rules but has no command.
    default: break;
    }
}

void inVORNUIActionComponent::updateWithOptions(IActiveContext* ac) {
    // The dialog leaves its options with the attribute tree; only a choice confirmed in this run
    // that covers anything updates the whole document, never one left from an earlier run.
    dtpUpdateOptions& options = dtpAttrTreeController::getInstance().checkedSelection;
    // The variable refers to the object inside the tree controller, which the dialog writes to as
    // well. With a copy, the dialog's answer would never arrive here.
    options.accepted = false;
    // Both must hold: showDialog has to return true and the dialog has to have set accepted.
    // Otherwise the document façade is not even queried.
    if (!inVORNUIUtils::showDialog(kUpdateDialog, true) || !options.accepted) return;
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd = docCmdOf(ac);
    if (!DTP_ASSERT(logicDocCmd)) return;
    // The null reference names no single page item, so the options apply to the document as a
    // whole.
    logicDocCmd->update(options, UIDRef::gNull);
}

void inVORNUIActionComponent::openSelectedDocument(IActiveContext*) {
    // The cursor is restored when this object is destroyed, so it covers the selection lookup and
    // the whole opening of the document.
    AcquireWaitCursor waiting;
    dtpVORNPageItemDataHolder selected;
    inVORNUIObjectTreeSelection::current().selectedObject(selected);
    dtpUIDTPAdaptor::openDBDocument(selected.object.objectID);
}

std::u16string inVORNUIActionComponent::getViewName(IControlView* widget) {
    // The widget itself or the nearest ancestor that is the publication panel.
    InterfacePtr<IControlView> view(widget, IID_ICONTROLVIEW);
    // Each turn tests the view and then climbs to its parent. The loop ends at the publication
    // panel, at a view without a parent interface or at the top, where the pointer becomes null.
    while (view) {
        if (view->GetWidgetID() == kinVORNPublicationViewPanelWidgetID) return dtpVORNTaskURL::kPublicationView;
        // QueryParentFor returns a counted reference, which the new InterfacePtr takes over; the
        // assignment then releases the view just left. The caller's widget is unaffected, because
        // the first pointer counted a reference of its own.
        InterfacePtr<IWidgetParent> parent(view, IID_IWIDGETPARENT);
        view = InterfacePtr<IControlView>(parent ? static_cast<IControlView*>(parent->QueryParentFor(IID_ICONTROLVIEW))
                                                 : nullptr);
    }
    // This is also the answer for a null widget, so it means only that no publication panel was
    // found, not that the widget lies in the structure view.
    return dtpVORNTaskURL::kStructureView;
}

void inVORNUIActionComponent::documentFilter(IActiveContext* ac, bool toggle) {
    inVORNUIObjectTreeSelection& tree = inVORNUIObjectTreeSelection::current();
    // With toggle false, as for the refresh action, the switch stays as it is and the list is
    // fetched again, even while the filter is off.
    if (toggle) {
        tree.toggleDocumentFilter();
        // Turned off: the panel refreshed itself and the document is not asked.
        if (!tree.documentFilter()) return;
    }
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd = docCmdOf(ac);
    // Without a document façade the tree gets an empty list instead of keeping the objects of a
    // document that was asked before.
    tree.setFilterList(logicDocCmd ? logicDocCmd->getPlacedObjects() : std::vector<dtpObjectDetailRequest>());
}

void inVORNUIActionComponent::autoPlaceBelow() {
    const std::vector<dtpVORNObjectRef> path = inVORNUIObjectTreeSelection::current().selectedPath();
    // Calling back() on an empty vector is undefined, so an empty selection has to end here.
    if (path.empty()) return;
    // Without the logic plug-in's session nothing is placed, and nothing is said.
    Utils<IinVORNLogicCmd> logicCmd;
    if (logicCmd) logicCmd->autoPlaceBelow(path.back(), getUIDBFacade().getCurrentVersion());
}

void inVORNUIActionComponent::exportXML(IActiveContext* ac) {
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd = docCmdOf(ac);
    // Tested before the chooser opens, so the user is not asked for a file that could not be
    // written.
    if (!logicDocCmd) return;
    IDocument* document = ac ? ac->GetContextDocument() : nullptr;
    // Literal texts such as this name, "xml", "Yes" and "No" are passed with false, string keys
    // without it. A document name must not be looked up as a key.
    PMString name(document ? document->GetName().GetText() : std::u16string(kDefaultExportName), false);
    SDKFileSaveChooser chooser;
    chooser.SetFilename(name);
    chooser.AddFilter(kXMLFileType, PMString(u"xml", false), PMString("0xa7b00kinVORNXMLFileFilterKey"));
    chooser.ShowDialog();
    // Cancelling the chooser ends the export before the question is asked, and nothing is written.
    if (!chooser.IsChosen()) return;
    // ModalAlert returns the number of the pressed button, counted from 1. The empty third text
    // leaves two buttons, and the last argument makes Yes the default.
    const int16_t answer = CAlert::ModalAlert(PMString("0xa7b00kinVORNUIIncludeFrameIDKey"), PMString(u"Yes", false),
                                              PMString(u"No", false), PMString(), kYes);
    // The answer becomes a flag: Yes returns 1 and passes 1, No returns 2 and passes 0.
    logicDocCmd->dumpDocument(chooser.GetPath().GetText(), answer == kYes ? 1 : 0);
}

void inVORNUIActionComponent::taskLink(IControlView* widget) {
    // The view decides where the object comes from: the tree selection for the structure view, the
    // publication view's own selection otherwise. Only the tree supplies a user type, so it stays
    // empty in the second case.
    const std::u16string view = getViewName(widget);
    dtpVORNPageItemDataHolder selected;
    std::u16string userType;
    if (view == dtpVORNTaskURL::kStructureView)
        userType = inVORNUIObjectTreeSelection::current().selectedObject(selected);
    else
        selected.object = dtpVORNPublicationViewUtils::getSelectedObjectRef();
    // The shared task URL is filled before the dialog opens, so that the dialog starts from the
    // link of the current selection.
    dtpVORNTaskPanelUtils::makeObjectURL(getTaskURL(), view, selected.object, userType);
    // A copy, taken after the link is built and before the dialog can change it. With a reference,
    // goTo would compare the link with itself and never see the user's edit.
    const dtpVORNTaskURL shown = getTaskURL();
    // A dialog that is not confirmed navigates nowhere, though the shared URL keeps the link built
    // above.
    if (!inVORNUIUtils::showDialog(kTaskLinkDialog, true)) return;
    // A link the user changed to name another object leads there.
    getTaskURL().goTo(shown, view);
}

void inVORNUIActionComponent::search(IControlView* widget) {
    // From the object tree with one node selected, the search runs below that node's object.
    const std::vector<dtpTreeModel::Node> selected =
        widget && widget->GetWidgetID() == kinVORNObjectTreeNodeWidgetType ? inVORNUIObjectTreeSelection::current().selectedNodes()
                                                                           : std::vector<dtpTreeModel::Node>();
    // No node, several nodes or a call from outside the tree all give an empty reference, so the
    // search gets no starting object. With two nodes selected, for example, the size is 2 and
    // neither is used. front() is evaluated only for a size of 1, so an empty list is never
    // accessed.
    dtpVORNTreeViewUtils::findAndShow(selected.size() == 1 ? selected.front().objectRef : dtpVORNObjectRef());
}

// Creates the factory through which the host makes this class for its implementation ID; without
// it the host could not create the component that the table's boss refers to.
CREATE_PMINTERFACE(inVORNUIActionComponent, kinVORNUIActionComponentImpl);
