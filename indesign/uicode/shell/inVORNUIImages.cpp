// The built-in images as byte vectors, and their page for a person to look at.
#include "inVORNUIImages.h"

#include "dtpBase64.h"
#include "dtpVORNStringUtils.h"

namespace {

// Turns the built-in image table into byte vectors once, and draws those vectors as one HTML page.
// copyImages() fills kImages during static initialisation; all() returns a reference to that
// vector, so callers share one copy and may call it only once this file's static objects exist.
// toHTML() reads through all() and embeds each image in the page as base64, so the page needs no
// files beside it.
std::vector<dtpUIDBFacade::NamedImage> copyImages() {
    std::vector<dtpUIDBFacade::NamedImage> images;
    for (size_t i = 0; i < kinVORNUIImageCount; ++i) {
        const inVORNUIImageBytes& image = kinVORNUIImageBytes[i];
        const auto* first = reinterpret_cast<const uint8_t*>(image.bytes);
        images.push_back({dtpVORNStringUtils::fromUTF8(image.name), std::vector<uint8_t>(first, first + image.size)});
    }
    return images;
}

// Made during static initialisation, as the plug-in's other load-time objects.
const std::vector<dtpUIDBFacade::NamedImage> kImages = copyImages();

}  // namespace

const std::vector<dtpUIDBFacade::NamedImage>& inVORNUIImages::all() { return kImages; }

std::string inVORNUIImages::toHTML() {
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>inVORNUI built-in images</title>\n"
        "<style>body{font-family:sans-serif;margin:16px}ol{list-style:none;display:grid;grid-template-columns:repeat(4,1fr);"
        "gap:6px 16px;padding-left:28px}li{display:flex;align-items:center;gap:8px;font-size:13px}"
        "img.big{width:48px;height:48px;image-rendering:pixelated;border:1px solid #ccc}</style></head>\n"
        "<body><h1>The 44 built-in images</h1>\n<ol>\n";
    size_t number = 0;
    for (const dtpUIDBFacade::NamedImage& image : all()) {
        ++number;
        const std::string name = dtpVORNStringUtils::toUTF8(image.name);
        // The size test keeps the subtraction from wrapping round on short names. The comparison
        // is case-sensitive, and a name without ".png" at its end is labelled as GIF.
        const bool isPNG = name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0;
        const std::string source = std::string("data:image/") + (isPNG ? "png" : "gif") + ";base64," +
                                   base64Encode(image.bytes.data(), image.bytes.size(), false);
        // One data URI serves both drawings: 16 by 16, and 48 by 48 through the "big" style.
        html += "<li><img src=\"" + source + "\" width=\"16\" height=\"16\" alt=\"\"><img class=\"big\" src=\"" +
                source + "\" alt=\"" + name + "\"> " + std::to_string(number) + ". " + name + "</li>\n";
    }
    return html + "</ol>\n</body></html>\n";
}
