// The object-retrieval operations that an implementation may leave unfilled.

#include "dtpObjectRetrievalInterface.h"

#include "dtpUnfilledSlot.h"

dtpFetchResult<std::vector<dtpPagePlanState>> dtpObjectRetrievalInterface::getPagePlanState(
    const dtpVORNObjectRef&, const std::u16string&, const std::vector<dtpPagePlanState>&) {
    DTP_UNFILLED_SLOT();
    return dtpFetchResult<std::vector<dtpPagePlanState>>::failure(dtpFetchReason::kNotConnected);
}
