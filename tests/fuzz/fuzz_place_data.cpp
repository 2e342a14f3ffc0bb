// Fuzz target: place data (VORNPLACE) as a page's xmlAction and the doc job read it, and written back.
#include "FuzzLogic.h"
#include "FuzzTarget.h"

#include "dtpPlaceData.h"
#include "dtpXMLElement.h"

VORN_FUZZ_TARGET(place_data) {
    const dtpPlaceData request(FuzzText(data, size));
    dtpXMLElement written;
    request.toXML(written);
    const dtpPlaceData again(written);
    (void)again;
}
