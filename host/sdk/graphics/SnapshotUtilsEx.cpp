// Snapshots rendered with cairo and exported as JPEG.
#include "SnapshotUtilsEx.h"

#include "DocumentModel.h"
#include "IGeometry.h"
#include "ImageSurface.h"
#include "InterfacePtr.h"
#include "JpegWriter.h"
#include "PageDrawing.h"
#include "TransformUtils.h"

#include <cairo.h>
#include <cmath>
#include <cstring>
#include <memory>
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

// Black, as a new surface starts, in the last column and row. The white ground runs from the first
// pixel's edge into the last column and row (the image is the area's size rounded up): it covers
// all other pixels whole, and its opaque fill replaces whatever they held.
void clearEdges(std::vector<unsigned char>& pixels, int32_t width, int32_t height, int32_t stride) {
    constexpr size_t kPixel = 4;
    for (int32_t y = 0; y + 1 < height; ++y)
        std::memset(pixels.data() + static_cast<size_t>(y) * stride + kPixel * (width - 1), 0, kPixel);
    std::memset(pixels.data() + static_cast<size_t>(height - 1) * stride, 0, static_cast<size_t>(stride));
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
    grounded_ = true;
    port_.gsave();
    port_.setgray(1);
    port_.rectangle(area_);
    port_.fill();
    port_.grestore();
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
    // Black, as a new surface starts; of a kept buffer under the ground, only what it leaves.
    if (grounded_ && pixelBuffer.size() == bytes)
        clearEdges(pixelBuffer, width, height, stride);
    else
        pixelBuffer.assign(bytes, 0);
    ImageSurface::Surface surface(
        cairo_image_surface_create_for_data(pixelBuffer.data(), CAIRO_FORMAT_RGB24, width, height, stride));
    ImageSurface::Context cairo(cairo_create(surface.get()));
    cairo_scale(cairo.get(), xScale_ * resolution_ / kPointsPerInch, yScale_ * resolution_ / kPointsPerInch);
    cairo_translate(cairo.get(), -area_.left, -area_.top);
    GraphicsPort::Replay(port_.Items(), cairo.get());
    cairo_surface_flush(surface.get());
    if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) return kFailure;

    const int32_t level = quality >= kLow && quality <= kMaximum ? quality : kHigh;
    // The fast integer transform takes a fifth less time and loses 0.02 dB at the previews'
    // quality; only the maximum quality, which keeps nearly everything, would lose visibly (5 dB).
    const JpegWriter::Settings settings{kJpegQuality[level], level != kMaximum,
                                        static_cast<uint16_t>(std::lround(resolution_))};
    return JpegWriter::Write(out, pixelBuffer.data(), width, height, stride, settings) ? kSuccess : kFailure;
}
