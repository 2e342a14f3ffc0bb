#pragma once
// Baseline JPEG files of cairo RGB24 pixels, compressed by libjpeg into a byte sink.
//
//   JpegWriter::Settings settings{75, true, 144};
//   if (JpegWriter::Write(sink, pixels, width, height, stride, settings)) ...

#include "IXferBytes.h"

#include <cstdint>

namespace JpegWriter {

struct Settings {
    int quality = 75;            // libjpeg's scale, 1 to 100
    bool fastTransform = false;  // libjpeg's fast integer DCT instead of its accurate one
    uint16_t dotsPerInch = 72;
};

// Who turns the pixels into luma and chroma. Grey pixels (red, green and blue equal: black text and
// rules, as previews mostly are) have their own value as luma and a flat 128 as chroma in libjpeg's
// conversion, whose weights sum to exactly one; kAuto hands such images to libjpeg as those planes
// and saves converting each pixel. The file is the same byte for byte: kLibrary, which always lets
// libjpeg convert, is what kAuto is checked against.
enum class Conversion { kAuto, kLibrary };

// Pixels are rows of native-endian 32-bit 0x00RRGGBB, stride bytes apart. False when the sink takes
// less than all bytes.
bool Write(IXferBytes& out, const unsigned char* pixels, int32_t width, int32_t height, int32_t stride,
           const Settings& settings, Conversion conversion = Conversion::kAuto);

}  // namespace JpegWriter
