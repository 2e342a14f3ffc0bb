// Snapshots rendered with cairo and exported as JPEG with libjpeg.
#include "SnapshotUtilsEx.h"

#include "DocumentModel.h"
#include "IGeometry.h"
#include "ImageSurface.h"
#include "InterfacePtr.h"
#include "PageDrawing.h"
#include "TransformUtils.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace {

constexpr double kPointsPerInch = 72;
constexpr int kJpegQuality[] = {25, 50, 75, 100};
// Larger images are refused: a preview is never that big, a wrong scale may be.
constexpr int32_t kMaxPixels = 20000;

// The compressor and its memory buffer, released together.
struct JpegCompressor {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    JpegCompressor() {
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &buffer, &size);
    }
    ~JpegCompressor() {
        jpeg_destroy_compress(&info);
        std::free(buffer);
    }
};

// Cairo's RGB24 pixel is a native-endian 32-bit 0x00RRGGBB.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr J_COLOR_SPACE kCairoPixelLayout = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kCairoPixelLayout = JCS_EXT_XRGB;
#endif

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
    pixelBuffer.assign(bytes, 0);  // black, as a new surface starts
    ImageSurface::Surface surface(
        cairo_image_surface_create_for_data(pixelBuffer.data(), CAIRO_FORMAT_RGB24, width, height, stride));
    ImageSurface::Context cairo(cairo_create(surface.get()));
    cairo_scale(cairo.get(), xScale_ * resolution_ / kPointsPerInch, yScale_ * resolution_ / kPointsPerInch);
    cairo_translate(cairo.get(), -area_.left, -area_.top);
    GraphicsPort::Replay(port_.Items(), cairo.get());
    cairo_surface_flush(surface.get());
    if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) return kFailure;

    JpegCompressor jpeg;
    jpeg.info.image_width = static_cast<JDIMENSION>(width);
    jpeg.info.image_height = static_cast<JDIMENSION>(height);
    // The compressor reads cairo's native-endian 32-bit pixels as they are: no row is copied.
    jpeg.info.input_components = 4;
    jpeg.info.in_color_space = kCairoPixelLayout;
    jpeg_set_defaults(&jpeg.info);
    const int32_t level = quality >= kLow && quality <= kMaximum ? quality : kHigh;
    jpeg_set_quality(&jpeg.info, kJpegQuality[level], TRUE);
    // The fast integer transform takes a fifth less time and loses 0.02 dB at the previews'
    // quality; only the maximum quality, which keeps nearly everything, would lose visibly (5 dB).
    if (level != kMaximum) jpeg.info.dct_method = JDCT_IFAST;
    jpeg.info.density_unit = 1;  // dots per inch
    jpeg.info.X_density = jpeg.info.Y_density = static_cast<UINT16>(std::lround(resolution_));
    jpeg_start_compress(&jpeg.info, TRUE);
    std::vector<JSAMPROW> rows(static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y) rows[static_cast<size_t>(y)] = pixelBuffer.data() + static_cast<size_t>(y) * stride;
    while (jpeg.info.next_scanline < jpeg.info.image_height)
        jpeg_write_scanlines(&jpeg.info, rows.data() + jpeg.info.next_scanline,
                             jpeg.info.image_height - jpeg.info.next_scanline);
    jpeg_finish_compress(&jpeg.info);
    const auto size = static_cast<uint32_t>(jpeg.size);
    return out.Write(jpeg.buffer, size) == size ? kSuccess : kFailure;
}
