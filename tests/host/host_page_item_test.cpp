// The stand-in's page-item commands and state: bounds, moves, copies, deletion, z-order, fills,
// text wrap, lock position, owner pages and the per-class command counts.
#include "CmdUtils.h"
#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "HostApp.h"
#include "HostSession.h"
#include "IBoolData.h"
#include "IDocument.h"
#include "IGeometry.h"
#include "IGraphicAttributes.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILockPosition.h"
#include "IPageItemUtils.h"
#include "ISpreadList.h"
#include "IStringData.h"
#include "ISwatchList.h"
#include "ISwatchUtils.h"
#include "ITextFrameOptions.h"
#include "ITextModel.h"
#include "ITextWrapData.h"
#include "ITextWrapUtils.h"
#include "InterfacePtr.h"
#include "PageItemCmdData.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "XMLStructure.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Runs page-item commands on a fresh two-page document for each test and reads the outcome back
// from the document itself. A test makes items directly through DocumentModel or TextFrames, sends
// a command through run or plain, then checks the interfaces of the stored items. The app's
// journal, its command counts and the document are the shared state, and Undo acts on the latest
// step of that document. The members depend on their order: the app is constructed first, then the
// document, then the spread UID looked up in it.
class PageItemTest : public ::testing::Test {
protected:
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument({.pages = 2});
    UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);

    // An invalid parent counts as false and stands for the first spread. Boxes are given as left,
    // top, right, bottom, so {10, 20, 110, 220} is 100 wide and 200 high.
    UID item(const PMRect& bounds, UID parent = kInvalidUID, ClassID cls = kSplineItemBoss) {
        return DocumentModel::CreatePageItem(db, parent ? parent : spread, bounds, kInvalidUID, cls);
    }
    // Gives pasteboard coordinates, not the item's own, so a member of a moved group shows its new
    // place here.
    PMRect bounds(UID uid) { return PasteboardBounds(InterfacePtr<IGeometry>(db, uid, IID_IGEOMETRY).get()); }
    // Lists children in hierarchy order, which is also the stacking order: index 0 is at the back.
    // The z-order, copy and undo tests compare this whole list.
    std::vector<UID> children(UID parent) {
        InterfacePtr<IHierarchy> hierarchy(db, parent, IID_IHIERARCHY);
        std::vector<UID> out;
        for (int32_t i = 0; i < hierarchy->GetChildCount(); ++i) out.push_back(hierarchy->GetChildUID(i));
        return out;
    }
    // Runs a command of the class on the items after letting set fill its data.
    template <class Data>
    ErrorCode run(ClassID cls, PMIID iid, const std::vector<UID>& items, const std::function<void(Data*)>& set) {
        // The command is held until run returns, so a test that needs results from the command's
        // data, such as the created items, builds its own command instead.
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
        UIDList list(db);
        for (UID uid : items) list.Append(uid);
        cmd->SetItemList(list);
        // An empty set leaves the data untouched and iid unused. Otherwise the temporary pointer
        // keeps the data interface alive until set returns, so set must not store the raw pointer.
        if (set) set(InterfacePtr<Data>(cmd, iid).get());
        return CmdUtils::ProcessCommand(cmd.get());
    }
    // For commands that need nothing but their item list. The type and IID passed on are
    // placeholders, because the empty function keeps run from asking for any data.
    ErrorCode plain(ClassID cls, const std::vector<UID>& items) { return run<IPMUnknown>(cls, IID_ICOMMAND, items, {}); }
};

// Covers a valid box, a refused box and a group move followed by one undo, each checked through
// pasteboard bounds.
TEST_F(PageItemTest, SetBoundsAndMoveRelativeWorkInPasteboardCoordinatesAndMoveMembersWithTheirGroup) {
    UID a = item({10, 20, 110, 220});
    ASSERT_EQ(run<IBoundsCmdData>(kSetBoundingBoxCmdBoss, IID_IBOUNDSCMDDATA, {a},
                                  [](IBoundsCmdData* d) { d->SetBounds({{15, 25, 115, 300}}); }),
              kSuccess);
    PMRect b = bounds(a);
    EXPECT_EQ(b.left, 15);
    EXPECT_EQ(b.bottom, 300);
    // A list and a box count that differ, or an upside-down box, change nothing.
    EXPECT_NE(run<IBoundsCmdData>(kSetBoundingBoxCmdBoss, IID_IBOUNDSCMDDATA, {a},
                                  [](IBoundsCmdData* d) { d->SetBounds({{15, 25, 10, 300}}); }),
              kSuccess);
    // The refused box had its top at 25 and its bottom at 10. The right edge is still the 115 of
    // the earlier box, so the failed command left the item as it was.
    EXPECT_EQ(bounds(a).right, 115);

    UID group = item({0, 0, 200, 200}, kInvalidUID, kGroupItemBoss);
    // The group is the member's parent in the hierarchy. That link is what carries the member
    // along when the move names the group alone.
    UID member = item({50, 50, 60, 60}, group);
    ASSERT_EQ(run<IMoveRelativeCmdData>(kMoveRelativeCmdBoss, IID_IMOVERELATIVECMDDATA, {group},
                                        [](IMoveRelativeCmdData* d) { d->SetDelta({5, -5}); }),
              kSuccess);
    // A delta of (5, -5) takes the member's left from 50 to 55 and its top from 50 to 45. The
    // vertical value grows downwards, so a negative one moves up.
    EXPECT_EQ(bounds(member).left, 55);
    EXPECT_EQ(bounds(member).top, 45);
    EXPECT_EQ(bounds(group).right, 205);
    // One undo brings back the group's move together with its member's, since both belong to the
    // same command.
    EXPECT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(bounds(member).left, 50);
}

TEST_F(PageItemTest, CopyMakesOneCopyPerItemUnderTheTargetAndATextFrameGetsItsOwnStory) {
    UID group = item({0, 0, 200, 200}, kInvalidUID, kGroupItemBoss);
    UID text = TextFrames::CreateTextFrame(db, group, {10, 10, 100, 100});
    InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, text), IID_ITEXTMODEL)->Insert(0, u"abc");
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kCopyCmdBoss));
    // The data is an interface of the command itself. The test keeps it to read the created items
    // after processing and to give the same command new input later.
    InterfacePtr<ICopyCmdData> data(cmd, IID_ICOPYCMDDATA);
    data->Set(UIDList(UIDRef(db, text)), UIDRef(db, group));
    ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
    ASSERT_EQ(data->GetCreatedItems().Length(), 1);
    UID copy = data->GetCreatedItems().At(0);
    // The copy is appended after the existing child, which puts it in front of the original.
    EXPECT_EQ(children(group), (std::vector<UID>{text, copy}));
    EXPECT_NE(TextFrames::GetStory(db, copy), TextFrames::GetStory(db, text));
    // Three characters were inserted but the length is 4, because a story's total counts one
    // position beyond the inserted text.
    EXPECT_EQ(InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, copy), IID_ITEXTMODEL)->TotalLength(), 4);

    // A group's copy has copies of its members, not the members themselves.
    data->Set(UIDList(UIDRef(db, group)), UIDRef(db, spread));
    // The same command runs a second time with new data. Its created items now describe this run,
    // so index 0 is the group's copy and not the earlier text frame.
    ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
    UID groupCopy = data->GetCreatedItems().At(0);
    std::vector<UID> members = children(groupCopy);
    // Two members are expected because the group holds the original frame and the copy made in the
    // first half of the test.
    ASSERT_EQ(members.size(), 2u);
    for (UID m : members) {
        EXPECT_NE(m, text);
        // The parent link is checked from the member's side too, so parent and child have to agree
        // about the copied hierarchy.
        EXPECT_EQ(InterfacePtr<IHierarchy>(db, m, IID_IHIERARCHY)->GetParentUID(), groupCopy);
    }
}

// Tagged items copied within their document keep their tagging: each copy gets its own copy of
// the element next after the original, under the same parent (so it shares what that parent
// records); a story's copy takes in the ranges copied with its text. A copy into another document
// and an undo leave the structure as it was.
TEST_F(PageItemTest, CopyWithinTheDocumentCopiesTheElementsOfItemsAndStories) {
    // The structure must be set up before elements are made or content is tied to them.
    XMLStructure::SetUp(db);
    const UID record = XMLStructure::NewElement(db, u"Record");
    InterfacePtr<IXMLElement>(db, record, IID_IXMLELEMENT)->SetAttribute(u"cell", u"C-1");
    const UID graphic = item({0, 0, 50, 50});
    const UID text = TextFrames::CreateTextFrame(db, spread, {60, 10, 160, 100});
    const UID story = TextFrames::GetStory(db, text);
    InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->Insert(0, u"name price");
    const UID graphicElement = XMLStructure::NewElement(db, u"Image", record);
    const UID storyElement = XMLStructure::NewElement(db, u"Story", record);
    ASSERT_TRUE(XMLStructure::SetContent(db, graphicElement, IXMLElement::kPageItem, graphic));
    // The text frame is tagged through its story, not through the frame item. That is why the
    // copies are later looked up by story UID for text and by item UID for the graphic.
    ASSERT_TRUE(XMLStructure::SetContent(db, storyElement, IXMLElement::kStory, story));
    InterfacePtr<IXMLElement>(db, storyElement, IID_IXMLELEMENT)->SetAttribute(u"kind", u"body");
    // "name " takes up positions 0 to 4, so the range from 5 to 10 covers "price".
    ASSERT_NE(XMLStructure::MarkRange(db, story, 5, 10, u"Price"), kInvalidUID);
    auto elements = [&](UID parent) {
        InterfacePtr<IXMLElement> e(db, parent, IID_IXMLELEMENT);
        std::vector<UID> out;
        for (int32_t i = 0; i < e->GetChildCount(); ++i) out.push_back(e->GetNthChildUID(i));
        return out;
    };
    // Taken once the originals are tagged. Comparing with it later shows that no copied element
    // ended up under the root instead of under the record.
    const std::vector<UID> rootBefore = elements(XMLStructure::GetRoot(db));

    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kCopyCmdBoss));
    InterfacePtr<ICopyCmdData> data(cmd, IID_ICOPYCMDDATA);
    UIDList items(db);
    // The order matters below: created item 0 is the graphic's copy and item 1 is the text
    // frame's.
    items.Append(graphic);
    items.Append(text);
    data->Set(items, UIDRef(db, spread));
    ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
    const UID graphicCopy = data->GetCreatedItems().At(0);
    const UID storyCopy = TextFrames::GetStory(db, data->GetCreatedItems().At(1));
    const UID graphicCopyElement = XMLStructure::ElementOf(db, graphicCopy);
    const UID storyCopyElement = XMLStructure::ElementOf(db, storyCopy);
    ASSERT_NE(graphicCopyElement, kInvalidUID);
    ASSERT_NE(storyCopyElement, kInvalidUID);
    // Each copy stands right after its own original. Had both been appended at the end, the two
    // originals would come first and this comparison would fail.
    EXPECT_EQ(elements(record), (std::vector<UID>{graphicElement, graphicCopyElement, storyElement, storyCopyElement}));
    // The originals must keep their own elements; a copy may not take over the link from content
    // to element.
    EXPECT_EQ(XMLStructure::ElementOf(db, graphic), graphicElement);
    EXPECT_EQ(XMLStructure::ElementOf(db, story), storyElement);
    EXPECT_EQ(XMLStructure::TagName(db, graphicCopyElement), u"Image");
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, storyCopyElement, IID_IXMLELEMENT)->GetAttributes(),
              (IXMLElement::Attributes{{u"kind", u"body"}}));
    EXPECT_EQ(elements(XMLStructure::GetRoot(db)), rootBefore);
    // The marked range is a child element of the story's element, so the copied story's element
    // must have exactly one child of its own.
    const std::vector<UID> ranges = elements(storyCopyElement);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(XMLStructure::TagName(db, ranges[0]), u"Price");
    // The marker lies at 5 in the copied story as well, since the text was copied whole and
    // positions count from the story's start.
    EXPECT_EQ(XMLStructure::MarkerPositions(db, ranges[0]).first, 5);

    // Items and elements were added by one command, so a single undo has to remove both.
    EXPECT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(elements(record), (std::vector<UID>{graphicElement, storyElement}));
    EXPECT_EQ(elements(XMLStructure::GetRoot(db)), rootBefore);

    IDataBase* other = DocumentModel::NewDocument({});
    XMLStructure::SetUp(other);
    const UID otherSpread = InterfacePtr<ISpreadList>(other, other->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    // The source stays in the first document while the target spread belongs to the other one.
    // Each UIDRef must carry its own database, because a UID means nothing without it.
    data->Set(UIDList(UIDRef(db, graphic)), UIDRef(other, otherSpread));
    ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
    // The other document has a structure set up too, so the missing element comes from crossing
    // documents and not from a lack of structure.
    EXPECT_EQ(XMLStructure::ElementOf(other, data->GetCreatedItems().At(0)), kInvalidUID);
    EXPECT_EQ(elements(record), (std::vector<UID>{graphicElement, storyElement}));
    DocumentModel::Close(other);
}

// Copy offsets are taken as spread coordinates measured from the middle of the spread's height: a
// copy onto a spread of another height keeps its distance from that middle.
TEST_F(PageItemTest, CopyKeepsTheDistanceFromTheMiddleOfTheSpreadsHeight) {
    DocumentSetup setup;
    // Width and height both differ from the target's page, yet the expected left edge below is the
    // same for both sources: only the vertical position is adjusted.
    setup.pageWidth = 254;
    setup.pageHeight = 180;
    IDataBase* small = DocumentModel::NewDocument(setup);
    const UID smallSpread = InterfacePtr<ISpreadList>(small, small->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    const UID source = DocumentModel::CreatePageItem(small, smallSpread, {10, 10, 100, 30}, kInvalidUID, kSplineItemBoss);
    const UID own = item({10, 10, 100, 30});
    struct Case {
        UID item;
        double top;  // of the copy, offset (5, 7) included
    } cases[] = {
        {own, 17},                          // same spread
        {source, 17 + (841.89 - 180) / 2},  // from a spread 180 pt high onto one of 841.89 pt
    };
    for (const Case& c : cases) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kCopyCmdBoss));
        InterfacePtr<ICopyCmdData> data(cmd, IID_ICOPYCMDDATA);
        data->Set(UIDList(UIDRef(c.item == own ? db : small, c.item)), UIDRef(db, spread));
        data->SetOffset({5, 7});
        ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
        const PMRect copy = bounds(data->GetCreatedItems().At(0));
        // 10 + 5 in both cases, with no shift for the different page width.
        EXPECT_DOUBLE_EQ(copy.left, 15);
        // Compared with a tolerance, since half the difference in height is not an exact binary
        // fraction.
        EXPECT_NEAR(copy.top, c.top, 1e-9);
        EXPECT_NEAR(copy.bottom - copy.top, 20, 1e-9);
    }
    DocumentModel::Close(small);
}

TEST_F(PageItemTest, DeleteRemovesTheItemsAndRefusesWhatIsNoPageItem) {
    UID a = item({0, 0, 10, 10});
    UID b = item({0, 0, 10, 10});
    // The list mixes a good item with a spread. The command refuses the list as a whole, so the
    // good item must survive.
    EXPECT_NE(plain(kDeleteCmdBoss, {a, spread}), kSuccess);
    EXPECT_TRUE(db->IsValidUID(a));
    ASSERT_EQ(plain(kDeleteCmdBoss, {a, b}), kSuccess);
    EXPECT_FALSE(db->IsValidUID(a));
    EXPECT_TRUE(app.GetJournal().Undo(db));
    EXPECT_TRUE(db->IsValidUID(a));
    // Undo must restore the stacking order as well as the items, hence the comparison of the full
    // list.
    EXPECT_EQ(children(spread), (std::vector<UID>{a, b}));
}

TEST_F(PageItemTest, SendBackwardMovesOnePlaceAndStaysAtTheBack) {
    // Made in this order, so a is at the back and c in front.
    UID a = item({0, 0, 10, 10}), b = item({0, 0, 10, 10}), c = item({0, 0, 10, 10});
    ASSERT_EQ(plain(kSendBackwardCmdBoss, {c}), kSuccess);
    EXPECT_EQ(children(spread), (std::vector<UID>{a, c, b}));
    // An item already at the back is no error: the command succeeds and leaves the order alone.
    ASSERT_EQ(plain(kSendBackwardCmdBoss, {a}), kSuccess);
    EXPECT_EQ(children(spread), (std::vector<UID>{a, c, b}));
}

TEST_F(PageItemTest, FillTakesOnlyASwatchOfTheDocumentAndTintAPercentage) {
    UID a = item({0, 0, 10, 10});
    auto fill = [&](const char16_t* name) {
        return run<IStringData>(kFillCmdBoss, IID_ISTRINGDATA, {a}, [&](IStringData* d) { d->Set(PMString(name, false)); });
    };
    auto tint = [&](double value) {
        return run<IRealNumberData>(kFillTintCmdBoss, IID_IREALNUMBERDATA, {a}, [&](IRealNumberData* d) { d->Set(value); });
    };
    InterfacePtr<IGraphicAttributes> attributes(db, a, IID_IGRAPHICATTRIBUTES);
    // The document has no swatch of this name yet. The refused command must also leave the fill
    // name empty, which the next line checks.
    EXPECT_NE(fill(u"Orange"), kSuccess);
    EXPECT_EQ(attributes->GetFillSwatch(), u"");
    EXPECT_EQ(fill(u"Black"), kSuccess);
    EXPECT_EQ(attributes->GetFillSwatch(), u"Black");
    // A value above 100 is refused before the valid 40 is tried on the same item.
    EXPECT_NE(tint(120), kSuccess);
    EXPECT_EQ(tint(40), kSuccess);
    EXPECT_EQ(attributes->GetFillTint(), 40);
    InterfacePtr<IDocument> document(db, db->GetRootUID(), IID_IDOCUMENT);
    // Swatches belong to the document's own workspace, reached through IDocument, so adding one
    // here affects fills in this document.
    InterfacePtr<ISwatchList> swatches(db, document->GetDocWorkSpace(), IID_ISWATCHLIST);
    // AddSwatch reports by its result whether the name was added. Paper is turned down, while
    // Orange is accepted and makes the fill that failed earlier succeed.
    EXPECT_FALSE(swatches->AddSwatch(u"Paper"));
    EXPECT_TRUE(swatches->AddSwatch(u"Orange"));
    EXPECT_EQ(fill(u"Orange"), kSuccess);
}

TEST_F(PageItemTest, TextWrapUtilitiesSetTheFlagOnTextFramesAsOneCommand) {
    UID text = TextFrames::CreateTextFrame(db, spread, {10, 10, 100, 100});
    // The wrap flag is kept on the inner text frame, not on the page item that CreateTextFrame
    // returns.
    UID frame = TextFrames::GetTextFrame(db, text);
    Utils<ITextWrapUtils> wrap;
    ASSERT_TRUE(wrap);
    // A spread has no wrap flag to set, so the call reports failure. It still goes through a
    // command, which the count at the end includes.
    EXPECT_NE(wrap->SetIgnoreWrap(UIDList(UIDRef(db, spread)), true), kSuccess);
    EXPECT_EQ(wrap->SetIgnoreWrap(UIDList(UIDRef(db, frame)), true), kSuccess);
    EXPECT_TRUE(InterfacePtr<ITextWrapData>(db, frame, IID_ITEXTWRAPDATA)->GetIgnoreWrap());
    // One refused and one successful call, each processed as one command.
    EXPECT_EQ(app.Commands().CountOf(kIgnoreTextWrapCmdBoss), 2);
}

TEST_F(PageItemTest, SwatchUtilitiesMakeAFillTintCommandOverTheItemsForTheCallerToProcess) {
    UID a = item({0, 0, 10, 10}), b = item({20, 0, 30, 10});
    UIDList both(db);
    both.Append(a);
    both.Append(b);
    Utils<ISwatchUtils> swatches;
    ASSERT_TRUE(swatches);
    // Creating the command changes nothing; the caller holds it and decides when to process it.
    InterfacePtr<ICommand> half(swatches->CreateFillTintCommand(both, 50));
    ASSERT_TRUE(half);
    EXPECT_EQ(app.Commands().CountOf(kFillTintCmdBoss), 0);  // made, not processed
    EXPECT_EQ(CmdUtils::ProcessCommand(half.get()), kSuccess);
    for (UID item : {a, b}) EXPECT_EQ(InterfacePtr<IGraphicAttributes>(db, item, IID_IGRAPHICATTRIBUTES)->GetFillTint(), 50);
    // The value is not checked when the command is made. 150 is refused on processing, and the
    // tint of 50 stays.
    InterfacePtr<ICommand> tooMuch(swatches->CreateFillTintCommand(both, 150));
    EXPECT_NE(CmdUtils::ProcessCommand(tooMuch.get()), kSuccess);
    EXPECT_EQ(InterfacePtr<IGraphicAttributes>(db, a, IID_IGRAPHICATTRIBUTES)->GetFillTint(), 50);
}

TEST_F(PageItemTest, PageTypesAndOwnerPagesFollowTheItems) {
    Utils<IPageItemUtils> utils;
    UID text = TextFrames::CreateTextFrame(db, spread, {10, 10, 100, 100});
    UID plainFrame = item({10, 10, 20, 20});
    UID group = item({0, 0, 10, 10}, kInvalidUID, kGroupItemBoss);
    EXPECT_EQ(utils->GetPageType(UIDRef(db, text)), IPageItemUtils::kTextFrame);
    EXPECT_EQ(utils->GetPageType(UIDRef(db, plainFrame)), IPageItemUtils::kOther);
    EXPECT_EQ(utils->GetPageType(UIDRef(db, group)), IPageItemUtils::kGroup);
    // A UID that names nothing in the document gives the neutral answer instead of an error.
    EXPECT_EQ(utils->GetPageType(UIDRef(db, 9999)), IPageItemUtils::kOther);

    UID firstPage = DocumentModel::GetPageUID(db, 0, 0);
    EXPECT_EQ(utils->GetOwnerPageUID(UIDRef(db, text)), firstPage);
    // Beside the page, on the pasteboard.
    UID outside = item({-300, 10, -200, 100});
    // An item that overlaps no page has no owner; the nearest page is not used in its place.
    EXPECT_EQ(utils->GetOwnerPageUID(UIDRef(db, outside)), kInvalidUID);
    UID second = DocumentModel::GetPageUID(db, 1, 0);
    InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
    // The box is relative to the spread given as parent. Nearly the same numbers as on the first
    // spread therefore land on the second spread's page.
    UID onSecond = DocumentModel::CreatePageItem(db, spreads->GetNthSpreadUID(1), {10, 10, 50, 50});
    EXPECT_EQ(utils->GetOwnerPageUID(UIDRef(db, onSecond)), second);
    // Reaching far below its page, an item still stands on the page it overlaps.
    UID lowered = TextFrames::CreateTextFrame(db, spread, {10, 10, 100, 5100});
    EXPECT_EQ(utils->GetOwnerPageUID(UIDRef(db, lowered)), firstPage);
}

TEST_F(PageItemTest, LockPositionIsPersistentStateOfEveryPageItem) {
    UID group = item({0, 0, 10, 10}, kInvalidUID, kGroupItemBoss);
    InterfacePtr<ILockPosition> lock(db, group, IID_ILOCKPOSITION);
    // A group is used to show that the lock is there for items other than plain frames.
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->IsLocked());
    lock->SetLocked(true);
    // Read through a newly queried interface, so the lock must be kept with the item in the
    // document and not in the first pointer.
    EXPECT_TRUE(InterfacePtr<ILockPosition>(db, group, IID_ILOCKPOSITION)->IsLocked());
}

// Each setter of a page item's state: the value it has already changes nothing (the document stays
// clean and its change count stays); another value is kept and marks the document changed.
TEST_F(PageItemTest, StateSettersChangeTheDocumentOnlyForADifferentValue) {
    const UIDRef ref(db, item({0, 0, 10, 10}));
    const UIDRef frame(db, TextFrames::GetTextFrame(db, TextFrames::CreateTextFrame(db, spread, {0, 0, 50, 50})));
    // Made after both items, so neither can be on it already and moving the item here is a real
    // change.
    const UID layer = DocumentStructure::NewLayer(db, PMString("Other"), true, false, true);
    struct Case {
        const char* name;
        // set(false) writes the value the item already has, and set(true) writes a different one.
        // isOther then tells whether the different value is stored.
        std::function<void(bool other)> set;
        std::function<bool()> isOther;
    };
    const std::vector<Case> cases = {
        {"lock", [&](bool o) { InterfacePtr<ILockPosition>(ref, IID_ILOCKPOSITION)->SetLocked(o); },
         [&] { return InterfacePtr<ILockPosition>(ref, IID_ILOCKPOSITION)->IsLocked(); }},
        {"text wrap", [&](bool o) { InterfacePtr<ITextWrapData>(frame, IID_ITEXTWRAPDATA)->SetIgnoreWrap(o); },
         [&] { return InterfacePtr<ITextWrapData>(frame, IID_ITEXTWRAPDATA)->GetIgnoreWrap(); }},
        {"insets",
         [&](bool o) {
             InterfacePtr<ITextFrameOptions> f(frame, IID_ITEXTFRAMEOPTIONS);
             // Writes back the insets just read, so the case does not depend on what a new frame's
             // default insets are. The layer, tint and bounds cases do the same.
             f->SetInsets(o ? PMRect{1, 2, 3, 4} : f->GetInsets());
         },
         [&] { return InterfacePtr<ITextFrameOptions>(frame, IID_ITEXTFRAMEOPTIONS)->GetInsets() == PMRect{1, 2, 3, 4}; }},
        {"layer",
         [&](bool o) {
             InterfacePtr<IItemLayer> l(ref, IID_IITEMLAYER);
             l->SetLayerUID(o ? layer : l->GetLayerUID());
         },
         [&] { return InterfacePtr<IItemLayer>(ref, IID_IITEMLAYER)->GetLayerUID() == layer; }},
        {"tint",
         [&](bool o) {
             InterfacePtr<IGraphicAttributes> g(ref, IID_IGRAPHICATTRIBUTES);
             g->SetFillTint(o ? 40 : g->GetFillTint());
         },
         [&] { return InterfacePtr<IGraphicAttributes>(ref, IID_IGRAPHICATTRIBUTES)->GetFillTint() == 40; }},
        {"bounds",
         [&](bool o) {
             InterfacePtr<IGeometry> g(ref, IID_IGEOMETRY);
             g->SetBounds(o ? PMRect{1, 2, 3, 4} : g->GetBounds());
         },
         [&] { return InterfacePtr<IGeometry>(ref, IID_IGEOMETRY)->GetBounds() == PMRect{1, 2, 3, 4}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the mark left by the setup and by the previous case; without this the check after
        // set(false) would fail.
        db->SetModified(false);
        // Read after the mark is cleared, so that the baseline takes in whatever came before the
        // setter.
        const uint64_t count = db->GetChangeCount();
        c.set(false);
        EXPECT_FALSE(db->IsModified());
        EXPECT_EQ(db->GetChangeCount(), count);
        EXPECT_FALSE(c.isOther());
        c.set(true);
        EXPECT_TRUE(db->IsModified());
        // Asks for growth and not for an exact step, so a setter may raise the count by more than
        // one.
        EXPECT_GT(db->GetChangeCount(), count);
        EXPECT_TRUE(c.isOther());
    }
}

TEST_F(PageItemTest, CountsCommandsPerClassFailedOnesTooUntilReset) {
    UID a = item({0, 0, 10, 10});
    // Makes this class fail by request. The item is alone on the spread, where sending it backward
    // would otherwise succeed without moving it.
    app.Commands().SetFailing(kSendBackwardCmdBoss, true);
    EXPECT_NE(plain(kSendBackwardCmdBoss, {a}), kSuccess);
    EXPECT_EQ(plain(kDeleteCmdBoss, {a}), kSuccess);
    // The failed command counts just like the successful deletion, so a count tells how often a
    // class was processed, not how often it worked.
    EXPECT_EQ(app.Commands().CountOf(kSendBackwardCmdBoss), 1);
    EXPECT_EQ(app.Commands().CountOf(kDeleteCmdBoss), 1);
    EXPECT_EQ(app.Commands().CountOf(kCopyCmdBoss), 0);
    app.Commands().ResetCounts();
    EXPECT_EQ(app.Commands().CountOf(kDeleteCmdBoss), 0);
}

}  // namespace
