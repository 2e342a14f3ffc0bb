// Server assets as images in a graphic frame of the stand-in: mounting, fitting, arranging and
// sizing, keeping and relinking what is there, failures that leave the frame, and new frames on a
// layer or inline in text.
#include "LogicTestSupport.h"

#include "ImageFixtures.h"
#include "TestRun.h"
#include "CmdUtils.h"
#include "GraphicIDs.h"
#include "Graphics.h"
#include "IAnchoredObjectData.h"
#include "IDocumentLayer.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "ILockPosition.h"
#include "ITextModel.h"
#include "PageItemIDs.h"
#include "TextFrames.h"
#include "TextStyles.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpPageItemAsset.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemAssetHelper.h"
#include "inVORNPageItemAssetNewHelper.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemIdentity.h"

namespace {

// Builds an asset as the server would deliver it, with the file's bytes in content. An empty
// string gives an asset with an empty file, and the version is "1" unless a test passes another.
dtpAssetDetail image(const std::u16string& id, const std::u16string& name, const std::string& bytes,
                     const std::u16string& version = u"1") {
    dtpAssetDetail a;
    a.assetRef = dtpVORNObjectRef(id, u"Asset");
    a.attribID = dtpAttribID(u"gallery");
    a.name = name;
    a.version = version;
    a.content.assign(bytes.begin(), bytes.end());
    // The date is fixed, so two calls for the same asset describe the same state; a test that
    // needs a newer asset changes an element itself.
    a.editDate = {0, 0, 10, 2, 5, 2024, 0, 0, 0};
    return a;
}

// Three different proportions, 3:2, 3:1 and 1:1, so images scaled to the same width still differ
// in height and cannot be mistaken for one another.
const std::string kFront = ImageFixtures::Png(60, 40), kSide = ImageFixtures::Jpeg(90, 30),
                  kTop = ImageFixtures::Gif(45, 45);

// Every test starts with an empty graphic frame, 100 wide and 80 high, whose stored data asks for
// images side by side with a gap of 5. The small methods build a new helper on the current frame
// for each call, so nothing is carried over in a helper between two mounts; what persists is in
// the document, the working folder and the run's counts.
class AssetHelper : public LogicHost {
protected:
    AssetHelper() {
        dtpLog::getInstance().configure();
        db = DocumentModel::NewDocument();
        frame = UIDRef(db, Graphics::CreateGraphicFrame(db, firstSpread(db), {100, 100, 200, 180}));
        dtpVORNPageItemDataHolder data;
        data.object = dtpVORNObjectRef(u"P-500", u"Product");
        data.attribute = dtpAttribID(u"gallery");
        data.context = dtpContextID(u"ctx-en");
        data.workspace = dtpWorkspaceID(u"ws-main");
        data.setAssetSizeOption(0);
        data.tileAcross = true;
        data.gap = 5;
        setFrameData(data);
    }
    // Writes to whatever frame the field holds at the moment, so a test that assigns another frame
    // must do so before calling this.
    void setFrameData(const dtpVORNPageItemDataHolder& data) { inVORNPageItemHelper(frame).setVORNPageItemData(data); }
    // Returns a copy. The result is dereferenced without a check, so the frame must already carry
    // data, as the constructor sees to.
    dtpVORNPageItemDataHolder frameData() { return *inVORNPageItemHelper(frame).getVORNPageItemData(); }
    // The children come in hierarchy order, back to front, which is the reverse of the order in
    // which the assets were mounted.
    std::vector<UIDRef> graphics() { return childrenOf(frame); }
    static PMRect bounds(const UIDRef& item) { return Graphics::GetBounds(item, Graphics::kVisibleBounds); }
    // Reads the settings back from the frame for each call, so a mount works with what was stored
    // last. With reimport, existing images are relinked and those without a matching asset are
    // removed.
    bool mount(const std::vector<dtpAssetDetail>& assets, bool reimport = false, bool fitAll = false) {
        return inVORNPageItemAssetHelper(frame).mountAssets(assets, frameData(), nullptr, reimport, fitAll);
    }
    // The number of recorded commands of every class, where commands() counts a single class.
    size_t history() const { return HostApp::Current()->Commands().History().size(); }
    int32_t commands(ClassID cls) const { return HostApp::Current()->Commands().CountOf(cls); }
    int32_t counted() { return run.counts().getCount(dtpUpdateCounts::kAsset); }

    TestRun run;  // the test's updates count in it
    IDataBase* db = nullptr;
    UIDRef frame;
};

TEST_F(AssetHelper, ThreeImagesAcrossAreFittedToAShareMovedIntoARowAndTheFrameSizedToThem) {
    ASSERT_TRUE(mount({image(u"A-2", u"gallery-front.png", kFront), image(u"A-3", u"gallery-side.jpg", kSide),
                       image(u"A-4", u"gallery-top.gif", kTop)}));
    // Newest at the back: the third image is the first child.
    const std::vector<UIDRef> placed = graphics();
    ASSERT_EQ(placed.size(), 3u);
    // The share is (100 - 2 * 5) / 3 = 30 wide. The front image, 60 by 40, becomes 30 by 20 at
    // 100; the side image, 90 by 30, becomes 30 by 10 at 135; the top image, 45 by 45, becomes 30
    // by 30 at 170. The array lists them from the back, so the last one mounted comes first.
    const PMRect expected[] = {{170, 100, 200, 130}, {135, 100, 165, 110}, {100, 100, 130, 120}};
    for (size_t i = 0; i < 3; ++i) {
        const PMRect b = bounds(placed[i]);
        EXPECT_NEAR(b.left, expected[i].left, 1e-9) << i;
        EXPECT_NEAR(b.top, expected[i].top, 1e-9) << i;
        EXPECT_NEAR(b.right, expected[i].right, 1e-9) << i;
        EXPECT_NEAR(b.bottom, expected[i].bottom, 1e-9) << i;
    }
    // The tallest image is 30 high, so the bottom edge moves from 180 to 130. The width stays 100
    // because three shares and two gaps fill it exactly.
    EXPECT_EQ(bounds(frame), (PMRect{100, 100, 200, 130})) << "sized to the images";
    // One mount counts once, however many images it places.
    EXPECT_EQ(counted(), 1);
    // The last child is the first asset, A-2. Its graphic carries the asset's reference and
    // version, which later mounts can compare with.
    const dtpVORNPageItemDataHolder graphicData = *inVORNPageItemHelper(placed[2]).getVORNPageItemData();
    EXPECT_EQ(graphicData.referenceObject, dtpVORNObjectRef(u"A-2", u"Asset"));
    EXPECT_EQ(graphicData.referenceValue, u"1");
    EXPECT_EQ(graphicData.attribute.id, u"gallery");
    // The asset's id goes into the file name before the extension, so assets that share a name do
    // not overwrite each other's files.
    const std::set<std::u16string> names = inVORNPageItemAssetHelper(frame).getAssetFilenames();
    EXPECT_EQ(names, (std::set<std::u16string>{u"gallery-front[A-2].png", u"gallery-side[A-3].jpg",
                                                u"gallery-top[A-4].gif"}));
    // The images were written to the working folder of the context and workspace.
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "tmp/ctx-en/ws-main/gallery-front[A-2].png"));
}

TEST_F(AssetHelper, MountingTheSameAssetsAgainIssuesNoCommandAndCountsNothing) {
    const std::vector<dtpAssetDetail> assets = {image(u"A-2", u"gallery-front.png", kFront),
                                                image(u"A-4", u"gallery-top.gif", kTop)};
    ASSERT_TRUE(mount(assets));
    // Clears the count of the first mount, so the zero below speaks for the second one alone.
    run.restart();
    // Recording has to be on before the size is taken; otherwise the two sizes could agree
    // whatever the second mount did.
    HostApp::Current()->Commands().KeepHistory(true);
    const size_t before = history();
    ASSERT_TRUE(mount(assets));
    // Compares the whole history, so a command of any class issued by the second mount would fail
    // the test.
    EXPECT_EQ(history(), before);
    EXPECT_EQ(counted(), 0);
}

TEST_F(AssetHelper, ReimportRelinksInPlaceAndDeletesTheUnmatchedWithOneCommand) {
    ASSERT_TRUE(mount({image(u"A-2", u"gallery-front.png", kFront), image(u"A-4", u"gallery-top.gif", kTop)}));
    const std::vector<UIDRef> before = graphics();
    // Taken after the first mount, so the difference at the end belongs to the reimport.
    const int32_t deletes = commands(kDeleteCmdBoss);
    // The same id with other bytes and version 2: the image is matched by its asset, not by its
    // content.
    dtpAssetDetail newer = image(u"A-2", u"gallery-front.png", ImageFixtures::Png(80, 40), u"2");
    newer.editDate[0] = 30;
    ASSERT_TRUE(mount({newer}, true));
    const std::vector<UIDRef> after = graphics();
    ASSERT_EQ(after.size(), 1u);
    // The children were A-4 and then A-2, so before[1] is A-2. The equal reference shows that the
    // image was relinked rather than deleted and placed anew.
    EXPECT_EQ(after[0], before[1]) << "the same image, in place";
    EXPECT_EQ(inVORNPageItemHelper(after[0]).getVORNPageItemData()->referenceValue, u"2");
    // A-4 has no counterpart in the new list, and its removal is the single delete.
    EXPECT_EQ(commands(kDeleteCmdBoss), deletes + 1);
}

TEST_F(AssetHelper, AFailedMountLeavesTheFrameAsItWas) {
    ASSERT_TRUE(mount({image(u"A-4", u"gallery-top.gif", kTop)}));
    const std::vector<UIDRef> before = graphics();
    const PMRect frameBefore = bounds(frame);
    run.restart();
    // The spare image is deleted first, then the new one is no image: all of it is undone.
    EXPECT_FALSE(mount({image(u"A-9", u"notes.png", "not an image\n")}, true));
    // The references themselves are compared, so the undo has to bring back the same item and not
    // a similar new one.
    EXPECT_EQ(graphics(), before);
    EXPECT_EQ(bounds(frame), frameBefore);
    // A mount that was undone must not show up in the update counts.
    EXPECT_EQ(counted(), 0);

    // A name the asset-file rules refuse mounts nothing either.
    EXPECT_FALSE(mount({image(u"A-8", u"../escape.png", kFront)}));
    EXPECT_EQ(graphics(), before);
    // Joined to the folder tmp/ctx-en/ws-main, the name would lead one level up to this path, so
    // the check covers the place where a file would have landed.
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "tmp/ctx-en/escape[A-8].png"));
}

TEST_F(AssetHelper, AnEmptyAssetFileIsSkippedWhenMountingAndRefusedWhenRelinking) {
    // The empty file does not make the mount fail; the other asset is still placed and the call
    // returns true.
    ASSERT_TRUE(mount({image(u"A-7", u"empty.png", ""), image(u"A-2", u"gallery-front.png", kFront)}));
    ASSERT_EQ(graphics().size(), 1u);
    // Here the empty file is meant to replace the image in use, so skipping it would hide that the
    // update did not happen; the mount returns false.
    EXPECT_FALSE(mount({image(u"A-2", u"gallery-front.png", "", u"2")}, true));
}

TEST_F(AssetHelper, ScaleCapAndTolerance) {
    struct Case {
        // The cap is a percentage, and 0 stands for none. The frame is square like the image, so
        // the factor is frameSide / 45.
        double frameSide, cap;
        double width;  // of the 45-pixel image afterwards
    } cases[] = {
        {90, 150, 67.5},     // factor 2 capped at 1.5
        {45.00225, 0, 45},   // factor 1.00005 scales nothing
        {90, 0, 90},         // no cap
    };
    for (const Case& c : cases) {
        // Assigning the field makes the fixture's methods work on this new frame, so the frame
        // from the constructor, with its tiling and gap, plays no part.
        frame = UIDRef(db, Graphics::CreateGraphicFrame(db, firstSpread(db), {100, 300, 100 + c.frameSide, 300 + c.frameSide}));
        dtpVORNPageItemDataHolder data;
        // Context and workspace name the working folder for the image file, so the new data needs
        // them too.
        data.context = dtpContextID(u"ctx-en");
        data.workspace = dtpWorkspaceID(u"ws-main");
        data.setAssetSizeOption(8, c.cap);
        setFrameData(data);
        ASSERT_TRUE(mount({image(u"A-4", u"gallery-top.gif", kTop)})) << c.frameSide;
        ASSERT_EQ(graphics().size(), 1u);
        // For the first case 45 * 1.5 = 67.5. In the second, scaling would give 45.00225, far
        // outside the 1e-9 allowed here, so the check does notice a scaling by 1.00005.
        EXPECT_NEAR(bounds(graphics()[0]).Width(), c.width, 1e-9) << c.frameSide;
        // In the capped case the frame shrinks from 90 to 67.5 to meet the image.
        EXPECT_EQ(bounds(frame), bounds(graphics()[0])) << "option 8 sizes the frame";
    }
}

TEST_F(AssetHelper, AFrameLockedInPositionKeepsItsSize) {
    // The lock has to be set before the mount, which would otherwise fit the frame to the image.
    InterfacePtr<ILockPosition>(frame, IID_ILOCKPOSITION)->SetLocked(true);
    ASSERT_TRUE(mount({image(u"A-2", u"gallery-front.png", kFront)}));
    EXPECT_EQ(bounds(frame), (PMRect{100, 100, 200, 180}));
    // Sizing a locked frame is reported as done although nothing changes, so callers need not
    // treat the lock as a failure.
    EXPECT_TRUE(inVORNPageItemAssetHelper(frame).sizeFrameToContent());
}

TEST_F(AssetHelper, GraphicFramesBecomeAssetItemsAndRelinkBringsBackARemovedFile) {
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(frame);
    ASSERT_NE(item, nullptr);
    // The frame is still empty here: its kind decides the type of the item, not the image in it.
    EXPECT_STREQ(item->getTypeName(), "ASSET");
    ASSERT_TRUE(mount({image(u"A-2", u"gallery-front.png", kFront)}));
    const std::filesystem::path file = dataFolder() / "tmp/ctx-en/ws-main/gallery-front[A-2].png";
    // Takes away the file on disk while the image stays in the document, as when the working
    // folder has been cleared.
    std::filesystem::remove(file);
    dtpAssetDetailSet details = inVORNPageItemAssetHelper(frame).getBasicAssetDetails(true);
    ASSERT_EQ(details.size(), 1u);
    // The asset is still listed, because the details come from the images in the frame; the flag
    // tells that its file is gone.
    EXPECT_FALSE(details.begin()->flag);
    // The asset brings its bytes along, so the file can be written again at the same path without
    // a new mount.
    inVORNPageItemAssetHelper(frame).resetAssetPath({image(u"A-2", u"gallery-front.png", kFront)});
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(inVORNPageItemAssetHelper(frame).getBasicAssetDetails(true).begin()->flag);
}

TEST_F(AssetHelper, NewFramesAreMadeOnceOnAnUnlockedLayer) {
    dtpDocument document(std::make_unique<inVORNDocumentHelper>(UIDRef(db, db->GetRootUID())));
    // A separate helper for the refused case: without bounds create fails, and both factory
    // methods return null because there is no frame to wrap.
    inVORNPageItemAssetNewHelper early;
    EXPECT_FALSE(early.create()) << "no bounds yet";
    EXPECT_EQ(early.createPageItemHelper(), nullptr);
    EXPECT_EQ(early.createAssetHelper(), nullptr);

    inVORNPageItemAssetNewHelper helper;
    ASSERT_TRUE(helper.setDocument(document));
    helper.setLayer(u"Layer 1", false);
    helper.setLocation(50, 60, 50, 100);  // no width: reported, 18 points
    ASSERT_TRUE(helper.create());
    const UIDRef made = helper.getNewFrame();
    EXPECT_TRUE(Graphics::IsGraphicFrame(db, made.GetUID()));
    // Only the side without extent is widened: 50 + 18 = 68, while the height from 60 to 100 stays
    // as given.
    EXPECT_EQ(bounds(made), (PMRect{50, 60, 68, 100}));
    EXPECT_TRUE(helper.create());
    // The repeated create has to leave the frame alone, since callers may already hold its
    // reference.
    EXPECT_EQ(helper.getNewFrame(), made);
    EXPECT_NE(helper.createAssetHelper(), nullptr);
    // The item passed in is a graphic frame and has no text to anchor in, so the success can only
    // come from the frame made before.
    EXPECT_TRUE(helper.createInline(*inVORNLogicUtils::createPageItem(frame), 0, 10, 10)) << "reports the made frame";

    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    // Locked after the first helper has made its frame on this layer, so the refusal below is due
    // to the lock and not to a missing layer.
    InterfacePtr<IDocumentLayer>(db, layers->GetNthLayerUID(0), IID_IDOCUMENTLAYER)->SetLocked(true);
    inVORNPageItemAssetNewHelper locked;
    locked.setDocument(document);
    locked.setLayer(u"Layer 1", false);
    locked.setLocation(10, 10, 40, 40);
    EXPECT_FALSE(locked.create());
}

TEST_F(AssetHelper, InlineFramesAreAnchoredInTextOrCopiedWithTheirParagraphStyle) {
    // A text frame in each of two documents, each with the style "Caption".
    const auto textIn = [](IDataBase* in, const std::u16string& content) {
        UID spread = InterfacePtr<ISpreadList>(in, in->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        UID text = TextFrames::CreateTextFrame(in, spread, {0, 300, 300, 400});
        InterfacePtr<ITextModel>(in, TextFrames::GetStory(in, text), IID_ITEXTMODEL)->Insert(0, content);
        // Both documents need a style of this name: a style's UID means something only within its
        // own database, so a copy has to find the counterpart in the target.
        TextStyles::CreateStyle(in, IStyleInfo::kParagraph, u"Caption", kInvalidUID, StyleProperties{});
        return inVORNLogicUtils::createPageItem(UIDRef(in, text));
    };
    IDataBase* source = DocumentModel::NewDocument();
    std::unique_ptr<dtpPageItem> sourceText = textIn(source, u"Fig. \r");
    std::unique_ptr<dtpPageItem> text = textIn(db, u"Body\r");
    // An inline frame's parent in the hierarchy is the item that knows its place in the text. A
    // frame whose parent has no such data, such as one lying on a spread, gives -1.
    const auto anchorOf = [](const UIDRef& frame) {
        InterfacePtr<IHierarchy> hierarchy(frame, IID_IHIERARCHY);
        InterfacePtr<IAnchoredObjectData> anchored(frame.GetDataBase(), hierarchy->GetParentUID(), IID_IANCHOREDOBJECTDATA);
        return anchored ? anchored->GetAnchorIndex() : -1;
    };

    inVORNPageItemAssetNewHelper ready;
    ready.setLocation(0, 0, 10, 10);
    // Bounds mark the helper for a frame on a layer. The refusal must also leave the text alone,
    // as the next steps use it again.
    EXPECT_FALSE(ready.createInline(*text, 0, 30, 20)) << "a helper with bounds makes frames on a layer only";

    inVORNPageItemAssetNewHelper original;
    // "Fig. " has five characters, so index 5 puts the anchor behind the blank and before the
    // return.
    ASSERT_TRUE(original.createInline(*sourceText, 5, 30, 20));
    EXPECT_EQ(bounds(original.getNewFrame()).Width(), 30);
    EXPECT_EQ(anchorOf(original.getNewFrame()), 5);
    // Goes from the item's stored identity to the frame and on to its story, in whichever document
    // the item belongs to.
    const auto storyOf = [](const dtpPageItem& item) {
        const UIDRef frame = inVORNLogicUtils::getUIDRef(item.getPageItemIDData());
        return InterfacePtr<ITextModel>(frame.GetDataBase(), TextFrames::GetStory(frame.GetDataBase(), frame.GetUID()),
                                        IID_ITEXTMODEL);
    };
    // Has to come after the anchoring and before the copy. The six positions are the five
    // characters and the anchor, so the anchor's paragraph carries Caption when makeInline reads
    // it.
    storyOf(*sourceText)->ApplyParagraphStyle(0, 6, TextStyles::FindStyle(source, IStyleInfo::kParagraph, u"Caption"), true);

    inVORNPageItemAssetNewHelper copy;
    // The original lies in another document, so the frame has to be created in the target
    // database; a reference to the source would not do.
    ASSERT_TRUE(copy.makeInline(*text, 0, makePageItemIDData(original.getNewFrame())));
    const UIDRef copied = copy.getNewFrame();
    EXPECT_EQ(copied.GetDataBase(), db);
    EXPECT_EQ(anchorOf(copied), 0);
    EXPECT_EQ(bounds(copied).Width(), 30);
    // The style is looked up in db, so a UID carried over unchanged from the source document would
    // not reliably lead to Caption.
    InterfacePtr<IStyleInfo> style(db, storyOf(*text)->GetContent().ParaAt(0).style, IID_ISTYLEINFO);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->GetName(), u"Caption") << "the copy's paragraph takes the source's style";
    EXPECT_TRUE(copy.makeInline(*text, 0, makePageItemIDData(original.getNewFrame()))) << "made once";
    // A second anchor would have changed the helper's frame, so the equal reference shows that the
    // repeated call made nothing new.
    EXPECT_EQ(copy.getNewFrame(), copied);
}

}  // namespace
