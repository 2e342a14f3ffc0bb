// Reference walks over a story: the factory, placing loop, nested walks and their depth limit,
// deleted text, and the text reference turning tags into marked server values and back.

#include "dtpCondRef.h"
#include "dtpLogTestSupport.h"
#include "dtpPlaceData.h"
#include "dtpQueryHolder.h"
#include "dtpTextRef.h"
#include "dtpUpdateOptions.h"
#include "storyFakes.h"

#include "dtpServerCodes.h"
#include <gtest/gtest.h>

using namespace story_test;

namespace {

// Runs reference walks over small fake stories and compares the resulting text and attributes. A
// story starts with references in tag form; processing fetches values from the fake server data
// and turns a tag into a marked element, shown as [VORNREF|value], that remembers its value in PV
// or its cut text in DELT. Later runs on the same frame start from that state, so the order of the
// process calls within a test matters. Other tests step an iterator to a tag first and then call
// the factory or a single reference directly.
const std::u16string kNameRef = u"<VORNREF A=\"name\" O=\"P-100\" OT=\"Product\" />";
// DB="6" covers the six characters of "Note: ", which are cut together with the reference while
// the value is empty.
const std::u16string kNote = u"<VORNREF A=\"note\" DB=\"6\" O=\"P-100\" OT=\"Product\" />";

using RefWalk = StoryTest;

// Walks under a configured log in a temporary home: what a failure writes can be read back.
class RefWalkLog : public dtpLogTest {
protected:
    // This fixture derives from the log fixture and not from StoryTest, so it brings its own
    // factory and values and has to supply the name itself.
    RefWalkLog() { values.set(u"P-100", u"name", {u"Hex bolt M8x40"}); }

    // The error entries the log receives while action runs.
    template <typename Action>
    std::vector<std::u16string> loggedErrors(Action action) {
        // Monitoring starts just before the action, and the entries are copied before it stops, so
        // the result holds what was logged in between. Entries below or above the error level are
        // dropped.
        dtpLog& log = dtpLog::getInstance();
        log.configure();
        log.startMonitoring();
        action();
        std::vector<std::u16string> errors;
        for (const dtpLog::MonitorEntry& entry : log.copyMonitoredEntries())
            if (entry.level == dtpLog::kError) errors.push_back(entry.message);
        log.stopMonitoring(true);
        return errors;
    }

    StoryFactory factory;
    FakeValues values;
};

// The depth counts the VORNCOND layers only; the inner reference sits one level further down. A
// depth of 0 returns the inner text unchanged.
std::u16string nested(int32_t depth, const std::u16string& inner) {
    std::u16string text = inner;
    for (int32_t k = 0; k < depth; ++k) text = u"<VORNCOND>" + text + u"</VORNCOND>";
    return text;
}

}  // namespace

TEST_F(RefWalk, TagBecomesMarkedValueWithPlacedValue) {
    Frame frame(u"Name: " + kNameRef + u".");
    EXPECT_EQ(process(frame), 1);
    EXPECT_EQ(frame.story->shown(), u"Name: [VORNREF|Hex bolt M8x40].");
    EXPECT_EQ(attribute(frame, u"PV"), u"Hex bolt M8x40");

    // RS holds the stored form, backslash and n, and the three values come out separated by
    // carriage returns: the separator is decoded before the values are joined.
    Frame features(u"<VORNREF A=\"features\" O=\"P-100\" OT=\"Product\" RS=\"\\n\" />");
    process(features);
    EXPECT_EQ(features.story->shown(), u"[VORNREF|zinc plated\rDIN 933\r8.8]");
}

TEST_F(RefWalk, UpdateRewritesOnlyChangedValues) {
    Frame frame(u"Name: " + kNameRef + u" " + u"<VORNREF A=\"features\" O=\"P-100\" OT=\"Product\" RS=\", \" />");
    process(frame);
    // Only the name changes on the server. The second element must keep its text, and the first
    // must also get the new PV, since a stale one would no longer match what the story shows.
    values.set(u"P-100", u"name", {u"Hex bolt M8x45"});
    process(frame);
    EXPECT_EQ(frame.story->shown(), u"Name: [VORNREF|Hex bolt M8x45] [VORNREF|zinc plated, DIN 933, 8.8]");
    EXPECT_EQ(frame.story->elements[0].element.getAttribute(u"PV"), u"Hex bolt M8x45");

    // A value edited in the story but unchanged on the server is left alone.
    frame.story->text.replace(frame.story->elements[1].open + 1, 4, u"ZINC");
    // The server still returns the value placed earlier, so nothing is written. Comparing the
    // server value with the visible text instead would overwrite the edited "ZINC".
    process(frame);
    EXPECT_EQ(frame.story->shown(), u"Name: [VORNREF|Hex bolt M8x45] [VORNREF|ZINC plated, DIN 933, 8.8]");
}

// Follows one reference through cut, repeat run and restore. The cut moves "Note: " and the tag
// into DELT, with the tag's angle brackets escaped, and leaves an empty marker without PV. When a
// value arrives, the text before the tag returns, the value takes the tag's place and DELT goes.
TEST_F(RefWalk, EmptyValueIsCutWithItsSurroundingsAndRestored) {
    Frame frame(u"Bolt. Note: " + kNote + u"\r");
    process(frame);
    EXPECT_EQ(frame.story->shown(), u"Bolt. [VORNREF|]\r");
    EXPECT_EQ(attribute(frame, u"DELT"), u"Note: " + dtpRef::escapeTagText(kNote));
    EXPECT_FALSE(frame.story->only().element.hasAttribute(u"PV"));

    // Still empty: nothing moves.
    process(frame);
    EXPECT_EQ(frame.story->shown(), u"Bolt. [VORNREF|]\r");

    values.set(u"P-100", u"note", {u"Stainless on request"});
    process(frame);
    EXPECT_EQ(frame.story->shown(), u"Bolt. Note: [VORNREF|Stainless on request]\r");
    EXPECT_FALSE(frame.story->only().element.hasAttribute(u"DELT"));
}

TEST_F(RefWalk, EmptyValueWithoutDeleteCountsStaysATag) {
    const std::u16string text = u"Note: <VORNREF A=\"note\" O=\"P-100\" OT=\"Product\" />";
    Frame frame(text);
    process(frame);
    EXPECT_EQ(frame.story->text, text);

    // A placed value that becomes empty shows the tag again.
    values.set(u"P-100", u"note", {u"x"});
    process(frame);
    // Erasing the entry makes the value empty without making the fetch fail; a failing fetch would
    // leave "x" in place. The tag that returns carries no PV, although a value had been placed in
    // between.
    values.values.erase({u"P-100", u"note"});
    process(frame);
    EXPECT_EQ(frame.story->text, u"Note: <VORNREF A=\"note\" O=\"P-100\" OT=\"Product\" />");
}

TEST_F(RefWalk, FailedFetchLeavesTheStoryAsItIs) {
    // Tag form, ref form, and an empty marker holding deleted text: none is taken for "no value".
    Frame frame(u"Name: " + kNameRef + u" Bolt. Note: " + kNote);
    // The first run succeeds and creates the two marked forms: the name with its value and the
    // note as an empty marker with DELT. The copies taken next are the state that the failing run
    // must not touch.
    process(frame);
    const std::u16string before = frame.story->text;
    const auto elements = frame.story->elements;
    values.failing = true;
    EXPECT_EQ(process(frame), 0);
    EXPECT_EQ(frame.story->text, before);
    // The loop below indexes both lists by the same k, so a different length has to end the test
    // here.
    ASSERT_EQ(frame.story->elements.size(), elements.size());
    for (size_t k = 0; k < elements.size(); ++k)
        EXPECT_EQ(frame.story->elements[k].element.attributes, elements[k].element.attributes);

    // A second frame is needed for the tag form, because the first one no longer contains a tag
    // after its successful run.
    Frame tagged(u"Name: " + kNameRef);
    EXPECT_EQ(process(tagged), 0);
    EXPECT_EQ(tagged.story->text, u"Name: " + kNameRef);
}

TEST_F(RefWalk, NestedReferencesReachTheOutermostOperation) {
    Frame frame(u"x" + nested(3, kNameRef) + u"y");
    StoryIterator iterator(*frame.story);
    ASSERT_EQ(iterator.next(), dtpVORNTextIterator::kTagForm);
    bool skipped = false;
    // The factory builds the reference for the tag the iterator stands on, so next() has to come
    // first. Only the outermost of the three conditions is built here; the name is reached by
    // walking down through the nested levels.
    std::unique_ptr<dtpRef> outer = frame.item->getRefAt(&iterator, skipped, nullptr);
    ASSERT_TRUE(outer);
    std::set<dtpVORNObjectRef> objects;
    EXPECT_TRUE(outer->collectObjectRefs(objects, iterator, frame.item.get()));
    EXPECT_EQ(objects, std::set<dtpVORNObjectRef>{dtpVORNObjectRef(u"P-100", u"Product")});

    dtpQueryHolder queries;
    // The query walk uses the same iterator without another next(), so the collecting walk before
    // it must leave the iterator fit for a second walk from the outer reference.
    EXPECT_TRUE(outer->addDBQueryTo(queries, iterator, frame.item.get(), false));
    EXPECT_FALSE(queries.getRequests().empty());
}

TEST_F(RefWalkLog, NestingDeeperThanTheLimitFailsTheWalk) {
    // Takes one depth on each side of the limit, 31 and 33 with the 32 named in the message. The
    // limit itself is not tried. The expected message spells out the number, so changing the
    // constant means changing that text too.
    for (int32_t depth : {dtpRef::kMaxNestingDepth - 1, dtpRef::kMaxNestingDepth + 1}) {
        Frame frame(nested(depth, kNameRef));
        StoryIterator iterator(*frame.story);
        ASSERT_EQ(iterator.next(), dtpVORNTextIterator::kTagForm);
        bool skipped = false;
        std::unique_ptr<dtpRef> outer = frame.item->getRefAt(&iterator, skipped, nullptr);
        std::set<dtpVORNObjectRef> objects;
        const std::vector<std::u16string> errors = loggedErrors(
            [&] { EXPECT_EQ(outer->collectObjectRefs(objects, iterator, frame.item.get()), depth < dtpRef::kMaxNestingDepth); });
        // A walk that fails must not report a partial result: the set stays empty, although the
        // name reference is there at the innermost level.
        EXPECT_EQ(objects.size(), depth < dtpRef::kMaxNestingDepth ? 1u : 0u) << depth;
        // The level that hits the limit says so; the levels above hand the failure on unlogged.
        if (depth < dtpRef::kMaxNestingDepth)
            EXPECT_TRUE(errors.empty()) << depth;
        else
            EXPECT_EQ(errors, std::vector<std::u16string>{u"References nested deeper than 32 levels in <VORNCOND />\n"})
                << depth;
    }
}

TEST_F(RefWalk, PlacingLoopEdges) {
    dtpCondRef cond(dtpPlaceData{});
    // Without a page item the loop reports failure, whereas a range that merely holds no
    // references counts as success.
    EXPECT_FALSE(cond.processRange(0, 10, nullptr));

    Frame plain(u"no references here");
    EXPECT_TRUE(cond.processRange(0, plain.story->length(), plain.item.get()));
    EXPECT_EQ(plain.story->text, u"no references here");

    // An element of no known kind is skipped by every walk.
    Frame unknown(u"<VORNWHAT A=\"x\" />");
    EXPECT_EQ(process(unknown), 0);
    EXPECT_EQ(unknown.story->text, u"<VORNWHAT A=\"x\" />");
}

TEST_F(RefWalk, DeleteRangeStopsAtWhatTheIteratorCounted) {
    // Positions count from the start of the story, and the tag begins at before.size(). The range
    // covers the tag plus the characters counted by DB and DA, limited to what exists: DB="3"
    // after "ab" starts at 0, after "abcd" at 1, and DA="5" before "cd" takes only two.
    struct Case {
        std::u16string before;
        std::u16string counts;
        std::u16string after;
        int64_t start, end;  // -1: none
    } cases[] = {
        {u"ab", u"DB=\"3\"", u"cd", 0, 2 + 45},
        {u"abcd", u"DB=\"3\"", u"", 1, 4 + 45},
        {u"ab", u"DA=\"1\"", u"cd", 2, 2 + 45 + 1},
        {u"ab", u"DB=\"1\" DA=\"5\"", u"cd", 1, 2 + 45 + 2},
        {u"ab", u"", u"cd", -1, -1},
    };
    for (const Case& c : cases) {
        const std::u16string tag = u"<VORNREF A=\"note\" " + c.counts + u" O=\"P\" />";
        Frame frame(c.before + tag + c.after);
        StoryIterator iterator(*frame.story);
        ASSERT_EQ(iterator.next(), dtpVORNTextIterator::kTagForm);
        dtpTextRef ref(iterator, nullptr);
        int64_t start = -1, end = -1;
        const bool found = ref.getDeleteRange(iterator, start, end);
        EXPECT_EQ(found, c.start >= 0) << std::string(c.counts.begin(), c.counts.end());
        if (found) {
            EXPECT_EQ(start, c.start);
            // The 45 cancels out against the one in the table, leaving the real tag length. In the
            // first row the tag has 33 characters, so the expected end is 47 - 45 + 33 = 35.
            EXPECT_EQ(end, c.end - 45 + static_cast<int64_t>(tag.size()));
        }
    }
}

TEST_F(RefWalk, CutAndRestoreConditions) {
    Frame frame(u"ab<VORNREF A=\"note\" DB=\"2\" TF=\"n/a\" O=\"P\" />");
    StoryIterator iterator(*frame.story);
    ASSERT_EQ(iterator.next(), dtpVORNTextIterator::kTagForm);
    // The references in this test share one iterator and one story. The real cut comes last
    // because it changes the text that the earlier checks compare with. With default text in TF
    // there is something to show for an empty value, so the cut is refused.
    dtpTextRef withDefault(iterator, nullptr);
    EXPECT_FALSE(withDefault.cutToDeletedText(iterator.getStart(), iterator, frame.story));

    dtpTextRef holding(iterator, nullptr);
    holding.removeAttribute(u"TF");
    // A reference that already holds deleted text reports success but leaves the story alone;
    // cutting again would take more characters and overwrite the kept ones.
    holding.setTextDeleted(u"kept");
    const std::u16string before = frame.story->text;
    EXPECT_TRUE(holding.cutToDeletedText(iterator.getStart(), iterator, frame.story));
    EXPECT_EQ(frame.story->text, before);

    dtpTextRef bare(iterator, nullptr);
    EXPECT_EQ(bare.restoreDeletedText(iterator.getStart(), iterator, *frame.item, true), dtpRef::Restore::kNothing);
    EXPECT_EQ(frame.story->text, before);

    // Cut: the characters before go with it, the reference stays as an empty marker.
    dtpTextRef cut(iterator, nullptr);
    // TF is removed from the reference object only. The deleted text still contains it, since it
    // is the story's own text that is kept, not a newly written tag.
    cut.removeAttribute(u"TF");
    EXPECT_TRUE(cut.cutToDeletedText(iterator.getStart(), iterator, frame.story));
    EXPECT_EQ(frame.story->shown(), u"[VORNREF|]");
    EXPECT_EQ(cut.getDeletedText(), u"ab<VORNREF A=\"note\" DB=\"2\" TF=\"n/a\" O=\"P\" />");
}

TEST_F(RefWalk, FactoryFiltersWhatTheUpdateOptionsExclude) {
    dtpUpdateOptions options;
    options.allAttr = false;
    Frame frame(u"x");
    frame.story->mark(*[] {
        // The lambda returns a pointer to the element, so the element must be static to outlive
        // the call.
        static dtpXMLElement e;
        e.fromString(u"<VORNREF A=\"name\" O=\"P-100\" OT=\"Product\" />");
        return &e;
    }(), 0, 1);
    const auto running = frame.item->runWith(&options);
    StoryIterator iterator(*frame.story);
    ASSERT_EQ(iterator.next(), dtpVORNTextIterator::kRefForm);
    // A null result alone does not tell why there is no reference; skipped marks the case that the
    // options excluded it. It is reset before the second call so that the later check sees that
    // call's outcome.
    bool skipped = false;
    EXPECT_FALSE(frame.item->getRefAt(&iterator, skipped, nullptr));
    EXPECT_TRUE(skipped);

    // The item was given a pointer to the options, so this change takes effect without another
    // runWith.
    options.allAttr = true;
    skipped = false;
    EXPECT_TRUE(frame.item->getRefAt(&iterator, skipped, nullptr));
    EXPECT_FALSE(skipped);
}

TEST_F(RefWalk, PerformActionAppliesThePlaceContext) {
    Frame frame(u"");
    dtpPageItemText::PlaceContext place;
    place.context = dtpContextID(u"ctx-de");
    place.workspace = dtpWorkspaceID(u"ws-2");
    place.object = dtpVORNObjectRef(u"P-200", u"Product");
    place.version = u"v7";
    dtpXMLElement own;
    own.fromString(u"<VORNREF A=\"name\" C=\"ctx-en\" O=\"P-100\" OT=\"Product\" />");
    // The reference has its own context, so applying the place's context alone changes nothing.
    // Together with kOverrideOwn it writes ctx-de to VC, and kApplyObject swaps the object without
    // touching VC.
    struct Case {
        uint32_t state;
        bool changed;
        std::u16string versionContext, object;
    } cases[] = {
        {dtpPageItemText::kApplyContext, false, u"", u"P-100"},
        {dtpPageItemText::kApplyContext | dtpPageItemText::kOverrideOwn, true, u"ctx-de", u"P-100"},
        {dtpPageItemText::kApplyObject, true, u"", u"P-200"},
    };
    for (const Case& c : cases) {
        // performAction changes the reference, so each row starts from a fresh one. The pass is
        // held in a variable to last until the row's checks are done.
        dtpTextRef ref(own, nullptr);
        const auto pass = frame.item->enterPass(place.withState(c.state));
        EXPECT_EQ(ref.performAction(frame.item.get(), ref, false), c.changed) << c.state;
        EXPECT_EQ(ref.getAttribute(u"VC"), c.versionContext) << c.state;
        EXPECT_EQ(ref.getObjectRef().objectID, c.object) << c.state;
    }
}

TEST_F(RefWalk, PlacingInsertsItemsInRequestOrderAndWrapsRanges) {
    Frame frame(u"[]");
    dtpPlaceData request;
    for (const char16_t* attribute : {u"a", u"b", u"c"})
        request.addAttribPlace(dtpVORNObjectRef(), dtpAttribID(attribute), dtpTextType::kAttribute);
    // Position 1 lies between the brackets. Each tag has to go in behind the previous one;
    // inserting all three at the same position would give c, b, a.
    frame.story->insertPos = 1;
    EXPECT_TRUE(frame.item->place(request));
    EXPECT_EQ(frame.story->text, u"[<VORNREF A=\"a\" /><VORNREF A=\"b\" /><VORNREF A=\"c\" />]");

    Frame wrapped(u"abc");
    EXPECT_TRUE(wrapped.item->insertRefTags(1, 2, 5, request));
    EXPECT_EQ(wrapped.story->text, u"abc");
    request.conditionRA = true;
    // The range from 1 to 2 covers just "b": the opening tag goes in front of it and the end tag
    // behind it. RA comes from conditionRA, set on the request just before.
    EXPECT_TRUE(wrapped.item->insertRefTags(1, 2, dtpPageItemText::kAreaCondition, request));
    EXPECT_EQ(wrapped.story->text, u"a<VORNCOND RA=\"1\" >b</VORNCOND>c");
}
