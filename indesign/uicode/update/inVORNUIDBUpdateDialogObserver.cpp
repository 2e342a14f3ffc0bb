// The update / write-back dialog's observer.
#include "inVORNUIDBUpdateDialogObserver.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IBoolData.h"
#include "IControlView.h"
#include "IDialogController.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "ILayerUtils.h"
#include "ISelectionManager.h"
#include "ISelectionSuites.h"
#include "ISelectionUtils.h"
#include "ISpreadLayer.h"
#include "ISubject.h"
#include "IFrameList.h"
#include "ITableFrame.h"
#include "ITableTextContainer.h"
#include "ITextFrameRange.h"
#include "ITextModel.h"
#include "IMultiColumnTextFrame.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "dtpDBUpdateModel.h"
#include "dtpLog.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIDBUpdateDialogController.h"
#include "inVORNUIUpdateID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIServices.h"
#include "inVORNUIUtils.h"
#include "HostSession.h"
#include "IActiveContext.h"

namespace {

// The one node selected in the tree; an invalid node without exactly one.
NodeID dbuSelectedNode(const inVORNPanelControlDataAdaptor& dialog, WidgetID treeID) {
    // The tree is found by its ID in the given dialog, so one helper serves both trees and both
    // selection handlers.
    inVORNTreeViewWidget tree(treeID);
    tree.activate(dialog);
    NodeIDList selected;
    tree.getSelectedNodes(selected);
    // No selection and a multiple selection both give the invalid node, on which the handlers
    // return without touching the document.
    return selected.size() == 1 ? selected.front() : NodeID();
}

// Empties the document's active selection and returns its manager for the next selection. Callers
// take null as a sign to stop, as there is nothing to select with.
ISelectionManager* dbuClearedSelection() {
    Utils<ISelectionUtils> selectionUtils;
    if (!DTP_ASSERT(selectionUtils)) return nullptr;
    ISelectionManager* manager = selectionUtils->GetActiveSelection();
    if (manager) manager->DeselectAll();
    return manager;
}

IDocument* dbuFrontDocument() {
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    return context ? context->GetContextDocument() : nullptr;
}

}  // namespace

// Besides attaching, this brings the model's filter in line with the check box, which may already
// be checked when the dialog opens and sends no change for that. The trees are refreshed after it,
// so their rows follow the filter.
void inVORNUIDBUpdateDialogObserver::AutoAttach() {
    attach(true);
    CDialogObserver::AutoAttach();
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNCheckBoxWidget filter(kinVORNDBUFilterWidgetID);
    filter.activate(adaptor);
    dtpDBUpdateModel::getInstance().setFilter(filter.isChecked());
    refreshTrees();
}

void inVORNUIDBUpdateDialogObserver::AutoDetach() {
    attach(false);
    CDialogObserver::AutoDetach();
}

// Attaching and detaching share one list of widgets, so a widget added here is released again as
// well. Each is paired with the protocol its changes arrive on: string list for the grouping,
// tri-state for the boxes, tree controller for the trees.
void inVORNUIDBUpdateDialogObserver::attach(bool attaching) {
    ObserverIPanelControlDataAdaptor adaptor(this);
    auto follow = [&](WidgetID id, PMIID protocol) { inVORNWidget::follow(id, adaptor, protocol, attaching); };
    follow(kinVORNDBUGroupingWidgetID, IID_ISTRINGLISTCONTROLDATA);
    for (WidgetID box : {kinVORNDBUShowObjectListWidgetID, kinVORNDBUFilterWidgetID, kinVORNDBUSelectAllWidgetID})
        follow(box, IID_ITRISTATECONTROLDATA);
    follow(kinVORNDBUTreeWidgetID, IID_ITREEVIEWCONTROLLER);
    follow(kinVORNDBUObjectListTreeWidgetID, IID_ITREEVIEWCONTROLLER);
}

// Used when the grouping or the filter changes which rows exist. The document's selection is
// cleared too, because the tree row it belonged to may be gone.
void inVORNUIDBUpdateDialogObserver::refreshTrees() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    for (WidgetID id : {kinVORNDBUTreeWidgetID, kinVORNDBUObjectListTreeWidgetID}) {
        inVORNTreeViewWidget tree(id);
        tree.activate(adaptor);
        // Emptied before the root is set again, so that no node of the old grouping or filter
        // stays in the tree. The select-all branch of Update skips this, since checking changes no
        // rows.
        tree.emptyTree();
        tree.changeRoot(true);
    }
    dbuClearedSelection();
    if (inVORNUIUtils::structureViewShown()) {
        // Two toggles close and reopen the structure view, so it ends as shown as it began; a
        // hidden one is left alone.
        inVORNUIUtils::toggleStructureView();
        inVORNUIUtils::toggleStructureView();
    }
}

// Finds the widget that changed by its ID, passes its new state to the model or the layout, and
// then refreshes what depends on it. Every change with a control view also reaches the base class
// at the end, including those no branch handles.
void inVORNUIDBUpdateDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    const WidgetID changed = controlView->GetWidgetID();
    ObserverIPanelControlDataAdaptor adaptor(this);
    dtpDBUpdateModel& model = dtpDBUpdateModel::getInstance();
    // The tree controller protocol can carry other messages than a changed selection; without this
    // test they would move the document's selection and layers as well.
    const bool selectionChange = protocol == IID_ITREEVIEWCONTROLLER && theChange == kTreeSelectionChangedMessage;
    if (changed == kinVORNDBUGroupingWidgetID) {
        inVORNDropDownListWidget grouping(changed);
        grouping.activate(adaptor);
        // The model must have the new grouping before refreshTrees, because the rows are built
        // from it.
        model.setGrouping(grouping.getSelection());
        refreshTrees();
    } else if (changed == kinVORNDBUObjectListTreeWidgetID && selectionChange) {
        handleObjectListSelectionChanged();
    } else if (changed == kinVORNDBUTreeWidgetID && selectionChange) {
        handleSelectionChanged();
    } else if (changed == kinVORNDBUShowObjectListWidgetID) {
        inVORNCheckBoxWidget box(changed);
        inVORNWidget objectList(kinVORNDBUObjectListTreeWidgetID);
        box.activate(adaptor);
        objectList.activate(adaptor);
        // Visibility first, since layOutTrees reads it to decide between a split and giving the
        // update tree the whole room.
        objectList.setVisible(box.isChecked());
        inVORNUIDBUpdateDialogController::layOutTrees(adaptor);
    } else if (changed == kinVORNDBUFilterWidgetID) {
        inVORNCheckBoxWidget box(changed);
        box.activate(adaptor);
        // The trees are rebuilt only when setFilter answers true.
        if (model.setFilter(box.isChecked())) refreshTrees();
    } else if (changed == kinVORNDBUSelectAllWidgetID) {
        inVORNCheckBoxWidget box(changed), showObjectList(kinVORNDBUShowObjectListWidgetID);
        box.activate(adaptor);
        showObjectList.activate(adaptor);
        // The box has already taken its new state when the message arrives, so checked here means
        // that everything is to be checked.
        if (box.isChecked()) {
            model.checkAll();
            model.objectListCheckAll();
        } else {
            model.uncheckAll();
            model.objectListUncheckAll();
        }
        InterfacePtr<IDialogController> controller(this, IID_IDIALOGCONTROLLER);
        auto* dialogController = dynamic_cast<inVORNUIDBUpdateDialogController*>(controller.get());
        // The controller sits on the same boss and owns the count text. It sets the select-all box
        // without a change message, so this call does not lead back into this branch.
        if (DTP_ASSERT(dialogController)) dialogController->updateSelectionCount();
        inVORNTreeViewWidget updates(kinVORNDBUTreeWidgetID), objectList(kinVORNDBUObjectListTreeWidgetID);
        updates.activate(adaptor);
        updates.changeRoot(true);
        // While its check box is off the object-list tree is hidden, so it is not redrawn; its
        // items were checked or unchecked in the model all the same.
        if (showObjectList.isChecked()) {
            objectList.activate(adaptor);
            objectList.changeRoot(true);
        }
    }
    CDialogObserver::Update(theChange, subject, protocol, changedBy);
}

// Turns the selected row into a place in the document: the node's path gives the model's selector,
// whose item kind decides between selecting text and selecting the frame.
void inVORNUIDBUpdateDialogObserver::handleSelectionChanged() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    const NodeID node = dbuSelectedNode(adaptor, kinVORNDBUTreeWidgetID);
    if (!node.IsValid()) return;
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return;
    const dtpDBUpdateModel::Selector selector = dtpDBUpdateModel::getInstance().getSelector(nodeID->getPath());
    // The clearing stands on the left so that it always runs: choosing a row without a page item,
    // such as one that only groups others, still drops the previous selection.
    if (!dbuClearedSelection() || !selector.pageItem) return;
    const UIDRef pageItem = toUIDRef(*selector.pageItem);
    // Zero stands for a row without an item, which ends in showFrame. The two text branches
    // dereference the item, so neither of their kinds may have the value 0.
    const int32_t kind = selector.item ? selector.item->kind : 0;
    if (kind == dtpFrameUpdateData::kAttribute)
        showText(getTextModelForAttr(pageItem), getLayerUID(pageItem), selector.item->start, selector.item->end);
    else if (kind == dtpFrameUpdateData::kTable)
        showText(getTextModelForTable(pageItem), getLayerUID(getFrameRef(pageItem)), selector.item->start,
                 selector.item->end);
    else
        showFrame(getFrameRef(pageItem));
}

void inVORNUIDBUpdateDialogObserver::handleObjectListSelectionChanged() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    const NodeID node = dbuSelectedNode(adaptor, kinVORNDBUObjectListTreeWidgetID);
    if (!node.IsValid()) return;
    inVORNUIIntNodePtr nodeID(node);
    if (!DTP_ASSERT(nodeID)) return;
    const dtpDBUpdateModel::ObjectListNode& row = dtpDBUpdateModel::getInstance().objectListNodeAtPath(nodeID->getPath());
    // As in handleSelectionChanged, the selection is cleared even if the row turns out to have no
    // page item.
    if (!dbuClearedSelection() || row.pageItem.isNone()) return;
    const UIDRef pageItem = toUIDRef(row.pageItem);
    // A repeat area is a range of text in the frame's story, so it is found in the same way as an
    // attribute; other kinds select the whole frame.
    if (row.item.kind == dtpFrameUpdateData::kRepeatArea)
        showText(getTextModelForAttr(pageItem), getLayerUID(pageItem), row.item.start, row.item.end);
    else
        showFrame(getFrameRef(pageItem));
}

// Switches to the text tool, shows the layer and then selects the range from start to end. The
// layer comes before the selection so that the text is visible when the view scrolls to it.
void inVORNUIDBUpdateDialogObserver::showText(const UIDRef& story, UID layer, int32_t start, int32_t end) {
    activateTextEditor();
    // The manager is asked for after the tool switch, so the suite belongs to the selection that
    // is active from then on.
    ISelectionManager* manager = dbuClearedSelection();
    if (!manager) return;
    InterfacePtr<ITextSelectionSuite> textSelectionSuite(manager, IID_ITEXTSELECTIONSUITE);
    if (!DTP_ASSERT(textSelectionSuite)) return;
    setVisibleLayer(layer);
    // The lookups of the text model return an empty reference on failure; in that case nothing is
    // selected.
    if (story.GetDataBase()) textSelectionSuite->SetTextSelection(story, start, end, Selection::kScrollIntoView);
}

// The counterpart of showText for whole frames: the layout tool replaces the text tool, and the
// layout suite selects the page item.
void inVORNUIDBUpdateDialogObserver::showFrame(const UIDRef& frame) {
    activateLayoutManipulationTool();
    ISelectionManager* manager = dbuClearedSelection();
    if (!manager) return;
    InterfacePtr<ILayoutSelectionSuite> layoutSelectionSuite(manager, IID_ILAYOUTSELECTIONSUITE);
    if (!DTP_ASSERT(layoutSelectionSuite)) return;
    // Tested before setVisibleLayer, so a frame that was not found leaves the layers as they are.
    if (!frame.GetDataBase()) return;
    setVisibleLayer(getLayerUID(frame));
    layoutSelectionSuite->SelectPageItems(UIDList(frame), Selection::kReplace, Selection::kScrollIntoView);
}

// A table is shown by the text frame whose range holds its anchor: the page item around that frame
// of the story's thread.
UIDRef inVORNUIDBUpdateDialogObserver::getFrameRef(const UIDRef& pageItem) {
    IDataBase* db = pageItem.GetDataBase();
    if (!db) return UIDRef();
    InterfacePtr<ITableTextContainer> table(pageItem, IID_ITABLETEXTCONTAINER);
    // Whatever is not a table already is the frame to show and is returned unchanged.
    if (!table) return pageItem;
    InterfacePtr<ITextModel> textModel(db, table->GetStoryUID(), IID_ITEXTMODEL);
    if (!DTP_ASSERT(textModel)) return UIDRef();
    InterfacePtr<IFrameList> frameList(textModel, IID_IFRAMELIST);
    if (!DTP_ASSERT(frameList)) return UIDRef();
    const int32_t anchor = table->GetAnchorPosition();
    UID textFrame = kInvalidUID;
    // Ranges are half open. With one frame starting at 0 with 100 characters and the next at 100
    // with 40, an anchor at 100 fails 100 < 100 in the first and falls in the second. The loop
    // ends at the first match.
    for (int32_t i = 0; i < frameList->GetFrameCount() && textFrame == kInvalidUID; ++i) {
        InterfacePtr<ITextFrameRange> range(db, frameList->GetNthFrameUID(i), IID_ITEXTFRAMERANGE);
        if (range && anchor >= range->GetFirstCharacter() &&
            anchor < range->GetFirstCharacter() + range->GetCharacterCount())
            textFrame = frameList->GetNthFrameUID(i);
    }
    // An anchor that lies in no frame, as in overset text, is reported and gives an empty
    // reference, which showFrame ignores.
    if (!DTP_ASSERT(textFrame != kInvalidUID)) return UIDRef();
    InterfacePtr<IHierarchy> textHier(db, textFrame, IID_IHIERARCHY);
    if (!DTP_ASSERT(textHier)) return UIDRef();
    return UIDRef(db, textHier->GetParentUID());
}

// Goes from the item to its spread layer and from there to the document layer, because
// setVisibleLayer compares against the UIDs of the document's layer list.
UID inVORNUIDBUpdateDialogObserver::getLayerUID(const UIDRef& pageItem) {
    if (!pageItem.GetDataBase()) return kInvalidUID;
    InterfacePtr<IHierarchy> hier(pageItem, IID_IHIERARCHY);
    if (!DTP_ASSERT(hier)) return kInvalidUID;
    Utils<ILayerUtils> layerUtils;
    if (!DTP_ASSERT(layerUtils)) return kInvalidUID;
    InterfacePtr<ISpreadLayer> spreadLayer(layerUtils->QueryHierarchyLayer(hier.get()));
    if (!DTP_ASSERT(spreadLayer)) return kInvalidUID;
    return spreadLayer->GetDocLayerUID();
}

// The placed page item is the spline item; the text frame that shows its story is its first child.
UIDRef inVORNUIDBUpdateDialogObserver::getTextModelForAttr(const UIDRef& pageItem) {
    InterfacePtr<IHierarchy> itemHier(pageItem, IID_IHIERARCHY);
    if (!DTP_ASSERT(itemHier)) return UIDRef();
    // Has to be known before child 0 is asked for; an item without children shows no text.
    if (!DTP_ASSERT(itemHier->GetChildCount() > 0)) return UIDRef();
    InterfacePtr<IMultiColumnTextFrame> textFrame(pageItem.GetDataBase(), itemHier->GetChildUID(0),
                                                  IID_IMULTICOLUMNTEXTFRAME);
    if (!DTP_ASSERT(textFrame)) return UIDRef();
    if (!DTP_ASSERT(textFrame->GetTextModelUID() != kInvalidUID)) return UIDRef();
    return UIDRef(pageItem.GetDataBase(), textFrame->GetTextModelUID());
}

// The story is read directly from the table's owned-item interface, so unlike getFrameRef this
// needs no search through the frames and also works for a table whose anchor no frame shows.
UIDRef inVORNUIDBUpdateDialogObserver::getTextModelForTable(const UIDRef& pageItem) {
    InterfacePtr<IOwnedItem> tableTextContainer(pageItem, IID_IOWNEDITEM);
    if (!DTP_ASSERT(tableTextContainer)) return UIDRef();
    return UIDRef(pageItem.GetDataBase(), tableTextContainer->GetStoryUID());
}

// Leaves the given layer as the only visible one by showing it and hiding all others. The commands
// fall within the sequence the controller holds open, so closing the dialog brings the former
// visibility back.
void inVORNUIDBUpdateDialogObserver::setVisibleLayer(UID layer) {
    IDocument* document = dbuFrontDocument();
    InterfacePtr<ILayerList> layerList(document, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return;
    IDataBase* db = ::GetDataBase(document);
    for (int32_t i = 0; i < layerList->GetCount(); ++i) {
        const UID uid = layerList->GetNthLayerUID(i);
        InterfacePtr<IDocumentLayer> docLayer(db, uid, IID_IDOCUMENTLAYER);
        if (!DTP_ASSERT(docLayer)) return;
        const bool wanted = uid == layer;
        // Layers already in the wanted state get no command, so browsing between items on the same
        // layer changes nothing after the first.
        if (docLayer->IsVisible() == wanted) continue;
        InterfacePtr<ICommand> showHideLayerCmd(CmdUtils::CreateCommand(kShowHideLayerCmdBoss));
        if (!DTP_ASSERT(showHideLayerCmd)) return;
        InterfacePtr<IBoolData> showHideData(showHideLayerCmd, IID_IBOOLDATA);
        if (!DTP_ASSERT(showHideData)) return;
        showHideData->Set(wanted);
        showHideLayerCmd->SetItemList(UIDList(UIDRef(db, uid)));
        // A layer that cannot be switched does not end the loop; the global error code is reset so
        // that the failure does not carry over to the commands that follow.
        if (CmdUtils::ProcessCommand(showHideLayerCmd.get()) != kSuccess) ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
}

CREATE_PMINTERFACE(inVORNUIDBUpdateDialogObserver, kinVORNUIDBUpdateDialogObserverImpl);
