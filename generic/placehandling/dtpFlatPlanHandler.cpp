// The flat-plan handler's slots that a placement engine may leave unfilled.

#include "dtpFlatPlanHandler.h"

#include "dtpUnfilledSlot.h"

bool dtpFlatPlanHandler::mountNotes(dtpDocument&, const dtpObjectDetail&, const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpFlatPlanHandler::deleteCellItems(dtpDocument&, const dtpVORNPlaceDataHolder::MountedItemInfo&) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpFlatPlanHandler::planChangeCell(dtpDocument&, const dtpObjectDetail&, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}
