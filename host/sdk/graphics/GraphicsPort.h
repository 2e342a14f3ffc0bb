#pragma once
// Drawing of the stand-in: a graphics port that records what is drawn as a display list (tests read
// the primitives), and its replay into a cairo context for images. Coordinates are pasteboard
// points (a widget's own for user-interface drawing); the replay maps them with the context's
// transformation. Text is drawn as glyphs of the fonts the composer shaped it in (cairo's FreeType
// faces): glyphs the composer placed stay where it put them; plain text is shaped on replay.
//
//   GraphicsPort port;
//   port.gsave(); port.setgray(0.7); port.rectangle(r); port.stroke(); port.grestore();
//   GraphicsPort::Replay(port.Items(), cairo);

#include "PMRect.h"
#include "TextFonts.h"

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

// Pixels handed to the port: 24-bit RGB (3 bytes per pixel, red first) in rows of byteWidth bytes
// from the top, over bounds from 0, 0 (16-bit values). Fields the stand-in does not read stay 0.
struct AGMImageRecord {
    struct Bounds {
        int16_t xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    } bounds;
    void* baseAddr = nullptr;
    int32_t byteWidth = 0;
    int16_t colorSpace = 0;    // kRGBColorSpace
    int16_t bitsPerPixel = 0;  // 24
    void* decodeArray = nullptr;
    void* colorTab = nullptr;
    static constexpr int16_t kRGBColorSpace = 1;
};

struct DisplayItem {
    enum Op { kSave, kRestore, kSetGray, kSetRGB, kSetLineWidth, kRectangle, kStroke, kFill, kSelectFont, kShowText,
              kImage, kMoveTo, kLineTo, kTranslate, kClip, kSetLineCap, kPixels, kRasterSetting, kScale };
    Op op;
    // gray; r g b; width; left top right bottom; size (then bold and italic, 0 or 1); x y (then each
    // placed glyph's id, x and y from there); the image's left top right bottom, then those of the
    // rectangle it is clipped to; x y; x y; dx dy; none; cap; width height row bytes;
    // the raster setting; sx sy
    std::vector<double> values;
    std::u16string text{};  // font family; text shown; the image file's path
    std::vector<uint8_t> pixels{};  // kPixels: a copy of the record's rows
    bool operator==(const DisplayItem&) const = default;
};

class GraphicsPort {
public:
    void gsave() { add(DisplayItem::kSave); }
    void grestore() { add(DisplayItem::kRestore); }
    void setgray(double gray) { add(DisplayItem::kSetGray, {gray}); }
    void setrgbcolor(double r, double g, double b) { add(DisplayItem::kSetRGB, {r, g, b}); }
    void setlinewidth(double width) { add(DisplayItem::kSetLineWidth, {width}); }
    // Adds the rectangle to the current path.
    void rectangle(const PMRect& r) { add(DisplayItem::kRectangle, {r.left, r.top, r.right, r.bottom}); }
    void stroke() { add(DisplayItem::kStroke); }
    void fill() { add(DisplayItem::kFill); }
    // The regular face of the family.
    void selectfont(const std::u16string& name, double size) { add(DisplayItem::kSelectFont, {size}, name); }
    void selectfont(const FontFace& face, double size) {
        add(DisplayItem::kSelectFont, {size, face.bold ? 1.0 : 0.0, face.italic ? 1.0 : 0.0}, face.family);
    }
    // The text with its baseline starting at the point, shaped in the selected font.
    void show(double x, double y, const std::u16string& text) { add(DisplayItem::kShowText, {x, y}, text); }
    // Composed text: its glyphs where the composer placed them, from the point.
    void show(double x, double y, std::u16string text, const std::vector<PlacedGlyph>& glyphs);
    // The image file stretched over the bounds and clipped to the clip rectangle; an image that is
    // missing or cannot be decoded shows as the missing-link frame (a grey cross), warned once per file.
    void image(const PMRect& bounds, const PMRect& clip, const std::u16string& path) {
        add(DisplayItem::kImage,
            {bounds.left, bounds.top, bounds.right, bounds.bottom, clip.left, clip.top, clip.right, clip.bottom}, path);
    }
    // Path construction and the clip: the clip is the current path intersected with the clip so far.
    void moveto(double x, double y) { add(DisplayItem::kMoveTo, {x, y}); }
    void lineto(double x, double y) { add(DisplayItem::kLineTo, {x, y}); }
    void translate(double dx, double dy) { add(DisplayItem::kTranslate, {dx, dy}); }
    // Scales what follows (until the state is restored): a record's pixels drawn after
    // scale(w / width, h / height) fill w by h units.
    void scale(double sx, double sy) { add(DisplayItem::kScale, {sx, sy}); }
    void clip() { add(DisplayItem::kClip); }
    // The line setting after the width: the cap (0 butt, 1 round, 2 projecting square).
    void setlinecap(int32_t cap) { add(DisplayItem::kSetLineCap, {double(cap)}); }
    // The record's pixels, copied, drawn with their top-left corner at the origin. A record that is
    // not 24-bit RGB, is empty or larger than kMaxImageSide, or whose rows are shorter than its
    // width, is refused (logged, nothing recorded, its pixels never read): false.
    static constexpr int32_t kMaxImageSide = 8192;
    bool image(const AGMImageRecord* record);
    // The raster port's setting from here on (IRasterPort): recorded, drawn as before.
    void rastersetting(int32_t setting) { add(DisplayItem::kRasterSetting, {double(setting)}); }

    const std::vector<DisplayItem>& Items() const { return items_; }
    // Forgets what was drawn and keeps the list's memory for the next drawing: growing it anew for
    // every page of a long document makes large allocations that reshuffle the whole heap.
    void Clear() { items_.clear(); }
    static void Replay(const std::vector<DisplayItem>& items, cairo_t* cairo);

private:
    void add(DisplayItem::Op op, std::vector<double> values = {}, std::u16string text = {}) {
        items_.push_back({op, std::move(values), std::move(text)});
    }
    std::vector<DisplayItem> items_;
};

// What the host hands to whoever draws: the port to draw into.
class GraphicsData {
public:
    explicit GraphicsData(GraphicsPort* port) : port_(port) {}
    GraphicsPort* GetGraphicsPort() const { return port_; }

private:
    GraphicsPort* port_;
};
