// The host's page-item walks: pages by left edge, groups depth first, inline items of text frames
// and master spreads, and the factory slots that hand them out.
#include "LogicTestSupport.h"

#include "IGeometry.h"
#include "IMasterSpreadList.h"
#include "ITextModel.h"
#include "StoryObjects.h"
#include "TableData.h"
#include "Tables.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "XMLStructure.h"
#include "dtpDocument.h"
#include "dtpPageItem.h"
#include "inVORNDocumentHelper.h"
#include "inVORNPageFactory.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNPageItemIterator.h"
#include "inVORNLogicUtils.h"
#include "dtpPageFactory.h"

namespace {

using Flag = dtpPageItemIteratorOptions;

// Each test builds a document with newDocument(), places items by UID, sets flags in options and
// compares what walk() yields with the expected pairs. db is null until newDocument() has run, so
// document(), spreadAt(), text() and group() come after it. Flags set in options stay on for the
// rest of the test, so later expectations build on earlier ones.
class PageItemWalk : public LogicHost {
protected:
    IDataBase* db = nullptr;
    dtpPageItemIteratorOptions options;

    void newDocument(int32_t pages, bool facing) {
        DocumentSetup setup;
        setup.pages = pages;
        setup.facingPages = facing;
        setup.pageWidth = 400;
        setup.pageHeight = 600;
        db = DocumentModel::NewDocument(setup);
    }
    UIDRef document() const { return UIDRef(db, db->GetRootUID()); }
    UID spreadAt(int32_t index) const {
        return InterfacePtr<ISpreadList>(document(), IID_ISPREADLIST)->GetNthSpreadUID(index);
    }
    UID text(UID parent, const PMRect& bounds) { return TextFrames::CreateTextFrame(db, parent, bounds); }
    UID group(UID parent, const PMRect& bounds) {
        return DocumentModel::CreatePageItem(db, parent, bounds, kInvalidUID, kGroupItemBoss);
    }
    // (UID, page index) of each item the walk yields.
    std::vector<std::pair<UID, int32_t>> walk() {
        std::vector<std::pair<UID, int32_t>> out;
        // Each call makes a new iterator, so flags changed between two calls take effect.
        // hasNext() itself steps to the next item and must be called once per item;
        // getCurrentRef() and getPageIndex() then read the item it stopped on.
        inVORNPageItemIterator it(options, document());
        while (it.hasNext()) out.push_back({it.getCurrentRef().GetUID(), it.getPageIndex()});
        return out;
    }
    using Yield = std::vector<std::pair<UID, int32_t>>;
};

TEST_F(PageItemWalk, ItemsBelongToThePageTheirLeftEdgeLiesOn) {
    newDocument(3, true);  // a right-hand first page, then a spread of two pages
    options[Flag::kTextFrames] = true;
    UID first = text(spreadAt(0), {-900, 10, -800, 50});  // far left of the only page: still page 0
    // The pages' bounds are taken in spread coordinates, the same space the new frames' bounds are
    // given in, so the offsets below hold wherever the spread's origin lies.
    PMRect left = SpreadBounds(db, DocumentModel::GetPageUID(db, 1, 0));
    PMRect right = SpreadBounds(db, DocumentModel::GetPageUID(db, 1, 1));
    UID onLeft = text(spreadAt(1), {left.left + 10, 10, left.left + 50, 50});
    UID onEdge = text(spreadAt(1), {right.left, 10, right.left + 50, 50});      // the boundary: right page
    UID beyond = text(spreadAt(1), {right.right + 100, 10, right.right + 150, 50});  // right of the last page
    // Page indices count through the whole document: the second spread's pages are 1 and 2, not 0
    // and 1. An item outside the pages is still yielded, with the nearest page's index.
    EXPECT_EQ(walk(), (Yield{{first, 0}, {onLeft, 1}, {onEdge, 2}, {beyond, 2}}));
}

TEST_F(PageItemWalk, GroupsComeBeforeTheirMembersDepthFirstWhenAsked) {
    newDocument(1, false);
    UID outer = group(spreadAt(0), {0, 0, 100, 100});
    UID inner = group(outer, {0, 0, 50, 50});
    UID a = text(inner, {0, 0, 10, 10});
    UID b = text(outer, {60, 60, 90, 90});
    options[Flag::kTextFrames] = true;
    options[Flag::kGroups] = true;
    options[Flag::kDescendIntoGroups] = true;
    // The inner group's member a comes before b, although b is a direct member of the outer group:
    // a branch is finished before its next sibling.
    EXPECT_EQ(walk(), (Yield{{outer, 0}, {inner, 0}, {a, 0}, {b, 0}}));
    // Dropping kGroups only leaves the groups out of the result; the walk still passes through
    // them to their frames.
    options[Flag::kGroups] = false;
    EXPECT_EQ(walk(), (Yield{{a, 0}, {b, 0}}));
    // No frame lies directly on the spread, so without the descent nothing is reached.
    options[Flag::kDescendIntoGroups] = false;
    EXPECT_EQ(walk(), Yield{});
}

TEST_F(PageItemWalk, InlineItemsFollowTheirFrameUnlessTheyLieInAReferenceTag) {
    newDocument(1, false);
    UID frame = text(spreadAt(0), {10, 10, 300, 300});
    UID story = TextFrames::GetStory(db, frame);
    InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->Insert(0, u"abcdef");
    UID free = StoryObjects::InsertInlineItem(db, story, 1, {0, 0, 20, 20});
    // Index 5 already counts the first anchor: the text is now a, anchor, b, c, d, anchor, e, f.
    // Marking 4 to 7 below therefore encloses the second anchor and leaves the one at 1 outside.
    UID tagged = StoryObjects::InsertInlineItem(db, story, 5, {0, 0, 20, 20});
    // The walk yields the frames inside the inline items, not the inline items themselves, so each
    // anchor needs a child to show up.
    UID freeChild = text(free, {0, 0, 20, 20});
    UID taggedChild = text(tagged, {0, 0, 20, 20});
    ASSERT_NE(XMLStructure::MarkRange(db, story, 4, 7, u"VORNREF"), kInvalidUID);
    options[Flag::kTextFrames] = true;
    options[Flag::kTables] = true;
    EXPECT_EQ(walk(), (Yield{{frame, 0}, {freeChild, 0}}));
    options[Flag::kAllInlineItems] = true;
    EXPECT_EQ(walk(), (Yield{{frame, 0}, {freeChild, 0}, {taggedChild, 0}}));

    // The factory's child walk of the frame yields the same, with the anchors.
    app.Startup();
    auto item = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
    // options still has kAllInlineItems set, so the tagged item counts here as well. The frame
    // itself is not among its children: two anchors come back, where walk() gave three entries.
    auto children = dtpPageFactory::getInstance()->createChildIterator(options, *item);
    ASSERT_TRUE(children);
    std::vector<int32_t> anchors;
    while (children->hasNext()) anchors.push_back(children->getAnchorIndex());
    EXPECT_EQ(anchors, (std::vector<int32_t>{1, 6}));  // the second anchor moved behind the element's marker
    app.Shutdown();
}

TEST_F(PageItemWalk, TheLastFramesWalkStopsWhereItsShownTextEnds) {
    newDocument(1, false);
    // One line of 12 pt text fits; the rest of the story is overset.
    UID frame = text(spreadAt(0), {10, 10, 300, 35});
    UID story = TextFrames::GetStory(db, frame);
    // In the literal, "\ref" is a carriage return followed by "ef", so the story has four
    // paragraphs of two letters.
    InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->Insert(0, u"ab\rcd\ref\rgh\r");
    UID shown = StoryObjects::InsertInlineItem(db, story, 1, {0, 0, 5, 5});
    // With the first anchor in place, index 10 is the start of the fourth paragraph, before "gh",
    // well below the single line that fits.
    UID overset = StoryObjects::InsertInlineItem(db, story, 10, {0, 0, 5, 5});
    UID shownChild = text(shown, {0, 0, 5, 5});
    // The UID is not kept because this child must not appear; a walk running past the shown text
    // would yield it as a third entry.
    text(overset, {0, 0, 5, 5});
    options[Flag::kTextFrames] = true;
    options[Flag::kTables] = true;
    EXPECT_EQ(walk(), (Yield{{frame, 0}, {shownChild, 0}}));
}

TEST_F(PageItemWalk, ATableInTheStoryDoesNotHideTheInlineItemsAfterIt) {
    newDocument(1, false);
    UID frame = text(spreadAt(0), {10, 10, 300, 300});
    UID story = TextFrames::GetStory(db, frame);
    InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->Insert(0, u"abc");
    UID table = Tables::InsertTable(db, story, 0, TableData(2, 2));
    ASSERT_NE(table, kInvalidUID);
    // The position is derived from the table's text range, since the table takes up characters of
    // the story itself and pushes "abc" back.
    UID inlineItem = StoryObjects::InsertInlineItem(db, story, Tables::TextRange(db, table).second + 1, {0, 0, 20, 20});
    UID child = text(inlineItem, {0, 0, 20, 20});
    options[Flag::kTextFrames] = true;
    options[Flag::kTables] = true;
    EXPECT_EQ(walk(), (Yield{{frame, 0}, {table, 0}, {child, 0}}));
}

TEST_F(PageItemWalk, MasterSpreadsComeLastOnPageZero) {
    newDocument(2, false);
    UID master = InterfacePtr<IMasterSpreadList>(document(), IID_IMASTERSPREADLIST)->GetNthMasterSpreadUID(0);
    // This item is made before the one on the second spread, yet is expected after it: the order
    // follows the walk, not creation.
    UID onMaster = text(master, {10, 10, 50, 50});
    UID onSecond = text(spreadAt(1), {10, 10, 50, 50});
    options[Flag::kTextFrames] = true;
    options[Flag::kMasterSpreads] = true;
    // Page 0 is also what an item on the first page reports, so the page index alone does not tell
    // a master item apart.
    EXPECT_EQ(walk(), (Yield{{onSecond, 1}, {onMaster, 0}}));
    // walk() does not return spread indices, so this iterator is stepped by hand. The two spreads
    // have indices 0 and 1; the 2 reported for the master item is no valid index for spreadAt().
    inVORNPageItemIterator it(options, document());
    ASSERT_TRUE(it.hasNext());
    EXPECT_EQ(it.getSpreadIndex(), 1);
    ASSERT_TRUE(it.hasNext());
    EXPECT_EQ(it.getSpreadIndex(), 2);  // the document's spread count while masters are walked
    EXPECT_FALSE(it.hasNext());
}

TEST_F(PageItemWalk, FactoryFindsTheFirstItemUnderAPointOnALayer) {
    newDocument(1, false);
    app.Startup();
    UID a = text(spreadAt(0), {10, 10, 100, 100});
    UID b = text(spreadAt(0), {50, 50, 150, 150});
    options[Flag::kTextFrames] = true;
    dtpDocument doc(std::make_unique<inVORNDocumentHelper>(document()));
    // The search point is given on the pasteboard, so the frame's bounds are converted first. Five
    // points inside b's corner is (55, 55) on the spread, which a, from 10 to 100, covers too; a
    // comes first in the walk and is returned.
    PMRect pb = PasteboardBounds(InterfacePtr<IGeometry>(db, b, IID_IGEOMETRY).get());
    auto found = dtpPageFactory::getInstance()->findPageItemAt(doc, pb.left + 5, pb.top + 5, options, u"");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->getPageItemIDData(), makePageItemIDData(UIDRef(db, a)));
    // The point and options are unchanged, so the null result comes from the layer name alone.
    EXPECT_FALSE(dtpPageFactory::getInstance()->findPageItemAt(doc, pb.left + 5, pb.top + 5, options, u"Other"));
    EXPECT_FALSE(dtpPageFactory::getInstance()->findPageItemAt(doc, -5000, -5000, options, u""));
    auto all = dtpPageFactory::getInstance()->createPageItemIterator(options, doc);
    int count = 0;
    while (all->hasNext()) ++count;
    EXPECT_EQ(count, 2);
    app.Shutdown();
}

TEST_F(PageItemWalk, TheFactorysWalkKeepsItsOwnOptionsWhenHandedATemporary) {
    newDocument(1, false);
    app.Startup();
    text(spreadAt(0), {10, 10, 100, 100});
    text(spreadAt(0), {50, 50, 150, 150});
    dtpDocument doc(std::make_unique<inVORNDocumentHelper>(document()));
    // The lambda returns by value and leaves the fixture's options untouched, so the text frame
    // flag exists only in the temporary.
    auto textOnly = [] {
        dtpPageItemIteratorOptions temporary;
        temporary[Flag::kTextFrames] = true;
        return temporary;
    };
    // The temporary is gone before the walk starts (AddressSanitizer builds see a read of it).
    auto all = dtpPageFactory::getInstance()->createPageItemIterator(textOnly(), doc);
    int count = 0;
    while (all->hasNext()) ++count;
    // Both frames are counted only if the iterator still has the flag after the temporary's end,
    // which takes a copy of its own.
    EXPECT_EQ(count, 2);
    app.Shutdown();
}

}  // namespace
