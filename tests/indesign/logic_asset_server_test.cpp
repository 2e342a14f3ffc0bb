// Image frames against the test server: the real object-retrieval client fetches the assets and
// downloads their files, the host helper mounts them; a failed fetch or download keeps the frame.
#include "../dbinterface/clientTestSupport.h"
#include "LogicTestSupport.h"

#include "DocumentModel.h"
#include "Graphics.h"
#include "HostApp.h"
#include "IHierarchy.h"
#include "ISpreadList.h"
#include "dtpPageItemAsset.h"
#include "dtpUpdateCounts.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemAssetHelper.h"
#include "inVORNPageItemHelper.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// Runs one graphic frame through the asset path: show() writes the object, attribute and size
// option onto the frame, import() builds a page item from it and has it fetch, download and mount
// the images, and the tests then read the frame's children, the working folder and the update
// count. show() has to come before import(), which takes everything it needs from the frame.
class AssetServer : public ClientTest {
protected:
    AssetServer() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        // No asset folder: images are downloaded into the working folder.
        dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
        settings.AL.clear();
        settings.UDAP = false;
        dtpVORNUtils::setVORNAppDataHolder(settings);
        // The retrieval interface is reached through one static instance, so the page item code
        // picks up the fixture's client without being handed it. TearDown() resets it to null
        // before the base fixture is torn down, so no pointer to this test's client is left for
        // the next test.
        dtpObjectRetrievalInterface::setInstance(&client);
        // The counts are shared by the whole process; without the reset, imports of earlier tests
        // would add to the exact values expected here.
        dtpUpdateCounts::getInstance().reset();
        db = DocumentModel::NewDocument();
        const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        // The frame is 100 wide and 80 high with its corner at (100, 100); the bounds expected in
        // the tests are worked out from this.
        frame = UIDRef(db, Graphics::CreateGraphicFrame(db, spread, {100, 100, 200, 180}));
    }
    void TearDown() override {
        dtpObjectRetrievalInterface::setInstance(nullptr);
        ClientTest::TearDown();
    }
    // The frame shows the attribute of the object, with the size option.
    void show(const dtpVORNObjectRef& object, const std::u16string& attribute, int32_t sizeOption) {
        dtpVORNPageItemDataHolder data;
        data.object = object;
        data.attribute = dtpAttribID(attribute);
        data.context = kEnglish;
        data.workspace = kMain;
        data.setAssetSizeOption(sizeOption);
        data.tileAcross = true;
        data.gap = 5;
        inVORNPageItemHelper(frame).setVORNPageItemData(data);
    }
    int32_t import() {
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(frame);
        auto* asset = dynamic_cast<dtpPageItemAsset*>(item.get());
        // A result of -2 means the frame gave no asset item at all, which keeps a setup mistake
        // apart from the -1 of a failed import. Otherwise the result is the number of images
        // mounted.
        return asset ? asset->importAssetData(false, false, false, 0) : -2;
    }
    std::vector<UIDRef> graphics() { return childrenOf(frame); }
    static PMRect bounds(const UIDRef& item) { return Graphics::GetBounds(item, Graphics::kVisibleBounds); }
    // The last two folders go with the context and workspace that show() writes; changing either
    // there moves the downloads.
    std::filesystem::path downloads() const { return std::filesystem::path(data.path) / "tmp/ctx-en/ws-main"; }

    HostApp app;
    IDataBase* db = nullptr;
    UIDRef frame;
};

TEST_F(AssetServer, MainImageIsDownloadedIntoTheWorkingFolderAndShownAtItsPixelSize) {
    show(kBolt, u"mainImage", 9);
    ASSERT_EQ(import(), 1);
    ASSERT_EQ(graphics().size(), 1u);
    const PMRect b = bounds(graphics()[0]);
    // The image is 8 by 6 and sits at the frame's top left corner, not stretched to the frame's
    // 100 by 80.
    EXPECT_EQ(b, (PMRect{100, 100, 108, 106}));
    EXPECT_EQ(inVORNPageItemAssetHelper(frame).getAssetFilenames(), std::set<std::u16string>{u"hexbolt-m8[A-1].png"});
    EXPECT_TRUE(std::filesystem::exists(downloads() / "hexbolt-m8[A-1].png"));
    EXPECT_EQ(dtpUpdateCounts::getInstance().getCount(dtpUpdateCounts::kAsset), 1);
}

TEST_F(AssetServer, ThreeImagesOfTheSetAreArrangedAcrossTheFrame) {
    show(dtpVORNObjectRef(u"P-500", u"product"), u"gallery", 0);
    ASSERT_EQ(import(), 3);
    std::vector<double> lefts;
    for (const UIDRef& g : graphics()) {
        EXPECT_NEAR(bounds(g).Width(), 30, 1e-9);
        lefts.push_back(bounds(g).left);
    }
    // Three widths of 30 and two gaps of 5 fill the 100 exactly: the images start at 100, 135 and
    // 170. The children are listed from right to left, hence the falling order.
    EXPECT_EQ(lefts, (std::vector<double>{170, 135, 100}));
    // The frame keeps its width, while its height shrinks from 80 to the 30 of the row.
    EXPECT_EQ(bounds(frame), (PMRect{100, 100, 200, 130}));
}

TEST_F(AssetServer, AFailedFetchOrDownloadKeepsTheFrameAndCountsNothing) {
    show(kBolt, u"mainImage", 9);
    ASSERT_EQ(import(), 1);
    // These are the mounted items themselves, so the comparison at the end also catches a graphic
    // that was deleted and placed anew.
    const std::vector<UIDRef> before = graphics();
    dtpUpdateCounts::getInstance().reset();
    show(dtpVORNObjectRef(u"P-500", u"product"), u"gallery", 9);
    // An answer still in the cache could satisfy the import without a request, and the injected
    // fault would never be met.
    client.clearCaches(false);

    vorntest::Injection fault;
    fault.kind = vorntest::Injection::Kind::Fault;
    fault.code = "Server";
    fault.text = "database offline";
    fault.count = 0;
    inject(fault);
    EXPECT_EQ(import(), -1);
    // With the fault gone the fetch can succeed again, so the second import gets as far as the
    // download, the only request the 404 is aimed at.
    server->server->clearInjections();
    client.clearCaches(false);

    vorntest::Injection missing;
    missing.kind = vorntest::Injection::Kind::Status;
    missing.path = "assetdownload";
    missing.status = 404;
    missing.count = 0;
    inject(missing);
    EXPECT_EQ(import(), -1);

    EXPECT_EQ(graphics(), before);
    EXPECT_EQ(dtpUpdateCounts::getInstance().getCount(dtpUpdateCounts::kAsset), 0);
    EXPECT_FALSE(std::filesystem::exists(downloads() / "gallery-front[A-2].png"));
}

}  // namespace
