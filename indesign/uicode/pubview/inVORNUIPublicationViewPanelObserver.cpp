// The publication view panel's observer.
#include "inVORNUIPublicationViewPanelObserver.h"

#include "HostApp.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "IControlView.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "ILayoutUIUtils.h"
#include "ISubject.h"
#include "IinVORNLogicDocCmd.h"
#include "IinVORNPagePreviewData.h"
#include "IinVORNPlannedPageData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpPublicationTreeController.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpUIDTPAdaptor.h"
#include "dtpVORNPlannedPageData.h"
#include "dtpVORNPublicationViewUtils.h"
#include "dtpVariantHierarchyModel.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUIUtils.h"
#include "inVORNUIVariantDialogSupport.h"
#include "inVORNUIPublicationViewID.h"

#include <algorithm>

namespace {

// Keeps the panel's variant drop-down, plan widget and page preview in step with the tree's
// selection, the front document and the data placed in that document. AutoAttach registers for
// context and widget changes, which arrive in Update; attachToFrontDoc adds a lazy attachment to
// the document's workspace, which arrives in LazyUpdate. Both routes can end in
// buildVariantSelectionDropdown, which fills entries_ in step with the drop-down, so that a line
// number finds its variant. After a widget change, finishUpdate passes the chosen variant on to
// the plan widget.
#define DTP_PVO_OP(name) "inVORNUIPublicationViewPanelObserver::" #name

// Callers pass an operation name built by DTP_PVO_OP: DTP_PVO_OP(Update) gives
// "inVORNUIPublicationViewPanelObserver::Update". The private handlers that Update calls report
// under Update as well, so a logged name can mean selectionChanged or variantChosen.
void assertMissing(const char* operation, const char* name) { dtpSoftwareAssert(__FILE__, __LINE__, operation, name); }

// The workspace subject of an open document; null when the document is closed.
InterfacePtr<ISubject> workspaceSubject(const UIDRef& document) {
    IDataBase* db = document.GetDataBase();
    if (!db) return InterfacePtr<ISubject>(nullptr);
    const std::vector<IDataBase*>& open = db->Context().app.Documents();
    if (std::find(open.begin(), open.end(), db) == open.end()) return InterfacePtr<ISubject>(nullptr);
    InterfacePtr<IDocument> doc(document, IID_IDOCUMENT);
    // The subject is that of the document's workspace, not of the document itself. Attaching and
    // detaching both go through this function and so reach the same object.
    return doc ? InterfacePtr<ISubject>(db, doc->GetDocWorkSpace(), IID_ISUBJECT) : InterfacePtr<ISubject>(nullptr);
}

}  // namespace

void inVORNUIPublicationViewPanelObserver::AutoAttach() {
    InterfacePtr<ISubject> context(GetExecutionContextSession(), IID_ISUBJECT);
    if (context) context->AttachObserver(this, IID_IACTIVECONTEXT);
    ObserverIPanelControlDataAdaptor adaptor(this);
    // Only the drop-down and the tree get an observer, and Update tells them apart by widget ID.
    // The label, pages and plan widgets are merely activated, to be shown, hidden or redrawn.
    dropDown_.attachDefaultObserver(adaptor);
    tree_.attachDefaultObserver(adaptor);
    label_.activate(adaptor);
    pages_.activate(adaptor);
    plan_.activate(adaptor);
    // The panel shows with the views where the setting "PV" puts them.
    relayoutPages();
    // Comes last because it rebuilds the drop-down and shows or hides the label, which need the
    // widgets activated above.
    attachToFrontDoc();
}

void inVORNUIPublicationViewPanelObserver::AutoDetach() {
    InterfacePtr<ISubject> context(GetExecutionContextSession(), IID_ISUBJECT);
    // Detaches only what is attached, since AutoAttach may have found no context subject.
    if (context && context->IsAttached(this, IID_IACTIVECONTEXT)) context->DetachObserver(this, IID_IACTIVECONTEXT);
    detachFromDoc();
    ObserverIPanelControlDataAdaptor adaptor(this);
    dropDown_.detachDefaultObserver(adaptor);
    tree_.detachDefaultObserver(adaptor);
    label_.deactivate();
    pages_.deactivate();
    plan_.deactivate();
}

void inVORNUIPublicationViewPanelObserver::attachToFrontDoc() {
    // The old attachment goes first, so repeated calls leave at most one document observed.
    // Without a front document, document_ stays empty and the rebuild below hides the drop-down.
    detachFromDoc();
    Utils<ILayoutUIUtils> layout;
    IDocument* front = layout ? layout->GetFrontDocument() : nullptr;
    if (front) {
        document_ = ::GetUIDRef(front);
        InterfacePtr<ISubject> workspace = workspaceSubject(document_);
        if (!workspace) return assertMissing(DTP_PVO_OP(attachToFrontDoc), "workspace");
        workspace->AttachObserver(ISubject::kLazyAttachment, this, IID_IINVORNPAGEITEMDATA);
    }
    // The line chosen for the former document is not carried over to this one.
    buildVariantSelectionDropdown(false);
    dtpVORNPublicationViewUtils::frontDocumentChanged();
}

void inVORNUIPublicationViewPanelObserver::detachFromDoc() {
    // An empty reference means that no document is being observed, as on the first attach or after
    // an earlier detach.
    if (!document_.GetDataBase()) return;
    // A closed document took its workspace and the attachment with it.
    if (InterfacePtr<ISubject> workspace = workspaceSubject(document_))
        workspace->DetachObserver(ISubject::kLazyAttachment, this, IID_IINVORNPAGEITEMDATA);
    // Clearing the reference turns a second detach into a no-op and is what
    // buildVariantSelectionDropdown reads as having no document.
    document_ = UIDRef();
}

void inVORNUIPublicationViewPanelObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol, void*) {
    // Context changes are handled before the query below, because their subject is the session's
    // context and not a widget. Those that do not concern the document are dropped.
    if (protocol == IID_IACTIVECONTEXT) {
        if (theChange == ClassID(IID_IDOCUMENT.value)) attachToFrontDoc();
        return;
    }
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!controlView) return assertMissing(DTP_PVO_OP(Update), "controlView");
    const WidgetID widget = controlView->GetWidgetID();
    if (widget == kinVORNPublicationTreeWidgetID)
        selectionChanged();
    else if (widget == kinVORNPublicationViewVariantWidgetID)
        variantChosen();
    // Runs after both branches, because a new tree selection also rebuilds the drop-down and can
    // change the variant that the plan widget must show.
    finishUpdate();
}

void inVORNUIPublicationViewPanelObserver::selectionChanged() {
    // The newly selected planned page may have other variants, so the lines are rebuilt before
    // finishUpdate reads the chosen one.
    buildVariantSelectionDropdown(true);
    InterfacePtr<IinVORNPlannedPageData> pageData(plan_.getControlView(), IID_IINVORNPLANNEDPAGEDATA);
    if (!pageData) return;
    IControlView* previewWidget =
        dtpVORNPublicationViewUtils::findWidget(kinVORNPublicationViewPreviewWidgetID, "actualData");
    InterfacePtr<IinVORNPagePreviewData> actualData(previewWidget, IID_IINVORNPAGEPREVIEWDATA);
    if (!actualData) return assertMissing(DTP_PVO_OP(Update), "actualData");
    NodeIDList selected;
    tree_.getSelectedNodes(selected);
    // Both views are emptied before the selection is examined. No selection, several nodes or a
    // node without a planned page therefore leave them blank instead of showing the previous page.
    pageData->getPlannedPageData().clearPlannedPageDetail();
    actualData->clearPreview();
    dtpVORNObjectRef plannedPage;
    if (selected.size() == 1) {
        inVORNUIIntNodePtr nodeID(selected.front());
        if (!nodeID) return assertMissing(DTP_PVO_OP(Update), "nodeID");
        dtpIntPath path = nodeID->getPath();
        dtpPublicationTreeController& tree = dtpPublicationTreeController::getInstance();
        // The widget's path is converted in place to a path of the model; getNode may be asked
        // only when this succeeds.
        if (tree.toModelPath(path, 0)) {
            dtpPublicationTreeNode& node = tree.getModel().getNode(path);
            if (node.plannedPage) {
                pageData->setPlan(node.getDetail());
                const dtpObjectDetail actualPage = node.getPageDetail();
                actualData->setActualPage(actualPage);
                plannedPage = node.objectRef;
            }
        }
    }
    // plannedPage is filled only when exactly one node with a planned page is selected, so other
    // selections do not scroll the documents. The setting PVSC must be on as well.
    if (!plannedPage.objectID.empty() && dtpUIDBFacade::hostAppData().PVSC)
        dtpVORNPublicationViewUtils::scrollDocumentsToPageForPlan(plannedPage.objectID);
    // Only the preview is redrawn here; the plan widget is redrawn by finishUpdate.
    previewWidget->Invalidate();
}

int32_t inVORNUIPublicationViewPanelObserver::chosenEntry() {
    const int32_t index = dropDown_.getSelection();
    // The test for an empty list comes before the range check, so the fallback 0 below is a valid
    // index. With three entries, selection 2 gives 2, selection 3 is logged and gives 0, and
    // selection -1 gives -1.
    if (index < 0 || entries_.empty()) return -1;
    if (index >= int32_t(entries_.size())) {
        DTP_LOG(dtpLog::kError, "Variant Selection dropdown index error %d >= %d", index, int(entries_.size()));
        return 0;
    }
    return index;
}

void inVORNUIPublicationViewPanelObserver::variantChosen() {
    const int32_t index = chosenEntry();
    // A change that leaves no line chosen shows nothing.
    if (index < 0) return;
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand());
    if (!logicDocCmd) return assertMissing(DTP_PVO_OP(Update), "logicDocCmd");
    logicDocCmd->showVariantLayers(entries_[size_t(index)].variant.versionObjectID);
}

void inVORNUIPublicationViewPanelObserver::finishUpdate() {
    InterfacePtr<IinVORNPlannedPageData> pageData(plan_.getControlView(), IID_IINVORNPLANNEDPAGEDATA);
    if (!pageData) return;
    // The index is read afresh, since the drop-down may have been rebuilt earlier in the same
    // Update.
    const int32_t index = chosenEntry();
    if (index < 0)
        pageData->getPlannedPageData().setVariants(u"", u"");
    else
        pageData->getPlannedPageData().setVariants(entries_[size_t(index)].variant.versionObjectID,
                                                   entries_[size_t(index)].parentID);
    plan_.invalidate();
}

void inVORNUIPublicationViewPanelObserver::LazyUpdate(ISubject*, PMIID protocol, void*) {
    if (protocol != IID_IINVORNPAGEITEMDATA) return;
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "Observer triggered buildVariantSelectionDropdown");
    // A change of placed data can alter which variants are mounted, and with that which lines are
    // enabled. The planned page need not have changed, so the chosen line is kept.
    buildVariantSelectionDropdown(true);
    dtpVORNPublicationViewUtils::frontDocumentChanged();
}

void inVORNUIPublicationViewPanelObserver::relayoutPages() {
    // Sets the frame to the value it already has: the call is made for the layout it sets off, not
    // for a new size.
    if (IControlView* pages = pages_.getControlView()) pages->SetFrame(pages->GetFrame(), true);
}

void inVORNUIPublicationViewPanelObserver::buildVariantSelectionDropdown(bool keepSelection) {
    // Read before clear(), which empties the list that the selection refers to.
    const int32_t kept = dropDown_.getSelection();
    dropDown_.clear();
    // Cleared together with the widget, because line n of the drop-down must be entries_[n].
    entries_.clear();
    if (!document_.GetDataBase()) {
        label_.hide();
        dropDown_.hide();
    } else {
        const dtpObjectDetail plannedPage = dtpVORNPublicationViewUtils::getSelectedPlannedPageDetail();
        // A plan that does not use markets offers no variants. The controls are hidden and the
        // pages laid out again; entries_ stays empty, so chosenEntry answers -1.
        if (!plannedPage.pagePlan.useMarkets) {
            label_.hide();
            dropDown_.hide();
            relayoutPages();
        } else {
            InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand());
            if (!logicDocCmd) return assertMissing(DTP_PVO_OP(buildVariantSelectionDropdown), "logicDocCmd");
            const std::vector<dtpVariantInfo> mounted = dtpUIDTPAdaptor::getMountedVariants(plannedPage);
            dtpVariantHierarchyModel& variants = dtpVariantHierarchyModel::getInstance();
            // The mounted variants go into the tree together with the planned ones, so that each
            // node knows whether it is mounted; fMounted later enables or disables its line.
            variants.buildTree(plannedPage.pagePlan.planVariants, &mounted);
            // The blank line for no variant comes first and is always enabled, so a visible
            // drop-down has at least one entry.
            addVariantEntry(u" ", dtpVariantInfo(), u"", true);
            for (int32_t i = 0; i < variants.getNumChildren({}); ++i) {
                const auto* top = variants.getNode({i});
                if (!top) continue;
                addVariantEntry(inVORNUIVariantDialogSupport::displayName(top->fVariant), top->fVariant, u"",
                                top->fMounted);
                for (const auto& child : top->fChildren)
                    addVariantEntry(u"  " + inVORNUIVariantDialogSupport::displayName(child.fVariant), child.fVariant,
                                    top->fVariant.versionObjectID, child.fMounted);
            }
            label_.show();
            dropDown_.show();
            // The selection is restored by line number, not by variant. With five lines, a kept 4
            // is selected again and a kept 5 is not.
            if (keepSelection && kept >= 0 && kept < dropDown_.getLength()) dropDown_.select(kept, false);
            relayoutPages();
        }
    }
    if (InterfacePtr<IinVORNPlannedPageData>(plan_.getControlView(), IID_IINVORNPLANNEDPAGEDATA)) plan_.invalidate();
}

void inVORNUIPublicationViewPanelObserver::addVariantEntry(const std::u16string& text, const dtpVariantInfo& variantInfo,
                                                           const std::u16string& parentID, bool enabled) {
    // Text and record are added as a pair, which keeps the two lists in step; adding to one alone
    // would shift every later variant. The new line is the last one, so its index for enableItem
    // is the length less one.
    dropDown_.addString(text);
    entries_.push_back({variantInfo, parentID});
    dropDown_.enableItem(dropDown_.getLength() - 1, enabled, false);
}

// Ties the class to the implementation ID that kinVORNPublicationViewPanelBoss lists under
// IID_IOBSERVER.
CREATE_PMINTERFACE(inVORNUIPublicationViewPanelObserver, kinVORNUIPublicationViewPanelObserverImpl);
