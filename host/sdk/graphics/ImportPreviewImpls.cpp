// Import previews of PNG and JPEG files: providers of the import-provider service that recognise
// their format by its signature, a previewer that decodes and fits the picture, and the session's
// service registry over the host's providers.
#include "CPMUnknown.h"
#include "HostApp.h"
#include "HostLog.h"
#include "IImportPreview.h"
#include "IImportProvider.h"
#include "IK2ServiceRegistry.h"
#include "ImageSurface.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "StreamUtil.h"

#include <cairo.h>
#include <cstring>

namespace {

// A picture file larger than this is not previewed.
constexpr size_t kMaxPreviewBytes = size_t(1) << 28;

// Answers a full import for streams that start with the signature, and leaves the stream at its start.
template <const uint8_t* signature, size_t length>
class SignatureImportProvider : public CPMUnknown<IImportProvider> {
public:
    explicit SignatureImportProvider(Boss* boss) : CPMUnknown<IImportProvider>(boss) {}
    // Reads one byte at a time and stops at the first mismatch or failed read, so a stream shorter
    // than the signature is declined like one of another format.
    ImportAbility CanImportThisStream(IPMStream* stream) override {
        if (!stream) return kCannotImport;
        bool match = true;
        for (size_t i = 0; i < length && match; ++i) {
            uint8_t byte = 0;
            stream->XferByte(byte);
            match = !stream->Failed() && byte == signature[i];
        }
        // Done on a match and on a mismatch alike, so the next provider asked, or the previewer,
        // reads from the first byte.
        stream->Rewind();
        return match ? kFullImport : kCannotImport;
    }
    // Pictures are placed through the import command; this provider only previews.
    ErrorCode ImportThis(IDataBase*, IPMStream*, int32_t, UIDRef* result) override {
        // The caller's reference is cleared, so it cannot take an old value for an imported item.
        if (result) *result = UIDRef();
        return kFailure;
    }
};

// The arrays have static storage at namespace scope, which lets their addresses serve as template
// arguments.
constexpr uint8_t kPNGSignature[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
// Only the start-of-image marker and the 0xff that opens the next marker are compared, so JPEG
// files match whichever segment comes first.
constexpr uint8_t kJPEGSignature[] = {0xff, 0xd8, 0xff};
using PNGImportProvider = SignatureImportProvider<kPNGSignature, sizeof kPNGSignature>;
using JPEGImportProvider = SignatureImportProvider<kJPEGSignature, sizeof kJPEGSignature>;

// Draws over what the caller's buffer already holds: rgb is both the background and the result,
// three bytes a pixel with no padding between rows. When a preview is refused or the picture
// cannot be decoded, the buffer stays untouched.
class ImagePreview : public CPMUnknown<IImportPreview> {
public:
    explicit ImagePreview(Boss* boss) : CPMUnknown<IImportPreview>(boss) {}
    bool Create24bitRGBPreview(uint8_t* rgb, int32_t width, int32_t height, IPMStream* stream, bool enlarge) override {
        // The product is taken in 64 bits, since 70000 x 70000 would overflow 32. The limit itself
        // passes: 8192 x 8192 is exactly 1 << 26.
        if (!rgb || !stream || width <= 0 || height <= 0 || int64_t(width) * height > ImageSurface::kMaxPixels) {
            HostLog(1, "an import preview of %d x %d pixels is declined\n", width, height);
            return false;
        }
        std::vector<uint8_t> bytes;
        bool whole = StreamUtil::ReadAll(stream, bytes, kMaxPreviewBytes);
        // Comes before the result is looked at, so the stream is back at its start even when no
        // preview is made.
        stream->Rewind();
        ImageSurface::Surface picture = whole ? ImageSurface::LoadFromMemory(bytes) : nullptr;
        if (!picture) return false;
        render(picture.get(), rgb, width, height, enlarge);
        return true;
    }

private:
    static void render(cairo_surface_t* picture, uint8_t* rgb, int32_t width, int32_t height, bool enlarge) {
        cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        const int stride = cairo_image_surface_get_stride(canvas);
        // The stride counts bytes, so the row offset is added before the cast; x then steps in
        // whole 32-bit pixels.
        auto pixel = [&](int x, int y) {
            return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(canvas) + size_t(y) * size_t(stride)) + x;
        };
        // Cairo asks for a flush before its pixels are touched directly and for mark_dirty after
        // they are changed.
        cairo_surface_flush(canvas);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const uint8_t* from = rgb + (size_t(y) * size_t(width) + size_t(x)) * 3;
                *pixel(x, y) = uint32_t(from[0]) << 16 | uint32_t(from[1]) << 8 | from[2];
            }
        cairo_surface_mark_dirty(canvas);
        const double iw = cairo_image_surface_get_width(picture), ih = cairo_image_surface_get_height(picture);
        // The smaller ratio keeps the whole picture inside: 400 x 200 into 100 x 100 gives
        // min(0.25, 0.5) = 0.25, so it is drawn 100 x 50, 25 pixels from the top.
        double scale = std::min(width / iw, height / ih);
        if (!enlarge) scale = std::min(scale, 1.0);
        cairo_t* cairo = cairo_create(canvas);
        // Set before the scale, so the centring offset counts canvas pixels and not picture
        // pixels.
        cairo_translate(cairo, (width - iw * scale) / 2, (height - ih * scale) / 2);
        cairo_scale(cairo, scale, scale);
        cairo_set_source_surface(cairo, picture, 0, 0);
        // Cairo's default operator blends, so the caller's pixels show through transparent parts
        // and stay as they were around the picture.
        cairo_paint(cairo);
        cairo_destroy(cairo);
        cairo_surface_flush(canvas);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                uint8_t* to = rgb + (size_t(y) * size_t(width) + size_t(x)) * 3;
                uint32_t p = *pixel(x, y);
                to[0] = uint8_t(p >> 16);
                to[1] = uint8_t(p >> 8);
                to[2] = uint8_t(p);
            }
        cairo_surface_destroy(canvas);
    }
};

// Holds no list of its own: both methods ask the application anew, so an index is only good for
// the providers present at that call.
class ServiceRegistry : public CPMUnknown<IK2ServiceRegistry> {
public:
    explicit ServiceRegistry(Boss* boss) : CPMUnknown<IK2ServiceRegistry>(boss) {}
    int32_t GetServiceProviderCount(ServiceID service) const override {
        return int32_t(GetBoss()->Context().app.ServiceProviders(service).size());
    }
    IK2ServiceProvider* QueryNthServiceProvider(ServiceID service, int32_t nth) const override {
        std::vector<IPMUnknown*> providers = GetBoss()->Context().app.ServiceProviders(service);
        if (nth < 0 || nth >= int32_t(providers.size())) return nullptr;
        return static_cast<IK2ServiceProvider*>(providers[size_t(nth)]->QueryInterface(IID_IK2SERVICEPROVIDER));
    }
};

}  // namespace

CREATE_PMINTERFACE(PNGImportProvider, kPNGImportProviderImpl);
CREATE_PMINTERFACE(JPEGImportProvider, kJPEGImportProviderImpl);
CREATE_PMINTERFACE(ImagePreview, kImagePreviewImpl);
CREATE_PMINTERFACE(ServiceRegistry, kServiceRegistryImpl);
