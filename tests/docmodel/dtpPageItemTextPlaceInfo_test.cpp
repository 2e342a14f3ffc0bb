// The text frame's place information over a small story: static runs and references with the
// areas the text helper reports, tag-form references, references cut by inline items, the story's
// rest that did not fit the last frame, and the frame's inline items in the same record.

#include "dbTestSupport.h"
#include "storyFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace docmodel_test;
using namespace story_test;

namespace {

constexpr double kLineHeight = 12;

// A story whose area of a range is one line-high rectangle from its start to just after its last
// character (so an empty range gives a rectangle without width), and whose markup normalisation
// turns "\r" into "\n". U+0007 stands for an inline item's anchor.
class MeasuredStory : public RunStory {
public:
    using RunStory::RunStory;
    std::vector<dtpRect> getSpaceUsage(int32_t start, int32_t last) override {
        asked.emplace_back(start, last);
        return {dtpRect{double(start), 0, double(last + 1), kLineHeight}};
    }
    void normaliseMarkup(std::u16string& s) override { std::replace(s.begin(), s.end(), u'\r', u'\n'); }

    std::vector<std::pair<int32_t, int32_t>> asked;
};

// An inline item of the frame: its own record says frame type 4 on layer "Inline", and it adds
// one asset usage.
class InlineItem : public dtpPageItem {
public:
    InlineItem(HostModel& model, uint32_t uid) : dtpPageItem(std::make_unique<FakeHelper>(model, uid)) {}
    void getPlaceInfo(dtpPageInfo::FrameInfo& info) override {
        dtpPageItem::getPlaceInfo(info);
        info.usages.emplace_back().kind = dtpPageInfo::kAsset;
    }
};

// Walks the host items listed as the frame's children; records the options it was asked with.
class ChildWalk : public dtpPageItemIterator {
public:
    ChildWalk(HostModel& model, std::vector<uint32_t> uids) : fModel(model), fUIDs(std::move(uids)) {}
    bool hasNext() override { return ++fAt < fUIDs.size(); }
    std::unique_ptr<dtpPageItem> getCurrentItem() override { return std::make_unique<InlineItem>(fModel, fUIDs[fAt]); }

private:
    HostModel& fModel;
    std::vector<uint32_t> fUIDs;
    size_t fAt = static_cast<size_t>(-1);
};

class PlaceFactory : public StoryFactory {
public:
    explicit PlaceFactory(HostModel& model) : fModel(model) {}
    std::unique_ptr<dtpPageItemIterator> createChildIterator(const dtpPageItemIteratorOptions& options,
                                                             dtpPageItem&) override {
        childOptions = options;
        return std::make_unique<ChildWalk>(fModel, children);
    }
    std::unique_ptr<dtpVORNTextIterator> createTextIterator(dtpPageItemTextHelper& helper) override {
        return iterators ? StoryFactory::createTextIterator(helper) : nullptr;
    }
    std::vector<uint32_t> children;
    dtpPageItemIteratorOptions childOptions;
    bool iterators = true;

private:
    HostModel& fModel;
};

dtpXMLElement nameRef() {
    dtpXMLElement e;
    e.name = u"VORNREF";
    e.setAttribute(u"A", u"name");
    e.setAttribute(u"O", u"P-100");
    e.setAttribute(u"OT", u"Product");
    return e;
}

// What an entry says, compactly: kind, object, attribute, text and its areas' left and right.
struct Entry {
    int32_t kind;
    std::u16string object, attribute, text;
    std::vector<std::pair<double, double>> spans;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e) {
    out << e.kind << " " << std::string(e.object.begin(), e.object.end()) << "/"
        << std::string(e.attribute.begin(), e.attribute.end()) << " \"" << std::string(e.text.begin(), e.text.end())
        << "\"";
    for (const auto& [l, r] : e.spans) out << " [" << l << "," << r << "]";
    return out;
}

std::vector<Entry> usages(const dtpPageInfo::FrameInfo& info) {
    std::vector<Entry> out;
    for (const dtpPageInfo::UsageInfo& u : info.usages) {
        Entry e{u.kind, u.object.objectID, u.attribute.id, u.text, {}};
        for (const dtpRect& r : u.areas) e.spans.emplace_back(r.left, r.right);
        out.push_back(e);
    }
    return out;
}

std::vector<Entry> oversets(const dtpPageInfo::FrameInfo& info) {
    std::vector<Entry> out;
    for (const dtpPageInfo::OversetInfo& o : info.oversets) out.push_back({o.kind, o.object.objectID, o.attribute.id, o.text, {}});
    return out;
}

class TextPlaceInfo : public ::testing::Test {
protected:
    // Frame 1 (frame type 6 on layer "L") over the story, showing [0, frameEnd) of it (-1: all).
    std::unique_ptr<dtpPageItemText> frame(const std::u16string& text, int32_t frameEnd = -1) {
        HostItem& host = model.addBox(1, 0, 0, 200, 100);
        host.data.frameType = 6;
        auto owned = std::make_unique<MeasuredStory>(text);
        story = owned.get();
        story->frameEnd = frameEnd;
        return std::make_unique<dtpPageItemText>(std::make_unique<FakeHelper>(model, 1), std::move(owned), nullptr);
    }

    HostModel model;
    PlaceFactory factory{model};
    MeasuredStory* story = nullptr;
};

TEST_F(TextPlaceInfo, StaticRunsAndReferencesFillTheirOwnAreas) {
    struct Case {
        const char* what;
        std::u16string text;
        std::vector<std::pair<int32_t, int32_t>> refs;  // ranges marked as the name reference
        std::vector<Entry> expected;
    };
    const std::u16string tag = u"<VORNREF A=\"name\" O=\"P-100\" OT=\"Product\" />";
    const int32_t tagEnd = 2 + static_cast<int32_t>(tag.size());
    const std::vector<Case> cases = {
        {"plain text", u"Hex\rbolt", {}, {{0, u"", u"", u"Hex\nbolt", {{0, 8}}}}},
        // Markers at 6 and 15 split the runs; the reference is found from the story's start.
        {"a placed reference",
         u"Plain Hex bolt rest",
         {{6, 14}},
         {{0, u"", u"", u"Plain ", {{0, 6}}},
          {1, u"P-100", u"name", u"Hex bolt", {{7, 15}}},
          {0, u"", u"", u" rest", {{16, 21}}}}},
        // An inline anchor inside the reference: its content is reported in two pieces.
        {"a reference cut by an inline item",
         u"Hex\u0007bolt",
         {{0, 8}},
         {{1, u"P-100", u"name", u"Hex", {{1, 4}}}, {1, u"P-100", u"name", u"bolt", {{5, 9}}}}},
        // A tag-form reference: an empty area at its start, its literal text counts as static.
        {"a reference in tag form",
         u"A " + tag + u" B",
         {},
         {{0, u"", u"", u"A ", {{0, 2}}},
          {1, u"P-100", u"name", u"", {{2, 2}}},
          {0, u"", u"", tag + u" B", {{2, double(tagEnd + 2)}}}}},
        {"an empty reference between runs",
         u"ab",
         {{1, 1}},
         {{0, u"", u"", u"a", {{0, 1}}}, {0, u"", u"", u"b", {{3, 4}}}}},
    };
    for (const Case& c : cases) {
        model = HostModel();
        auto item = frame(c.text);
        for (const auto& [s, e] : c.refs) story->mark(nameRef(), s, e);
        dtpPageInfo::FrameInfo info;
        item->getPlaceInfo(info);
        EXPECT_EQ(usages(info), c.expected) << c.what;
        EXPECT_TRUE(info.oversets.empty()) << c.what;
        EXPECT_EQ(info.frameType, 6) << c.what;
    }
}

TEST_F(TextPlaceInfo, TheRestOfTheStoryIsOversetOnlyAfterTheLastFrame) {
    // "Plain Hex bolt rest" with the reference's markers at 6 and 15; the frame ends in "Hex bolt".
    auto item = frame(u"Plain Hex bolt rest\r", 10);
    story->mark(nameRef(), 6, 14);
    dtpPageInfo::FrameInfo info;
    item->getPlaceInfo(info);
    EXPECT_EQ(usages(info), (std::vector<Entry>{{0, u"", u"", u"Plain ", {{0, 6}}},
                                                {1, u"P-100", u"name", u"Hex", {{7, 10}}}}));
    EXPECT_EQ(oversets(info), (std::vector<Entry>{{1, u"P-100", u"name", u" bolt", {}},
                                                  {0, u"", u"", u" rest\n", {}}}));
    for (const auto& [start, last] : story->asked) EXPECT_LT(last, 10) << "no area is asked of overset text";

    // A frame with a next frame leaves the rest to it.
    story->parts = {dtpPageItemIDData(model.database(), 1), dtpPageItemIDData(model.database(), 2)};
    dtpPageInfo::FrameInfo threaded;
    item->getPlaceInfo(threaded);
    EXPECT_TRUE(threaded.oversets.empty());
    EXPECT_EQ(threaded.usages.size(), 2u);
}

TEST_F(TextPlaceInfo, OversetStaticTextOnlyWhenThereIsSomeAndSkippedOnRequest) {
    auto item = frame(u"ab  cd");
    story->mark(nameRef(), 2, 4);  // "ab" [  ] "cd"
    dtpPageInfo::FrameInfo info;
    item->getSpaceUsage(info, 0, 0, story->length(), true, false);
    EXPECT_EQ(oversets(info), (std::vector<Entry>{{0, u"", u"", u"ab", {}},
                                                  {1, u"P-100", u"name", u"  ", {}},
                                                  {0, u"", u"", u"cd", {}}}));

    dtpPageInfo::FrameInfo refsOnly;
    item->getSpaceUsage(refsOnly, 0, 0, story->length(), false, true);
    EXPECT_EQ(usages(refsOnly), (std::vector<Entry>{{1, u"P-100", u"name", u"  ", {{3, 5}}}}));

    // An empty overset range adds nothing for static text, an empty reference still counts.
    auto empty = frame(u"x");
    story->mark(nameRef(), 1, 1);
    dtpPageInfo::FrameInfo rest;
    empty->getSpaceUsage(rest, 1, 0, story->length(), true, false);
    EXPECT_EQ(oversets(rest), (std::vector<Entry>{{1, u"P-100", u"name", u"", {}}}));
}

TEST_F(TextPlaceInfo, InlineItemsAddTheirEntriesAndTheFrameKeepsItsOwnTypeAndLayer) {
    HostItem& inlineHost = model.addBox(2, 20, 0, 40, 20);
    inlineHost.data.frameType = 4;
    inlineHost.layer = u"Inline";
    factory.children = {2};
    auto item = frame(u"a\u0007b");
    dtpPageInfo::FrameInfo info;
    item->getPlaceInfo(info);
    using Flag = dtpPageItemIteratorOptions::Flag;
    EXPECT_EQ(factory.childOptions.flags,
              dtpPageItemIteratorOptions::with({Flag::kGraphicFrames, Flag::kTables, Flag::kAllInlineItems}).flags);
    ASSERT_EQ(info.usages.size(), 3u);
    EXPECT_EQ(info.usages[2].kind, dtpPageInfo::kAsset);
    EXPECT_EQ(info.frameType, 6);
    EXPECT_EQ(info.layer, u"L");
    EXPECT_EQ(info.bounds, (dtpRect{0, 0, 200, 100}));
}

TEST_F(TextPlaceInfo, WithoutIteratorOrStoryOnlyTheFrameIsDescribed) {
    // Only error lines of this file are logged.
    dbtest::DataFolder log(dbtest::Settings{{"generic/docmodel/dtpPageItemTextPlaceInfo.cpp", "error"}});
    factory.iterators = false;
    auto item = frame(u"Hex bolt");
    dtpPageInfo::FrameInfo info;
    item->getPlaceInfo(info);
    EXPECT_TRUE(info.usages.empty());
    EXPECT_EQ(info.frameType, 6);
    EXPECT_NE(log.log().find("dtpPageItemText::getSpaceUsage can't get iter"), std::string::npos);

    dtpPageItemText detached(std::make_unique<FakeHelper>(model, 1), nullptr, nullptr);
    dtpPageInfo::FrameInfo bare;
    detached.getPlaceInfo(bare);
    EXPECT_TRUE(bare.usages.empty() && bare.oversets.empty());
    EXPECT_EQ(bare.bounds, (dtpRect{0, 0, 200, 100}));
}

}  // namespace
