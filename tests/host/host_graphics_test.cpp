// Graphic frames and imported images: header sizes, import with links, placing, z-order, scale,
// bounds kinds, relinking, updating links, links through save and open, and frames anchored inline
// in text.
#include "ImageFixtures.h"
#include "TestFolder.h"

#include "CmdUtils.h"
#include "DocumentModel.h"
#include "ErrorUtils.h"
#include "GraphicIDs.h"
#include "Graphics.h"
#include "HostApp.h"
#include "HostText.h"
#include "ICommandSequence.h"
#include "IDataBase.h"
#include "IGeometry.h"
#include "IGraphicCmdData.h"
#include "IGraphicFrameData.h"
#include "IAnchoredObjectData.h"
#include "IFrameListComposer.h"
#include "IHierarchy.h"
#include "IRangeData.h"
#include "ITextModel.h"
#include "ITextModelCmds.h"
#include "IUIDData.h"
#include "TextFrames.h"
#include "TextIDs.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkResource.h"
#include "ISpreadList.h"
#include "ImageHeader.h"
#include "InterfacePtr.h"
#include "PageItemCmdData.h"
#include "PageItemIDs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace ImageFixtures;

// One row of the header table. An empty size means ReadSize must refuse the bytes; otherwise the
// pair is width, then height. The name appears in the failure message, since the bytes themselves
// would tell a reader little.
struct HeaderCase {
    const char* name;
    std::string bytes;
    std::optional<std::pair<uint32_t, uint32_t>> size;
};

TEST(ImageHeader, SizesFromHeadersAndRefusals) {
    std::string png = Png(8, 6), jpeg = Jpeg(30, 20), tiff = Tiff(40, 30, true);
    std::string tiffOutside = tiff;
    // Bytes 4 to 7 of a TIFF header hold the offset of the first directory, lowest byte first in a
    // little-endian file. Setting byte 4 to 0x7f raises the offset to at least 127 and leaves the
    // byte-order mark and magic number intact, so the refusal comes from the offset alone.
    tiffOutside[4] = '\x7f';  // first directory past the end
    // The length is passed explicitly because the bytes contain a zero: the plain C-string
    // constructor would stop there and keep 4 bytes instead of 6.
    std::string jpegNoFrame("\xff\xd8\xff\xda\x00\x02", 6);
    // The cuts fall inside the size fields. A PNG holds its width at bytes 16 to 19 and its height
    // at 20 to 23, so 20 bytes keep the width and lose the height; a GIF has its width at 6 and
    // its height at 8, so 8 bytes do the same. A width of 300000 does not fit a 16-bit SHORT and
    // so needs a LONG entry. PNG limits a dimension to 2^31 - 1, which makes 0x80000000 the first
    // refused value.
    const HeaderCase cases[] = {
        {"png", png, {{8, 6}}},
        {"jpeg with APP0 and fill bytes", jpeg, {{30, 20}}},
        {"gif", Gif(5, 7), {{5, 7}}},
        {"tiff little-endian", tiff, {{40, 30}}},
        {"tiff big-endian LONG sizes", Tiff(300000, 2, false), {{300000, 2}}},
        {"png truncated in IHDR", png.substr(0, 20), {}},
        {"jpeg truncated before its frame", jpeg.substr(0, 12), {}},
        {"jpeg scan before any frame", jpegNoFrame, {}},
        {"gif truncated", Gif(5, 7).substr(0, 8), {}},
        {"tiff truncated in its directory", tiff.substr(0, 20), {}},
        {"tiff directory outside the file", tiffOutside, {}},
        {"zero width", Png(0, 6), {}},
        {"width of 2^31", Png(0x80000000u, 6), {}},
        {"text file", "width=8 height=6\n", {}},
        {"empty file", "", {}},
    };
    for (const HeaderCase& c : cases) {
        // The file name has no extension, so the format can be told only from the content.
        std::string path = TestFile("image");
        Write(path, c.bytes);
        std::optional<ImageSize> size = ImageHeader::ReadSize(path);
        // This has to be an ASSERT: it ends the test on a mismatch, so the comparison below
        // dereferences c.size only when both sides hold a value.
        ASSERT_EQ(size.has_value(), c.size.has_value()) << c.name;
        if (size) {
            EXPECT_EQ(std::make_pair(size->width, size->height), *c.size) << c.name;
        }
    }
    // A file that does not exist gives the same empty result as a refused header, so a caller
    // cannot tell the two apart from the return value.
    EXPECT_FALSE(ImageHeader::ReadSize(TestFile("missing.png")));
}

TEST(ImageHeader, FileURIsRoundTripAndRefuseOtherSchemes) {
    // Slashes stay as separators, while the space becomes %20 and the percent sign itself %25.
    // Without the latter, the name "%x.png" would read as a broken escape on the way back.
    EXPECT_EQ(Graphics::FileToURI("/tmp/a b/%x.png"), "file:///tmp/a%20b/%25x.png");
    EXPECT_EQ(Graphics::URIToFile("file:///tmp/a%20b/%25x.png"), "/tmp/a b/%x.png");
    EXPECT_FALSE(Graphics::URIToFile("http://host.invalid/x.png"));
    // An escape needs two hex digits, so "%2" at the end refuses the whole URI instead of being
    // kept as literal text.
    EXPECT_FALSE(Graphics::URIToFile("file:///tmp/x%2"));
    // A decoded zero byte would end the path early in C file calls, so %00 is refused although it
    // is a well-formed escape.
    EXPECT_FALSE(Graphics::URIToFile("file:///tmp/x%00.png"));
}

// Each test gets a fresh host, document and graphic frame. Members initialise in declaration
// order, and the order matters: app comes before the document is made, and db before frame, whose
// initialiser already calls spread(0).
class GraphicsTest : public ::testing::Test {
protected:
    HostApp app;
    IDataBase* db = [] {
        DocumentSetup setup;
        // The second page gives the document the second spread that the bounds test reaches
        // through spread(1).
        setup.pages = 2;
        return DocumentModel::NewDocument(setup);
    }();
    UID spread(int32_t index) {
        return InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(index);
    }
    // Rectangles are left, top, right, bottom, so this frame is 200 wide and 150 high. place()
    // reads this member as its target, and tests reassign it to aim at another item.
    UID frame = Graphics::CreateGraphicFrame(db, spread(0), {100, 100, 300, 250});

    std::string image(const char* name, const std::string& bytes) {
        std::string path = TestFile(name);
        Write(path, bytes);
        return path;
    }
    // The imported item, or kInvalidUID when the command failed.
    UID import(const std::string& path) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kImportCmdBoss));
        InterfacePtr<IImportCmdData>(cmd, IID_IIMPORTCMDDATA)->Set(db, Graphics::FileToURI(path));
        if (CmdUtils::ProcessCommand(cmd.get()) != kSuccess) return kInvalidUID;
        // The command reports the new item through its own item list, which is read only after
        // success; a list of any length other than one counts as failure.
        return cmd->GetItemList().Length() == 1 ? cmd->GetItemList()[0] : kInvalidUID;
    }
    ErrorCode place(UID item, PMPoint topLeft) {
        // The target rectangle takes its size from the item's present bounds, so placing moves the
        // image without scaling it: a 20 by 10 image at (130, 110) gets {130, 110, 150, 120}.
        PMRect b = Graphics::GetBounds(UIDRef(db, item), Graphics::kVisibleBounds);
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kPlaceItemInGraphicFrameCmdBoss));
        InterfacePtr<IPlacePIData>(cmd, IID_IPLACEPIDATA)
            ->Set(UIDRef(db, frame), topLeft, {topLeft.x + b.Width(), topLeft.y + b.Height()});
        cmd->SetItemList(UIDList(UIDRef(db, item)));
        return CmdUtils::ProcessCommand(cmd.get());
    }
    // Serves the commands that need no data beyond their item list, such as send to back, remove
    // from hierarchy and delete.
    ErrorCode run(ClassID cls, UID item) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
        cmd->SetItemList(UIDList(UIDRef(db, item)));
        return CmdUtils::ProcessCommand(cmd.get());
    }
    ErrorCode scale(UID item, double factor) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kMoveRelativeCmdBoss));
        // The fixed point of the scaling is the top left corner of the item's own geometry bounds,
        // not of its visible bounds on the pasteboard.
        PMRect b = InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY)->GetBounds();
        InterfacePtr<IMoveRelativeCmdData>(cmd, IID_IMOVERELATIVECMDDATA)->SetScale(factor, factor, {b.left, b.top});
        cmd->SetItemList(UIDList(UIDRef(db, item)));
        return CmdUtils::ProcessCommand(cmd.get());
    }
    // Children come back to front: index 0 is the rearmost item, which is how the tests read
    // stacking order.
    std::vector<UID> children(UID parent) {
        InterfacePtr<IHierarchy> h(db, parent, IID_IHIERARCHY);
        std::vector<UID> result;
        for (int32_t i = 0; i < h->GetChildCount(); ++i) result.push_back(h->GetChildUID(i));
        return result;
    }
    UID linkOf(UID item) {
        std::vector<UID> links =
            InterfacePtr<ILinkManager>(db, db->GetRootUID(), IID_ILINKMANAGER)->QueryLinksByObjectUID(item);
        // Both no link and several links give kInvalidUID, so a valid result also proves that the
        // item has exactly one link.
        return links.size() == 1 ? links[0] : kInvalidUID;
    }
    // Goes from the link to its resource by UID. The database is a parameter, and the link must
    // exist in it, since its interface is used without a check.
    InterfacePtr<ILinkResource> resource(IDataBase* in, UID link) {
        return InterfacePtr<ILinkResource>(in, InterfacePtr<ILink>(in, link, IID_ILINK)->GetResource(),
                                           IID_ILINKRESOURCE);
    }
};

TEST_F(GraphicsTest, ImportMakesAnImageOfOnePointPerPixelWithALink) {
    std::string path = image("bolt [A-1].png", Png(8, 6));
    UID item = import(path);
    ASSERT_NE(item, kInvalidUID);
    EXPECT_TRUE(Graphics::IsGraphic(UIDRef(db, item)));
    // An image that is not yet placed has its corner at the origin, so the rectangle shows the
    // pixel size directly.
    EXPECT_EQ(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY)->GetBounds(), (PMRect{0, 0, 8, 6}));
    UID link = linkOf(item);
    ASSERT_NE(link, kInvalidUID);
    // import() hands over a URI in which the space is written %20; the plain name here shows that
    // the link resource holds the decoded form.
    EXPECT_EQ(resource(db, link)->GetFileName(), u"bolt [A-1].png");
    EXPECT_EQ(resource(db, link)->GetFullPath(), HostText::FromUTF8(path));
    EXPECT_EQ(Graphics::GetLinkFile(UIDRef(db, link)), HostText::FromUTF8(path));

    // What is not an image is refused, with no item and no link left behind.
    size_t links = InterfacePtr<ILinkManager>(db, db->GetRootUID(), IID_ILINKMANAGER)->GetLinks().size();
    EXPECT_EQ(import(image("notes.txt", "no image\n")), kInvalidUID);
    EXPECT_EQ(import(image("cut.png", Png(8, 6).substr(0, 20))), kInvalidUID);
    EXPECT_EQ(import(TestFile("missing.png")), kInvalidUID);
    // A failed command leaves its error in the global error code, and import() does not clear it,
    // so the last refusal is still visible here.
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kFailure);
    EXPECT_EQ(InterfacePtr<ILinkManager>(db, db->GetRootUID(), IID_ILINKMANAGER)->GetLinks().size(), links);
}

TEST_F(GraphicsTest, PlacedImagesStackFromTheBackAndSendToBackPutsOneFirst) {
    UID first = import(image("a.png", Png(8, 6))), second = import(image("b.gif", Gif(20, 10)));
    ASSERT_EQ(place(first, {100, 100}), kSuccess);
    ASSERT_EQ(place(second, {130, 110}), kSuccess);
    // The second image is added after the first and therefore lies in front of it.
    EXPECT_EQ(children(frame), (std::vector<UID>{first, second}));
    EXPECT_EQ(InterfacePtr<IGraphicFrameData>(db, frame, IID_IGRAPHICFRAMEDATA)->GetGraphicCount(), 2);
    EXPECT_EQ(Graphics::GetBounds(UIDRef(db, second), Graphics::kVisibleBounds), (PMRect{130, 110, 150, 120}));

    ASSERT_EQ(run(kSendToBackCmdBoss, second), kSuccess);
    EXPECT_EQ(children(frame), (std::vector<UID>{second, first}));

    ASSERT_EQ(run(kRemoveFromHierarchyCmdBoss, first), kSuccess);
    EXPECT_EQ(children(frame), (std::vector<UID>{second}));
    // Removal only detaches the item: it still exists, its hierarchy can be read, and it can be
    // offered to place() again below.
    EXPECT_EQ(InterfacePtr<IHierarchy>(db, first, IID_IHIERARCHY)->GetParentUID(), kInvalidUID);

    // Placing needs a graphic frame and one item.
    UID text = DocumentModel::CreatePageItem(db, spread(0), {0, 0, 10, 10});
    // place() aims at the frame member, so swapping in a plain page item tests a wrong target; the
    // second swap restores the real frame.
    std::swap(frame, text);
    EXPECT_EQ(place(first, {0, 0}), kFailure);
    std::swap(frame, text);
    // Here the frame is both the target and the item to be placed.
    EXPECT_EQ(place(frame, {0, 0}), kFailure);
}

TEST_F(GraphicsTest, ScalingKeepsTheTopLeftCornerAndReadsBackItsFactors) {
    UID item = import(image("a.jpg", Jpeg(40, 20)));
    ASSERT_EQ(place(item, {110, 120}), kSuccess);
    ASSERT_EQ(scale(item, 0.5), kSuccess);
    // 40 by 20 at half scale is 20 by 10, so from the corner (110, 120) the far corner is (130,
    // 130).
    EXPECT_EQ(Graphics::GetBounds(UIDRef(db, item), Graphics::kVisibleBounds), (PMRect{110, 120, 130, 130}));
    double x = 0, y = 0;
    ASSERT_TRUE(Graphics::GetScale(UIDRef(db, item), &x, &y));
    EXPECT_DOUBLE_EQ(x, 0.5);
    EXPECT_DOUBLE_EQ(y, 0.5);
    // Zero, negative and NaN factors must fail and, as the next check shows, leave the earlier
    // scaling in place.
    for (double bad : {0.0, -1.0, std::nan("")}) EXPECT_EQ(scale(item, bad), kFailure) << bad;
    EXPECT_EQ(Graphics::GetBounds(UIDRef(db, item), Graphics::kVisibleBounds), (PMRect{110, 120, 130, 130}));
    EXPECT_FALSE(Graphics::GetScale(UIDRef(db, frame), &x, &y));

    // An abandoned sequence takes the scaling back.
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    ASSERT_EQ(scale(item, 3), kSuccess);
    CmdUtils::AbortCommandSequence(sequence);
    EXPECT_EQ(Graphics::GetBounds(UIDRef(db, item), Graphics::kVisibleBounds), (PMRect{110, 120, 130, 130}));
}

TEST_F(GraphicsTest, BoundsKindsOnTheSecondSpread) {
    UID lower = Graphics::CreateGraphicFrame(db, spread(1), {10, 20, 110, 70});
    PMPoint offset = {0, Graphics::GetBounds(UIDRef(db, spread(1)), Graphics::kVisibleBounds).top};
    // With an offset of zero, spread and pasteboard coordinates would coincide and the comparisons
    // below could not tell the bounds kinds apart.
    ASSERT_GT(offset.y, 0);
    EXPECT_EQ(Graphics::GetBounds(UIDRef(db, lower), Graphics::kSpreadBounds), (PMRect{10, 20, 110, 70}));
    EXPECT_EQ(Graphics::GetBounds(UIDRef(db, lower), Graphics::kVisibleBounds), (PMRect{10, 20, 110, 70}).Moved(0, offset.y));
    EXPECT_EQ(Graphics::GetBounds(UIDRef(db, lower), Graphics::kPathBounds), (PMRect{10, 20, 110, 70}).Moved(0, offset.y));

    // An image placed there by pasteboard points lands inside the frame.
    frame = lower;
    UID item = import(image("a.png", Png(8, 6)));
    // place() takes pasteboard coordinates, so the spread's offset is added here and is gone again
    // from the spread bounds read below.
    ASSERT_EQ(place(item, {10, 20 + offset.y}), kSuccess);
    EXPECT_EQ(Graphics::GetBounds(UIDRef(db, item), Graphics::kSpreadBounds), (PMRect{10, 20, 18, 26}));
}

TEST_F(GraphicsTest, RelinkKeepsCornerAndScaleAndRefusesWhatIsNoImage) {
    UID item = import(image("a.png", Png(8, 6)));
    ASSERT_EQ(place(item, {100, 100}), kSuccess);
    ASSERT_EQ(scale(item, 2), kSuccess);
    UID link = linkOf(item);
    std::string next = image("b.tif", Tiff(10, 5, true));
    ASSERT_EQ(Graphics::RelinkLink(UIDRef(db, link), Graphics::FileToURI(next)), kSuccess);
    EXPECT_EQ(resource(db, link)->GetFullPath(), HostText::FromUTF8(next));
    // The scale is kept, not the visible size: 10 by 5 at scale 2 is 20 by 10, where the old image
    // covered 16 by 12.
    EXPECT_EQ(Graphics::GetBounds(UIDRef(db, item), Graphics::kVisibleBounds), (PMRect{100, 100, 120, 110}));

    EXPECT_EQ(Graphics::RelinkLink(UIDRef(db, link), Graphics::FileToURI(image("t.txt", "text"))), kFailure);
    EXPECT_EQ(resource(db, link)->GetFullPath(), HostText::FromUTF8(next));
    EXPECT_EQ(Graphics::GetBounds(UIDRef(db, item), Graphics::kVisibleBounds), (PMRect{100, 100, 120, 110}));
}

TEST_F(GraphicsTest, UpdatingALinkReplacesItsImageInPlaceAndFailsWithoutChange) {
    UID back = import(image("back.png", Png(8, 6)));
    std::string path = image("front.png", Png(8, 6));
    UID front = import(path);
    ASSERT_EQ(place(back, {100, 100}), kSuccess);
    ASSERT_EQ(place(front, {110, 105}), kSuccess);
    ASSERT_EQ(scale(front, 2), kSuccess);
    // Moving front behind back makes the order check below meaningful: an update that simply added
    // the new item on top would give {back, updated}.
    ASSERT_EQ(run(kSendToBackCmdBoss, front), kSuccess);
    // The resource UID is noted before the update so that the later comparison proves that the
    // same resource was kept, not an equal one made anew.
    const UID link = linkOf(front), resourceUID = InterfacePtr<ILink>(db, link, IID_ILINK)->GetResource();
    auto updateLink = [&](UID item) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kUpdateLinkCmdBoss));
        cmd->SetItemList(UIDList(UIDRef(db, item)));
        return CmdUtils::ProcessCommand(cmd.get());
    };

    // The file changed on disk: a new item of the new size at the old corner and scale, in the old
    // item's place among its siblings; the old item is gone, the link and its resource stay.
    Write(path, Png(10, 4));
    // The new 10 by 4 image at the old scale of 2 covers 20 by 8, hence {110, 105, 130, 113}
    // below.
    ASSERT_EQ(updateLink(link), kSuccess);
    const UID updated = InterfacePtr<ILink>(db, link, IID_ILINK)->GetObject();
    EXPECT_NE(updated, front);
    EXPECT_FALSE(db->IsValidUID(front));
    EXPECT_EQ(children(frame), (std::vector<UID>{updated, back}));
    EXPECT_EQ(InterfacePtr<ILink>(db, link, IID_ILINK)->GetResource(), resourceUID);
    EXPECT_EQ(linkOf(updated), link);
    EXPECT_EQ(Graphics::GetBounds(UIDRef(db, updated), Graphics::kVisibleBounds), (PMRect{110, 105, 130, 113}));

    // A file that is no longer an image, or a list of no links, changes nothing.
    Write(path, "gone\n");
    EXPECT_EQ(updateLink(link), kFailure);
    EXPECT_EQ(InterfacePtr<ILink>(db, link, IID_ILINK)->GetObject(), updated);
    EXPECT_EQ(children(frame), (std::vector<UID>{updated, back}));
    // This passes the image's UID instead of its link's, and the image must survive the refusal.
    EXPECT_EQ(updateLink(back), kFailure);
    EXPECT_TRUE(db->IsValidUID(back));
}

TEST_F(GraphicsTest, LinksSurviveSaveAndOpenAndGoWithTheirImage) {
    std::string path = image("a.png", Png(8, 6));
    UID item = import(path);
    ASSERT_EQ(place(item, {100, 100}), kSuccess);
    ASSERT_EQ(scale(item, 0.5), kSuccess);
    std::string file = TestFile("doc.vorn");
    ASSERT_TRUE(DocumentModel::SaveAs(db, file));
    DocumentModel::Close(db);

    IDataBase* opened = DocumentModel::Open(file);
    ASSERT_NE(opened, nullptr);
    // The helpers read the db member, so it has to point to the reopened document before any of
    // them runs. UIDs persist in the file, which is why frame and item still name the same
    // objects.
    db = opened;
    EXPECT_TRUE(Graphics::IsGraphicFrame(db, frame));
    EXPECT_EQ(children(frame), (std::vector<UID>{item}));
    UID link = linkOf(item);
    ASSERT_NE(link, kInvalidUID);
    EXPECT_EQ(resource(db, link)->GetFullPath(), HostText::FromUTF8(path));
    double x = 0, y = 0;
    ASSERT_TRUE(Graphics::GetScale(UIDRef(db, item), &x, &y));
    EXPECT_DOUBLE_EQ(x, 0.5);

    // Deleting the image must take its link along, leaving the manager's list empty.
    ASSERT_TRUE(DocumentModel::DeletePageItem(db, item));
    EXPECT_TRUE(InterfacePtr<ILinkManager>(db, db->GetRootUID(), IID_ILINKMANAGER)->GetLinks().empty());
    EXPECT_FALSE(db->IsValidUID(link));
}

// The manager answers from an index by object: each change (a link made, an image deleted with
// its link, an undo bringing both back) shows in the next answer.
TEST_F(GraphicsTest, LinksOfAnObjectFollowImportDeletionAndUndo) {
    UID first = import(image("a.png", Png(8, 6)));
    UID firstLink = linkOf(first);
    ASSERT_NE(firstLink, kInvalidUID);
    UID second = import(image("b.png", Png(4, 4)));
    UID secondLink = linkOf(second);
    ASSERT_NE(secondLink, kInvalidUID);
    EXPECT_NE(firstLink, secondLink);
    ASSERT_EQ(place(first, {100, 100}), kSuccess);

    // Deletion runs as a command so that the journal can undo it below; the undo must restore the
    // very same UIDs, not equivalent objects under new ones.
    ASSERT_EQ(run(kDeleteCmdBoss, first), kSuccess);
    EXPECT_EQ(linkOf(first), kInvalidUID);
    EXPECT_EQ(linkOf(second), secondLink);

    EXPECT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(linkOf(first), firstLink);
    EXPECT_EQ(resource(db, firstLink)->GetFileName(), u"a.png");
    EXPECT_EQ(linkOf(second), secondLink);
}

TEST_F(GraphicsTest, AnInlineGraphicIsAnchoredAtItsCharacterAndGrowsItsLine) {
    UID text = TextFrames::CreateTextFrame(db, spread(0), {0, 300, 300, 400});
    UID storyUID = TextFrames::GetStory(db, text);
    InterfacePtr<ITextModel> story(db, storyUID, IID_ITEXTMODEL);
    // U+FFFC is the object replacement character, which stands in the text for an embedded object.
    // It has index 2 among the five characters.
    ASSERT_TRUE(story->Insert(0, u"ab\uFFFCcd"));
    auto anchor = [&](int32_t start, int32_t end, UID item) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kChangeILGCmdBoss));
        // The anchor is a position, given as a range with equal ends: (2, 2) is accepted while (2,
        // 3) is refused.
        InterfacePtr<IRangeData>(cmd, IID_IRANGEDATA)->Set(start, end);
        InterfacePtr<IUIDData>(cmd, IID_IUIDDATA)->Set(UIDRef(db, item));
        cmd->SetItemList(UIDList(UIDRef(db, storyUID)));
        ErrorCode result = CmdUtils::ProcessCommand(cmd.get());
        // Clears the error of an expected refusal so that it does not carry over into the commands
        // that follow.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        return result;
    };
    // An invalid spread UID makes a frame that stands on no spread, as anchoring requires; the
    // fixture's own frame is refused for standing on one.
    UID inlineFrame = Graphics::CreateGraphicFrame(db, kInvalidUID, {0, 0, 80, 50});
    const struct {
        const char* what;
        int32_t start, end;
        UID item;
    } refusals[] = {
        {"a character that is no U+FFFC", 1, 1, inlineFrame},
        {"a range of characters", 2, 3, inlineFrame},
        {"an item that stands on a spread", 2, 2, frame},
        {"a position past the story", 9, 9, inlineFrame},
    };
    for (const auto& r : refusals) EXPECT_NE(anchor(r.start, r.end, r.item), kSuccess) << r.what;
    EXPECT_TRUE(story->GetContent().Anchors().empty());

    ASSERT_EQ(anchor(2, 2, inlineFrame), kSuccess);
    // Anchoring puts a new inline item between text and graphic, found here as the frame's parent;
    // the anchor index and story are kept on that item, not on the frame.
    UID inlineItem = InterfacePtr<IHierarchy>(db, inlineFrame, IID_IHIERARCHY)->GetParentUID();
    EXPECT_EQ(db->GetClass(inlineItem), kInlineItemBoss);
    InterfacePtr<IAnchoredObjectData> anchored(db, inlineItem, IID_IANCHOREDOBJECTDATA);
    EXPECT_EQ(anchored->GetAnchorIndex(), 2);
    EXPECT_EQ(anchored->GetStoryUID(), storyUID);
    EXPECT_NE(anchor(2, 2, Graphics::CreateGraphicFrame(db, kInvalidUID, {0, 0, 10, 10})), kSuccess)
        << "the character anchors an item already";

    const StoryComposition& composed = InterfacePtr<IFrameListComposer>(db, storyUID, IID_IFRAMELISTCOMPOSER)->GetComposition();
    ASSERT_FALSE(composed.columns.empty());
    ASSERT_FALSE(composed.columns[0].lines.empty());
    const ComposedLine& line = composed.columns[0].lines[0];
    // The graphic is 80 wide in a text frame 300 wide, which leaves room for the four letters
    // beside it.
    EXPECT_GE(line.length, 5) << "one line holds the text and the graphic";
    EXPECT_GE(line.height, 50) << "the line grows to the graphic";

    // Deleting the anchor character deletes the inline item with its frame; undo brings them back.
    InterfacePtr<ICommand> remove(InterfacePtr<ITextModelCmds>(story, IID_ITEXTMODELCMDS)->DeleteCmd(2, 1));
    // The arguments are position and length, so exactly the anchor character goes.
    ASSERT_EQ(CmdUtils::ProcessCommand(remove.get()), kSuccess);
    EXPECT_FALSE(db->IsValidUID(inlineItem));
    EXPECT_FALSE(db->IsValidUID(inlineFrame));
    EXPECT_TRUE(app.GetJournal().Undo(db));
    EXPECT_TRUE(db->IsValidUID(inlineFrame));
    EXPECT_EQ(InterfacePtr<IAnchoredObjectData>(db, inlineItem, IID_IANCHOREDOBJECTDATA)->GetAnchorIndex(), 2);
}

}  // namespace
