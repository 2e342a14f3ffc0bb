// What the text frame tells about its story: whether a range is its own, the objects and
// versions of its references, the place request behind a range, the frame as table-cell content,
// a condition laid anew over a range; and which parts of a literal text equal attribute values.

#include "AttributeTextRanges.h"
#include "dtpPlaceData.h"
#include "dtpVersionDetail.h"
#include "storyFakes.h"

#include "dtpServerCodes.h"
#include <gtest/gtest.h>

using namespace story_test;

namespace {

// The extra attributes land between A and O and must bring their own trailing space, as in
// C="ctx-en" VO="V1" followed by a blank. Otherwise they would run into O.
std::u16string rangeRef(const std::u16string& object, const std::u16string& attribute, const std::u16string& more = u"") {
    return u"<VORNREF A=\"" + attribute + u"\" " + more + u"O=\"" + object + u"\" OT=\"Product\" />";
}

// Adds a name for P-200, so that tests with two references can tell the two values apart: Hex bolt
// M8x40 for P-100 and Wing nut M6 for P-200.
class TextRanges : public StoryTest {
protected:
    TextRanges() { values.set(u"P-200", u"name", {u"Wing nut M6"}); }
    docmodel_test::FakeVersions versions;
};

}  // namespace

// The frame's text is the half-open range from 5 to 20, and one shared character is enough for a
// range to belong to it.
TEST_F(TextRanges, RangeBelongsToTheFrameWhenItOverlapsItsText) {
    Frame frame(u"0123456789012345678901234");
    frame.story->frameStart = 5;
    frame.story->frameEnd = 20;
    struct Case {
        int32_t start, end;
        bool contained;
    };
    // 0-5 ends where the frame begins and 20-25 starts where it ends, so neither overlaps. 4-6
    // shares character 5 and 19-30 shares character 19. The pair -1, -1 stands for no particular
    // range and counts as contained.
    for (const Case& c : {Case{0, 5, false}, Case{4, 6, true}, Case{19, 30, true}, Case{20, 25, false},
                          Case{-1, -1, true}}) {
        EXPECT_EQ(frame.item->containsTextRange(c.start, c.end), c.contained) << c.start << "-" << c.end;
    }
}

// Objects come from three sources: the references in the frame's text, the parent object in its
// record, and the cell references of the story.
TEST_F(TextRanges, ObjectsOfTheFramesOwnTextAndItsCellReferences) {
    const std::u16string first = u"A " + rangeRef(u"P-100", u"name") + u" ";
    Frame frame(first + rangeRef(u"P-200", u"name"));
    frame.model.find(1)->data.parentObject = dtpVORNObjectRef(u"PG-1", u"group");
    dtpVORNPageItemDataHolder::CellRef cell;
    cell.object = dtpVORNObjectRef(u"P-300", u"Product");
    // The second, default-built cell reference names no object and must not add an empty entry;
    // the expected set has exactly four objects.
    frame.story->cellRefs = {cell, dtpVORNPageItemDataHolder::CellRef()};

    std::set<dtpVORNObjectRef> all;
    frame.item->collectObjectIDs(all);
    EXPECT_EQ(all, (std::set<dtpVORNObjectRef>{{u"PG-1", u"group"}, {u"P-100", u"Product"}, {u"P-200", u"Product"},
                                               {u"P-300", u"Product"}}));

    // The second reference lies in the overset text: the next frame's.
    frame.story->frameEnd = static_cast<int32_t>(first.size());
    // A fresh set is needed, as P-200 is already in the first one. The frame now ends right before
    // the second tag, so that reference is outside its text.
    std::set<dtpVORNObjectRef> own;
    frame.item->collectObjectIDs(own);
    EXPECT_EQ(own.count({u"P-200", u"Product"}), 0u);
    EXPECT_EQ(own.count({u"P-100", u"Product"}), 1u);
}

TEST_F(TextRanges, PlaceDataOfTheReferenceAtARange) {
    Frame frame(u"Name: " + rangeRef(u"P-100", u"name"));
    process(frame);
    const FakeStory::Element& placed = frame.story->only();
    int32_t start = -1;
    // The range lies inside the placed content, not at its edge. The call still finds the
    // enclosing reference and reports the index of its opening marker through start.
    dtpPlaceData data = frame.item->getPlaceData(placed.open + 2, placed.open + 4, start);
    EXPECT_EQ(start, placed.open);
    ASSERT_EQ(data.placeItems.size(), 1u);
    EXPECT_EQ(data.getCurrentPlaceItem().objectRef, dtpVORNObjectRef(u"P-100", u"Product"));
    EXPECT_EQ(data.getCurrentAttribID().id, u"name");
    EXPECT_EQ(data.getCurrentTextType(), dtpTextType::kAttribute);

    // A template document places attribute texts as conditions.
    frame.model.documentData.documentKind = 4;
    factory.documentModel = &frame.model;
    data = frame.item->getPlaceData(placed.open + 2, placed.open + 4, start);
    EXPECT_EQ(data.getCurrentTextType(), dtpTextType::kCondition);

    // The calls above left the element's position in start, so it is reset to keep a stale index
    // from passing for a result. Range 0-3 covers the plain letters Nam, where there is no
    // reference and thus no place item.
    start = -1;
    data = frame.item->getPlaceData(0, 3, start);
    EXPECT_TRUE(data.placeItems.empty());
    EXPECT_EQ(start, -1);
}

// Range 3-5 falls inside the start tag, which begins at index 2. That tag is written anew with
// RA="1" and a blank before its closing bracket, while the content and the end tag stay as they
// were.
TEST_F(TextRanges, ConditionLaidOverARangeReplacesOnlyTheStartTag) {
    dtpPlaceData request;
    request.structureRefKind = dtpPageItemText::kAreaCondition;
    request.conditionRA = true;
    // One item with an empty object and attribute is enough for a condition, which refers to no
    // attribute of its own.
    request.addAttribPlace(dtpVORNObjectRef(), dtpAttribID(), 0);
    struct Case {
        std::u16string before, after;
    };
    const Case cases[] = {
        {u"A <VORNCOND RA=\"0\">x</VORNCOND> B", u"A <VORNCOND RA=\"1\" >x</VORNCOND> B"},
        // An empty condition keeps its end tag.
        {u"A <VORNCOND RA=\"0\"></VORNCOND> B", u"A <VORNCOND RA=\"1\" ></VORNCOND> B"},
    };
    for (const Case& c : cases) {
        Frame frame(c.before);
        frame.item->processConditionInRange(3, 5, request);
        EXPECT_EQ(frame.story->text, c.after);
        // The state must be back at 0 after the call, so that later work on the same item does not
        // run under the condition's state.
        EXPECT_EQ(frame.item->getState(), 0u);
    }
    // A request of no area kind with several items lays nothing.
    dtpPlaceData several = request;
    // The copy already holds one item, so the one added below makes two. Together with kAreaNone
    // this leaves the story as it is.
    several.structureRefKind = dtpPageItemText::kAreaNone;
    several.addAttribPlace(dtpVORNObjectRef(), dtpAttribID(), 0);
    Frame untouched(cases[0].before);
    untouched.item->processConditionInRange(3, 5, several);
    EXPECT_EQ(untouched.story->text, cases[0].before);
}

// Without cell references, the content items come from the references in the text, in text order,
// and fHasReferences is false.
TEST_F(TextRanges, CellContentIsThePlacedTextWithOneItemPerReference) {
    Frame frame(u"Size: " + rangeRef(u"P-100", u"name") + u" and " + rangeRef(u"P-200", u"name") + u".");
    process(frame);
    dtpTable::Cell cell = frame.item->getCellContent();
    EXPECT_EQ(cell.fContent, u"Size: Hex bolt M8x40 and Wing nut M6.");
    EXPECT_FALSE(cell.fHasReferences);
    ASSERT_EQ(cell.fContentItems.size(), 2u);
    EXPECT_EQ(cell.fContentItems[1].fObject, dtpVORNObjectRef(u"P-200", u"Product"));
    EXPECT_EQ(cell.fContentItems[1].fAttribID.id, u"name");

    dtpVORNPageItemDataHolder::CellRef origin;
    origin.refType = 2;
    origin.object = dtpVORNObjectRef(u"P-900", u"Product");
    // A cell reference in the story takes the place of the text's own references: the item count
    // drops from two to one, and that item carries the object and refType of the cell reference.
    frame.story->cellRefs = {origin};
    cell = frame.item->getCellContent();
    EXPECT_TRUE(cell.fHasReferences);
    ASSERT_EQ(cell.fContentItems.size(), 1u);
    EXPECT_EQ(cell.fContentItems[0].fObject, origin.object);
    EXPECT_EQ(cell.fContentItems[0].fRefType, 2u);

    // A frame without text still yields one content item, so a caller finds an entry even for an
    // empty cell.
    Frame empty(u"");
    EXPECT_EQ(empty.item->getCellContent().fContentItems.size(), 1u);
}

// The story is not processed first, so the versions are read from the tags themselves. The result
// is keyed by the frame's layer, L1. The P-200 reference has no VO and must not replace the V1
// found on the first one.
TEST_F(TextRanges, MountedVersionsAreRecordedPerLayer) {
    Frame frame(u"A " + rangeRef(u"P-100", u"name", u"C=\"ctx-en\" VO=\"V1\" ") + u" B " + rangeRef(u"P-200", u"name"));
    frame.model.find(1)->layer = u"L1";
    dtpLayerVersionMap layers;
    frame.item->getMountedLayerVersionData(layers);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[u"L1"].versionID, u"V1");
}

TEST_F(TextRanges, RejectedTransformationsLeaveTheReferencesInBothForms) {
    const std::u16string weight = rangeRef(u"P-100", u"weight", u"TN=\"T-kg\" ");
    values.set(u"P-100", u"weight", {u"17.6 g"});
    // An entry is the attribute together with its transformation, so it matches the weight
    // reference that has TN="T-kg".
    const std::set<dtpAttribID> invalid{dtpAttribID(u"weight", 0, dtpTransformation::ID(u"T-kg"))};

    Frame tagged(u"A " + weight + u" B");
    EXPECT_TRUE(tagged.item->removeInvalidTransformations(invalid));
    EXPECT_EQ(tagged.story->text, u"A " + rangeRef(u"P-100", u"weight") + u" B");

    // In the placed form TN is an attribute of the element rather than part of the text. Removing
    // it leaves the value 17.6 g in the story.
    Frame placed(u"A " + weight + u" B");
    process(placed);
    EXPECT_TRUE(placed.item->removeInvalidTransformations(invalid));
    EXPECT_FALSE(placed.story->only().element.hasAttribute(u"TN"));
    EXPECT_EQ(placed.story->shown(), u"A [VORNREF|17.6 g] B");

    // Transformations the server could not be asked about are kept.
    std::set<dtpAttribID> found;
    tagged.item->collectInvalidTransformations(found);
    EXPECT_TRUE(found.empty());
}

TEST_F(TextRanges, PlainSlotsOverTheStory) {
    Frame frame(u"Name: " + rangeRef(u"P-100", u"name", u"C=\"ctx-en\" W=\"ws-main\" "));
    process(frame);
    const FakeStory::Element& placed = frame.story->only();
    dtpVORNPageItemDataHolder data;
    // The range is inside the placed reference, and the holder is filled from its attributes: the
    // object from O and OT, the context from C, the workspace from W.
    frame.item->getPageItemDataForRange(placed.open + 1, placed.open + 2, data);
    EXPECT_EQ(data.object, dtpVORNObjectRef(u"P-100", u"Product"));
    EXPECT_EQ(data.context.id, u"ctx-en");
    EXPECT_EQ(data.workspace.id, u"ws-main");

    // Sets where the fake story inserts. The markup does not reach the text literally: <b>Bolt</b>
    // arrives as Bolt, ahead of the existing Name.
    frame.story->insertPos = 0;
    EXPECT_TRUE(frame.item->insertTextAtPosition(0, 0, u"<b>Bolt</b> "));
    EXPECT_EQ(frame.story->shown(), u"Bolt Name: [VORNREF|Hex bolt M8x40]");

    EXPECT_FALSE(frame.item->isLocked());
    frame.item->setLocked(true);
    EXPECT_TRUE(frame.story->locked);
    EXPECT_TRUE(frame.item->isLocked());
}

// Each occurrence of the value becomes a piece of its own, and the text between stays without an
// attribute. The result is true only when no such text is left. An empty value, or one longer than
// the text, splits nothing.
TEST(AttributeTextRanges, SplitsTheTextAroundAttributeValues) {
    struct Case {
        std::u16string text, value;
        std::vector<std::u16string> pieces;
        std::vector<bool> attributed;
        bool complete;
    };
    const Case cases[] = {
        {u"M8 bolt", u"M8", {u"M8", u" bolt"}, {true, false}, false},
        {u"M8", u"M8", {u"M8"}, {true}, true},
        {u"M8 or M8", u"M8", {u"M8", u" or ", u"M8"}, {true, false, true}, false},
        {u"bolt", u"nut", {u"bolt"}, {false}, false},
        {u"bolt", u"", {u"bolt"}, {false}, false},
        {u"M8", u"M8x40", {u"M8"}, {false}, false},
    };
    for (const Case& c : cases) {
        AttributeTextRanges ranges(c.text);
        EXPECT_EQ(ranges.findAttributeValue(c.value, dtpAttribID(u"thread")), c.complete);
        // This has to be an ASSERT: the loop below indexes both lists by the same k and would run
        // past the end if the counts differed.
        ASSERT_EQ(ranges.entries().size(), c.pieces.size());
        for (size_t k = 0; k < c.pieces.size(); ++k) {
            EXPECT_EQ(ranges.entries()[k].text, c.pieces[k]);
            EXPECT_EQ(ranges.entries()[k].attribute.id.empty(), !c.attributed[k]);
        }
    }
}

// Calls build on each other, and a later value is searched for in the pieces still without an
// attribute. Here M8 takes 0-2, 40 mm takes 9-14, and the separator fills 2-9, so the third call
// is the first to return true.
TEST(AttributeTextRanges, LaterValuesSplitOnlyTheRestAndRangesAddUp) {
    AttributeTextRanges ranges(u"M8 bolt, 40 mm");
    EXPECT_FALSE(ranges.findAttributeValue(u"M8", dtpAttribID(u"thread")));
    EXPECT_FALSE(ranges.findAttributeValue(u"40 mm", dtpAttribID(u"length")));
    EXPECT_TRUE(ranges.findAttributeValue(u" bolt, ", dtpAttribID(u"sep")));
    const auto found = ranges.ranges();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].start, 2);
    EXPECT_EQ(found[1].end, 9);
    EXPECT_EQ(found[2].text, u"40 mm");
    EXPECT_EQ(found[2].attribute.id, u"length");
    EXPECT_EQ(found[2].end, 14);
}
