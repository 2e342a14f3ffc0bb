// JPEG writing: grey images handed to libjpeg as planes give the very bytes libjpeg's own conversion
// gives, at every size (partial MCUs at the right and bottom edges), for both transforms; images
// with colour, even in their last row only, are converted by libjpeg; an image written after a
// larger one has only its own bytes.
#include "JpegReader.h"

#include "JpegWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

namespace {

class JpegBytes : public IXferBytes {
public:
    explicit JpegBytes(size_t limit = SIZE_MAX) : limit_(limit) {}
    uint32_t Write(const void* buffer, uint32_t count) override {
        const auto taken = static_cast<uint32_t>(std::min<size_t>(count, limit_ - std::min(limit_, data.size())));
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        data.insert(data.end(), bytes, bytes + taken);
        return taken;
    }
    std::vector<uint8_t> data;

private:
    size_t limit_;
};

// Cairo-style pixels (native-endian 0x00RRGGBB) in rows with 8 bytes to spare, which hold colour
// that must not be read.
struct Pixels {
    int32_t width, height, stride;
    std::vector<unsigned char> bytes;
    Pixels(int32_t w, int32_t h) : width(w), height(h), stride(w * 4 + 8), bytes(static_cast<size_t>(stride) * h) {
        for (int32_t y = 0; y < h; ++y) {
            set(w, y, 0xff0000);
            set(w + 1, y, 0x00ff00);
        }
    }
    void set(int32_t x, int32_t y, uint32_t rgb) {
        std::memcpy(bytes.data() + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 4, &rgb, 4);
    }
    void grey(int32_t x, int32_t y, uint32_t value) { set(x, y, value * 0x010101); }
};

std::vector<uint8_t> written(const Pixels& p, const JpegWriter::Settings& settings, JpegWriter::Conversion conversion) {
    JpegBytes out;
    EXPECT_TRUE(JpegWriter::Write(out, p.bytes.data(), p.width, p.height, p.stride, settings, conversion));
    return out.data;
}

// Text-like: white with dark and antialiased greys on one pixel in inkEvery; 1 is all noise, whose
// JPEG is large.
Pixels page(int32_t width, int32_t height, uint32_t seed, uint32_t inkEvery = 3) {
    Pixels p(width, height);
    std::mt19937 random(seed);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) p.grey(x, y, random() % inkEvery == 0 ? random() % 256 : 255);
    return p;
}

TEST(JpegWriter, GreyImagesGiveTheBytesOfLibjpegsOwnConversion) {
    struct Case {
        int32_t width, height;
    } sizes[] = {{1, 1}, {7, 5}, {16, 16}, {17, 33}, {45, 19}, {64, 48}, {119, 168}};
    const JpegWriter::Settings preview{75, true, 144}, maximum{100, false, 72};
    for (const Case& size : sizes) {
        for (const JpegWriter::Settings& settings : {preview, maximum}) {
            SCOPED_TRACE(testing::Message() << size.width << "x" << size.height << " quality " << settings.quality);
            const Pixels text = page(size.width, size.height, static_cast<uint32_t>(size.width * 1000 + size.height));
            const std::vector<uint8_t> own = written(text, settings, JpegWriter::Conversion::kLibrary);
            EXPECT_EQ(written(text, settings, JpegWriter::Conversion::kAuto), own);
            EXPECT_EQ(ReadJpeg(own).width, size.width);
        }
    }
    // Every grey level, and flat images of the extremes.
    Pixels levels(256, 3), black(20, 20), white(20, 20);
    for (int32_t x = 0; x < 256; ++x)
        for (int32_t y = 0; y < 3; ++y) levels.grey(x, y, static_cast<uint32_t>(x));
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 20; ++x) white.grey(x, y, 255);
    for (const Pixels* image : {&levels, &black, &white})
        EXPECT_EQ(written(*image, preview, JpegWriter::Conversion::kAuto),
                  written(*image, preview, JpegWriter::Conversion::kLibrary));
}

TEST(JpegWriter, ColourAnywhereIsConvertedByLibjpeg) {
    const JpegWriter::Settings settings{75, true, 72};
    // Coloured rows over the first pixels: at the top, in the middle, the last row alone; red has
    // green and blue equal, blue has red and green equal.
    struct Case {
        int32_t top, rows;
        uint32_t rgb;
    } cases[] = {{0, 8, 0xff0000}, {40, 8, 0x0000ff}, {69, 1, 0xff0000}, {69, 1, 0x0000ff}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        Pixels image = page(50, 70, 7);
        for (int32_t y = c.top; y < c.top + c.rows; ++y)
            for (int32_t x = 0; x < 8; ++x) image.set(x, y, c.rgb);
        const std::vector<uint8_t> bytes = written(image, settings, JpegWriter::Conversion::kAuto);
        EXPECT_EQ(bytes, written(image, settings, JpegWriter::Conversion::kLibrary));
        const JpegImage decoded = ReadJpeg(bytes);
        const size_t at = (static_cast<size_t>(c.top + c.rows / 2) * 50 + 3) * 3;
        EXPECT_GT(std::abs(decoded.rgb[at] - decoded.rgb[at + 2]), 40);  // coloured, not grey
    }
    // Found only after the grey attempt has written far more than its first buffer.
    Pixels noise = page(640, 480, 11, 1);
    noise.set(5, 479, 0x0000ff);
    const std::vector<uint8_t> bytes = written(noise, settings, JpegWriter::Conversion::kAuto);
    EXPECT_GT(bytes.size(), size_t(128) << 10);
    EXPECT_EQ(bytes, written(noise, settings, JpegWriter::Conversion::kLibrary));
}

// The thread keeps the buffer the compressor writes into: an image after a larger one has its own
// bytes only, the ones a thread of its own gives.
TEST(JpegWriter, AnImageAfterALargerOneHasOnlyItsOwnBytes) {
    const JpegWriter::Settings settings{75, true, 72};
    const Pixels large = page(640, 480, 5, 1), small = page(40, 30, 9);
    std::vector<uint8_t> alone;
    std::thread([&] { alone = written(small, settings, JpegWriter::Conversion::kAuto); }).join();
    EXPECT_GT(written(large, settings, JpegWriter::Conversion::kAuto).size(), size_t(128) << 10);
    EXPECT_EQ(written(small, settings, JpegWriter::Conversion::kAuto), alone);
    EXPECT_EQ(ReadJpeg(alone).width, 40);
}

TEST(JpegWriter, ASinkThatTakesLessFails) {
    const Pixels image = page(32, 32, 3);
    JpegBytes all, part(100);
    EXPECT_TRUE(JpegWriter::Write(all, image.bytes.data(), 32, 32, image.stride, {}));
    EXPECT_FALSE(JpegWriter::Write(part, image.bytes.data(), 32, 32, image.stride, {}));
    EXPECT_EQ(part.data.size(), 100u);
}

}  // namespace
