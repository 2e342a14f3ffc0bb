// Replaying a display list into cairo.
#include "GraphicsPort.h"

#include "HostLog.h"
#include "HostText.h"
#include "ImageSurface.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

namespace {

// cairo's face for a font face, made once: the face lives as long as the process.
cairo_font_face_t* cairoFace(const FontFace& face) {
    static std::mutex mutex;
    static std::map<const FontFace*, cairo_font_face_t*> faces;
    std::lock_guard<std::mutex> lock(mutex);
    cairo_font_face_t*& known = faces[&face];
    // Outlines as designed, unhinted: the composer measured them so.
    if (!known && face.freeType)
        known = cairo_ft_font_face_create_for_ft_face(static_cast<FT_Face>(face.freeType), FT_LOAD_NO_HINTING);
    return known;
}

// The font the replay draws text in; saved and restored with cairo's state.
struct ReplayFont {
    const FontFace* face = nullptr;
    double size = 12;
};

void selectFont(cairo_t* cairo, ReplayFont& font, const DisplayItem& item) {
    const std::vector<double>& v = item.values;
    const bool bold = v.size() > 1 && v[1] != 0, italic = v.size() > 2 && v[2] != 0;
    font.face = &TextFonts::Find(item.text, bold && italic ? u"Bold Italic" : bold ? u"Bold" : italic ? u"Italic" : u"Regular");
    font.size = v[0];
    if (cairo_font_face_t* face = cairoFace(*font.face)) cairo_set_font_face(cairo, face);
    cairo_set_font_size(cairo, font.size);
}

// Text at (x, y): its placed glyphs, or the text shaped now in the current font.
void showText(cairo_t* cairo, ReplayFont& font, const DisplayItem& item) {
    const std::vector<double>& v = item.values;
    if (!font.face) selectFont(cairo, font, {DisplayItem::kSelectFont, {font.size}, TextFonts::kDefaultFamily});
    std::vector<cairo_glyph_t> glyphs;
    if (v.size() > 2) {
        glyphs.reserve((v.size() - 2) / 3);
        for (size_t i = 2; i + 2 < v.size(); i += 3) glyphs.push_back({static_cast<unsigned long>(v[i]), v[0] + v[i + 1], v[1] + v[i + 2]});
    } else {
        const std::vector<PlacedGlyph> placed = TextFonts::Shape(*font.face, item.text)->Placed(font.face->Scale(font.size));
        glyphs.reserve(placed.size());
        for (const PlacedGlyph& glyph : placed) glyphs.push_back({glyph.id, v[0] + glyph.x, v[1] + glyph.y});
    }
    if (!glyphs.empty()) cairo_show_glyphs(cairo, glyphs.data(), static_cast<int>(glyphs.size()));
}

// The missing-link frame of an image that cannot be shown: a grey cross over its bounds.
constexpr double kMissingLinkGray = 0.5;
constexpr double kMissingLinkLineWidth = 0.5;

// Warns once per file in the process, however often its pages are drawn.
void warnMissing(const std::string& path) {
    static std::mutex mutex;
    static std::set<std::string> warned;
    std::lock_guard<std::mutex> lock(mutex);
    if (warned.insert(path).second) HostLog(1, "the linked image %s cannot be read; its frame shows a cross\n", path.c_str());
}

void drawMissingLink(cairo_t* cairo, double left, double top, double right, double bottom) {
    cairo_set_source_rgb(cairo, kMissingLinkGray, kMissingLinkGray, kMissingLinkGray);
    cairo_set_line_width(cairo, kMissingLinkLineWidth);
    cairo_rectangle(cairo, left, top, right - left, bottom - top);
    cairo_move_to(cairo, left, top);
    cairo_line_to(cairo, right, bottom);
    cairo_move_to(cairo, right, top);
    cairo_line_to(cairo, left, bottom);
    cairo_stroke(cairo);
}

void drawImage(cairo_t* cairo, const std::vector<double>& v, const std::u16string& path) {
    const double width = v[2] - v[0], height = v[3] - v[1];
    if (!(width > 0) || !(height > 0)) return;
    cairo_save(cairo);
    cairo_rectangle(cairo, v[4], v[5], v[6] - v[4], v[7] - v[5]);
    cairo_clip(cairo);
    const std::string file = HostText::ToUTF8(path);
    ImageSurface::Surface image = ImageSurface::Load(file);
    if (image) {
        cairo_translate(cairo, v[0], v[1]);
        cairo_scale(cairo, width / cairo_image_surface_get_width(image.get()),
                    height / cairo_image_surface_get_height(image.get()));
        cairo_set_source_surface(cairo, image.get(), 0, 0);
        cairo_paint(cairo);
    } else {
        warnMissing(file);
        drawMissingLink(cairo, v[4], v[5], v[6], v[7]);  // over the frame that holds it
    }
    cairo_restore(cairo);
}

// The pixels' size is sound: within the limit, rows long enough and the buffer holding them all.
bool pixelsFit(int64_t width, int64_t height, int64_t rowBytes, size_t available) {
    return width > 0 && height > 0 && width <= GraphicsPort::kMaxImageSide && height <= GraphicsPort::kMaxImageSide &&
           rowBytes >= width * 3 && rowBytes <= int64_t(GraphicsPort::kMaxImageSide) * 4 && static_cast<uint64_t>(rowBytes * height) <= available;
}

void drawPixels(cairo_t* cairo, const DisplayItem& item) {
    const int width = int(item.values[0]), height = int(item.values[1]), rowBytes = int(item.values[2]);
    if (!pixelsFit(width, height, rowBytes, item.pixels.size())) {
        HostLog(0, "an image of the display list does not fit its pixels; it is not drawn\n");
        return;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    cairo_surface_flush(surface);
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = item.pixels.data() + size_t(y) * size_t(rowBytes);
        auto* to = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < width; ++x) to[x] = uint32_t(from[3 * x]) << 16 | uint32_t(from[3 * x + 1]) << 8 | from[3 * x + 2];
    }
    cairo_surface_mark_dirty(surface);
    cairo_save(cairo);
    cairo_set_source_surface(cairo, surface, 0, 0);
    cairo_new_path(cairo);
    cairo_rectangle(cairo, 0, 0, width, height);
    cairo_fill(cairo);
    cairo_restore(cairo);
    cairo_surface_destroy(surface);
}

}  // namespace

bool GraphicsPort::image(const AGMImageRecord* record) {
    if (!record || !record->baseAddr || record->colorSpace != AGMImageRecord::kRGBColorSpace ||
        record->bitsPerPixel != 24) {
        HostLog(0, "an image record that is not 24-bit RGB is not drawn\n");
        return false;
    }
    const int64_t width = int64_t(record->bounds.xMax) - record->bounds.xMin;
    const int64_t height = int64_t(record->bounds.yMax) - record->bounds.yMin;
    const int64_t rowBytes = record->byteWidth;
    // The record says how long its buffer is: its rows. Rows shorter than the width would be read
    // past; rows much longer than it are no 24-bit rows at all.
    if (!pixelsFit(width, height, rowBytes, size_t(std::max<int64_t>(0, rowBytes * height)))) {
        HostLog(0, "an image record of %lld x %lld pixels with rows of %lld bytes is refused\n", (long long)width,
                (long long)height, (long long)rowBytes);
        return false;
    }
    std::vector<uint8_t> pixels(size_t(rowBytes * height));
    std::memcpy(pixels.data(), record->baseAddr, pixels.size());
    items_.push_back({DisplayItem::kPixels, {double(width), double(height), double(rowBytes)}, {}, std::move(pixels)});
    return true;
}

void GraphicsPort::show(double x, double y, std::u16string text, const std::vector<PlacedGlyph>& glyphs) {
    // Sized once: a page's text makes many of these, and a large document's heap makes every
    // further allocation dearer.
    std::vector<double> values;
    values.reserve(2 + 3 * glyphs.size());
    values.insert(values.end(), {x, y});
    for (const PlacedGlyph& glyph : glyphs) values.insert(values.end(), {double(glyph.id), glyph.x, glyph.y});
    add(DisplayItem::kShowText, std::move(values), std::move(text));
}

void GraphicsPort::Replay(const std::vector<DisplayItem>& items, cairo_t* cairo) {
    std::vector<ReplayFont> fonts(1);
    for (const DisplayItem& item : items) {
        const std::vector<double>& v = item.values;
        switch (item.op) {
        case DisplayItem::kSave:
            cairo_save(cairo);
            fonts.push_back(fonts.back());
            break;
        case DisplayItem::kRestore:
            cairo_restore(cairo);
            if (fonts.size() > 1) fonts.pop_back();
            break;
        case DisplayItem::kSetGray: cairo_set_source_rgb(cairo, v[0], v[0], v[0]); break;
        case DisplayItem::kSetRGB: cairo_set_source_rgb(cairo, v[0], v[1], v[2]); break;
        case DisplayItem::kSetLineWidth: cairo_set_line_width(cairo, v[0]); break;
        case DisplayItem::kRectangle: cairo_rectangle(cairo, v[0], v[1], v[2] - v[0], v[3] - v[1]); break;
        case DisplayItem::kStroke: cairo_stroke(cairo); break;
        case DisplayItem::kFill: cairo_fill(cairo); break;
        case DisplayItem::kSelectFont: selectFont(cairo, fonts.back(), item); break;
        case DisplayItem::kShowText: showText(cairo, fonts.back(), item); break;
        case DisplayItem::kImage: drawImage(cairo, v, item.text); break;
        case DisplayItem::kMoveTo: cairo_move_to(cairo, v[0], v[1]); break;
        case DisplayItem::kLineTo: cairo_line_to(cairo, v[0], v[1]); break;
        case DisplayItem::kTranslate: cairo_translate(cairo, v[0], v[1]); break;
        case DisplayItem::kScale:
            // A degenerate scale would leave cairo's state broken for the rest of the list.
            if (std::isfinite(v[0]) && std::isfinite(v[1]) && v[0] != 0 && v[1] != 0) cairo_scale(cairo, v[0], v[1]);
            break;
        case DisplayItem::kClip: cairo_clip(cairo); break;
        case DisplayItem::kSetLineCap:
            cairo_set_line_cap(cairo, v[0] == 1 ? CAIRO_LINE_CAP_ROUND : v[0] == 2 ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
            break;
        case DisplayItem::kPixels: drawPixels(cairo, item); break;
        case DisplayItem::kRasterSetting: break;
        }
    }
}
