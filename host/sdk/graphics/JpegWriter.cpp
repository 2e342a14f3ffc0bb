// JPEG compression with libjpeg: from the pixels as they are, or from the planes of a grey image.
#include "JpegWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace {

// Where the compressor writes: a buffer of the thread's, kept for its next image, grown as it goes.
// Previews come one after another at about one size, so the next finds the room the last one took
// (no growing, zeroing or fresh pages). A new compression starts over what an abandoned one wrote.
struct KeptDestination {
    jpeg_destination_mgr manager{};  // first, so that the compressor's pointer to it is one to all
    std::vector<JOCTET>& bytes = kept();
    size_t size = 0;  // what the finished compression wrote
    static constexpr size_t kFirstSize = size_t(64) << 10;
    // Larger buffers are let go after the image: a preview's is a fraction of this.
    static constexpr size_t kKeptSize = size_t(16) << 20;

    static std::vector<JOCTET>& kept() {
        thread_local std::vector<JOCTET> bytes;
        return bytes;
    }
    static KeptDestination& of(j_compress_ptr info) { return *reinterpret_cast<KeptDestination*>(info->dest); }
    static void start(j_compress_ptr info) {
        KeptDestination& to = of(info);
        if (to.bytes.size() < kFirstSize) to.bytes.resize(kFirstSize);
        to.manager.next_output_byte = to.bytes.data();
        to.manager.free_in_buffer = to.bytes.size();
    }
    // The buffer is full: twice the room, what was written kept.
    static boolean grow(j_compress_ptr info) {
        KeptDestination& to = of(info);
        const size_t written = to.bytes.size();
        to.bytes.resize(2 * written);
        to.manager.next_output_byte = to.bytes.data() + written;
        to.manager.free_in_buffer = to.bytes.size() - written;
        return TRUE;
    }
    static void finish(j_compress_ptr info) {
        KeptDestination& to = of(info);
        to.size = to.bytes.size() - to.manager.free_in_buffer;
    }
    ~KeptDestination() {
        if (bytes.size() > kKeptSize) std::vector<JOCTET>().swap(bytes);
    }
};

// The compressor and its output, released together.
struct JpegCompressor {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    KeptDestination destination;
    JpegCompressor() {
        info.err = jpeg_std_error(&errors);
        jpeg_create_compress(&info);
        destination.manager.init_destination = KeptDestination::start;
        destination.manager.empty_output_buffer = KeptDestination::grow;
        destination.manager.term_destination = KeptDestination::finish;
        info.dest = &destination.manager;
    }
    JpegCompressor(const JpegCompressor&) = delete;  // the compressor points at its destination
    JpegCompressor& operator=(const JpegCompressor&) = delete;
    ~JpegCompressor() { jpeg_destroy_compress(&info); }
};

// Cairo's RGB24 pixel is a native-endian 32-bit 0x00RRGGBB.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr J_COLOR_SPACE kCairoPixelLayout = JCS_EXT_BGRX;
#else
constexpr J_COLOR_SPACE kCairoPixelLayout = JCS_EXT_XRGB;
#endif

// Chroma of grey: libjpeg's centre value.
constexpr JSAMPLE kFlatChroma = 128;
// Luma rows per call in raw mode: an MCU row of the default 2x2 luma sampling.
constexpr int kRowsPerPass = 2 * DCTSIZE;

// A pixel's luma; what it adds to mixed tells of a pixel that is not grey (red against green,
// green against blue) in its low 16 bits.
inline JSAMPLE greyLuma(uint32_t pixel, uint32_t& mixed) {
    mixed |= pixel ^ (pixel >> 8);
    return static_cast<JSAMPLE>(pixel);
}

// One row's luma; not 0 when a pixel is not grey. Whole blocks of 32 pixels, each gathering its
// own mixed bits, let the compiler use vector instructions.
uint32_t greyRow(const uint32_t* __restrict in, JSAMPLE* __restrict out, int32_t width) {
    constexpr int32_t kBlock = 32;
    uint32_t mixed = 0;
    int32_t x = 0;
    for (; x + kBlock <= width; x += kBlock) {
        uint32_t block = 0;
        for (int32_t k = 0; k < kBlock; ++k) out[x + k] = greyLuma(in[x + k], block);
        mixed |= block;
    }
    for (; x < width; ++x) out[x] = greyLuma(in[x], mixed);
    return mixed & 0xffff;
}

void setUp(jpeg_compress_struct& info, int32_t width, int32_t height, const JpegWriter::Settings& settings) {
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    // The compressor reads cairo's native-endian 32-bit pixels as they are: no row is copied.
    info.input_components = 4;
    info.in_color_space = kCairoPixelLayout;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, settings.quality, TRUE);
    if (settings.fastTransform) info.dct_method = JDCT_IFAST;
    info.density_unit = 1;  // dots per inch
    info.X_density = info.Y_density = settings.dotsPerInch;
}

// The default sampling the planes are made for: full-size luma, chroma halved both ways.
bool defaultSampling(const jpeg_compress_struct& info) {
    return info.num_components == 3 && info.comp_info[0].h_samp_factor == 2 && info.comp_info[0].v_samp_factor == 2 &&
           info.comp_info[1].h_samp_factor == 1 && info.comp_info[1].v_samp_factor == 1 &&
           info.comp_info[2].h_samp_factor == 1 && info.comp_info[2].v_samp_factor == 1;
}

void compressPixels(jpeg_compress_struct& info, const unsigned char* pixels, int32_t height, int32_t stride) {
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPROW> rows(static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<JSAMPLE*>(pixels) + static_cast<size_t>(y) * stride;
    while (info.next_scanline < info.image_height)
        jpeg_write_scanlines(&info, rows.data() + info.next_scanline, info.image_height - info.next_scanline);
}

// Hands the luma of a grey image to libjpeg an MCU row at a time, converted just before it is
// compressed (while its rows are in the cache), padded as libjpeg pads what it converts itself: the
// last column repeated to the right, the last row below. False at the first row with a pixel that
// is not grey, the compression left unfinished.
bool compressGrey(jpeg_compress_struct& info, const unsigned char* pixels, int32_t width, int32_t height, int32_t stride) {
    info.raw_data_in = TRUE;
    jpeg_start_compress(&info, TRUE);
    const size_t planeWidth = (static_cast<size_t>(width) + kRowsPerPass - 1) / kRowsPerPass * kRowsPerPass;
    std::vector<JSAMPLE> luma(planeWidth * kRowsPerPass), chroma(planeWidth / 2, kFlatChroma);
    std::vector<JSAMPROW> lumaRows(kRowsPerPass), chromaRows(kRowsPerPass / 2, chroma.data());
    for (size_t k = 0; k < lumaRows.size(); ++k) lumaRows[k] = luma.data() + k * planeWidth;
    JSAMPARRAY planes[] = {lumaRows.data(), chromaRows.data(), chromaRows.data()};
    while (info.next_scanline < info.image_height) {
        for (int32_t k = 0; k < kRowsPerPass; ++k) {
            const auto y = static_cast<int32_t>(info.next_scanline) + k;
            JSAMPLE* out = lumaRows[static_cast<size_t>(k)];
            if (y >= height) {
                std::memcpy(out, lumaRows[static_cast<size_t>(k - 1)], planeWidth);
                continue;
            }
            if (greyRow(reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y) * stride), out, width) != 0)
                return false;
            std::fill(out + width, out + planeWidth, out[width - 1]);
        }
        jpeg_write_raw_data(&info, planes, kRowsPerPass);
    }
    return true;
}

}  // namespace

bool JpegWriter::Write(IXferBytes& out, const unsigned char* pixels, int32_t width, int32_t height, int32_t stride,
                       const Settings& settings, Conversion conversion) {
    auto jpeg = std::make_unique<JpegCompressor>();
    setUp(jpeg->info, width, height, settings);
    if (conversion == Conversion::kLibrary || !defaultSampling(jpeg->info) ||
        !compressGrey(jpeg->info, pixels, width, height, stride)) {
        jpeg = std::make_unique<JpegCompressor>();  // what the grey planes made so far is dropped
        setUp(jpeg->info, width, height, settings);
        compressPixels(jpeg->info, pixels, height, stride);
    }
    jpeg_finish_compress(&jpeg->info);
    const auto size = static_cast<uint32_t>(jpeg->destination.size);
    return out.Write(jpeg->destination.bytes.data(), size) == size;
}
