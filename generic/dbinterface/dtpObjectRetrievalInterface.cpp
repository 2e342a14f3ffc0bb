// The object-retrieval operations that an implementation may leave unfilled.

#include "dtpObjectRetrievalInterface.h"

#include "dtpObjectDetailAdaptor.h"
#include "dtpUnfilledSlot.h"

// Fallbacks for implementations that override only part of the interface. The two fetches and the
// table mount raise the software assertion and then still return a failure, so a caller that
// checks the result cannot take the gap for an empty answer. The user-type methods behave together
// as a cache that stays empty, and the REST call is passed on to the object-detail adaptor.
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
    // The reply must be set to the error value explicitly, because callers read the outcome from
    // it; the status only carries the reason.
    response.fPaginationReply = dtpTableMount::Response::kError;
    response.status = u"No table mount plug-in";
    return response;
}

void dtpObjectRetrievalInterface::cacheObjectText(const dtpObjectDetail&) { DTP_UNFILLED_SLOT(); }

// Raises no assertion, unlike cacheObjectText: "not cached" is a true answer here, even right
// after a cacheObjectText call.
bool dtpObjectRetrievalInterface::isObjectTextCached(const dtpVORNObjectRef&) const { return false; }

std::u16string dtpObjectRetrievalInterface::getCachedObjectText(const dtpVORNObjectRef& object) const {
    return object.objectTypeID;
}

bool dtpObjectRetrievalInterface::executeRestAPIGet(const std::string& path, uint32_t capacity, std::vector<uint8_t>& out) {
    return dtpObjectDetailAdaptor::executeRestAPIGet(path, capacity, out);
}
