#pragma once
// Icons of server object types and the plug-in's standard icons turned into pixels: GIF files
// (GIF87a and GIF89a, LZW-compressed) decoded into the two pixel buffers of their dtpVORNUIData,
// once per icon, and the fallback icon "noimage.gif". Icon bytes come from outside: sizes are
// checked before anything is allocated, the LZW decoder is bounded and every call keeps its own
// state. Messages go to the log only, never to an alert, since decoding runs while panels draw.
//
// @code
//   dtpVORNIconUtils::dtpVORNUIData* icon = nullptr;
//   if (dtpVORNIconUtils::getImage(u"Product.gif", panelColour, highlightColour, icon))
//       drawRows(icon->getNormalPixels(), icon->getWidth(), icon->getHeight());
// @endcode

#include "dtpVORNUIData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace dtpVORNIconUtils {

// A colour for transparent pixels: each component 0 to 255.
struct dtpIconColour {
    uint16_t red = 0, green = 0, blue = 0;
};

// The largest image decoded: per side, and in pixels (each buffer holds three bytes per pixel).
constexpr uint32_t kMaxSide = 4096;
constexpr uint32_t kMaxPixels = 1024 * 1024;
// The most entries the LZW decoder unwinds for one code; a longer chain is a broken table.
constexpr size_t kMaxLZWStack = 8192;

// The session front's icon of the name (a user type or a built-in image's name), decoded onto the
// two backgrounds. False when there is no such icon, it is empty, not a GIF or broken before its
// first image. A decoded icon keeps the pixels of its first request (the backgrounds of later
// requests are not applied again).
bool getImage(const std::u16string& iconName, const dtpIconColour& normalBackground,
              const dtpIconColour& highlightedBackground, dtpVORNUIData*& record);
// getImage of "noimage.gif" with the one background.
bool getNoImage(const dtpIconColour& background, dtpVORNUIData*& record);

// Decodes the record's bytes into its buffers unless it holds pixels already; the decoding step of
// getImage. A file refused once is refused again without being read.
bool decode(dtpVORNUIData& record, const dtpIconColour& normalBackground, const dtpIconColour& highlightedBackground);

}  // namespace dtpVORNIconUtils
