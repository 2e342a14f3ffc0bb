// The publication view as its actions see it.
#include "inVORNPublicationViewSelection.h"

#include "IControlView.h"
#include "IDropDownListController.h"
#include "IStringListControlData.h"
#include "IinVORNPlannedPageData.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpPublicationTreeController.h"
#include "dtpPublicationTreeNode.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNPublicationViewUtils.h"
#include "inVORNUIPublicationViewID.h"

namespace {

// Answers what the publication view's actions ask about the panel and passes on their refresh
// requests, looking up the selected node or widget by ID on each call and caching nothing. Callers
// reach it through current(), which returns the object put in by install() or, without one, a
// panel-backed instance created on first use. The installed pointer is shared by the whole program
// and not owned here, so whoever installs an object must keep it alive and install null before
// destroying it.
inVORNPublicationViewSelection*& installedView() {
    static inVORNPublicationViewSelection* installed = nullptr;
    return installed;
}

}  // namespace

inVORNPublicationViewSelection& inVORNPublicationViewSelection::current() {
    static inVORNPublicationViewSelection panel;
    return installedView() ? *installedView() : panel;
}

void inVORNPublicationViewSelection::install(inVORNPublicationViewSelection* view) { installedView() = view; }

bool inVORNPublicationViewSelection::isPlannedPageSelected() const {
    return dtpVORNPublicationViewUtils::isPlannedPageSelected();
}

dtpObjectDetail inVORNPublicationViewSelection::selectedPlannedPage() const {
    return dtpVORNPublicationViewUtils::getSelectedPlannedPageDetail();
}

// Only a node with plannedPage set is asked for its page detail; no selection or another kind of
// node gives an empty detail.
dtpObjectDetail inVORNPublicationViewSelection::selectedActualPage() const {
    dtpPublicationTreeNode* node = dtpVORNPublicationViewUtils::getSelectedNode();
    return node && node->plannedPage ? node->getPageDetail() : dtpObjectDetail();
}

dtpObjectDetail inVORNPublicationViewSelection::selectionParentDetail() const {
    const dtpVORNObjectRef parent = dtpVORNPublicationViewUtils::getSelectionParent();
    // Without a parent no request is built, so the façade is not called.
    if (parent.isEmpty()) return {};
    const dtpUIDBFacade& facade = getUIDBFacade();
    dtpObjectDetailRequest request = facade.makeMainWorkspaceObjectRequest(parent);
    request.addDefaultSelector();
    return facade.getObjectDetail(request);
}

dtpVORNPlannedPageData* inVORNPublicationViewSelection::plannedPageData() const {
    IControlView* planWidget = dtpVORNPublicationViewUtils::findWidget(kinVORNPublicationViewPlanWidgetID, "pageData");
    // The interface reference is released when this returns, so callers should use the returned
    // model at once and not keep the pointer.
    InterfacePtr<IinVORNPlannedPageData> pageData(planWidget, IID_IINVORNPLANNEDPAGEDATA);
    if (planWidget && !pageData) dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "pageData");
    return pageData ? &pageData->getPlannedPageData() : nullptr;
}

std::u16string inVORNPublicationViewSelection::variantLine() const {
    IControlView* dropDown = dtpVORNPublicationViewUtils::findWidget(kinVORNPublicationViewVariantWidgetID, "panelData");
    // A hidden drop-down counts as no variant, even if a line is still chosen in it.
    if (!dropDown || !dropDown->IsVisible()) return {};
    InterfacePtr<IDropDownListController> chosen(dropDown, IID_IDROPDOWNLISTCONTROLLER);
    InterfacePtr<IStringListControlData> lines(dropDown, IID_ISTRINGLISTCONTROLDATA);
    const int32_t line = chosen ? chosen->GetSelected() : -1;
    // With three lines, 0 to 2 pass; -1, which also stands for a missing controller, and 3 give
    // the empty text.
    if (!lines || line < 0 || line >= lines->Length()) return {};
    return lines->GetString(line).GetText();
}

void inVORNPublicationViewSelection::frontDocumentChanged() { dtpVORNPublicationViewUtils::frontDocumentChanged(); }

void inVORNPublicationViewSelection::relayoutPages() {
    // The frame is set to its present value: size and place stay the same, and the call serves
    // only to make the panel lay out its children again.
    if (IControlView* pages = dtpVORNPublicationViewUtils::findWidget(kinVORNPublicationViewPagesWidgetID, "panelData"))
        pages->SetFrame(pages->GetFrame(), true);
}

// The controller empties the tree view, forgets the model's nodes and builds the view again.
void inVORNPublicationViewSelection::resetTree() { dtpPublicationTreeController::getInstance().reset(); }
