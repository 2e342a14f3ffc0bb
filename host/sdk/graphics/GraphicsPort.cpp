// Replaying a display list into cairo.
#include "GraphicsPort.h"

#include "HostLog.h"
#include "HostText.h"
#include "ImageSurface.h"

#include <cairo.h>
#include <cstring>

namespace {

// Grey of an image that cannot be shown.
constexpr double kProxyGray = 0.8;

void drawImage(cairo_t* cairo, const std::vector<double>& v, const std::u16string& path) {
    const double width = v[2] - v[0], height = v[3] - v[1];
    if (!(width > 0) || !(height > 0)) return;
    cairo_save(cairo);
    cairo_rectangle(cairo, v[4], v[5], v[6] - v[4], v[7] - v[5]);
    cairo_clip(cairo);
    ImageSurface::Surface image = ImageSurface::Load(HostText::ToUTF8(path));
    if (image) {
        cairo_translate(cairo, v[0], v[1]);
        cairo_scale(cairo, width / cairo_image_surface_get_width(image.get()),
                    height / cairo_image_surface_get_height(image.get()));
        cairo_set_source_surface(cairo, image.get(), 0, 0);
        cairo_paint(cairo);
    } else {
        cairo_set_source_rgb(cairo, kProxyGray, kProxyGray, kProxyGray);
        cairo_rectangle(cairo, v[0], v[1], width, height);
        cairo_fill(cairo);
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

void GraphicsPort::Replay(const std::vector<DisplayItem>& items, cairo_t* cairo) {
    for (const DisplayItem& item : items) {
        const std::vector<double>& v = item.values;
        switch (item.op) {
        case DisplayItem::kSave: cairo_save(cairo); break;
        case DisplayItem::kRestore: cairo_restore(cairo); break;
        case DisplayItem::kSetGray: cairo_set_source_rgb(cairo, v[0], v[0], v[0]); break;
        case DisplayItem::kSetRGB: cairo_set_source_rgb(cairo, v[0], v[1], v[2]); break;
        case DisplayItem::kSetLineWidth: cairo_set_line_width(cairo, v[0]); break;
        case DisplayItem::kRectangle: cairo_rectangle(cairo, v[0], v[1], v[2] - v[0], v[3] - v[1]); break;
        case DisplayItem::kStroke: cairo_stroke(cairo); break;
        case DisplayItem::kFill: cairo_fill(cairo); break;
        case DisplayItem::kSelectFont:
            cairo_select_font_face(cairo, HostText::ToUTF8(item.text).c_str(), CAIRO_FONT_SLANT_NORMAL,
                                   CAIRO_FONT_WEIGHT_NORMAL);
            cairo_set_font_size(cairo, v[0]);
            break;
        case DisplayItem::kShowText:
            cairo_move_to(cairo, v[0], v[1]);
            cairo_show_text(cairo, HostText::ToUTF8(item.text).c_str());
            break;
        case DisplayItem::kImage: drawImage(cairo, v, item.text); break;
        case DisplayItem::kMoveTo: cairo_move_to(cairo, v[0], v[1]); break;
        case DisplayItem::kLineTo: cairo_line_to(cairo, v[0], v[1]); break;
        case DisplayItem::kTranslate: cairo_translate(cairo, v[0], v[1]); break;
        case DisplayItem::kClip: cairo_clip(cairo); break;
        case DisplayItem::kSetLineCap:
            cairo_set_line_cap(cairo, v[0] == 1 ? CAIRO_LINE_CAP_ROUND : v[0] == 2 ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
            break;
        case DisplayItem::kPixels: drawPixels(cairo, item); break;
        }
    }
}
