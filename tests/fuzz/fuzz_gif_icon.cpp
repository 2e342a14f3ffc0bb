// Fuzz target: an icon file decoded into its two pixel buffers, as the session front's icons are.
#include "FuzzTarget.h"

#include "dtpVORNIconUtils.h"

VORN_FUZZ_TARGET(gif_icon) {
    dtpVORNIconUtils::dtpVORNUIData icon(std::vector<uint8_t>(data, data + size));
    (void)dtpVORNIconUtils::decode(icon, {255, 255, 255}, {0, 0, 255});
}
