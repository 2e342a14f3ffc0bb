#pragma once
// The plug-in's 44 built-in images for its tree views and panels, in the order the session front's
// icon cache takes them. The bytes are drawn by tools/uiimages at build time: a ".gif" name holds a
// GIF89a file, a ".png" name a PNG file, each 16 x 16.

#include "dtpUIDBFacade.h"

#include <cstddef>
#include <string>
#include <vector>

// One image as the builder writes it.
struct inVORNUIImageBytes {
    const char* name;
    size_t size;
    const char* bytes;
};
extern const inVORNUIImageBytes kinVORNUIImageBytes[];
extern const size_t kinVORNUIImageCount;

namespace inVORNUIImages {
// Every image, each in its own byte vector, copied once at load time.
const std::vector<dtpUIDBFacade::NamedImage>& all();
// The images as one HTML page a person can open: each drawn at its size and enlarged, with its name.
std::string toHTML();
}  // namespace inVORNUIImages
