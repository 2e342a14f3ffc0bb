// The page preview on the stand-in: the actual page's picture decoded once per file and size (a
// change of the data or of the whole-pixel size decodes again, a file that cannot be read is tried
// once), the fill grey around a picture of other proportions, and the fallback.
#include "PubViewWidgetTest.h"

#include "IinVORNPagePreviewData.h"
#include "dtpObjectDetail.h"
#include "inVORNPagePreviewView.h"
#include "inVORNUIPublicationViewID.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::vector<uint8_t> pictureBytes() {
    std::ifstream in(std::filesystem::path(VORN_TEST_DIR) / ".." / ".." / ".." / ".." /
                         "tools/testserver/data/assets/gallery-front.png",
                     std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An actual page of 210 by 297 whose one asset carries the bytes.
dtpObjectDetail actualPage(const std::u16string& name, std::vector<uint8_t> bytes) {
    dtpObjectDetail page;
    page.context = dtpContextID(u"ctx-en");
    page.workspace = dtpWorkspaceID(u"Main");
    dtpAssetDetail asset;
    asset.name = name;
    asset.assetRef = dtpVORNObjectRef(u"AP-T", u"Asset");
    asset.content = std::move(bytes);
    asset.width = 210;
    asset.height = 297;
    page.assets = {asset};
    return page;
}

std::vector<DisplayItem> pixelsOf(const std::vector<DisplayItem>& items) {
    return PubViewWidgetTest::itemsOf(items, DisplayItem::kPixels);
}

class PagePreview : public PubViewWidgetTest {
protected:
    void SetUp() override {
        makeWidget(kinVORNPagePreviewWidgetBoss, WidgetKind::kImage);
        view = dynamic_cast<inVORNPagePreviewView*>(widget);
        ASSERT_NE(view, nullptr);
        data = InterfacePtr<IinVORNPagePreviewData>(widget, IID_IINVORNPAGEPREVIEWDATA);
        ASSERT_TRUE(data);
    }
    void TearDown() override {
        data = {};
        PubViewWidgetTest::TearDown();
    }

    inVORNPagePreviewView* view = nullptr;
    InterfacePtr<IinVORNPagePreviewData> data;
};

TEST_F(PagePreview, TenDrawsDecodeOnceANewPictureOnceMoreAFractionalResizeNever) {
    data->setActualPage(actualPage(u"page.png", pictureBytes()));
    ASSERT_TRUE(data->hasPreview());
    for (int i = 0; i < 10; ++i) ASSERT_EQ(pixelsOf(draw()).size(), 1u);
    EXPECT_EQ(view->decodeCount(), 1);

    data->setActualPage(actualPage(u"page.png", pictureBytes()));  // the same file, changed
    draw();
    draw();
    EXPECT_EQ(view->decodeCount(), 2);

    widget->SetFrame({10, 5, 230.4, 312.3});
    draw();
    EXPECT_EQ(view->decodeCount(), 2);
    widget->SetFrame({10, 5, 330, 312});  // wider: the picture keeps its height
    draw();
    EXPECT_EQ(view->decodeCount(), 2);
    widget->SetFrame({10, 5, 330, 412});
    draw();
    EXPECT_EQ(view->decodeCount(), 3);
}

TEST_F(PagePreview, ThePictureSitsInThePageRectangleWithTheFillGreyWhereItDoesNotReach) {
    data->setActualPage(actualPage(u"page.png", pictureBytes()));
    const std::vector<DisplayItem> pixels = pixelsOf(draw());
    ASSERT_EQ(pixels.size(), 1u);
    EXPECT_EQ(pixels[0].values[0], 210);  // the page rectangle's size, 5 in from each side
    EXPECT_EQ(pixels[0].values[1], 297);
    // A landscape picture fills the width: the bottom rows keep the grey of interface colour 0.
    const size_t bottom = size_t(296) * size_t(pixels[0].values[2]) + 105 * 3;
    EXPECT_EQ((std::vector<int>{pixels[0].pixels[bottom], pixels[0].pixels[bottom + 1], pixels[0].pixels[bottom + 2]}),
              (std::vector<int>{255, 255, 255}));
}

TEST_F(PagePreview, AFileThatCannotBeReadIsTriedOnceAndShowsTheFallback) {
    data->setActualPage(actualPage(u"broken.png", {'n', 'o', 't'}));
    for (int i = 0; i < 5; ++i) {
        const std::vector<DisplayItem> pixels = pixelsOf(draw());
        ASSERT_EQ(pixels.size(), 1u);
        EXPECT_EQ(pixels[0].values[0], 16);  // the fallback picture
    }
    EXPECT_EQ(view->decodeCount(), 1);
}

TEST_F(PagePreview, WithoutOneAssetNothingChangesAndAClearedPreviewShowsTheFallback) {
    dtpObjectDetail none = actualPage(u"page.png", pictureBytes());
    none.assets.clear();
    data->setActualPage(none);
    EXPECT_FALSE(data->hasPreview());
    EXPECT_FALSE(data->takeChanged());
    data->setActualPage(actualPage(u"page.png", pictureBytes()));
    data->clearPreview();
    EXPECT_EQ(pixelsOf(draw())[0].values[0], 16);
    EXPECT_EQ(view->decodeCount(), 0);
}

}  // namespace
