// The flat-plan handler's slots that a placement engine may leave unfilled.

#include "dtpFlatPlanHandler.h"

#include "dtpUnfilledSlot.h"

bool dtpFlatPlanHandler::mountNotes(dtpDocument&, const dtpObjectDetail&, const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return false;
}
