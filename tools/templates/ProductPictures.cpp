// Draws the product pictures of the test server's sample range with cairo.
#include "ProductPictures.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// Pixels; the host takes one pixel for one point, so a picture fills most of a catalogue column.
// Every tool is drawn on a canvas of this width; a wider picture centres it.
constexpr int kWidth = 160, kHeight = 110;

// Components run from 0 to 1, as cairo takes them.
struct Colour {
    double r, g, b;
};

constexpr Colour kSteel{0.62, 0.65, 0.69}, kDarkSteel{0.35, 0.37, 0.41}, kBrass{0.80, 0.64, 0.25};

// Paints the current path and outlines it in the same colour at 55 percent, so a red of 0.62 gets
// an edge of 0.341. The stroke clears the path, which lets the next shape start fresh; source and
// line width stay changed.
void fill(cairo_t* cr, const Colour& c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, c.r * 0.55, c.g * 0.55, c.b * 0.55);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A closed outline through the points, filled.
void polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, const Colour& c) {
    // With no current point the first cairo_line_to acts as a move. A path left over from earlier
    // drawing would be joined to this outline.
    for (const auto& [x, y] : points) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
    fill(cr, c);
}

// Only builds the path; the caller paints it. The arcs run clockwise from the top right corner and
// cairo joins them with the straight sides. Keep the radius within half the shorter side, or the
// corners overlap.
void roundedBox(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void box(cairo_t* cr, double x, double y, double w, double h, const Colour& c, double radius = 3) {
    roundedBox(cr, x, y, w, h, radius);
    fill(cr, c);
}

// A light backdrop fading to the floor; also what a hole in a part shows.
void setBackdrop(cairo_t* cr, const Colour& tint) {
    // The gradient's ends are in the user space current at the call, so a caller that has moved or
    // turned the canvas vertically would get a shifted fade.
    cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, kHeight);
    cairo_pattern_add_color_stop_rgb(light, 0, 0.97, 0.97, 0.96);
    cairo_pattern_add_color_stop_rgb(light, 1, 0.80 + tint.r * 0.1, 0.82 + tint.g * 0.1, 0.84 + tint.b * 0.1);
    cairo_set_source(cr, light);
    // The context holds its own reference to the pattern; this drops only the local one.
    cairo_pattern_destroy(light);
}

// The backdrop with the tool's shadow.
void backdrop(cairo_t* cr, const Colour& tint, int width) {
    setBackdrop(cr, tint);
    cairo_paint(cr);
    // The unit circle becomes an ellipse 124 wide and 12 high. Restoring brings back the scale but
    // keeps the path, which is not part of the saved state.
    cairo_save(cr);
    cairo_translate(cr, width / 2.0, kHeight - 14);
    cairo_scale(cr, 62, 6);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
    cairo_fill(cr);
}

// ---- one drawing per family; variant 0 to 2 changes proportions and the handle's colour

const Colour kHandles[] = {{0.80, 0.20, 0.15}, {0.15, 0.35, 0.70}, {0.95, 0.70, 0.10}};

// Drawn around an origin at the middle of the canvas and tilted about 20 degrees anticlockwise: y
// grows downwards, so a negative angle turns left.
void hammer(cairo_t* cr, int variant) {
    const Colour handle = variant == 2 ? Colour{0.65, 0.45, 0.25} : kHandles[variant];
    cairo_save(cr);
    cairo_translate(cr, 80, 58);
    cairo_rotate(cr, -0.35);
    box(cr, -6, -10, 12, 58, handle, 5);
    const double head = 46 + 10 * variant;
    // Heads are 46, 56 and 66 wide for variants 0, 1 and 2, centred on the handle, whose top they
    // meet at y -10.
    box(cr, -head / 2, -28, head, 18, kDarkSteel, variant == 1 ? 8 : 2);
    if (variant == 0)  // the claw
        polygon(cr, {{-head / 2, -26}, {-head / 2 - 12, -22}, {-head / 2 - 16, -12}, {-head / 2 - 12, -4}, {-head / 2, -12}},
                kDarkSteel);
    cairo_restore(cr);
}

void screwdriver(cairo_t* cr, int variant) {
    cairo_save(cr);
    cairo_translate(cr, 20, 55);
    // Blades are 62, 54 and 46 long and start at x 58, after the handle (48) and the collar (10).
    // Variant 1's tip adds 8, so it ends at the same x as variant 0: 58 + 54 + 8 = 120.
    const double blade = 62 - 8 * variant;
    box(cr, 0, -10, 48, 20, kHandles[variant], 8);
    for (int groove = 0; groove < 3; ++groove) box(cr, 10 + groove * 11, -10, 4, 20, {1, 1, 1}, 1);
    box(cr, 48, -4, 10, 8, kHandles[variant], 2);
    box(cr, 58, -2.5, blade, 5, kSteel, 1);
    if (variant == 1) polygon(cr, {{58 + blade, -2.5}, {66 + blade, 0}, {58 + blade, 2.5}}, kSteel);  // a cross tip
    cairo_restore(cr);
}

void pliers(cairo_t* cr, int variant) {
    cairo_save(cr);
    cairo_translate(cr, 80, 34);
    const double spread = 0.18 + 0.06 * variant;
    for (int side : {-1, 1}) {
        // Each arm needs its own save and restore. Without them the second turn would add to the
        // first, -0.18 + 0.18 = 0, and that arm would stand upright. As each arm passes through
        // the origin, its handle and its jaw lean to opposite sides.
        cairo_save(cr);
        cairo_rotate(cr, side * spread);
        box(cr, -5, 14, 10, 50, kHandles[variant], 5);
        box(cr, -4, -22 - 4 * variant, 8, 38 + 4 * variant, kDarkSteel, 2);
        cairo_restore(cr);
    }
    // The rivet comes after both arms so that it covers their crossing.
    cairo_arc(cr, 0, 14, 6, 0, 2 * M_PI);
    fill(cr, kSteel);
    cairo_restore(cr);
}

void spanner(cairo_t* cr, int variant) {
    cairo_save(cr);
    cairo_translate(cr, 80, 55);
    cairo_rotate(cr, -0.25);
    box(cr, -50, -5, 100, 10, variant == 2 ? kBrass : kSteel, 4);
    // Open jaws at the left, a ring at the right (variant 1 open at both ends).
    cairo_arc(cr, -54, 0, 13, 0, 2 * M_PI);
    fill(cr, variant == 2 ? kBrass : kSteel);
    // The jaw's gap is a light box painted over the head, not a cut, so it must follow the head.
    // It starts outside the disc (x -70 against -67) and ends just past its centre at -54.
    box(cr, -70, -4, 18, 8, {0.93, 0.93, 0.92}, 1);
    cairo_arc(cr, 54, 0, 12, 0, 2 * M_PI);
    fill(cr, variant == 2 ? kBrass : kSteel);
    if (variant == 1) {
        box(cr, 52, -4, 18, 8, {0.93, 0.93, 0.92}, 1);
    } else {
        cairo_arc(cr, 54, 0, 6, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.93, 0.93, 0.92);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void saw(cairo_t* cr, int variant) {
    cairo_save(cr);
    cairo_translate(cr, 18, 40);
    if (variant == 2) {  // a file: a long hatched bar with a tang and a handle
        box(cr, 0, 8, 40, 16, kHandles[1], 7);
        box(cr, 40, 12, 86, 8, kDarkSteel, 1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        // All strokes gather in one path and are painted once. The last starts at x 120 and ends
        // at 123, inside the bar, which ends at 126.
        for (double x = 44; x < 124; x += 4) {
            cairo_move_to(cr, x, 12);
            cairo_line_to(cr, x + 3, 20);
        }
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
        cairo_restore(cr);
        return;
    }
    // A hand saw: a toothed blade and a closed handle.
    const double length = 96 - 16 * variant;
    cairo_move_to(cr, 30, 6);
    cairo_line_to(cr, 30 + length, 20);
    // Walks the lower edge from the tip back to the handle, a tooth point at y 34 and a notch at y
    // 30 every 5 units. Variant 0 starts at x 126 and makes 20 teeth, the last at 31; its notch at
    // 28.5 disappears under the handle.
    for (double x = 30 + length; x > 30; x -= 5) {
        cairo_line_to(cr, x, 34);
        cairo_line_to(cr, x - 2.5, 30);
    }
    cairo_line_to(cr, 30, 34);
    cairo_close_path(cr);
    fill(cr, kSteel);
    // Drawn after the blade, whose left end from x 30 to 34 it hides.
    roundedBox(cr, 0, 0, 34, 42, 10);
    fill(cr, kHandles[variant]);
    box(cr, 10, 10, 14, 20, {0.93, 0.93, 0.92}, 5);
    cairo_restore(cr);
}

void measuring(cairo_t* cr, int variant) {
    cairo_save(cr);
    if (variant == 0) {  // a tape measure
        roundedBox(cr, 40, 26, 60, 56, 14);
        fill(cr, kHandles[2]);
        cairo_arc(cr, 70, 54, 14, 0, 2 * M_PI);
        fill(cr, kDarkSteel);
        box(cr, 100, 70, 40, 8, kHandles[2], 1);
    } else {  // a caliper (1) or a spirit level (2)
        const Colour body = variant == 1 ? kSteel : Colour{0.20, 0.55, 0.30};
        box(cr, 14, 44, 132, 16, body, 2);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        cairo_set_line_width(cr, 0.7);
        for (double x = 20; x < 140; x += 4) {
            cairo_move_to(cr, x, 44);
            // Every fifth mark is longer: of 20, 24, 28 and so on, only 20, 40, 60 up to 120 leave
            // no remainder. The steps are whole numbers, so the doubles are exact.
            cairo_line_to(cr, x, fmod(x, 20) < 1 ? 52 : 48);
        }
        cairo_stroke(cr);
        if (variant == 1) {
            box(cr, 14, 22, 10, 38, kSteel, 1);
            box(cr, 60, 22, 10, 38, kSteel, 1);
            // The slider comes last to cover the scale and part of the second jaw.
            box(cr, 58, 40, 36, 24, kDarkSteel, 2);
        } else {
            box(cr, 70, 47, 20, 10, {0.85, 0.95, 0.40}, 4);
        }
    }
    cairo_restore(cr);
}

// ---- the fasteners of the planned pages, zinc-plated steel, drawn as the range's tools are

constexpr Colour kZinc{0.76, 0.79, 0.82}, kZincShade{0.52, 0.55, 0.59}, kFastenerTint{0.3, 0.35, 0.4};

// Adds the ellipse to the path without painting. The scale is undone before the caller strokes, so
// the pen keeps an even width all round.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// A round hole through a part lying flat, seen from above: its far wall and the floor below.
void hole(cairo_t* cr, double cx, double cy, double rx, double ry, double depth) {
    // The clip limits painting to the rim. The wall colour fills all of it, then the same ellipse
    // moved down by depth shows the floor, leaving a crescent of wall at the top. Depth must stay
    // below twice ry for any floor to show: the nut has 17 against about 22.6.
    cairo_save(cr);
    ellipse(cr, cx, cy, rx, ry);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, kZincShade.r * 0.8, kZincShade.g * 0.8, kZincShade.b * 0.8);
    cairo_paint(cr);
    ellipse(cr, cx, cy + depth, rx, ry);
    // Matches the floor around the part only because the fasteners' pictures get the same tint and
    // the callers have not shifted the canvas vertically.
    setBackdrop(cr, kFastenerTint);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.15);
    cairo_fill(cr);
    cairo_restore(cr);
    // The rim is traced again after the clip is gone; inside it the outer half of the stroke would
    // be cut off.
    ellipse(cr, cx, cy, rx, ry);
    cairo_set_source_rgb(cr, kZincShade.r * 0.55, kZincShade.g * 0.55, kZincShade.b * 0.55);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void lines(cairo_t* cr, std::initializer_list<std::pair<std::pair<double, double>, std::pair<double, double>>> segments,
           double alpha, double width) {
    // One stroke for all segments, so a translucent colour does not darken where they cross.
    for (const auto& [from, to] : segments) {
        cairo_move_to(cr, from.first, from.second);
        cairo_line_to(cr, to.first, to.second);
    }
    cairo_set_source_rgba(cr, 0.15, 0.16, 0.18, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A hex bolt from the side, threaded to the head: the head's three faces, the crests of the thread
// and a chamfered tip.
void hexBolt(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 82, 66);
    cairo_rotate(cr, -0.14);
    const double left = -44, right = 60, radius = 10;
    polygon(cr, {{left, -radius}, {right - 4, -radius}, {right, -radius + 4}, {right, radius - 4},
                 {right - 4, radius}, {left, radius}},
            kZinc);
    cairo_set_source_rgba(cr, 0.15, 0.16, 0.18, 0.55);
    cairo_set_line_width(cr, 1);
    // The last crest starts at x 53.5 and leans to 56, exactly where the chamfer begins.
    for (double x = left + 3; x < right - 5; x += 3.5) {
        cairo_move_to(cr, x, -radius + 0.6);
        cairo_line_to(cr, x + 2.5, radius - 0.6);
    }
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, left + 1, -radius + 3.5);
    cairo_line_to(cr, right - 5, -radius + 3.5);
    cairo_stroke(cr);
    // head is half the height: the head runs from -18 to 18 and its edges at -9 and 9 give faces
    // of 9, 18 and 9. The tints below are inset by 0.6, half the outline's width, to leave the
    // outline clear.
    const double head = 18, headLeft = left - 15;
    box(cr, headLeft, -head, left - headLeft, 2 * head, kZinc, 2);
    cairo_rectangle(cr, headLeft + 0.6, -head + 0.6, left - headLeft - 1.2, head - 9.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_rectangle(cr, headLeft + 0.6, head / 2, left - headLeft - 1.2, head / 2 - 0.6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.18);
    cairo_fill(cr);
    lines(cr, {{{headLeft, -head / 2}, {left, -head / 2}}, {{headLeft, head / 2}, {left, head / 2}}}, 0.6, 1);
    cairo_restore(cr);
}

// A flat washer lying on the floor, seen from the front and above.
void washer(cairo_t* cr) {
    const double cx = 80, cy = 58, rx = 52, ry = 28, thickness = 7;
    // Painted from the bottom up: lower face, side band, top face, hole. Each layer hides the part
    // of the one before that should not be seen.
    ellipse(cr, cx, cy + thickness, rx, ry);
    fill(cr, kZincShade);
    // Filled without fill(), whose outline would draw lines across the side; only the two ends are
    // then stroked.
    cairo_rectangle(cr, cx - rx, cy, 2 * rx, thickness);
    cairo_set_source_rgb(cr, kZincShade.r, kZincShade.g, kZincShade.b);
    cairo_fill(cr);
    lines(cr, {{{cx - rx, cy}, {cx - rx, cy + thickness}}, {{cx + rx, cy}, {cx + rx, cy + thickness}}}, 0.8, 1.2);
    ellipse(cr, cx, cy, rx, ry);
    fill(cr, kZinc);
    ellipse(cr, cx - 4, cy - 3, rx * 0.72, ry * 0.66);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    hole(cr, cx, cy, 21, 11.5, thickness);
}

// A hex nut lying on the floor: its top face with the chamfer's ring, the three sides in front.
void hexNut(cairo_t* cr) {
    const double cx = 80, cy = 52, radius = 48, squash = 0.56, thickness = 17;
    // Corners lie 60 degrees apart, with heights squashed for the slanted view. As y grows
    // downwards, corners 0 to 3 run along the front edge: about (128, 52), (104, 75.3), (56, 75.3)
    // and (32, 52).
    std::pair<double, double> corners[6];
    for (int i = 0; i < 6; ++i)
        corners[i] = {cx + radius * std::cos(i * M_PI / 3), cy + squash * radius * std::sin(i * M_PI / 3)};
    const double shades[] = {0.85, 1.0, 0.7};  // the lit face in the middle
    // Three sides from four corners; the other three face away and are hidden by the top face,
    // painted next.
    for (int i = 0; i < 3; ++i) {
        const auto [x1, y1] = corners[i];
        const auto [x2, y2] = corners[i + 1];
        const double s = shades[i];
        polygon(cr, {{x1, y1}, {x2, y2}, {x2, y2 + thickness}, {x1, y1 + thickness}},
                {kZincShade.r * s + 0.1, kZincShade.g * s + 0.1, kZincShade.b * s + 0.1});
    }
    for (const auto& [x, y] : corners) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
    fill(cr, kZinc);
    // 0.84 stays under 0.866, the ratio of a hexagon's inscribed circle to its corner radius, so
    // the ring and its pen width stay on the face.
    ellipse(cr, cx, cy, radius * 0.84, squash * radius * 0.84);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    hole(cr, cx, cy, radius * 0.42, squash * radius * 0.42, thickness);
}

// A tool drawn in three variants; name becomes the start of each picture's file name.
struct Family {
    const char* name;
    std::function<void(cairo_t*, int)> draw;
    Colour tint;
};

const Family kFamilies[] = {
    {"hammer", hammer, {0.6, 0.2, 0.1}},       {"screwdriver", screwdriver, {0.1, 0.3, 0.6}},
    {"pliers", pliers, {0.5, 0.1, 0.1}},       {"spanner", spanner, {0.3, 0.3, 0.3}},
    {"saw", saw, {0.4, 0.3, 0.1}},             {"measure", measuring, {0.2, 0.5, 0.3}},
};

// A part with a single picture; file is its whole name and width may exceed kWidth.
struct Fastener {
    const char* file;
    void (*draw)(cairo_t*);
    int width;
};

// The bolt's picture has the proportions of the planned page's picture cell, which shows it alone.
const Fastener kFasteners[] = {
    {"hexbolt-m8.png", hexBolt, 179}, {"washer-m8.png", washer, kWidth}, {"hexnut-m8.png", hexNut, kWidth}};

bool writePicture(const std::filesystem::path& file, const Colour& tint, const std::function<void(cairo_t*)>& draw,
                  int width = kWidth) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, kHeight);
    cairo_t* cr = cairo_create(surface);
    backdrop(cr, tint, width);
    // Comes after the backdrop, which centres its shadow on the full width itself. For the bolt's
    // 179 pixels the canvas moves by 9.5, and its middle, 80, lands on the shadow's 89.5.
    cairo_translate(cr, (width - kWidth) / 2.0, 0);
    draw(cr);
    cairo_destroy(cr);
    // Cairo returns an error object rather than null when creation fails, and drawing on it does
    // nothing, so this one status also covers earlier failures of the surface.
    const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!written) std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return written;
}

}  // namespace

// Writes 18 tool pictures into the range folder, variant 0 of the hammer as hammer-1.png, and the
// three fasteners directly into assets. Stops at the first failure and leaves the pictures already
// written.
bool writeProductPictures(const std::filesystem::path& assets) {
    const std::filesystem::path range = assets / "range";
    std::error_code ec;
    // Creates assets too if needed. The error code is not read: a folder that could not be made
    // shows up as a failed write.
    std::filesystem::create_directories(range, ec);
    for (const Family& family : kFamilies)
        for (int variant = 0; variant < 3; ++variant)
            if (!writePicture(range / (std::string(family.name) + "-" + std::to_string(variant + 1) + ".png"),
                              family.tint, [&](cairo_t* cr) { family.draw(cr, variant); }))
                return false;
    for (const Fastener& fastener : kFasteners)
        if (!writePicture(assets / fastener.file, kFastenerTint, fastener.draw, fastener.width)) return false;
    return true;
}
