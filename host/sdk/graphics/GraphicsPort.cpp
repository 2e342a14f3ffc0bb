// Replaying a display list into cairo.
#include "GraphicsPort.h"

#include "HostText.h"
#include "ImageSurface.h"

#include <cairo.h>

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

}  // namespace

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
        }
    }
}
