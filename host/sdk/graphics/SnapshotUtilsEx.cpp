// Snapshots rendered with cairo and exported as JPEG.
#include "SnapshotUtilsEx.h"

#include "DocumentModel.h"
#include "IGeometry.h"
#include "ImageSurface.h"
#include "InterfacePtr.h"
#include "JpegWriter.h"
#include "PageDrawing.h"
#include "TransformUtils.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace {

constexpr double kPointsPerInch = 72;
constexpr int kJpegQuality[] = {25, 50, 75, 100};
// Larger images are refused: a preview is never that big, a wrong scale may be.
constexpr int32_t kMaxPixels = 20000;

int32_t pixels(double points, double scale, double resolution) {
    return static_cast<int32_t>(std::ceil(points * scale * resolution / kPointsPerInch - 1e-9));
}

// Previews come one after another at one size: their pixels reuse one buffer, since a fresh
// surface each time costs more in page faults than the drawing. Larger images get their own.
constexpr size_t kKeptPixelBytes = size_t(64) << 20;
std::vector<unsigned char>& keptPixels() {
    thread_local std::vector<unsigned char> pixels;
    return pixels;
}

// The white ground under the drawn items.
void drawGround(GraphicsPort& port, const PMRect& area) {
    port.gsave();
    port.setgray(1);
    port.rectangle(area);
    port.fill();
    port.grestore();
}

// The items of the ground when the list starts with it, else none.
std::span<const DisplayItem> groundOf(const std::vector<DisplayItem>& items, const PMRect& area) {
    GraphicsPort ground;
    drawGround(ground, area);
    const std::vector<DisplayItem>& expected = ground.Items();
    const bool starts = items.size() >= expected.size() && std::equal(expected.begin(), expected.end(), items.begin());
    return std::span(items).first(starts ? expected.size() : 0);
}

// Whole pixels from left, top to right, bottom (exclusive).
struct PixelBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
};

// The pixels the area covers whole: inside its rectangle on the image by more than cairo's
// rounding of coordinates to 1/256 pixel. The pixels around them cairo covers partly or not at all.
PixelBox coveredPixels(cairo_t* cairo, const PMRect& area, int32_t width, int32_t height) {
    constexpr double kRounding = 1.0 / 64;
    double left = area.left, top = area.top, right = area.right, bottom = area.bottom;
    cairo_user_to_device(cairo, &left, &top);
    cairo_user_to_device(cairo, &right, &bottom);
    const auto pixel = [](double at, int32_t size) { return static_cast<int32_t>(std::clamp(at, 0.0, double(size))); };
    return {pixel(std::ceil(left + kRounding), width), pixel(std::ceil(top + kRounding), height),
            pixel(std::floor(right - kRounding), width), pixel(std::floor(bottom - kRounding), height)};
}

// White inside the box, black (as a new surface starts) around it and in the rows' spare bytes.
void fillPixels(std::vector<unsigned char>& pixels, int32_t height, int32_t stride, const PixelBox& white) {
    constexpr size_t kPixel = 4;
    for (int32_t y = 0; y < height; ++y) {
        unsigned char* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
        if (y < white.top || y >= white.bottom || white.Empty()) {
            std::memset(row, 0, static_cast<size_t>(stride));
            continue;
        }
        std::memset(row, 0, kPixel * white.left);
        std::memset(row + kPixel * white.left, 0xff, kPixel * (white.right - white.left));
        std::memset(row + kPixel * white.right, 0, static_cast<size_t>(stride) - kPixel * white.right);
    }
}

// Draws the ground where it does not cover pixels whole: on the bands around the white box, each
// clipped to whole pixels, so that they get the very pixels the whole ground would give them.
void drawGroundAround(cairo_t* cairo, std::span<const DisplayItem> ground, const PixelBox& white, int32_t width,
                      int32_t height) {
    const PixelBox bands[] = {{0, 0, width, white.top},
                              {0, white.bottom, width, height},
                              {0, white.top, white.left, white.bottom},
                              {white.right, white.top, width, white.bottom}};
    cairo_matrix_t user;
    cairo_get_matrix(cairo, &user);
    for (const PixelBox& band : bands) {
        if (band.Empty()) continue;
        cairo_save(cairo);
        cairo_identity_matrix(cairo);
        cairo_rectangle(cairo, band.left, band.top, band.right - band.left, band.bottom - band.top);
        cairo_clip(cairo);
        cairo_set_matrix(cairo, &user);
        GraphicsPort::Replay(ground, cairo);
        cairo_restore(cairo);
    }
}

}  // namespace

SnapshotUtilsEx::SnapshotUtilsEx(const UIDRef& page, double xScale, double yScale, double resolution,
                                 double minResolution, bool fullResolutionImages)
    : spread_(page.GetDataBase(), DocumentModel::GetSpread(page.GetDataBase(), page.GetUID())),
      xScale_(xScale), yScale_(yScale), resolution_(resolution), minResolution_(minResolution),
      fullResolutionImages_(fullResolutionImages) {
    InterfacePtr<IGeometry> geometry(page, IID_IGEOMETRY);
    if (geometry) area_ = PasteboardBounds(geometry.get());
}

SnapshotUtilsEx::SnapshotUtilsEx(const UIDRef& spread, const PMRect& area, double xScale, double yScale,
                                 double resolution, double minResolution, bool fullResolutionImages)
    : spread_(spread), xScale_(xScale), yScale_(yScale), resolution_(resolution), minResolution_(minResolution),
      fullResolutionImages_(fullResolutionImages) {
    const PMPoint offset = SpreadPasteboardOffset(spread.GetDataBase(), spread.GetUID());
    area_ = area.Moved(offset.x, offset.y);
}

int32_t SnapshotUtilsEx::GetPixelWidth() const { return pixels(area_.Width(), xScale_, resolution_); }
int32_t SnapshotUtilsEx::GetPixelHeight() const { return pixels(area_.Height(), yScale_, resolution_); }

ErrorCode SnapshotUtilsEx::Draw(int32_t drawFlags) {
    if (!spread_.GetDataBase() || spread_.GetUID() == kInvalidUID) return kFailure;
    drawGround(port_, area_);
    PageDrawing::DrawArea(spread_.GetDataBase(), spread_.GetUID(), area_, port_, drawFlags);
    return kSuccess;
}

ErrorCode SnapshotUtilsEx::ExportImageToJPEG(IXferBytes& out, int32_t, int32_t quality) {
    const int32_t width = GetPixelWidth(), height = GetPixelHeight();
    if (width <= 0 || height <= 0 || width > kMaxPixels || height > kMaxPixels) return kFailure;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(height);
    std::vector<unsigned char> own;
    std::vector<unsigned char>& pixelBuffer = bytes <= kKeptPixelBytes ? keptPixels() : own;
    pixelBuffer.resize(bytes);
    ImageSurface::Surface surface(
        cairo_image_surface_create_for_data(pixelBuffer.data(), CAIRO_FORMAT_RGB24, width, height, stride));
    ImageSurface::Context cairo(cairo_create(surface.get()));
    cairo_scale(cairo.get(), xScale_ * resolution_ / kPointsPerInch, yScale_ * resolution_ / kPointsPerInch);
    cairo_translate(cairo.get(), -area_.left, -area_.top);
    // The ground starts as white pixels where it covers them whole, instead of being filled over
    // black: the pixels are the same, and it saves a pass over all of them.
    const std::vector<DisplayItem>& items = port_.Items();
    const std::span<const DisplayItem> ground = groundOf(items, area_);
    const PixelBox white = ground.empty() ? PixelBox() : coveredPixels(cairo.get(), area_, width, height);
    fillPixels(pixelBuffer, height, stride, white);
    cairo_surface_mark_dirty(surface.get());
    if (!white.Empty()) drawGroundAround(cairo.get(), ground, white, width, height);
    GraphicsPort::Replay(std::span(items).subspan(white.Empty() ? 0 : ground.size()), cairo.get());
    cairo_surface_flush(surface.get());
    if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) return kFailure;

    const int32_t level = quality >= kLow && quality <= kMaximum ? quality : kHigh;
    // The fast integer transform takes a fifth less time and loses 0.02 dB at the previews'
    // quality; only the maximum quality, which keeps nearly everything, would lose visibly (5 dB).
    const JpegWriter::Settings settings{kJpegQuality[level], level != kMaximum,
                                        static_cast<uint16_t>(std::lround(resolution_))};
    return JpegWriter::Write(out, pixelBuffer.data(), width, height, stride, settings) ? kSuccess : kFailure;
}
