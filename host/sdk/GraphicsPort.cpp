// Replaying a display list into cairo.
#include "GraphicsPort.h"

#include "HostText.h"

#include <cairo.h>

// Draws recorded items in order on a cairo context, which holds the state they share: colour, line
// width, font and current path. An item therefore depends on those before it, and reordering
// changes the picture. Each operation reads fixed positions of its values unchecked, so the
// recorder must supply enough.
void GraphicsPort::Replay(const std::vector<DisplayItem>& items, cairo_t* cairo) {
    for (const DisplayItem& item : items) {
        const std::vector<double>& v = item.values;
        switch (item.op) {
        case DisplayItem::kSave: cairo_save(cairo); break;
        case DisplayItem::kRestore: cairo_restore(cairo); break;
        case DisplayItem::kSetGray: cairo_set_source_rgb(cairo, v[0], v[0], v[0]); break;
        case DisplayItem::kSetRGB: cairo_set_source_rgb(cairo, v[0], v[1], v[2]); break;
        case DisplayItem::kSetLineWidth: cairo_set_line_width(cairo, v[0]); break;
        // Values are edges, while cairo wants a size: {10, 20, 110, 70} becomes 100 by 50 at (10,
        // 20).
        case DisplayItem::kRectangle: cairo_rectangle(cairo, v[0], v[1], v[2] - v[0], v[3] - v[1]); break;
        // Stroking consumes the path, so a later fill needs its own rectangle.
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
        }
    }
}
