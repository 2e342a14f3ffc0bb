// Image frames against the test server: the real object-retrieval client fetches the assets and
// downloads their files, the host helper mounts them; a failed fetch or download keeps the frame.
// A new asset version relinks in place, a removed file is fetched again, hostile sample data
// writes and mounts nothing, and a stopped server leaves the document as it was. An image inline
// in text gets a frame anchored in the story.
#include "SavedDocument.h"
#include "ScopedInstall.h"
#include "clientTestSupport.h"
#include "ImageFixtures.h"
#include "JpegReader.h"
#include "LogicTestSupport.h"
#include "TestRun.h"

#include "DocumentModel.h"
#include "Graphics.h"
#include "HostApp.h"
#include "IAnchoredObjectData.h"
#include "IFrameListComposer.h"
#include "IHierarchy.h"
#include "ImageHeader.h"
#include "ITextModel.h"
#include "TextFrames.h"
#include "ISpreadList.h"
#include "dtpPageItemAsset.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemAssetHelper.h"
#include "inVORNPageItemAssetNewHelper.h"
#include "inVORNPageItemHelper.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// Runs image imports end to end on a single graphic frame in a new document. A test stores an
// object and attribute on the frame with show(), and import() then builds the page item from that
// same frame and lets it fetch through the installed client. The outcome is read back from three
// places: the graphics under the frame, the files in the download folder and the asset count of
// the run. A test that changes what the server answers clears the client's caches before it
// imports again, so that the request goes to the server.
class AssetServer : public ClientTest {
protected:
    // The host member already exists when the constructor body runs, so the plug-in library is
    // added before SetUp() makes the document.
    AssetServer() { app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources()); }
    void SetUp() override {
        ClientTest::SetUp();
        downloadImagesIntoWorkingFolder();
        run.restart();
        db = DocumentModel::NewDocument();
        const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        // The rectangle is left, top, right, bottom: a frame 100 wide and 80 high, which the
        // expected bounds in the tests start from.
        frame = UIDRef(db, Graphics::CreateGraphicFrame(db, spread, {100, 100, 200, 180}));
    }
    // The frame shows the attribute of the object, with the size option.
    void show(const dtpVORNObjectRef& object, const std::u16string& attribute, int32_t sizeOption) {
        dtpVORNPageItemDataHolder data;
        data.object = object;
        data.attribute = dtpAttribID(attribute);
        data.context = kEnglish;
        data.workspace = kMain;
        data.setAssetSizeOption(sizeOption);
        // Tiling and gap matter once an attribute yields several images: three images of width 30
        // with two gaps of 5 fill the frame's width of 100.
        data.tileAcross = true;
        data.gap = 5;
        inVORNPageItemHelper(frame).setVORNPageItemData(data);
    }
    // Returns the number of images shown, or -1 when a fetch or download fails. The -2 for a frame
    // without an asset item is kept apart, so a test that expects -1 cannot pass because the item
    // was missing.
    int32_t import() {
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(frame);
        // The cast gives null both for a missing item and for an item of another kind.
        auto* asset = dynamic_cast<dtpPageItemAsset*>(item.get());
        return asset ? asset->importAssetData(false, false, false, 0) : -2;
    }
    std::vector<UIDRef> graphics() { return childrenOf(frame); }
    static PMRect bounds(const UIDRef& item) { return Graphics::GetBounds(item, Graphics::kVisibleBounds); }
    // The two folder names are the identifiers of the context and workspace that show() stores, so
    // a test using others has to look elsewhere.
    std::filesystem::path downloads() const { return std::filesystem::path(data.path) / "tmp/ctx-en/ws-main"; }

    // The document as its file holds it.
    std::string saved(const char* name) { return SavedBytes(db, std::filesystem::path(data.path) / name); }

    HostApp app;
    TestRun run;  // the test's updates count in it
    // Held as a member so that the client stays installed for the whole life of the fixture,
    // SetUp() included.
    ScopedInstance<dtpObjectRetrievalInterface> installedClient{&client};
    IDataBase* db = nullptr;
    UIDRef frame;
};

// The sample images are whole files of the sizes the catalogue gives them, not headers alone.
TEST(TestServerSamples, ImagesAreWholeFilesOfTheirCatalogueSizes) {
    const struct {
        const char* file;
        uint32_t width, height;
        // Zero leaves only the width and height to be checked. The GIF's bound is worked out in
        // integers from left to right: 2025 * 3 = 6075, then 3037, then 379 bytes.
        size_t minimumBytes;  // the pixel data the file must hold at least
    } samples[] = {
        {"hexbolt-m8.png", 179, 110, 0},
        {"washer-m8.png", 160, 110, 0},
        {"hexnut-m8.png", 160, 110, 0},
        {"gallery-front.png", 60, 40, 0},
        {"gallery-side.jpg", 90, 30, 200},
        {"gallery-top.gif", 45, 45, 45 * 45 * 3 / 2 / 8},  // two 3-bit codes and a clear code per two pixels
        {"drawing-m8.tif", 120, 80, 120 * 80},             // uncompressed 8-bit grey
    };
    for (const auto& s : samples) {
        const std::string path = std::string(VORN_TESTSERVER_DATA) + "/assets/" + s.file;
        const std::optional<ImageSize> size = ImageHeader::ReadSize(path);
        // Has to be an ASSERT, because the next lines dereference the optional.
        ASSERT_TRUE(size) << s.file;
        EXPECT_EQ(size->width, s.width) << s.file;
        EXPECT_EQ(size->height, s.height) << s.file;
        EXPECT_GE(std::filesystem::file_size(path), s.minimumBytes) << s.file;
    }
    // A header gives the right size even when the scan is damaged, so the JPEG is decoded as well:
    // 90 x 30 pixels of three bytes make 8100.
    const std::string jpeg = ReadFile(std::string(VORN_TESTSERVER_DATA) + "/assets/gallery-side.jpg");
    const JpegImage decoded = ReadJpeg(std::vector<uint8_t>(jpeg.begin(), jpeg.end()));
    EXPECT_EQ(decoded.width, 90);
    EXPECT_EQ(decoded.rgb.size(), 90u * 30u * 3u) << "the scan decodes";
    const std::string gif = ReadFile(std::string(VORN_TESTSERVER_DATA) + "/assets/gallery-top.gif");
    // A GIF ends with the byte 0x3B, which is the character ';'.
    EXPECT_EQ(gif.back(), ';') << "the image data runs to the trailer";
}

TEST_F(AssetServer, MainImageIsDownloadedIntoTheWorkingFolderAndShownAtItsPixelSize) {
    show(kBolt, u"mainImage", 9);
    ASSERT_EQ(import(), 1);
    ASSERT_EQ(graphics().size(), 1u);
    const PMRect b = bounds(graphics()[0]);
    // The image keeps its 179 x 110 pixels from the frame's corner: 100 + 179 = 279 and 100 + 110
    // = 210. It is not reduced to the frame's 100 x 80.
    EXPECT_EQ(b, (PMRect{100, 100, 279, 210}));
    // The local name carries the asset's identifier in brackets before the extension.
    EXPECT_EQ(inVORNPageItemAssetHelper(frame).getAssetFilenames(), std::set<std::u16string>{u"hexbolt-m8[A-1].png"});
    EXPECT_TRUE(std::filesystem::exists(downloads() / "hexbolt-m8[A-1].png"));
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kAsset), 1);
}

TEST_F(AssetServer, ThreeImagesOfTheSetAreArrangedAcrossTheFrame) {
    show(dtpVORNObjectRef(u"P-500", u"Product"), u"gallery", 0);
    ASSERT_EQ(import(), 3);
    std::vector<double> lefts;
    for (const UIDRef& g : graphics()) {
        EXPECT_NEAR(bounds(g).Width(), 30, 1e-9);
        lefts.push_back(bounds(g).left);
    }
    // The children come back with the rightmost image first; neighbours lie 35 apart, the width of
    // 30 plus the gap of 5.
    EXPECT_EQ(lefts, (std::vector<double>{170, 135, 100}));
    // The frame's height follows the tallest image, from 80 down to 30: at width 30 the square 45
    // x 45 sample is 30 high, the 60 x 40 one only 20.
    EXPECT_EQ(bounds(frame), (PMRect{100, 100, 200, 130}));
}

TEST_F(AssetServer, AFailedFetchOrDownloadKeepsTheFrameAndCountsNothing) {
    show(kBolt, u"mainImage", 9);
    ASSERT_EQ(import(), 1);
    const std::vector<UIDRef> before = graphics();
    // Drops the count of the successful import above, so that the zero expected at the end speaks
    // for the failed ones alone.
    run.restart();
    // Points the frame at another object, so a wrongly completed import would have to replace the
    // bolt's image.
    show(dtpVORNObjectRef(u"P-500", u"Product"), u"gallery", 9);
    client.clearCaches(false);

    vorntest::Injection fault;
    fault.kind = vorntest::Injection::Kind::Fault;
    fault.code = "Server";
    fault.text = "database offline";
    fault.count = 0;
    inject(fault);
    EXPECT_EQ(import(), -1);
    // The fault must go first: the second import has to get through the fetch to reach the
    // download, which then answers 404.
    server->server->clearInjections();
    client.clearCaches(false);

    const vorntest::Injection missing = vorntest::Injection::HttpStatus(404, "assetdownload", 0);
    inject(missing);
    EXPECT_EQ(import(), -1);

    // Compares the identities of the graphics, so an equal image placed anew would fail too.
    EXPECT_EQ(graphics(), before);
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kAsset), 0);
    EXPECT_FALSE(std::filesystem::exists(downloads() / "gallery-front[A-2].png"));
}

TEST_F(AssetServer, ANewAssetVersionRelinksTheImageInPlace) {
    show(kBolt, u"mainImage", 9);
    ASSERT_EQ(import(), 1);
    const std::vector<UIDRef> before = graphics();
    dbtest::SampleEdit catalogue(sample("catalogue.xml")), file(sample("assets/hexbolt-m8.png"));
    // Only the version rises; identifier and name stay, so the new file takes the same local name
    // as the old one.
    catalogue.replace("id=\"A-1\" name=\"hexbolt-m8.png\" version=\"3\"", "id=\"A-1\" name=\"hexbolt-m8.png\" version=\"4\"");
    // The catalogue's size has to change along with the file, which is replaced by a 12 x 9 image
    // below.
    catalogue.replace("width=\"179\" height=\"110\" relativePath=\"assets\" file=\"assets/hexbolt-m8.png\"",
                      "width=\"12\" height=\"9\" relativePath=\"assets\" file=\"assets/hexbolt-m8.png\"");
    file.write(ImageFixtures::Png(12, 9));
    client.clearCaches(false);
    run.restart();

    ASSERT_EQ(import(), 1);
    EXPECT_EQ(graphics(), before) << "the same image, relinked";
    // The new size is applied from the same corner: 100 + 12 = 112 and 100 + 9 = 109.
    EXPECT_EQ(bounds(graphics()[0]), (PMRect{100, 100, 112, 109}));
    EXPECT_EQ(ReadFile((downloads() / "hexbolt-m8[A-1].png").string()), ImageFixtures::Png(12, 9));
}

TEST_F(AssetServer, RelinkingAfterTheFileWasRemovedFetchesItAgain) {
    show(kBolt, u"mainImage", 9);
    ASSERT_EQ(import(), 1);
    const std::vector<UIDRef> before = graphics();
    // The ASSERT also proves that the first import had left a file there to remove.
    ASSERT_TRUE(std::filesystem::remove(downloads() / "hexbolt-m8[A-1].png"));
    client.clearCaches(false);
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(frame);
    auto* asset = dynamic_cast<dtpPageItemAsset*>(item.get());
    ASSERT_NE(asset, nullptr);
    // Goes through the relink path and not through import(), so the existing graphic must survive
    // while its file is fetched.
    asset->resetAssetPath(true);
    EXPECT_TRUE(std::filesystem::exists(downloads() / "hexbolt-m8[A-1].png"));
    EXPECT_EQ(graphics(), before);
    EXPECT_EQ(bounds(graphics()[0]), (PMRect{100, 100, 279, 210}));
}

TEST_F(AssetServer, HostileSampleDataWritesAndMountsNothing) {
    const std::filesystem::path root = std::filesystem::path(data.path) / "tmp";
    const std::string assetFolder = (std::filesystem::path(data.path) / "shared" / "assets").string();
    std::filesystem::create_directories(assetFolder);
    const struct {
        const char* what;
        std::string from, to;
        bool withAssetFolder;  // relative paths are asked for only with an asset folder
    } cases[] = {
        {"a name that climbs", "name=\"hexbolt-m8.png\" version", "name=\"../../escaped.png\" version", false},
        {"an absolute name", "name=\"hexbolt-m8.png\" version", "name=\"/tmp/escaped.png\" version", false},
        {"a relative path that climbs", "relativePath=\"assets\" file=\"assets/hexbolt",
         "relativePath=\"../..\" file=\"assets/hexbolt", true},
        {"an absolute relative path", "relativePath=\"assets\" file=\"assets/hexbolt",
         "relativePath=\"/tmp\" file=\"assets/hexbolt", true},
    };
    for (const auto& c : cases) {
        // Made anew in each pass: the second case searches for the very text the first one
        // replaced, so the edit must be undone when this object leaves scope.
        dbtest::SampleEdit catalogue(sample("catalogue.xml"));
        catalogue.replace(c.from, c.to);
        // Changes a copy and stores it back whole, which keeps the other settings as they were.
        dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
        settings.AL = c.withAssetFolder ? dtpVORNStringUtils::fromUTF8(assetFolder) : u"";
        dtpVORNUtils::setVORNAppDataHolder(settings);
        client.clearCaches(false);
        show(kBolt, u"mainImage", 9);
        // Zero images and a failure are both accepted here; the checks after it decide that
        // nothing was mounted or written.
        EXPECT_LE(import(), 0) << c.what;
        EXPECT_TRUE(graphics().empty()) << c.what;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data.path) / "escaped.png")) << c.what;
        EXPECT_FALSE(std::filesystem::exists("/tmp/escaped.png")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data.path) / "shared" / "hexbolt-m8.png")) << c.what;
    }
    // The last case leaves the asset folder set, so it is cleared before the context is tested.
    dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
    settings.AL.clear();
    dtpVORNUtils::setVORNAppDataHolder(settings);
    // A context whose identifier holds "/" makes no folder of its own.
    show(kBolt, u"mainImage", 9);
    // This local hides the fixture's member of the same name, hence the explicit this-> in the
    // last check.
    dtpVORNPageItemDataHolder data = *inVORNPageItemHelper(frame).getVORNPageItemData();
    // Used as a path below "tmp", this would climb twice: "ctx-en/.." is back at "tmp", the next
    // ".." leaves it, and "up" would appear beside it.
    data.context = dtpContextID(u"ctx-en/../../up");
    inVORNPageItemHelper(frame).setVORNPageItemData(data);
    client.clearCaches(false);
    EXPECT_LE(import(), 0);
    EXPECT_TRUE(graphics().empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(this->data.path) / "up"));
}

TEST_F(AssetServer, AnInlineImageOfWidth80IsAnchoredInTheTextAndGrowsItsLine) {
    const UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    const UID text = TextFrames::CreateTextFrame(db, spread, {0, 300, 300, 400});
    const UID story = TextFrames::GetStory(db, text);
    // The text is six characters long, so index 6, used for the anchor below, is the place right
    // after the space.
    ASSERT_TRUE(InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->Insert(0, u"Bolt: "));
    std::unique_ptr<dtpPageItem> textItem = inVORNLogicUtils::createPageItem(UIDRef(db, text));
    ASSERT_TRUE(textItem);
    auto assets = client.fetchAssetDetail(kEnglish, kMain, kBolt, dtpAttribID(u"mainImage"), dtpVORNObjectRef(), u"");
    ASSERT_FALSE(assets.failed);
    ASSERT_EQ(assets.value.size(), 1u);
    dtpAssetDetail linked = assets.value[0];
    // The width travels in the link text; the asset itself is still the 179 pixel wide bolt image.
    linked.text = u"vorn://A-1?width=80";

    auto helper = std::make_unique<inVORNPageItemAssetNewHelper>();
    // Taken before the move, since the page item owns the helper afterwards; the pointer is good
    // only as long as that item lives.
    inVORNPageItemAssetNewHelper* maker = helper.get();
    dtpPageItemAssetNew image(std::move(helper));
    ASSERT_TRUE(image.createInlineAsset(*textItem, 6, kEnglish, kMain, u"", linked, 9, 0));
    const UIDRef inlineFrame = maker->getNewFrame();
    EXPECT_NEAR(bounds(inlineFrame).Width(), 80, 1e-9);
    // The anchor data sits on the parent of the new frame, not on the frame itself.
    const UID inlineItem = InterfacePtr<IHierarchy>(inlineFrame, IID_IHIERARCHY)->GetParentUID();
    EXPECT_EQ(InterfacePtr<IAnchoredObjectData>(db, inlineItem, IID_IANCHOREDOBJECTDATA)->GetAnchorIndex(), 6);
    EXPECT_EQ(childrenOf(inlineFrame).size(), 1u) << "the image is placed in the inline frame";
    const StoryComposition& composed = InterfacePtr<IFrameListComposer>(db, story, IID_IFRAMELISTCOMPOSER)->GetComposition();
    ASSERT_FALSE(composed.columns.at(0).lines.empty());
    EXPECT_GE(composed.columns[0].lines[0].height, 50) << "the line grows to the 80 x 50 frame";
}

TEST_F(AssetServer, WithTheServerStoppedTheDocumentStaysByteIdentical) {
    show(kBolt, u"mainImage", 9);
    ASSERT_EQ(import(), 1);
    const std::string before = saved("doc.vdoc");
    const std::string file = (downloads() / "hexbolt-m8[A-1].png").string();
    const std::string fileBefore = ReadFile(file);
    // With cached answers left in place, the import could succeed without asking the stopped
    // server.
    client.clearCaches(false);
    run.restart();
    stopServer();
    EXPECT_EQ(import(), -1);
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(frame);
    // Casting to a reference throws for an item of another kind, so the test fails instead of
    // skipping the relink.
    dynamic_cast<dtpPageItemAsset&>(*item).resetAssetPath(false);
    // Comparing the saved bytes also catches changes that bounds and graphics would not show.
    EXPECT_EQ(saved("doc.vdoc"), before);
    EXPECT_EQ(ReadFile(file), fileBefore);
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kAsset), 0);
    EXPECT_NE(dtpLog::getInstance().getLastErrorText(), u"");
}

}  // namespace
