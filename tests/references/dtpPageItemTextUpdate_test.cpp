// The text frame in the update flow: update entries of its references, comparison with the
// server, re-processing under update options, and what a failed server leaves.

#include "dtpQueryHolder.h"
#include "dtpUpdateOptions.h"
#include "storyFakes.h"

#include <gtest/gtest.h>

using namespace story_test;

namespace {

const std::u16string kStory = u"Name: <VORNREF A=\"name\" O=\"P-100\" OT=\"Product\" />, features: "
                              u"<VORNREF A=\"features\" O=\"P-100\" OT=\"Product\" RS=\", \" />";

using TextUpdate = StoryTest;

// Entries of the frame that differ from the server.
std::vector<dtpFrameUpdateData::UpdateItem> differences(Frame& frame) {
    dtpQueryHolder queries;
    dtpFrameUpdateData data = frame.item->getUpdateData(queries, false);
    std::vector<dtpFrameUpdateData::UpdateItem> changed;
    for (auto& [key, items] : data.frames)
        for (auto& item : items)
            if (!frame.item->compareFrameUpdateDataWithDB(data, item, key, false)) changed.push_back(item);
    return changed;
}

}  // namespace

TEST_F(TextUpdate, ChangedServerValueGivesOneEntryAndIsRewritten) {
    Frame frame(kStory);
    process(frame);
    EXPECT_TRUE(differences(frame).empty());

    values.set(u"P-100", u"name", {u"Hex bolt M8x45"});
    const auto changed = differences(frame);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].dataValue, u"Hex bolt M8x40");
    EXPECT_EQ(changed[0].dbValue, u"Hex bolt M8x45");
    EXPECT_EQ(changed[0].start, frame.story->elements[0].open);
    EXPECT_EQ(changed[0].end, frame.story->elements[0].close + 1);

    dtpUpdateOptions options;
    options.initDefaults(false);
    EXPECT_TRUE(frame.item->update(options));
    EXPECT_EQ(frame.story->shown(), u"Name: [VORNREF|Hex bolt M8x45], features: [VORNREF|zinc plated, DIN 933, 8.8]");
    EXPECT_EQ(frame.story->elements[0].element.getAttribute(u"PV"), u"Hex bolt M8x45");
    EXPECT_TRUE(differences(frame).empty());
}

TEST_F(TextUpdate, UnreachableServerChangesNothing) {
    Frame frame(kStory);
    process(frame);
    const std::u16string placed = frame.story->text;
    values.failing = true;
    // Unknown server values are no difference, and an update leaves the text as placed.
    EXPECT_TRUE(differences(frame).empty());
    dtpUpdateOptions options;
    options.initDefaults(true);
    frame.item->update(options);
    EXPECT_EQ(frame.story->text, placed);
    EXPECT_EQ(frame.story->elements[0].element.getAttribute(u"PV"), u"Hex bolt M8x40");
}

TEST_F(TextUpdate, QueriesAskForEveryReference) {
    Frame frame(kStory);
    process(frame);
    dtpQueryHolder queries;
    dtpUpdateOptions options;
    options.initDefaults(false);
    frame.item->buildUpdateQuery(queries, options, 0);
    EXPECT_FALSE(queries.getRequests().empty());
    EXPECT_FALSE(frame.item->isUpdating());
}
