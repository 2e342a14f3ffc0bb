// Fuzz target: an automatic-pagination request's parameters, read and written back as the reply
// carries them (without a setup, which would log in to the server it names).
#include "FuzzLogic.h"
#include "FuzzTarget.h"

#include "dtpAutoPlaceHandler2.h"

VORN_FUZZ_TARGET(autopage_request) {
    FuzzLogicHost();
    const std::u16string text = FuzzText(data, size);
    // A setup element logs in to the server it names: never from a fuzz input.
    if (text.find(u"setup") != std::u16string::npos) return;
    const dtpAutoPlaceHandler2::Params params(text);
    const dtpAutoPlaceHandler2::Params again(params.toString());
    (void)again;
}
