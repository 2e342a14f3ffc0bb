// The flat-plan entry's slots that a placement engine may leave unfilled.

#include "dtpFlatPlanEntry.h"

#include "dtpUnfilledSlot.h"

bool dtpFlatPlanEntry::mountNotes(dtpDocument&, const dtpObjectDetail&, const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return false;
}
