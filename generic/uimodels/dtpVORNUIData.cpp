// An icon's bytes and its decoded pixel buffers.
#include "dtpVORNUIData.h"

namespace dtpVORNIconUtils {

void dtpVORNUIData::setSize(uint32_t newWidth, uint32_t newHeight) {
    if (newWidth == width && newHeight == height) return;
    normal.reset();
    highlighted.reset();
    width = newWidth;
    height = newHeight;
    const size_t size = size_t(width) * height * 3;
    if (size == 0) return;
    normal = std::make_unique<uint8_t[]>(size);  // value-initialised: zeroed
    highlighted = std::make_unique<uint8_t[]>(size);
}

}  // namespace dtpVORNIconUtils
