// Import previews: the session's service registry lists the PNG and JPEG providers; a provider that
// answers a full import previews the picture, from a file or from memory, fitted and centred into a
// buffer of the asked size without writing past it; other files, and buffers over the limit, are
// declined.
#include "HostTestSupport.h"
#include "TestFolder.h"

#include "HostSession.h"
#include "IImportPreview.h"
#include "IImportProvider.h"
#include "IK2ServiceRegistry.h"
#include "ImageSurface.h"
#include "StreamUtil.h"

#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace {

// Far from 0 and 255, the channel values of the test pictures, so an untouched pixel cannot pass
// for a painted one even within the tolerance of near().
constexpr uint8_t kFill = 200;
constexpr uint8_t kGuard = 0xab;

// Makes a plain red picture; the surface stays alive until its PNG bytes have been taken.
std::string pngOf(int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cairo = cairo_create(surface);
    cairo_set_source_rgb(cairo, 1, 0, 0);
    cairo_paint(cairo);
    cairo_destroy(cairo);
    std::string png = ImageSurface::EncodePNG(surface);
    cairo_surface_destroy(surface);
    return png;
}

std::string jpegOf(int width, int height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // libjpeg needs its error handler in place before jpeg_create_compress, which may already
    // report through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null pointer and size 0, libjpeg allocates the buffer itself and updates out and size
    // when compression finishes. The bytes are therefore copied after jpeg_finish_compress, and
    // the buffer is released here with free.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks defaults from in_color_space, so that must be set first; the quality call then adjusts
    // those defaults.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    for (int x = 0; x < width; ++x) row[size_t(x) * 3 + 2] = 255;  // blue
    // jpeg_write_scanlines advances next_scanline, which ends the loop; the same row serves for
    // the whole height.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string jpeg(reinterpret_cast<char*>(out), size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return jpeg;
}

// Reads a byte vector, as the plug-ins' icon bytes are read.
class VectorXfer : public IXferBytes {
public:
    explicit VectorXfer(std::string bytes) : bytes_(std::move(bytes)) {}
    uint32_t Write(const void*, uint32_t) override { return 0; }
    uint32_t Read(void* buffer, uint32_t count) override {
        // at_ never passes the end, because Seek clamps it and Read adds no more than what is
        // left, so the subtraction cannot wrap. With 10 bytes and at_ at 8, a request for 4 gives
        // 2.
        uint32_t n = uint32_t(std::min<uint64_t>(count, bytes_.size() - at_));
        std::memcpy(buffer, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }
    uint64_t Seek(int64_t offset, SeekFrom from) override {
        int64_t base = from == kSeekFromStart ? 0 : from == kSeekFromCurrent ? int64_t(at_) : int64_t(bytes_.size());
        // Clamps to the range from 0 to the size: seeking to -5 from the start lands on 0, and
        // past the end lands on the end.
        at_ = uint64_t(std::clamp<int64_t>(base + offset, 0, int64_t(bytes_.size())));
        return at_;
    }
    // Reports the end as soon as the position reaches it, without waiting for a short read; an
    // empty vector is at its end from the start.
    StreamState GetStreamState() override { return at_ >= bytes_.size() ? kStreamStateEOF : kStreamStateGood; }

private:
    std::string bytes_;
    uint64_t at_ = 0;
};

struct Rendered {
    // Stays false both when no provider qualifies and when the chosen one declines.
    bool accepted = false;
    std::vector<uint8_t> buffer;  // width x height pixels, then guard bytes
};

// The first provider that answers a full import and has a previewer renders, as the plug-ins ask.
Rendered preview(IPMStream* stream, int32_t width, int32_t height, bool enlarge) {
    Rendered out;
    // Three bytes a pixel without row padding: 30 x 30 gives 2700 bytes of fill, then 16 guard
    // bytes that show a write past the end.
    out.buffer.assign(size_t(width) * size_t(height) * 3, kFill);
    out.buffer.insert(out.buffer.end(), 16, kGuard);
    InterfacePtr<IK2ServiceRegistry> registry(GetExecutionContextSession(), IID_IK2SERVICEREGISTRY);
    // A null stream skips the loop, so the result is not accepted and the buffer keeps its fill.
    for (int32_t i = 0; stream && i < registry->GetServiceProviderCount(kImportProviderService); ++i) {
        InterfacePtr<IK2ServiceProvider> provider(registry->QueryNthServiceProvider(kImportProviderService, i));
        InterfacePtr<IImportProvider> importer(provider, IID_IIMPORTPROVIDER);
        InterfacePtr<IImportPreview> previewer(provider, IID_IIMPORTPREVIEW);
        if (!importer || !previewer || importer->CanImportThisStream(stream) != IImportProvider::kFullImport) continue;
        out.accepted = previewer->Create24bitRGBPreview(out.buffer.data(), width, height, stream, enlarge);
        // The first match settles it: if its preview fails, no later provider is tried.
        break;
    }
    return out;
}

std::vector<int> pixel(const Rendered& r, int32_t width, int x, int y) {
    // For width 30, pixel (15, 3) starts at byte (3 * 30 + 15) * 3 = 315.
    const uint8_t* p = r.buffer.data() + (size_t(y) * size_t(width) + size_t(x)) * 3;
    return {p[0], p[1], p[2]};
}

// Allows 8 levels a channel, since JPEG is lossy and scaling may shift values slightly.
bool near(const std::vector<int>& a, const std::vector<int>& b) {
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 8) return false;
    return true;
}

class ImportPreviews : public ::testing::Test {
protected:
    HostApp app;
};

TEST_F(ImportPreviews, PicturesFromFilesAndFromMemoryAreFittedIntoTheAskedSize) {
    const std::string png = pngOf(40, 20), jpeg = jpegOf(40, 20);
    const std::filesystem::path folder = TestFolder();
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(folder / "red.png", std::ios::binary) << png;
    std::ofstream(folder / "blue.jpg", std::ios::binary) << jpeg;
    const std::vector<int> red{255, 0, 0}, blue{0, 0, 255}, fill{kFill, kFill, kFill};
    struct Case {
        const char* what;
        std::string file;  // empty: from memory
        std::string bytes;
        std::vector<int> colour;
    };
    const Case cases[] = {
        {"PNG file", (folder / "red.png").string(), {}, red},
        {"PNG in memory", {}, png, red},
        {"JPEG file", (folder / "blue.jpg").string(), {}, blue},
        {"JPEG in memory", {}, jpeg, blue},
    };
    for (const Case& c : cases) {
        // Declared before the stream that is given its address, so it is destroyed after it. For
        // the file cases it is empty and unused.
        VectorXfer memory(c.bytes);
        std::unique_ptr<IPMStream> stream =
            c.file.empty() ? StreamUtil::CreateMemoryStreamRead(&memory) : StreamUtil::CreateFileStreamRead(c.file);
        // 40 x 20 into 30 x 30: 30 x 15, from row 7.5 on.
        Rendered r = preview(stream.get(), 30, 30, true);
        ASSERT_TRUE(r.accepted) << c.what;
        // The picture covers rows 7.5 to 22.5 over the full width. (15, 15) is its middle and (1,
        // 9) lies near its top left corner, while rows 3 and 26 fall in the bands above and below,
        // which must keep the fill.
        EXPECT_TRUE(near(pixel(r, 30, 15, 15), c.colour)) << c.what;
        EXPECT_TRUE(near(pixel(r, 30, 1, 9), c.colour)) << c.what;
        EXPECT_EQ(pixel(r, 30, 15, 3), fill) << c.what;
        EXPECT_EQ(pixel(r, 30, 15, 26), fill) << c.what;
        EXPECT_EQ(std::vector<uint8_t>(r.buffer.end() - 16, r.buffer.end()), std::vector<uint8_t>(16, kGuard)) << c.what;
    }
}

TEST_F(ImportPreviews, ASmallPictureIsEnlargedOnlyWhenAsked) {
    const std::string png = pngOf(10, 6);
    for (bool enlarge : {true, false}) {
        // Each round gets its own source and stream, so the second preview does not depend on
        // where the first left off reading.
        VectorXfer memory(png);
        auto stream = StreamUtil::CreateMemoryStreamRead(&memory);
        Rendered r = preview(stream.get(), 30, 30, enlarge);
        // Enlarged, 10 x 6 grows threefold to 30 x 18 and reaches column 3, whose green becomes 0.
        // At its own size that column keeps the fill's 200. The centre is red either way.
        ASSERT_TRUE(r.accepted);
        // At its own size it covers columns 10 to 19 only.
        EXPECT_EQ(pixel(r, 30, 3, 15)[1] == kFill, !enlarge) << enlarge;
        EXPECT_EQ(pixel(r, 30, 15, 15), (std::vector<int>{255, 0, 0}));
    }
}

TEST_F(ImportPreviews, TextFilesAndBuffersOverTheLimitAreDeclined) {
    VectorXfer text(std::string("just some words, no picture"));
    auto stream = StreamUtil::CreateMemoryStreamRead(&text);
    Rendered none = preview(stream.get(), 8, 8, true);
    EXPECT_FALSE(none.accepted);
    // A declined stream leaves the buffer as it was.
    EXPECT_EQ(pixel(none, 8, 4, 4), (std::vector<int>{kFill, kFill, kFill}));

    // A missing file gives a null stream, not one that fails on its first read.
    EXPECT_EQ(StreamUtil::CreateFileStreamRead((TestFolder() / "missing.png").string()), nullptr);

    // The buffer the caller claims is never written when it is over the limit.
    VectorXfer memory(pngOf(4, 4));
    auto picture = StreamUtil::CreateMemoryStreamRead(&memory);
    InterfacePtr<IK2ServiceRegistry> registry(GetExecutionContextSession(), IID_IK2SERVICEREGISTRY);
    InterfacePtr<IK2ServiceProvider> first(registry->QueryNthServiceProvider(kImportProviderService, 0));
    InterfacePtr<IImportPreview> previewer(first, IID_IIMPORTPREVIEW);
    ASSERT_TRUE(previewer);
    std::vector<uint8_t> small(12, kGuard);
    // The root is rounded down and 1 added, so side * side is just over the limit: a limit of 100
    // would give 11, and 121 pixels.
    const int32_t side = int32_t(std::sqrt(double(ImageSurface::kMaxPixels))) + 1;
    // The real buffer holds 12 bytes, far less than the size claimed, so the call must decline
    // before it writes a single pixel.
    EXPECT_FALSE(previewer->Create24bitRGBPreview(small.data(), side, side, picture.get(), true));
    EXPECT_EQ(small, std::vector<uint8_t>(12, kGuard));
    // Indexes 0 and 1 are the PNG and JPEG providers; asking past them gives null.
    EXPECT_EQ(registry->QueryNthServiceProvider(kImportProviderService, 2), nullptr);
}

}  // namespace
