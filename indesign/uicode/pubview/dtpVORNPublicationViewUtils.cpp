// The publication view's shared helpers: its widgets, the tree's selection, mounted pages.
#include "dtpVORNPublicationViewUtils.h"

#include "HostSession.h"
#include "IActiveContext.h"
#include "IApplication.h"
#include "IControlView.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IDocumentList.h"
#include "IDocumentUtils.h"
#include "ILayoutUIUtils.h"
#include "IPanelControlData.h"
#include "IPanelMgr.h"
#include "ISession.h"
#include "ITextControlData.h"
#include "ITreeViewController.h"
#include "ITreeViewHierarchyAdapter.h"
#include "ITreeViewMgr.h"
#include "IinVORNLogicDocCmd.h"
#include "IinVORNPlannedPageData.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpPublicationTreeController.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNObjectNameCache.h"
#include "dtpVORNPlannedPageData.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNPublicationTreeViewHierarchyAdaptor.h"
#include "inVORNUIUtils.h"

#include <sstream>

namespace {

// Joins the class name and the stringized argument into one literal, so createView gives
// "dtpVORNPublicationViewUtils::createView". The argument is plain text to the compiler: renaming
// a method does not change it.
#define DTP_PVU_OP(name) "dtpVORNPublicationViewUtils::" #name

// The file and line are those of this function, whoever calls it, so the operation and the name
// are what tell one report from another.
void assertMissing(const char* operation, const char* name) { dtpSoftwareAssert(__FILE__, __LINE__, operation, name); }

// Returns null without a report when there is no panel manager or no such panel; callers decide
// whether that matters. The pointer is borrowed and must not be released.
IControlView* panelView() {
    InterfacePtr<IPanelMgr> panels = inVORNUIUtils::queryPanelMgr();
    return panels ? panels->GetPanelFromWidgetID(kinVORNPublicationViewPanelWidgetID) : nullptr;
}

// A missing tree widget has already been reported by findWidget, so only a missing controller is
// reported here. The result is null in both cases, and callers have to check it.
InterfacePtr<ITreeViewController> treeController(const char* operation) {
    IControlView* treeView = dtpVORNPublicationViewUtils::findWidget(kinVORNPublicationTreeWidgetID, "treeView");
    InterfacePtr<ITreeViewController> controller(treeView, IID_ITREEVIEWCONTROLLER);
    if (treeView && !controller) assertMissing(operation, "treeControl");
    return controller;
}

// Works like treeController: one report per failure, and null for the caller to check.
InterfacePtr<ITreeViewMgr> treeViewMgr(const char* operation) {
    IControlView* treeView = dtpVORNPublicationViewUtils::findWidget(kinVORNPublicationTreeWidgetID, "treeView");
    InterfacePtr<ITreeViewMgr> manager(treeView, IID_ITREEVIEWMGR);
    if (treeView && !manager) assertMissing(operation, "treeViewMgr");
    return manager;
}

// The first planned-page entry of the map that is the planned page; -1 when none is.
int32_t firstPageOf(const IinVORNLogicDocCmd::PagePlans& pages, const std::u16string& plannedPageID) {
    // The pages are the keys and the plans the values, so finding a plan means walking the
    // entries; if several pages carry it, the first in the map's order wins.
    for (const auto& [page, planID] : pages)
        if (planID == plannedPageID) return page;
    return -1;
}

}  // namespace

IControlView* dtpVORNPublicationViewUtils::findWidget(WidgetID id, const char* name) {
    IControlView* panel = panelView();
    if (!panel) {
        assertMissing(DTP_PVU_OP(findWidget), "panelData");
        return nullptr;
    }
    // The panel's own ID is answered before the search, which looks among the panel's widgets.
    if (id == kinVORNPublicationViewPanelWidgetID) return panel;
    InterfacePtr<IPanelControlData> panelData(panel, IID_IPANELCONTROLDATA);
    // A panel without control data and a panel without the widget end alike: a report under the
    // given name, and null.
    IControlView* widget = panelData ? panelData->FindWidget(id) : nullptr;
    if (!widget) assertMissing(DTP_PVU_OP(findWidget), name);
    return widget;
}

// Unlike findWidget, this reports nothing when the panel is missing, so it can be asked at any
// time.
bool dtpVORNPublicationViewUtils::isPanelShown() {
    InterfacePtr<IPanelMgr> panels = inVORNUIUtils::queryPanelMgr();
    return panels && panels->IsPanelWithWidgetIDShown(kinVORNPublicationViewPanelWidgetID);
}

// Clears the name cache before the tree is rebuilt, so that names asked for during the rebuild are
// not answered from earlier entries.
void dtpVORNPublicationViewUtils::createView() {
    dtpVORNObjectNameCache::getInstance().clear();
    InterfacePtr<ITreeViewMgr> manager = treeViewMgr(DTP_PVU_OP(createView));
    if (!manager) return;
    manager->ChangeRoot(true);
    if (InterfacePtr<ITreeViewController> controller = treeController(DTP_PVU_OP(createView))) {
        NodeIDList selected;
        // The selection is read after the root has changed, and the last selected row is the one
        // scrolled into view.
        controller->GetSelectedItems(selected);
        if (!selected.empty()) manager->ScrollToNode(selected.back(), ITreeViewMgr::kScrollIntoView);
    }
    IControlView* message = findWidget(kinVORNPublicationViewMessageWidgetID, "msgView");
    InterfacePtr<ITextControlData> text(message, IID_ITEXTCONTROLDATA);
    // findWidget has already reported a missing message widget, so this return is silent; only a
    // missing text interface is reported below.
    if (!message) return;
    if (!text) return assertMissing(DTP_PVU_OP(createView), "textControl");
    const dtpUIDBFacade& facade = getUIDBFacade();
    // A parent named "Daily" with a version "Monday" shows as "Daily / Monday".
    text->SetString(PMString(facade.getParentName() + u" / " + facade.getVersionName(), false), true, true);
}

void dtpVORNPublicationViewUtils::emptyTree() {
    if (InterfacePtr<ITreeViewMgr> manager = treeViewMgr(DTP_PVU_OP(emptyTree))) manager->ClearTree(true);
}

// Brings the plan widget's model in line with the front document. Both branches set the document
// data and the compared plans, so the two always belong to the same document.
void dtpVORNPublicationViewUtils::frontDocumentChanged() {
    IControlView* planWidget = findWidget(kinVORNPublicationViewPlanWidgetID, "planWidget");
    if (!planWidget) return;
    InterfacePtr<IinVORNPlannedPageData> pageData(planWidget, IID_IINVORNPLANNEDPAGEDATA);
    if (!pageData) return assertMissing(DTP_PVU_OP(frontDocumentChanged), "pageData");
    dtpVORNPlannedPageData& model = pageData->getPlannedPageData();
    Utils<ILayoutUIUtils> layout;
    if (IDocument* document = layout ? layout->GetFrontDocument() : nullptr) {
        InterfacePtr<IinVORNLogicDocCmd> docVORNCmd(document, IID_IINVORNLOGICDOCCMD);
        // Returns before the model is touched and before a redraw, so the widget keeps what it
        // showed.
        if (!docVORNCmd) return assertMissing(DTP_PVU_OP(frontDocumentChanged), "docVORNCmd");
        model.setDocData(docVORNCmd->getVORNDocData());
        model.setComparePlans(docVORNCmd->getMountedPlanInfo(u""));
    } else {
        // With no front document both are reset, or the plan would still be compared with a
        // document that is no longer in front.
        model.setDocData(dtpVORNDocDataHolder());
        model.setComparePlans({});
    }
    // The redraw is requested only once both parts of the model are set.
    planWidget->Invalidate();
}

// Reads the number at the start of the name, skipping leading blanks: "12 Sport" gives 12, "3-4"
// gives 3 and "Cover" gives 0. A number too large for an int also gives 0, so 0 can mean that
// there was no usable number.
int32_t dtpVORNPublicationViewUtils::getPageNumber(const dtpObjectDetail& detail) {
    std::wistringstream in(std::wstring(detail.name.begin(), detail.name.end()));
    int number = 0;
    return (in >> number) ? number : 0;
}

// -1 stands both for a missing document command, which is reported, and for a plan that is not
// mounted, which is normal and is not.
int32_t dtpVORNPublicationViewUtils::getPagePlanMountedOn(const dtpObjectDetail& plannedPage) {
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand());
    if (!logicDocCmd) {
        assertMissing(DTP_PVU_OP(getPagePlanMountedOn), "logicDocCmd");
        return -1;
    }
    return firstPageOf(logicDocCmd->getPageToPlanMap(), plannedPage.objectRef.objectID);
}

// Gives the path of the first selected row in the rows as displayed; callers convert it with
// toModelPath before they use it on the model. When it returns false, path is left unchanged. An
// empty selection is an ordinary case and is not reported.
bool dtpVORNPublicationViewUtils::selectedDisplayPath(dtpIntPath& path) {
    InterfacePtr<ITreeViewController> controller = treeController(DTP_PVU_OP(getSelectionNodeValue));
    if (!controller) return false;
    NodeIDList selected;
    controller->GetSelectedItems(selected);
    if (selected.empty()) return false;
    inVORNUIIntNodePtr nodeID(selected.front());
    if (!nodeID) {
        assertMissing(DTP_PVU_OP(getSelectionNodeValue), "nodeID");
        return false;
    }
    path = nodeID->getPath();
    return true;
}

// Returns a pointer into the shared tree model, which keeps ownership. Use it at once and do not
// store it, since it is good only as long as the model keeps that node.
dtpPublicationTreeNode* dtpVORNPublicationViewUtils::getSelectedNode() {
    dtpIntPath path;
    if (!selectedDisplayPath(path)) return nullptr;
    dtpPublicationTreeController& tree = dtpPublicationTreeController::getInstance();
    // Whatever the tree shows, the selection is read in the whole structure's paths.
    if (!tree.toModelPath(path, 0)) return nullptr;
    return &tree.getModel().getNode(path);
}

bool dtpVORNPublicationViewUtils::isPlannedPageSelected() {
    const dtpPublicationTreeNode* node = getSelectedNode();
    return node && node->plannedPage;
}

// Gives a default detail both for no selection and for a node of another kind;
// isPlannedPageSelected tells whether there is a real one.
dtpObjectDetail dtpVORNPublicationViewUtils::getSelectedPlannedPageDetail() {
    dtpPublicationTreeNode* node = getSelectedNode();
    return node && node->plannedPage ? node->getDetail() : dtpObjectDetail();
}

dtpVORNObjectRef dtpVORNPublicationViewUtils::getSelectedObjectRef() {
    const dtpPublicationTreeNode* node = getSelectedNode();
    return node ? node->objectRef : dtpVORNObjectRef();
}

dtpVORNObjectRef dtpVORNPublicationViewUtils::getSelectionParent() {
    dtpIntPath path;
    if (!selectedDisplayPath(path)) return {};
    dtpPublicationTreeController& tree = dtpPublicationTreeController::getInstance();
    // The row's parent in the whole structure: the rows leave out versions the model holds.
    if (path.isRoot() || !tree.toModelPath(path, 0)) return {};
    const dtpPublicationTreeModel& model = tree.getModel();
    // The parent is taken from the converted path, not from the displayed one, because the two can
    // differ by a level. The check keeps getNode from being asked for a path the model does not
    // hold.
    if (!model.isValid(path.parent())) return {};
    return model.getNode(path.parent()).objectRef;
}

// Walks the tree from its root along the given objects, outermost first, opening each matched row
// and selecting the last. It needs the panel on screen, so the panel is shown before the tree is
// looked up.
void dtpVORNPublicationViewUtils::gotoObject(const std::vector<dtpObjectDetail>& path) {
    if (path.empty()) return;
    InterfacePtr<IPanelMgr> panels = inVORNUIUtils::queryPanelMgr();
    if (!panels) return assertMissing(DTP_PVU_OP(gotoObject), "panelMgr");
    panels->ShowPanelByWidgetID(kinVORNPublicationViewPanelWidgetID);
    IControlView* treeView = findWidget(kinVORNPublicationTreeWidgetID, "controlView");
    if (!treeView) return;
    InterfacePtr<ITreeViewMgr> manager(treeView, IID_ITREEVIEWMGR);
    if (!manager) return assertMissing(DTP_PVU_OP(gotoObject), "treeViewMgr");
    InterfacePtr<ITreeViewController> controller(treeView, IID_ITREEVIEWCONTROLLER);
    if (!controller) return assertMissing(DTP_PVU_OP(gotoObject), "treeViewController");
    InterfacePtr<ITreeViewHierarchyAdapter> adaptor(treeView, IID_ITREEVIEWHIERARCHYADAPTER);
    if (!adaptor) return assertMissing(DTP_PVU_OP(gotoObject), "hierAdaptor");
    // The rows below are those of the tree's current mode, so the same mode must go into
    // toModelPath and fetchChildren; mode 0 would misread the paths of a shortened tree.
    const int32_t mode = inVORNPublicationTreeViewHierarchyAdaptor::displayMode(adaptor.get());
    dtpPublicationTreeController& tree = dtpPublicationTreeController::getInstance();

    NodeID current = adaptor->GetRootNode();
    bool found = false;
    // An element without a matching row leaves current where it is, and the next element is looked
    // for at the same level. So for publication, version, page in a tree that leaves out the
    // version, the page is still found directly under the publication.
    for (size_t element = 0; element < path.size(); ++element) {
        const bool last = element + 1 == path.size();
        // Counted anew for each element, after the previous row was filled and opened, so that
        // freshly fetched children are included.
        const int32_t count = adaptor->GetNumChildren(current);
        for (int32_t nth = 0; nth < count; ++nth) {
            const NodeID child = adaptor->GetNthChild(current, nth);
            inVORNUIIntNodePtr childID(child);
            if (!childID) continue;
            dtpIntPath modelPath = childID->getPath();
            // A row that has no model path, or that shows another object, is passed over in favour
            // of its next sibling.
            if (!tree.toModelPath(modelPath, mode) ||
                !(tree.getModel().getNode(modelPath).objectRef == path[element].objectRef))
                continue;
            if (last) {
                manager->ScrollToNode(child, ITreeViewMgr::kScrollIntoView);
                // Clears the old selection first, so that the target ends up as the only selected
                // row.
                controller->DeselectAll(true, false);
                controller->Select(child, true, true);
                found = true;
            } else {
                // Its children come from the server before the row opens on them.
                (void)tree.fetchChildren(modelPath, mode);
                // Opening the row, marking it changed and updating the rows all come before the
                // next pass asks for its children.
                manager->ExpandNode(child);
                manager->NodeChanged(child);
                manager->UpdateRows();
            }
            // The search goes on below the matched row, and the break keeps the first match if the
            // object appears twice.
            current = child;
            break;
        }
    }
    // Only a match of the last element counts as success. The result of the fetch is ignored
    // above, so a failed fetch surfaces here, as an object that was not found.
    if (!found)
        DTP_USER_ALERT_WITH_DETAIL("0xa7b00kUnableToShowObjectKey", path.back().objectRef.objectID, dtpLog::kInfo);
}

// Scrolls each open document that has the plan mounted, in each of its layout windows. A missing
// interface ends the whole run, so documents later in the list are then not scrolled.
void dtpVORNPublicationViewUtils::scrollDocumentsToPageForPlan(const std::u16string& plannedPageID) {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session ? session->QueryApplication() : nullptr);
    InterfacePtr<IDocumentList> documents(app ? app->QueryDocumentList() : nullptr);
    Utils<IDocumentUtils> presList;
    if (!documents || !presList) return assertMissing(DTP_PVU_OP(scrollDocumentsToPageForPlan), "presList");
    for (int32_t i = 0; i < documents->GetDocCount(); ++i) {
        IDataBase* db = documents->GetNthDoc(i);
        if (!db) return assertMissing(DTP_PVU_OP(scrollDocumentsToPageForPlan), "doc");
        // The root UID of a document's database is the document itself, which turns the database
        // into a reference the interfaces below can be queried from.
        const UIDRef document(db, db->GetRootUID());
        InterfacePtr<IinVORNLogicDocCmd> docVORNCmd(document, IID_IINVORNLOGICDOCCMD);
        if (!docVORNCmd) return assertMissing(DTP_PVU_OP(scrollDocumentsToPageForPlan), "docVORNCmd");
        const int32_t page = firstPageOf(docVORNCmd->getPageToPlanMap(), plannedPageID);
        // A document without this plan is skipped and its windows keep their position.
        if (page == -1) continue;
        for (int32_t w = 0; w < presList->CountLayoutWindows(document); ++w) {
            InterfacePtr<IActiveContext> activeContext(presList->GetNthLayoutWindow(document, w), IID_IACTIVECONTEXT);
            if (!activeContext) return assertMissing(DTP_PVU_OP(scrollDocumentsToPageForPlan), "activeContext");
            inVORNUIUtils::scrollToPage(activeContext.get(), page);
        }
    }
}
