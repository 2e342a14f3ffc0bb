#pragma once
// Drawing of the stand-in: a graphics port that records what is drawn as a display list (tests read
// the primitives), and its replay into a cairo context for images. Coordinates are pasteboard
// points; the replay maps them with the context's transformation.
//
//   GraphicsPort port;
//   port.gsave(); port.setgray(0.7); port.rectangle(r); port.stroke(); port.grestore();
//   GraphicsPort::Replay(port.Items(), cairo);

#include "PMRect.h"

#include <string>
#include <vector>

typedef struct _cairo cairo_t;

struct DisplayItem {
    enum Op { kSave, kRestore, kSetGray, kSetRGB, kSetLineWidth, kRectangle, kStroke, kFill, kSelectFont, kShowText,
              kImage };
    Op op;
    // gray; r g b; width; left top right bottom; size; x y; the image's left top right bottom, then
    // those of the rectangle it is clipped to
    std::vector<double> values;
    std::u16string text;  // font name; text shown; the image file's path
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
    void selectfont(const std::u16string& name, double size) { add(DisplayItem::kSelectFont, {size}, name); }
    // The text with its baseline starting at the point.
    void show(double x, double y, const std::u16string& text) { add(DisplayItem::kShowText, {x, y}, text); }
    // The image file stretched over the bounds and clipped to the clip rectangle; an image that
    // cannot be decoded shows as a grey box.
    void image(const PMRect& bounds, const PMRect& clip, const std::u16string& path) {
        add(DisplayItem::kImage,
            {bounds.left, bounds.top, bounds.right, bounds.bottom, clip.left, clip.top, clip.right, clip.bottom}, path);
    }

    const std::vector<DisplayItem>& Items() const { return items_; }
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
