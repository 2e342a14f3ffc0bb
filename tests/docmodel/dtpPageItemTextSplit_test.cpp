// The text frame's split, adjust and template slots over a small story: whether and where a frame
// may split, the split part taking the text and the place context, a frame fitted to its content
// while a pending reference goes on placing, a threaded story applied to a template (its empty
// part deleted) and literal values turned into reference tags.

#include "storyFakes.h"

#include "dtpAttributeValue.h"
#include "dtpPlaceData.h"
#include "dtpUpdateOptions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace docmodel_test;
using namespace story_test;

namespace {

const std::u16string kName = u"<VORNREF A=\"name\" O=\"P-100\" OT=\"Product\" />";

// A frame's host item: setBottom moves its bottom, fills are recorded.
class FrameHelper : public FakeHelper {
public:
    FrameHelper(HostModel& model, uint32_t uid) : FakeHelper(model, uid) {}
    double setBottom(double bottom) override {
        HostItem* host = item();
        return host ? std::exchange(host->bottom, bottom) : 0.0;
    }
    bool isRectangularBox() override { return item() && rectangular; }
    void applyFillSwatch(const std::u16string& swatch, double tint) override { fills.emplace_back(swatch, tint); }

    bool rectangular = true;
    std::vector<std::pair<std::u16string, double>> fills;
};

// The story of one frame of a thread: the host makes split parts below the frame, fits the
// frame to a content height, and lists the thread's parts.
class SplitStory : public FakeStory {
public:
    struct SplitCall {
        double top, bottom;
        bool probe;
    };
    SplitStory(HostModel& model, uint32_t frame, std::u16string text = u"")
        : FakeStory(std::move(text)), fModel(model), fFrame(frame) {}

    std::unique_ptr<dtpPageItem> createSplitPart(double top, double bottom, bool probe, bool& hasContent) override {
        calls.push_back({top, bottom, probe});
        hasContent = textBelow;
        if (probe || !textBelow) return nullptr;
        const HostItem* frame = fModel.find(fFrame);
        HostItem& part = fModel.addBox(0, frame->left, bottom + 10, frame->right, bottom + 10 + (bottom - top));
        return std::make_unique<dtpPageItemText>(std::make_unique<FrameHelper>(fModel, part.uid),
                                                 std::make_unique<SplitStory>(fModel, part.uid), nullptr);
    }
    bool isSetHeightToContent() override { return followsContent; }
    bool adjust(double limit) override {
        adjustedTo.push_back(limit);
        if (contentBottom > 0) fModel.find(fFrame)->bottom = contentBottom;
        return true;
    }
    int32_t getOversetState() override { return overset; }
    std::vector<dtpPageItemIDData> getParts() override {
        std::vector<dtpPageItemIDData> ids;
        for (uint32_t uid : parts) ids.emplace_back(fModel.database(), uid);
        return ids;
    }

    bool textBelow = true;
    bool followsContent = true;
    double contentBottom = 0;
    int32_t overset = dtpPageItem::kOversetFits;
    std::vector<uint32_t> parts;
    std::vector<SplitCall> calls;
    std::vector<double> adjustedTo;

private:
    HostModel& fModel;
    uint32_t fFrame;
};

// A text item whose pending reference a test can set.
class TestFrame : public dtpPageItemText {
public:
    using dtpPageItemText::dtpPageItemText;
    void hold(std::unique_ptr<dtpRef> reference) { fPendingRef = std::move(reference); }
    bool inProcessLoop() const { return fInProcessLoop; }
};

// A table reference still placing: continuePlace answers as told, and its deletion is noted
// with the number of value fetches made by then.
class PendingRef : public dtpRef {
public:
    PendingRef(bool finishes, int32_t& deletedAfterFetches, const FakeValues& values)
        : dtpRef(nullptr), fFinishes(finishes), fDeletedAfter(deletedAfterFetches), fValues(values) {}
    ~PendingRef() override { fDeletedAfter = fValues.fetches; }
    std::u16string getOpenTagText() const override { return u""; }
    std::u16string getCloseTagText() const override { return u""; }
    bool isValid() const override { return true; }
    bool continuePlace(dtpPageItemText* item) override {
        ++continued;
        if (growTo > 0) item->getPageItemHelper()->setBottom(growTo);
        return fFinishes;
    }
    int32_t continued = 0;
    double growTo = 0;

private:
    bool fFinishes;
    int32_t& fDeletedAfter;
    const FakeValues& fValues;
};

// Text items for the host items, each over the story registered for its UID.
class SplitFactory : public StoryFactory {
public:
    explicit SplitFactory(HostModel& model) : fModel(model) {}
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        const auto story = stories.find(id.getUID());
        if (id.isNone() || !fModel.find(id.getUID())) return nullptr;
        std::unique_ptr<dtpPageItemTextHelper> text;
        if (story != stories.end()) {
            auto copy = std::make_unique<SplitStory>(*story->second);
            if (const auto range = ranges.find(id.getUID()); range != ranges.end()) {
                // -1: an empty frame at the story's end.
                copy->frameStart = range->second.first < 0 ? copy->length() : range->second.first;
                copy->frameEnd = range->second.second < 0 ? copy->length() : range->second.second;
            }
            text = std::move(copy);
        }
        return std::make_unique<TestFrame>(std::make_unique<FrameHelper>(fModel, id.getUID()), std::move(text), nullptr);
    }
    std::map<uint32_t, SplitStory*> stories;
    // The range a frame shows of its story, when it is not the story's.
    std::map<uint32_t, std::pair<int32_t, int32_t>> ranges;

private:
    HostModel& fModel;
};

class TextSplit : public ::testing::Test {
protected:
    TextSplit() {
        values.set(u"P-100", u"name", {u"Hex bolt M8x40"});
        factory.documentModel = &model;
    }
    // A frame 0,100 - 200,300 with split modes from "CS", "CSF" and "CSBO".
    std::unique_ptr<TestFrame> frame(uint32_t uid, const std::u16string& text, int32_t frameMode,
                                     int32_t objectMode = 0, bool section = false) {
        HostItem& host = model.addBox(uid, 0, 100, 200, 300);
        host.data.setCanSplitObject(objectMode);
        host.data.setCanSplitFrame(frameMode);
        if (section) host.data.attribute.setSourceRefID(u"parts", u"");
        auto owned = std::make_unique<SplitStory>(model, uid, text);
        story = owned.get();
        factory.stories[uid] = story;
        return std::make_unique<TestFrame>(std::make_unique<FrameHelper>(model, uid), std::move(owned), nullptr);
    }
    // An empty frame from top to bottom, as a section's mounted item.
    std::unique_ptr<TestFrame> band(uint32_t uid, double top, double bottom, int32_t frameMode = 0) {
        auto item = frame(uid, u"", frameMode);
        model.find(uid)->top = top, model.find(uid)->bottom = bottom;
        return item;
    }
    static FrameHelper& helperOf(dtpPageItem& item) { return static_cast<FrameHelper&>(*item.getPageItemHelper()); }
    double bottomOf(uint32_t uid) { return model.find(uid)->bottom; }

    HostModel model;
    SplitFactory factory{model};
    FakeValues values;
    SplitStory* story = nullptr;
    // The value fetches made when a pending reference was deleted; -1 while it lives.
    int32_t deletedAfter = -1;
    int32_t secondDeletedAfter = -1;
};

TEST_F(TextSplit, FrameSplitFollowsItsModeTheRestrictFlagAndTheBox) {
    const struct {
        int32_t mode;
        bool restricted;
        bool rectangular;
        bool expected;
    } cases[] = {
        {0, false, true, false}, {1, true, true, true},   {2, false, true, true},
        {2, true, true, false},  {1, false, false, false},
    };
    uint32_t uid = 1;
    for (const auto& c : cases) {
        auto item = frame(uid++, u"text", c.mode);
        helperOf(*item).rectangular = c.rectangular;
        EXPECT_EQ(item->canSplitFrame(c.restricted, nullptr, true), c.expected) << c.mode << c.restricted;
        EXPECT_EQ(item->canSplit(c.restricted, nullptr, true), c.expected) << c.mode << c.restricted;
        // Without a point nothing is asked of the host and the frame stays as it is.
        EXPECT_TRUE(story->calls.empty());
    }
}

TEST_F(TextSplit, APointIsCheckedByAProbeThatLeavesTheFrameAsItWas) {
    auto item = frame(1, u"a long text", 1);
    double point = 180;
    EXPECT_TRUE(item->canSplit(false, &point, true));
    ASSERT_EQ(story->calls.size(), 1u);
    EXPECT_DOUBLE_EQ(story->calls[0].top, 180);
    EXPECT_DOUBLE_EQ(story->calls[0].bottom, 300);
    EXPECT_TRUE(story->calls[0].probe);
    EXPECT_DOUBLE_EQ(bottomOf(1), 300);
    EXPECT_EQ(model.items.size(), 1u);

    // Nothing would go below the point: no split.
    story->textBelow = false;
    EXPECT_FALSE(item->canSplitFrame(false, &point, true));
    EXPECT_DOUBLE_EQ(bottomOf(1), 300);
    // Downwards the point is not checked.
    EXPECT_TRUE(item->canSplitFrame(false, &point, false));
    EXPECT_EQ(story->calls.size(), 2u);
}

TEST_F(TextSplit, ASectionPointMovesOffTheMountedItemsItWouldCutUnlessTheirFrameMaySplit) {
    auto section = frame(1, u"", 0, 1, true);
    auto upper = band(2, 100, 150);
    auto straddling = band(3, 160, 220);
    section->addMountedItem(upper.get());
    section->addMountedItem(straddling.get());

    double point = 200;
    EXPECT_TRUE(section->canSplit(false, &point, false));
    EXPECT_DOUBLE_EQ(point, 220);
    point = 200;
    EXPECT_TRUE(section->canSplit(false, &point, true));
    EXPECT_DOUBLE_EQ(point, 160);

    // The section's frame may split and the straddling frame may too: the point stays.
    model.find(1)->data.setCanSplitFrame(1);
    model.find(3)->data.setCanSplitFrame(1);
    point = 200;
    EXPECT_TRUE(section->canSplit(false, &point, true));
    EXPECT_DOUBLE_EQ(point, 200);
    // Restricted, mode 2 keeps the section from splitting at all.
    model.find(1)->data.setCanSplitObject(2);
    EXPECT_FALSE(section->canSplit(true, &point, true));
}

TEST_F(TextSplit, SplitFrameHandsTheTextAndThePlaceContextToTheNewPart) {
    auto item = frame(1, u"text", 1);
    model.find(1)->data.frameType = 6;
    auto pending = std::make_unique<PendingRef>(true, deletedAfter, values);
    dtpRef* pendingRef = pending.get();
    item->hold(std::move(pending));
    item->setProcessToIndex(42);
    dtpPageItemText::PlaceContext place;
    place.state = dtpPageItemText::kApplyObject;
    place.context = dtpContextID(u"print");
    place.object = dtpVORNObjectRef(u"P-100", u"Product");
    place.version = u"V2";
    item->setPlaceGroupContext(place);

    std::unique_ptr<dtpPageItem> part;
    bool done = false;
    ASSERT_TRUE(item->split(part, 250, done));
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(bottomOf(1), 250);
    ASSERT_EQ(story->calls.size(), 1u);
    EXPECT_FALSE(story->calls[0].probe);
    auto* text = dynamic_cast<dtpPageItemText*>(part.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getVORNPageItemData().frameType, 6);
    EXPECT_EQ(text->getPendingRef(), pendingRef);
    EXPECT_EQ(item->getPendingRef(), nullptr);
    EXPECT_EQ(text->getProcessToIndex(), 42);
    EXPECT_EQ(text->getState(), dtpPageItemText::kApplyObject);
    EXPECT_EQ(deletedAfter, -1);
}

// A split made during an update: the part places on after the update's scope ended, with the
// options it was handed, not a pointer to the freed ones (whose place a later run's options
// take); the frame itself is back to no options.
TEST_F(TextSplit, APartKeepsTheUpdateOptionsItWasHandedAfterTheUpdateEnds) {
    auto item = frame(1, u"text", 1);
    std::unique_ptr<dtpPageItem> part;
    bool done = false;
    {
        auto options = std::make_unique<dtpUpdateOptions>();
        options->forced = true;
        options->repeatArea = true;
        const auto running = item->runWith(options.get());
        ASSERT_TRUE(item->split(part, 250, done));
    }
    auto later = std::make_unique<dtpUpdateOptions>();  // most likely where the freed ones were
    EXPECT_FALSE(item->isUpdating());
    auto* text = dynamic_cast<dtpPageItemText*>(part.get());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isUpdating());
    EXPECT_TRUE(text->isForcedUpdate());
    EXPECT_TRUE(text->isRepeatAreaUpdate());

    // Handed on again, the copy goes with it; a part handed no options has none.
    std::unique_ptr<dtpPageItem> third;
    ASSERT_TRUE(text->split(third, 340, done));
    part.reset();
    auto* next = dynamic_cast<dtpPageItemText*>(third.get());
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isForcedUpdate());
    std::unique_ptr<dtpPageItem> plain;
    ASSERT_TRUE(frame(5, u"text", 1)->split(plain, 250, done));
    EXPECT_FALSE(dynamic_cast<dtpPageItemText&>(*plain).isUpdating());
}

TEST_F(TextSplit, ASplitThatMakesNoPartRestoresTheFrame) {
    auto item = frame(1, u"text", 1);
    story->textBelow = false;
    std::unique_ptr<dtpPageItem> part;
    bool done = false;
    EXPECT_FALSE(item->split(part, 250, done));
    EXPECT_TRUE(done);
    EXPECT_EQ(part, nullptr);
    EXPECT_DOUBLE_EQ(bottomOf(1), 300);

    // Split not enabled at all: nothing is asked of the host.
    auto fixed = frame(2, u"text", 0);
    EXPECT_FALSE(fixed->split(part, 250, done));
    EXPECT_TRUE(done);
    EXPECT_TRUE(story->calls.empty());
}

TEST_F(TextSplit, ASectionSplitsBetweenItsMountedItemsAndThroughTheOneItCuts) {
    // Frame split mode 0: the base split moves whatever reaches below the point.
    auto section = frame(1, u"", 0, 1, true);
    auto above = band(2, 100, 150);
    auto below = band(3, 260, 290);
    section->addMountedItem(above.get());
    section->addMountedItem(below.get());
    std::unique_ptr<dtpPageItem> part;
    bool done = false;
    ASSERT_TRUE(section->split(part, 200, done));
    EXPECT_EQ(section->getMountedItems(), std::vector<dtpPageItem*>{above.get()});
    EXPECT_EQ(part->getMountedItems(), std::vector<dtpPageItem*>{below.get()});

    // With frame split: the cut item splits its own frame; the piece goes to the new part, which
    // takes the place context of its first item.
    auto splitting = frame(4, u"", 1, 1, true);
    auto cut = band(5, 160, 240, 1);
    auto whole = band(6, 250, 280);
    cut->setProcessToIndex(7);
    splitting->addMountedItem(above.get());
    splitting->addMountedItem(cut.get());
    splitting->addMountedItem(whole.get());
    splitting->setSplitOffset(5);
    ASSERT_TRUE(splitting->split(part, 200, done));
    EXPECT_EQ(splitting->getMountedItems(), std::vector<dtpPageItem*>{above.get()});
    ASSERT_EQ(part->getMountedItems().size(), 2u);
    dtpPageItem* piece = part->getMountedItems()[0];
    EXPECT_NE(piece, cut.get());
    EXPECT_DOUBLE_EQ(bottomOf(5), 200);
    EXPECT_EQ(part->getMountedItems()[1], whole.get());
    EXPECT_EQ(part->getPageItemIDData(), piece->getPageItemIDData());
    EXPECT_EQ(static_cast<dtpPageItemText*>(part.get())->getProcessToIndex(), 7);
    EXPECT_DOUBLE_EQ(part->getSplitOffset(), 205);

    // A cut item that cannot split goes to the new part whole.
    auto again = frame(7, u"", 1, 1, true);
    auto stuck = band(8, 160, 240, 1);
    story->textBelow = false;
    again->addMountedItem(stuck.get());
    ASSERT_TRUE(again->split(part, 200, done));
    EXPECT_EQ(part->getMountedItems(), std::vector<dtpPageItem*>{stuck.get()});
    EXPECT_TRUE(again->getMountedItems().empty());
}

TEST_F(TextSplit, AdjustLeavesAFrameAloneThatNeedNotOrMayNotChange) {
    auto item = frame(1, u"text", 0);
    double bottom = 0;

    story->followsContent = false;
    EXPECT_FALSE(item->adjust(500, &bottom));
    EXPECT_TRUE(story->adjustedTo.empty());

    story->followsContent = true;
    model.find(1)->lockedInPosition = true;
    EXPECT_FALSE(item->adjust(500, &bottom));
    model.find(1)->lockedInPosition = false;

    // A limit at the frame's top.
    EXPECT_FALSE(item->adjust(100, &bottom));
    EXPECT_TRUE(story->adjustedTo.empty());
    EXPECT_DOUBLE_EQ(bottomOf(1), 300);
}

TEST_F(TextSplit, AdjustFitsTheFrameToItsTextAfterPlacingTheReferences) {
    auto item = frame(1, u"Name: " + kName, 0);
    story->contentBottom = 180;
    double bottom = 0;
    EXPECT_TRUE(item->adjust(500, &bottom));
    EXPECT_DOUBLE_EQ(bottom, 180);
    EXPECT_DOUBLE_EQ(bottomOf(1), 180);
    EXPECT_EQ(story->adjustedTo, std::vector<double>{500});
    EXPECT_EQ(story->shown(), u"Name: [VORNREF|Hex bolt M8x40]");
    EXPECT_EQ(item->getProcessToIndex(), story->length());
    EXPECT_FALSE(item->inProcessLoop());

    // The host cannot tell whether the text fits: the old bottom comes back.
    story->overset = dtpPageItem::kOversetUndecided;
    EXPECT_FALSE(item->adjust(500, &bottom));
    EXPECT_DOUBLE_EQ(bottomOf(1), 180);

    // An empty frame (its text starts at the story's end) keeps its old bottom.
    story->overset = dtpPageItem::kOversetFits;
    story->frameStart = story->length();
    EXPECT_FALSE(item->adjust(400, &bottom));
    EXPECT_DOUBLE_EQ(bottomOf(1), 180);
}

TEST_F(TextSplit, APendingReferenceGoesOnFirstAndIsDeletedOnceFinished) {
    auto item = frame(1, u"Name: " + kName, 0);
    story->contentBottom = 200;
    auto unfinished = std::make_unique<PendingRef>(false, deletedAfter, values);
    PendingRef* pending = unfinished.get();
    pending->growTo = 450;
    item->hold(std::move(unfinished));
    double bottom = 0;
    // Not finished: the frame grew, nothing else was placed.
    EXPECT_TRUE(item->adjust(500, &bottom));
    EXPECT_EQ(pending->continued, 1);
    EXPECT_EQ(item->getPendingRef(), pending);
    EXPECT_EQ(values.fetches, 0);
    EXPECT_FALSE(item->inProcessLoop());

    // Finished: deleted before the loop places the story's reference.
    item->hold(std::make_unique<PendingRef>(true, secondDeletedAfter, values));
    EXPECT_TRUE(item->adjust(500, &bottom));
    EXPECT_EQ(secondDeletedAfter, 0);
    EXPECT_EQ(item->getPendingRef(), nullptr);
    EXPECT_EQ(values.fetches, 1);
    EXPECT_DOUBLE_EQ(bottom, 200);
}

TEST_F(TextSplit, AThreadAppliedToATemplateDeletesItsEmptyLastPartOnce) {
    const std::u16string text = u"Name: " + kName + u" and some static text";
    auto first = frame(1, text, 0);
    const std::vector<uint32_t> thread{1, 2, 3};
    story->parts = thread;
    story->frameEnd = 30;
    // The later frames show the first frame's story as it is when they are fetched.
    for (uint32_t uid : thread) {
        HostItem& host = uid == 1 ? *model.find(1) : model.addBox(uid, 0, 100, 200, 300);
        host.data.deleteNoContent = true;
        factory.stories[uid] = story;
    }
    factory.ranges[2] = {30, 40};
    factory.ranges[3] = {-1, -1};

    dtpPlaceData request;
    request.addObjectPlace(dtpVORNObjectRef(u"P-100", u"Product"));
    std::set<dtpPageItemIDData> done;
    int32_t count = 0;
    EXPECT_EQ(first->applyToTemplate(request, false, done, count, nullptr), dtpPageItem::kTemplateApplied);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(done.size(), 3u);
    EXPECT_EQ(values.fetches, 1);
    EXPECT_EQ(model.find(3), nullptr);
    EXPECT_NE(model.find(2), nullptr);

    // The other parts answer from what the first part found, placing nothing again.
    std::unique_ptr<dtpPageItem> second = factory.getPageItem(dtpPageItemIDData(model.database(), 2), -1);
    EXPECT_EQ(second->applyToTemplate(request, false, done, count, nullptr), dtpPageItem::kTemplateApplied);
    TestFrame third(std::make_unique<FrameHelper>(model, 3), std::make_unique<SplitStory>(model, 3), nullptr);
    EXPECT_EQ(third.applyToTemplate(request, false, done, count, nullptr), dtpPageItem::kTemplateDeleted);
    EXPECT_EQ(third.getPageItemHelper(), nullptr);
    EXPECT_EQ(third.getTextHelper(), nullptr);
    EXPECT_EQ(values.fetches, 1);
}

TEST_F(TextSplit, AnEmptySingleFrameThatDeletesEmptyPartsIsDeleted) {
    auto item = frame(1, u"static only", 0);
    model.find(1)->data.deleteNoContent = true;
    story->parts = {1};
    dtpPlaceData request;
    std::set<dtpPageItemIDData> done;
    int32_t count = 0;
    EXPECT_EQ(item->applyToTemplate(request, false, done, count, nullptr), dtpPageItem::kTemplateDeleted);
    EXPECT_EQ(model.find(1), nullptr);
    EXPECT_EQ(item->getTextHelper(), nullptr);

    // A table cell's text has no frame of its own: it is worked at every call, never deleted.
    request.addObjectPlace(dtpVORNObjectRef(u"P-100", u"Product"));
    for (int32_t call = 0; call < 2; ++call) {
        dtpPageItemText cell(nullptr, std::make_unique<SplitStory>(model, 0, u"Name: " + kName), nullptr);
        EXPECT_EQ(cell.applyToTemplate(request, false, done, count, nullptr), dtpPageItem::kTemplateApplied);
        EXPECT_EQ(count, 1);
        EXPECT_NE(cell.getTextHelper(), nullptr);
    }
    EXPECT_EQ(values.fetches, 2);
}

TEST_F(TextSplit, ConvertToTemplateTagsTheValuesFoundAndMarksFramesWithoutAny) {
    dtpAttributeValue name;
    name.attribID = dtpAttribID(u"name");
    name.values = {u"Hex bolt M8x40"};
    dtpAttributeValue features;
    features.attribID = dtpAttribID(u"features");
    features.values = {u"zinc plated", u"DIN 933"};

    auto item = frame(1, u"Hex bolt M8x40\rzinc plated, DIN 933 only", 0);
    int32_t ranges = 0, frames = 0, statics = 0;
    item->convertToTemplate({name, features}, u"Unmatched", ranges, frames, statics);
    EXPECT_EQ(ranges, 2);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(statics, 4);  // "only"
    const std::u16string tagged = story->text;
    EXPECT_EQ(tagged.find(u"Hex bolt"), std::u16string::npos);
    EXPECT_NE(tagged.find(u"<VORNREF"), std::u16string::npos);
    EXPECT_NE(tagged.find(u"A=\"name\""), std::u16string::npos);
    EXPECT_NE(tagged.find(u"A=\"features\""), std::u16string::npos);
    EXPECT_LT(tagged.find(u"A=\"name\""), tagged.find(u"A=\"features\""));
    EXPECT_NE(tagged.find(u" only"), std::u16string::npos);
    EXPECT_TRUE(helperOf(*item).fills.empty());

    auto plain = frame(2, u"Nothing of it", 0);
    ranges = frames = statics = 0;
    plain->convertToTemplate({name}, u"Unmatched", ranges, frames, statics);
    EXPECT_EQ(story->text, u"Nothing of it");
    EXPECT_EQ(ranges, 0);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(statics, 11);
    ASSERT_EQ(helperOf(*plain).fills.size(), 1u);
    EXPECT_EQ(helperOf(*plain).fills[0], std::make_pair(std::u16string(u"Unmatched"), 100.0));
}

TEST_F(TextSplit, AdoptingTheFirstMountedItemTakesItsPlaceContext) {
    auto section = frame(1, u"", 0, 1, true);
    auto first = frame(2, u"", 0);
    first->setProcessToIndex(9);
    first->setPlaceGroupContext(first->getPlaceContext().withState(dtpPageItemText::kApplyContext));
    auto pending = std::make_unique<PendingRef>(false, deletedAfter, values);
    dtpRef* pendingRef = pending.get();
    first->hold(std::move(pending));
    section->addMountedItem(first.get());
    section->setSplitOffset(12);

    section->adoptFirstMountedItem();
    EXPECT_EQ(section->getPageItemIDData(), first->getPageItemIDData());
    EXPECT_EQ(section->getPendingRef(), pendingRef);
    EXPECT_EQ(first->getPendingRef(), nullptr);
    EXPECT_EQ(section->getProcessToIndex(), 9);
    EXPECT_EQ(section->getState(), dtpPageItemText::kApplyContext);
    EXPECT_DOUBLE_EQ(section->getSplitOffset(), 0);
    EXPECT_EQ(model.find(1), nullptr);
}

}  // namespace
