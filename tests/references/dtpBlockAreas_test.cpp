// Attribute-group and repeat areas over a story: expansion into blocks, reconciliation of the
// blocks with the server's list on update, collapse without values, and failed fetches.

#include "dtpAttributeGroupRef.h"
#include "dtpQueryHolder.h"
#include "dtpRepeatRef.h"
#include "dtpUpdateOptions.h"
#include "storyFakes.h"

#include <gtest/gtest.h>

using namespace story_test;

namespace {

// A group with a comma separator and no template of its own between the tags.
const std::u16string kGroup = u"<VORNGROUP AG=\"G-tech\" O=\"P-100\" OT=\"Product\" RS=\", \" ></VORNGROUP>";
// A repeat whose content is the template for each child: a dash and the child's name. The
// separator is written as backslash and n in the tag and appears as \r in the story.
const std::u16string kRepeat =
    u"<VORNREPEAT ELS=\"even\" NF=\"nf-products\" O=\"PG-nuts\" OLS=\"odd\" OT=\"productgroup\" RS=\"\\n\" >- "
    u"<VORNREF A=\"name\" /></VORNREPEAT>";

dtpObjectDetail product(const std::u16string& id) {
    dtpObjectDetail detail;
    detail.objectRef = dtpVORNObjectRef(id, u"Product");
    return detail;
}

// Supplies one group of three attributes and one product group with two children. P-500 has a name
// from the start but joins the group only when a test adds it.
class BlockAreas : public StoryTest {
protected:
    BlockAreas() {
        values.set(u"P-100", u"thread", {u"M8"});
        values.set(u"P-100", u"length", {u"40 mm"});
        values.set(u"P-100", u"weight", {u"17.6 g"});
        // The order of this list is the order in which the blocks are first placed.
        values.groups[{u"P-100", u"G-tech"}] = {u"thread", u"length", u"weight"};
        values.set(u"P-300", u"name", {u"Hex nut M8"});
        values.set(u"P-400", u"name", {u"Hex nut M10"});
        values.set(u"P-500", u"name", {u"Lock nut M8"});
        values.refObjects[u"PG-nuts"] = {product(u"P-300"), product(u"P-400")};
        options.initDefaults(false);
    }
    // An update: default options installed while the frame processes its story.
    void update(Frame& frame) {
        // The result is kept in a named variable because a temporary would be destroyed at the end
        // of this statement, before the story is processed.
        const auto running = frame.item->runWith(&options);
        process(frame);
    }

    dtpUpdateOptions options;
};

}  // namespace

TEST_F(BlockAreas, GroupExpandsIntoOneBlockPerAttribute) {
    Frame frame(u"Tech: " + kGroup + u".");
    process(frame);
    // In the shown form an element reads [name|content], so the separators can be seen to stand
    // between the blocks, inside the group.
    EXPECT_EQ(frame.story->shown(),
              u"Tech: [VORNGROUP|[VORNAGOBJ|[VORNREF|M8]], [VORNAGOBJ|[VORNREF|40 mm]], [VORNAGOBJ|[VORNREF|17.6 g]]].");

    // "length" leaves the group: its block goes with the separator in front of it.
    values.groups[{u"P-100", u"G-tech"}] = {u"thread", u"weight"};
    update(frame);
    EXPECT_EQ(frame.story->shown(), u"Tech: [VORNGROUP|[VORNAGOBJ|[VORNREF|M8]], [VORNAGOBJ|[VORNREF|17.6 g]]].");

    // A new attribute is appended after a separator; a changed value is rewritten in its block.
    values.groups[{u"P-100", u"G-tech"}] = {u"thread", u"weight", u"length"};
    values.set(u"P-100", u"thread", {u"M10"});
    update(frame);
    EXPECT_EQ(frame.story->shown(),
              u"Tech: [VORNGROUP|[VORNAGOBJ|[VORNREF|M10]], [VORNAGOBJ|[VORNREF|17.6 g]], [VORNAGOBJ|[VORNREF|40 mm]]].");
}

TEST_F(BlockAreas, ForcedUpdateKeepsTheListOrder) {
    Frame frame(kGroup);
    process(frame);
    // The same three attributes with unchanged values, so any difference in the story comes from
    // the order alone.
    values.groups[{u"P-100", u"G-tech"}] = {u"weight", u"thread", u"length"};
    options.initDefaults(true);
    update(frame);
    EXPECT_EQ(frame.story->shown(),
              u"[VORNGROUP|[VORNAGOBJ|[VORNREF|17.6 g]], [VORNAGOBJ|[VORNREF|M8]], [VORNAGOBJ|[VORNREF|40 mm]]]");
}

TEST_F(BlockAreas, GroupWithoutValuesReturnsToItsTag) {
    Frame frame(u"<VORNGROUP AG=\"G-tech\" O=\"P-100\" OT=\"Product\" >(<VORNREF A=\"zorva.pseudoAttrValue\" />)"
                u"</VORNGROUP>");
    process(frame);
    // This tag has no separator attribute, so the blocks follow each other directly, each with the
    // brackets of the template.
    ASSERT_EQ(frame.story->shown(), u"[VORNGROUP|[VORNAGOBJ|([VORNREF|M8])][VORNAGOBJ|([VORNREF|40 mm])]"
                                    u"[VORNAGOBJ|([VORNREF|17.6 g])]]");
    values.groups.clear();
    update(frame);
    // The restored template comes from the first block: it names thread with its last value M8
    // instead of the pseudo attribute the tag began with.
    EXPECT_EQ(frame.story->text,
              u"<VORNGROUP AG=\"G-tech\" O=\"P-100\" OT=\"Product\" >(<VORNREF A=\"thread\" O=\"P-100\" "
              u"OT=\"Product\" PV=\"M8\" />)</VORNGROUP>");
}

TEST_F(BlockAreas, GroupWithoutValuesIsCutAwayWithTheFormattingOfItsTags) {
    Frame frame(u"Tech: <VORNGROUP AG=\"G-tech\" DB=\"6\" O=\"P-100\" OT=\"Product\" >(<VORNREF "
                u"A=\"zorva.pseudoAttrValue\" />)</VORNGROUP>");
    process(frame);
    // Copied by value, because the update changes the elements and the check below needs the
    // group's position from before.
    const FakeStory::Element group = *std::find_if(frame.story->elements.begin(), frame.story->elements.end(),
                                                   [](const auto& e) { return e.element.name == u"VORNGROUP"; });
    values.groups.clear();
    update(frame);
    EXPECT_EQ(frame.story->shown(), u"[VORNGROUP|]");
    // The removed text is kept in the DELT attribute of the empty group, its angle brackets
    // escaped with backslashes. It includes the leading "Tech: ", the six characters in front of
    // the tag, which is how the text can return later.
    EXPECT_EQ(attribute(frame, u"DELT"),
              u"Tech: \\<VORNGROUP AG=\"G-tech\" DB=\"6\" O=\"P-100\" OT=\"Product\" \\>(\\<VORNREF A=\"thread\" "
              u"O=\"P-100\" OT=\"Product\" PV=\"M8\" /\\>)\\</VORNGROUP\\>");
    // The group's tag takes the formatting of its range, the value's tag that of the value.
    ASSERT_EQ(frame.story->formatted.size(), 2u);
    // The range is half open, so close + 1 takes in the group's closing position.
    EXPECT_EQ(frame.story->formatted[0], std::make_pair(group.open, group.close + 1));
    // M8 has two characters, and the value's element adds one position at either end.
    EXPECT_EQ(frame.story->formatted[1].second - frame.story->formatted[1].first, 4);

    // With the values back, the area comes back with its label.
    values.groups[{u"P-100", u"G-tech"}] = {u"thread"};
    update(frame);
    EXPECT_EQ(frame.story->shown(), u"Tech: [VORNGROUP|[VORNAGOBJ|([VORNREF|M8])]]");
}

TEST_F(BlockAreas, RepeatListsTheChildrenWithLineStyles) {
    Frame frame(u"Nuts:\r" + kRepeat + u"\rEnd");
    process(frame);
    EXPECT_EQ(frame.story->shown(),
              u"Nuts:\r[VORNREPEAT|[VORNOBJ|- [VORNREF|Hex nut M8]]\r[VORNOBJ|- [VORNREF|Hex nut M10]]]\rEnd");
    ASSERT_EQ(frame.story->styles.size(), 2u);
    EXPECT_EQ(frame.story->styles[0].first, u"even");
    EXPECT_EQ(frame.story->styles[1].first, u"odd");
    // The styles are recorded from the last block to the first: the "even" entry comes first but
    // lies further back, so the first child has the odd style and the second the even one.
    EXPECT_LT(frame.story->styles[1].second.first, frame.story->styles[0].second.first);

    // A child added to the group appends a block after a separator.
    values.refObjects[u"PG-nuts"].push_back(product(u"P-500"));
    update(frame);
    EXPECT_EQ(frame.story->shown(), u"Nuts:\r[VORNREPEAT|[VORNOBJ|- [VORNREF|Hex nut M8]]\r[VORNOBJ|- [VORNREF|Hex nut "
                                    u"M10]]\r[VORNOBJ|- [VORNREF|Lock nut M8]]]\rEnd");

    // The frame's update data lists the placed objects of the area.
    StoryIterator iterator(*frame.story);
    // The iterator has to stand on the repeat's tag, since the area object is built from its
    // current position.
    ASSERT_EQ(iterator.next(), dtpVORNTextIterator::kRefForm);
    dtpRepeatRef repeat(iterator, nullptr);
    dtpFrameUpdateData data;
    dtpQueryHolder queries;
    EXPECT_TRUE(repeat.getUpdateData(data, queries, iterator, frame.item.get(), iterator.getStart(), false));
    std::set<dtpVORNObjectRef> placed;
    // The data holds entries of several kinds, possibly for other references in the frame; only
    // the repeat area's entry carries the set wanted here.
    for (const auto& [key, items] : data.frames)
        for (const auto& entry : items)
            if (entry.kind == dtpFrameUpdateData::kRepeatArea) placed = entry.placedObjects;
    // P-300, P-400 and the added P-500.
    EXPECT_EQ(placed.size(), 3u);
}

// Checks both kinds of area in two states: already expanded when the fetch fails, and still a
// plain tag.
TEST_F(BlockAreas, FailedFetchLeavesAreasAsPlaced) {
    for (const std::u16string& area : {kGroup, kRepeat}) {
        Frame frame(u"x" + area);
        process(frame);
        const std::u16string placed = frame.story->text;
        const auto elements = frame.story->elements;
        // Switched on only after the first processing, so that there are placed blocks which the
        // failed update could damage.
        values.failing = true;
        update(frame);
        EXPECT_EQ(frame.story->text, placed);
        EXPECT_EQ(frame.story->elements.size(), elements.size());

        Frame tagged(u"x" + area);
        process(tagged);
        EXPECT_EQ(tagged.story->text, u"x" + area);
        // Both passes share the values, and the repeat's first processing needs them to answer
        // again.
        values.failing = false;
    }
}

TEST_F(BlockAreas, AreaWhoseBlockFailsIsRolledBack) {
    // The list arrives, but a block's value cannot: the area is put back as it was.
    struct FailingName : FakeValues {
        dtpFetchResult<dtpAttributeValue> fetchAttributeValue(const dtpContextID& c, const dtpWorkspaceID& w,
                                                              const dtpVORNObjectRef& o, const dtpAttribID& a,
                                                              const std::u16string& v,
                                                              const std::u16string& p) override {
            // Only the second child fails; P-300 still gets its name, so the area fails with part
            // of its content available.
            if (o.objectID == u"P-400") return dtpFetchResult<dtpAttributeValue>::failure(dtpFetchReason::kUnreachable);
            return FakeValues::fetchAttributeValue(c, w, o, a, v, p);
        }
    } failing;
    // The failing source is a separate object and starts empty, so it takes over the children and
    // names. Groups are not needed for a repeat.
    failing.refObjects = values.refObjects;
    failing.values = values.values;
    Frame frame(u"x" + kRepeat + u"y");
    EXPECT_EQ(process(frame), 0);
    EXPECT_EQ(frame.story->text, u"x" + kRepeat + u"y");
    EXPECT_TRUE(frame.story->elements.empty());
    // One rollback covers the whole area, and no element of the block that could be filled
    // remains.
    EXPECT_EQ(factory.rollBacks, 1);
}
