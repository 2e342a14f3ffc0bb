#pragma once
// The pixel size of an image file, read from its header alone (PNG, JPEG, GIF, TIFF). Reading is
// bounded and decodes no pixels: a truncated or unknown header, an offset outside the file or a
// size of 0 or of 2^31 and more is not an image.

#include <cstdint>
#include <optional>
#include <string>

struct ImageSize {
    uint32_t width = 0;
    uint32_t height = 0;
};

namespace ImageHeader {
// Sizes from 1 to kMaxDimension are accepted.
constexpr uint32_t kMaxDimension = 0x7fffffff;
// The JPEG marker walk gives up after this many segments.
constexpr int32_t kMaxJpegSegments = 4096;

std::optional<ImageSize> ReadSize(const std::string& path);
}  // namespace ImageHeader
