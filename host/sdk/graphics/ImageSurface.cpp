// Decoding linked image files into cairo surfaces: PNG through cairo, JPEG through libjpeg.
#include "ImageSurface.h"

#include "ImageHeader.h"

#include <cairo.h>
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace ImageSurface {
namespace {

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// libjpeg reports fatal errors through error_exit: it jumps back instead of ending the process.
struct JpegErrors {
    // Must stay the first member: jumpBack casts the pointer libjpeg holds to the manager back to
    // the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->back, 1); }

// The pixels of a JPEG file as rows of RGB bytes; false when the file cannot be decoded. Only
// plain data lives across the jump: nothing with a destructor is made between setjmp and the end.
bool decodeJpeg(FILE* file, const std::vector<uint8_t>* memory, std::vector<unsigned char>& rgb, int& width, int& height) {
    // Zeroed so that the error path can destroy it even if creating the decompressor is what
    // failed.
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    // Set after jpeg_std_error, which fills in the default handler that exits the process.
    errors.manager.error_exit = jumpBack;
    // Returns 0 when first called; an error in any libjpeg call below comes back here with 1, and
    // the decompressor is released once.
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    if (memory)
        jpeg_mem_src(&info, memory->data(), static_cast<unsigned long>(memory->size()));
    else
        jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // Set between reading the header, which chooses a default, and starting, which fixes it.
    // Greyscale files thus also give three bytes per pixel; a colour space libjpeg cannot convert
    // ends in jumpBack.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    // Tested before the buffer is sized, so an oversized picture costs no pixel memory. This is
    // the only limit on JPEG bytes that come through LoadFromMemory.
    if (static_cast<long long>(width) * height > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    rgb.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    while (info.output_scanline < info.output_height) {
        // libjpeg advances output_scanline as it delivers rows, so it serves as both the loop
        // counter and the row index.
        JSAMPROW row = rgb.data() + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// The JPEG of the file, or of the bytes when given.
Surface loadJpeg(const std::string& path, const std::vector<uint8_t>* memory = nullptr) {
    std::unique_ptr<FILE, FileCloser> file(memory ? nullptr : std::fopen(path.c_str(), "rb"));
    if (!file && !memory) return nullptr;
    // Owned here rather than in decodeJpeg, so a jump there skips no destructor and the buffer is
    // freed on each return.
    std::vector<unsigned char> rgb;
    int width = 0, height = 0;
    if (!decodeJpeg(file.get(), memory, rgb, width, height)) return nullptr;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    // cairo reports failure through a surface in an error state, not a null pointer, so the status
    // has to be asked.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    // Direct access to the pixels needs a flush before it and mark_dirty after it, or cairo may
    // work from stale contents.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by cairo's stride, while the decoded rows are packed at width * 3
        // bytes.
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(stride));
        const unsigned char* in = rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3;
        // Each pixel is one native-endian 32-bit value with red above green above blue: bytes 10
        // 20 30 (hex) become 0x102030 on either byte order.
        for (int x = 0; x < width; ++x, in += 3) out[x] = (uint32_t{in[0]} << 16) | (uint32_t{in[1]} << 8) | in[2];
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

bool hasSignature(const std::string& path, const std::vector<unsigned char>& signature) {
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    std::vector<unsigned char> head(signature.size());
    // A file that cannot be opened or is shorter than the signature does not match; the null test
    // must come before fread.
    return file && std::fread(head.data(), 1, head.size(), file.get()) == head.size() && head == signature;
}

}  // namespace

void Deleter::operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }

void ContextDeleter::operator()(cairo_t* context) const { cairo_destroy(context); }

Surface Load(const std::string& path) {
    const std::optional<ImageSize> size = ImageHeader::ReadSize(path);
    // ReadSize caps both sides below 2^31, so the product fits in 64 bits. GIF and TIFF files can
    // pass this test but match no decoder below and give null.
    if (!size || static_cast<long long>(size->width) * size->height > kMaxPixels) return nullptr;
    if (hasSignature(path, {0x89, 'P', 'N', 'G'})) {
        Surface surface(cairo_image_surface_create_from_png(path.c_str()));
        return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS ? std::move(surface) : nullptr;
    }
    if (hasSignature(path, {0xff, 0xd8})) return loadJpeg(path);
    return nullptr;
}

namespace {
struct MemoryReader {
    // A reference, so the bytes must outlive the reader.
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<MemoryReader*>(closure);
    // at never passes the size, so the subtraction cannot wrap. A request is met in full or fails,
    // which makes a truncated PNG an error.
    if (reader->bytes.size() - reader->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->at, length);
    reader->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// A PNG's size from its header chunk, before any pixel is decoded.
bool pngWithinLimit(const std::vector<uint8_t>& bytes) {
    constexpr size_t kHeaderEnd = 24;  // signature, chunk length and type, width, height
    // The reads below reach byte 23, so shorter input is refused first.
    if (bytes.size() < kHeaderEnd) return false;
    auto big = [&](size_t at) { return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3]; };
    return static_cast<long long>(big(16)) * big(20) <= kMaxPixels;
}

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    // cairo hands over the PNG in pieces, in order, so each is appended to the caller's string.
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

Surface LoadFromMemory(const std::vector<uint8_t>& bytes) {
    static const uint8_t kPNG[] = {0x89, 'P', 'N', 'G'};
    if (bytes.size() > 4 && std::equal(kPNG, kPNG + 4, bytes.begin())) {
        if (!pngWithinLimit(bytes)) return nullptr;
        // A local is enough, since cairo reads the whole stream before the call returns.
        MemoryReader reader{bytes};
        Surface surface(cairo_image_surface_create_from_png_stream(readBytes, &reader));
        return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS ? std::move(surface) : nullptr;
    }
    // The empty path is never opened, because loadJpeg skips the file when it is given bytes.
    if (bytes.size() > 2 && bytes[0] == 0xff && bytes[1] == 0xd8) return loadJpeg({}, &bytes);
    return nullptr;
}

std::string EncodePNG(cairo_surface_t* surface) {
    std::string png;
    // A failure midway may leave part of a PNG in the string; clearing it makes an empty result
    // mean failure. The surface stays the caller's.
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) png.clear();
    return png;
}

}  // namespace ImageSurface
