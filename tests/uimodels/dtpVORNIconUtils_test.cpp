// The icon decoder over the test server's checked-in icons (tools/testserver/data/icons) and a few
// files written here byte by byte: what is refused, transparency, interlacing, local tables, the
// first of two images, and broken picture data.
#include "dtpLogTestSupport.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNIconUtils.h"
#include "dtpVORNUIDataFactory.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace dtpVORNIconUtils;

std::vector<uint8_t> iconFile(const std::string& name) {
    std::ifstream in(std::filesystem::path(VORN_TEST_DIR) / ".." / ".." / "tools" / "testserver" / "data" / "icons" / name,
                     std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Pixel {
    uint8_t red, green, blue;
    bool operator==(const Pixel&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << int(p.red) << ", " << int(p.green) << ", " << int(p.blue) << ")";
}
Pixel at(const uint8_t* pixels, uint32_t width, uint32_t x, uint32_t y) {
    const uint8_t* p = pixels + (size_t(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
}

constexpr dtpIconColour kPanel{200, 201, 202};
constexpr dtpIconColour kHighlight{10, 20, 250};
constexpr Pixel kPanelPixel{200, 201, 202}, kHighlightPixel{10, 20, 250}, kBlack{0, 0, 0};
// Colours of the builder's palette (tools/uiimages).
constexpr Pixel kBlueFill{0x3d, 0x7b, 0xc4}, kAccent{0xf0, 0xc0, 0x20}, kRed{0xd0, 0x20, 0x20},
    kGreenFill{0x4c, 0xa0, 0x5a}, kTealFill{0x2e, 0x9c, 0x9c};

class IconDecoderTest : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
    }
    bool decoded(const std::vector<uint8_t>& bytes) {
        record = std::make_unique<dtpVORNUIData>(bytes);
        return decode(*record, kPanel, kHighlight);
    }
    Pixel normal(uint32_t x, uint32_t y) const { return at(record->getNormalPixels(), record->getWidth(), x, y); }
    Pixel highlighted(uint32_t x, uint32_t y) const {
        return at(record->getHighlightedPixels(), record->getWidth(), x, y);
    }
    std::unique_ptr<dtpVORNUIData> record;
};

std::vector<uint8_t> bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (int v : values) out.push_back(uint8_t(v));
    return out;
}
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const std::vector<uint8_t> kHeader = bytes({'G', 'I', 'F', '8', '9', 'a'});
// A logical screen of one pixel by three with a global table of two colours.
const std::vector<uint8_t> kScreenWithTable = bytes({1, 0, 3, 0, 0x80, 0, 0, 10, 20, 30, 40, 50, 60});
// The descriptor of a one-by-three image without a local table.
const std::vector<uint8_t> kImage1x3 = bytes({0x2C, 0, 0, 0, 0, 1, 0, 3, 0, 0});

TEST_F(IconDecoderTest, FilesThatAreNoGIFOrHaveNoImageAreRefused) {
    const std::vector<uint8_t> good = iconFile("productgroup-transparent.gif");
    ASSERT_GT(good.size(), 100u);
    const struct {
        const char* why;
        std::vector<uint8_t> file;
    } cases[] = {
        {"empty", {}},
        {"the header alone", kHeader},
        {"shorter than 14 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 13)},
        {"another version", bytes({'G', 'I', 'F', '8', '8', 'a'}) + std::vector<uint8_t>(good.begin() + 6, good.end())},
        {"a PNG", iconFile("document.png")},
        {"the trailer first", kHeader + kScreenWithTable + bytes({0x3B, 0})},
        {"a global table cut short", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
        {"an image descriptor cut short", kHeader + kScreenWithTable + bytes({0x2C, 0, 0, 0, 0, 1})},
        {"65535 x 65535 pixels", kHeader + kScreenWithTable + bytes({0x2C, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 2, 0})},
        {"no pixels at all", kHeader + kScreenWithTable + bytes({0x2C, 0, 0, 0, 0, 0, 0, 3, 0, 0, 2, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(decoded(c.file));
        // Nothing allocated for a refused size, and the refusal is remembered.
        EXPECT_EQ(record->getNormalPixels(), nullptr);
        EXPECT_EQ(record->getWidth() * record->getHeight(), 0u);
        EXPECT_TRUE(record->isRefused());
    }
    EXPECT_NE(ReadFile(mainLog()).find("an icon of 65535 x 65535 pixels is outside the limits"), std::string::npos);
}

TEST_F(IconDecoderTest, TheTransparentIndexShowsEachBuffersBackground) {
    ASSERT_TRUE(decoded(iconFile("productgroup-transparent.gif")));
    ASSERT_EQ(record->getWidth(), 16u);
    ASSERT_EQ(record->getHeight(), 16u);
    EXPECT_EQ(normal(0, 0), kPanelPixel);  // a corner outside the circle: index 0
    EXPECT_EQ(highlighted(0, 0), kHighlightPixel);
    EXPECT_EQ(normal(5, 11), kGreenFill);  // inside: the same colour in both
    EXPECT_EQ(highlighted(5, 11), kGreenFill);
}

TEST_F(IconDecoderTest, InterlacedRowsLocalTablesAndTheFirstOfTwoImages) {
    ASSERT_TRUE(decoded(iconFile("rows3-interlaced.gif")));  // stored as rows 0, 2, 1
    EXPECT_EQ(normal(0, 0), kBlueFill);
    EXPECT_EQ(normal(3, 1), kAccent);
    EXPECT_EQ(normal(2, 2), kRed);

    ASSERT_TRUE(decoded(iconFile("two-images.gif")));  // the second image is red
    for (uint32_t y = 0; y < 3; ++y) EXPECT_EQ(normal(1, y), kBlueFill);

    ASSERT_TRUE(decoded(iconFile("asset-local-table.gif")));  // the global table is all grey
    EXPECT_EQ(normal(6, 6), kTealFill);

    ASSERT_TRUE(decoded(iconFile("plannedpage-interlaced.gif")));
    EXPECT_EQ(normal(3, 13), Pixel({0xe0, 0x7a, 0x2e}));  // the orange band at the page's foot
}

TEST_F(IconDecoderTest, ColoursTheFileDoesNotDefineAreTheBackground) {
    // One pixel, index 3 of a table of two; then a file without any table.
    const std::vector<uint8_t> pixel = bytes({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x5C, 0x01, 0, 0x3B});
    ASSERT_TRUE(decoded(kHeader + kScreenWithTable + pixel));
    EXPECT_EQ(normal(0, 0), kPanelPixel);
    EXPECT_EQ(highlighted(0, 0), kHighlightPixel);
    const std::vector<uint8_t> index0 = bytes({0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, 0x3B});
    ASSERT_TRUE(decoded(kHeader + bytes({1, 0, 1, 0, 0, 0, 0}) + index0));
    EXPECT_EQ(normal(0, 0), kPanelPixel);
}

TEST_F(IconDecoderTest, BrokenPictureDataKeepsTheRowsDecodedSoFar) {
    // Codes clear, 0, then 7 while the next free code is 6: decoding ends after the first row.
    ASSERT_TRUE(decoded(kHeader + kScreenWithTable + kImage1x3 + bytes({2, 2, 0xC4, 0x01, 0, 0x3B})));
    EXPECT_EQ(normal(0, 0), Pixel({10, 20, 30}));
    EXPECT_EQ(normal(0, 1), kBlack);  // zeroed, never old memory
    EXPECT_EQ(normal(0, 2), kBlack);
    EXPECT_NE(ReadFile(mainLog()).find("code 7 beyond the table's next code 6"), std::string::npos);

    // A data block longer than the file: cleared, and decoding ends.
    const std::vector<uint8_t> cut = iconFile("productgroup-transparent.gif");
    ASSERT_TRUE(decoded(std::vector<uint8_t>(cut.begin(), cut.end() - 40)));
    EXPECT_EQ(normal(15, 15), kBlack);
    EXPECT_NE(ReadFile(mainLog()).find("error in reading DataBlock"), std::string::npos);
    // A code size no GIF has.
    EXPECT_TRUE(decoded(kHeader + kScreenWithTable + kImage1x3 + bytes({12, 2, 0xC4, 0x01, 0, 0x3B})));
    EXPECT_EQ(normal(0, 0), kBlack);
}

// Every cut and every flipped byte of the checked-in GIFs decodes without a fault (the sanitizer
// build checks the memory), within the limits; the fuzz target goes further.
TEST_F(IconDecoderTest, CutAndMutatedFilesDecodeWithinTheirBounds) {
    for (const char* name : {"productgroup-transparent.gif", "plannedpage-interlaced.gif", "asset-local-table.gif",
                             "rows3-interlaced.gif", "two-images.gif"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> file = iconFile(name);
        for (size_t size = 0; size < file.size(); ++size) decoded(std::vector<uint8_t>(file.begin(), file.begin() + long(size)));
        for (size_t at = 0; at < file.size(); ++at)
            for (uint8_t flip : {0x01, 0x80, 0xFF}) {
                std::vector<uint8_t> mutated = file;
                mutated[at] ^= flip;
                if (decoded(mutated)) {
                    ASSERT_LE(record->getWidth(), kMaxSide);
                    ASSERT_LE(size_t(record->getWidth()) * record->getHeight(), size_t(kMaxPixels));
                }
            }
    }
}

// The test server's icons and the cases above are checked in as their builder draws them.
TEST(UserTypeIcons, TheCheckedInFilesAreWhatTheBuilderDraws) {
    char pattern[] = "/tmp/vorn-icons-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    ASSERT_EQ(std::system((std::string(UIIMAGES_BUILDER) + " --user-type-icons " + folder.string()).c_str()), 0);
    size_t files = 0;
    for (const auto& drawn : std::filesystem::directory_iterator(folder)) {
        ++files;
        SCOPED_TRACE(drawn.path().filename().string());
        std::ifstream in(drawn.path(), std::ios::binary);
        EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                  iconFile(drawn.path().filename().string()));
    }
    EXPECT_EQ(files, 6u);
    std::filesystem::remove_all(folder);
}

class FixedImages : public dtpUIDBFacade::Host {
public:
    std::vector<dtpUIDBFacade::NamedImage> images;
    const std::vector<dtpUIDBFacade::NamedImage>& builtInImages() override { return images; }
    dtpVORNAppDataHolder appData() override { return {}; }
    bool frontDocData(dtpVORNDocDataHolder&) override { return false; }
    void chooseContextAndVersion() override {}
};

// Through the session front: each icon decoded once, with the backgrounds of its first request.
TEST_F(IconDecoderTest, TheSessionFrontsIconsAreDecodedOnce) {
    FixedImages host;
    host.images = {{u"Product.gif", iconFile("productgroup-transparent.gif")}, {u"Product.png", iconFile("document.png")}};
    FakeLogicSession logic;
    logic.connected = false;
    FakeLogicSession::Installation installed(logic);
    dtpUIDBFacade::installHost(&host);
    getUIDBFacade().clearCache();

    dtpVORNUIData* first = nullptr;
    ASSERT_TRUE(getImage(u"Product.gif", kPanel, kHighlight, first));
    dtpVORNUIData* second = nullptr;
    ASSERT_TRUE(getImage(u"Product.gif", dtpIconColour{1, 2, 3}, dtpIconColour{4, 5, 6}, second));
    EXPECT_EQ(first, second);
    EXPECT_EQ(at(second->getNormalPixels(), 16, 0, 0), kPanelPixel);

    dtpVORNUIData* none = nullptr;
    EXPECT_FALSE(getImage(u"Product.png", kPanel, kHighlight, none));  // not a GIF
    EXPECT_EQ(none, nullptr);
    EXPECT_FALSE(getImage(u"Nothing.gif", kPanel, kHighlight, none));
    EXPECT_FALSE(getNoImage(kPanel, none));  // this host has no "noimage.gif"
    host.images.push_back({u"noimage.gif", iconFile("two-images.gif")});
    getUIDBFacade().clearCache();
    ASSERT_TRUE(getNoImage(kPanel, none));
    EXPECT_EQ(at(none->getNormalPixels(), 4, 0, 0), kBlueFill);

    getUIDBFacade().clearCache();
    dtpUIDBFacade::installHost(nullptr);
}

}  // namespace
