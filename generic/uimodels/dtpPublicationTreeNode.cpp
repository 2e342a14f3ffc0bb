// The publication tree's node and its lazily fetched details.
#include "dtpPublicationTreeNode.h"

#include "dtpPublicationTreeController.h"
#include "dtpUIDBFacade.h"

#include <optional>

// Builds a node and fills its two details on demand. Each detail has a loaded flag that is set
// only after a successful fetch, so a failure is retried at the next call. The page detail depends
// on the node's own detail, which names the page, so a first call of getPageDetail can cost two
// requests. Both getters return references to members of the node, which a later successful fetch
// overwrites.
dtpPublicationTreeNode::dtpPublicationTreeNode(const dtpVORNObjectRef& object, const std::u16string& nodeName,
                                               const std::u16string& nodeUserType, bool isPlannedPage,
                                               const dtpObjectDetail& fromDetail, int32_t children)
    : plannedPage(isPlannedPage), objectRef(object), name(nodeName), userType(nodeUserType), childCount(children) {
    // Both the flag and the detail's user type must say planned page. Otherwise the passed detail
    // is dropped and getDetail fetches it later.
    if (isPlannedPage && fromDetail.userTypeID == kPlannedPageType) {
        detail = fromDetail;
        detailLoaded = true;
    }
}

const dtpObjectDetail& dtpPublicationTreeNode::getDetail() {
    // A node without an object, such as the tree's root, answers with its default detail and sends
    // no request.
    if (detailLoaded || objectRef.isEmpty()) return detail;
    std::optional<dtpObjectDetail> fetched =
        dtpPublicationTreeController::fetchDetail(getUIDBFacade().makeMainWorkspaceObjectRequest(objectRef));
    if (fetched) {
        detail = std::move(*fetched);
        detailLoaded = true;
    }
    return detail;
}

const dtpObjectDetail& dtpPublicationTreeNode::getPageDetail() {
    if (pageDetailLoaded) return pageDetail;
    pageDetail = dtpObjectDetail();
    const dtpVORNObjectRef page = getDetail().pagePlan.actualPage;
    // The loaded flag stays false here, so a page named by a later detail is still picked up.
    if (page.isEmpty()) return pageDetail;
    dtpObjectDetailRequest request = getUIDBFacade().makeMainWorkspaceObjectRequest(page);
    dtpObjectDetailSelector& selector = request.getOrCreateSelector();
    selector.assetForm = 3;
    selector.getAllAsset = true;
    if (std::optional<dtpObjectDetail> fetched = dtpPublicationTreeController::fetchDetail(request)) {
        pageDetail = std::move(*fetched);
        pageDetailLoaded = true;
    }
    return pageDetail;
}
