// Fuzz target: an automatic-pagination request's parameters, read and written back as the reply
// carries them.
#include "FuzzLogic.h"
#include "FuzzTarget.h"

#include "dtpAutoPlaceHandler2.h"

VORN_FUZZ_TARGET(autopage_request) {
    FuzzLogicHost();
    const dtpAutoPlaceHandler2::Params params(FuzzText(data, size));
    const dtpAutoPlaceHandler2::Params again(params.toString());
    (void)again;
}
