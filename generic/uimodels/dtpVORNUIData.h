#pragma once
// An icon as the session front keeps it: the image file's bytes and, once decoded, two 24-bit RGB
// pixel buffers of the image's size, one on the normal and one on the highlighted background.
// Rows run from the top, three bytes per pixel (red, green, blue), without gaps.

#include "dtpUIDBFacade.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dtpVORNIconUtils {

class dtpVORNUIData : public dtpUIDBFacade::UIData {
public:
    explicit dtpVORNUIData(std::vector<uint8_t> imageFile) : bytes(std::move(imageFile)) {}

    const std::vector<uint8_t>& getBytes() const { return bytes; }
    // Null until decoded (or for a size of 0).
    uint8_t* getNormalPixels() const { return normal.get(); }
    uint8_t* getHighlightedPixels() const { return highlighted.get(); }
    uint32_t getWidth() const { return width; }
    uint32_t getHeight() const { return height; }

    // Nothing when the size is unchanged; otherwise both buffers are replaced by new ones of
    // width x height pixels, zeroed, so that rows a broken file leaves out are black, never old
    // memory. The caller checks the size against the decoder's limits first.
    void setSize(uint32_t newWidth, uint32_t newHeight);

    // Whether decoding was tried and refused the file, so that it is not tried on every drawing.
    bool isRefused() const { return refused; }
    void setRefused(bool value) { refused = value; }

private:
    std::vector<uint8_t> bytes;
    std::unique_ptr<uint8_t[]> normal;
    std::unique_ptr<uint8_t[]> highlighted;
    uint32_t width = 0;
    uint32_t height = 0;
    bool refused = false;
};

}  // namespace dtpVORNIconUtils
