// The object-retrieval operations that an implementation may leave unfilled.

#include "dtpObjectRetrievalInterface.h"

#include "dtpUnfilledSlot.h"

dtpFetchResult<std::vector<dtpPagePlanState>> dtpObjectRetrievalInterface::getPagePlanState(
    const dtpVORNObjectRef&, const std::u16string&, const std::vector<dtpPagePlanState>&) {
    DTP_UNFILLED_SLOT();
    return dtpFetchResult<std::vector<dtpPagePlanState>>::failure(dtpFetchReason::kNotConnected);
}

dtpFetchResult<dtpTable> dtpObjectRetrievalInterface::fetchTableValue(const dtpContextID&, const dtpWorkspaceID&,
                                                                      const dtpVORNObjectRef&, const dtpAttribID&,
                                                                      const std::u16string&, const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return dtpFetchResult<dtpTable>::failure(dtpFetchReason::kNotConnected);
}

dtpTableMount::Response dtpObjectRetrievalInterface::tableMounted(const dtpObjectDetailRequest&,
                                                                  const dtpTableMount::Request&) {
    DTP_UNFILLED_SLOT();
    dtpTableMount::Response response;
    response.fPaginationReply = dtpTableMount::Response::kError;
    response.status = u"No table mount plug-in";
    return response;
}
