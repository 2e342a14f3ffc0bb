// PNG art: a PNG file's size from its header, drawn through the port.
#include "PNGArt.h"

#include "HostText.h"
#include "ImageHeader.h"

#include <cstring>
#include <fstream>

// Checks a PNG file and keeps its path and pixel size, from which Draw has the port place the
// image; a refused file clears all three, and Draw then does nothing.
bool PNGArt::SetFile(const std::string& path) {
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    char head[sizeof kSignature] = {};
    // A missing or short file leaves zeros in head, so the signature comparison fails without a
    // separate check.
    std::ifstream(path, std::ios::binary).read(head, sizeof head);
    std::optional<ImageSize> size = ImageHeader::ReadSize(path);
    bool png = std::memcmp(head, kSignature, sizeof head) == 0 && size && size->width <= INT32_MAX && size->height <= INT32_MAX;
    path_ = png ? path : std::string();
    width_ = png ? int32_t(size->width) : 0;
    height_ = png ? int32_t(size->height) : 0;
    return png;
}

void PNGArt::Draw(GraphicsPort* port, const PMMatrix& matrix) const {
    if (!port || path_.empty()) return;
    PMRect bounds = matrix.Transform({0, 0, double(width_), double(height_)});
    port->image(bounds, bounds, HostText::FromUTF8(path_));
}
