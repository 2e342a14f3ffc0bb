// The place handler's slots that a placement engine may leave unfilled.

#include "dtpPlaceHandler.h"

#include "dtpUnfilledSlot.h"

void dtpPlaceHandler::setPlaceDataOnCopiedItems(const std::vector<dtpPageItem*>&, const dtpPlaceData&, int32_t,
                                                std::vector<dtpVersionDetail>&) {
    DTP_UNFILLED_SLOT();
}
