// Conditional text over a story: shown and marked, hidden into deleted text, restored when its
// references have values again, and its entries in the frame's update data.

#include "dtpCondRef.h"
#include "dtpQueryHolder.h"
#include "storyFakes.h"

#include <gtest/gtest.h>

using namespace story_test;

namespace {

// Builds a reference in its tag form, for example <VORNREF A="note" O="P-100" OT="Product" />. The
// arguments go in unescaped, so they must hold no quotes or markup. Spacing and attribute order
// matter, because the expected texts are compared with this output character by character.
std::u16string ref(const std::u16string& attribute, const std::u16string& object = u"P-100") {
    return u"<VORNREF A=\"" + attribute + u"\" O=\"" + object + u"\" OT=\"Product\" />";
}

// P-100 gets a thread here but no note, and the tests rely on that: a conditional with a thread
// reference can show, one with a note reference hides until a test sets the note.
class CondWalk : public StoryTest {
protected:
    CondWalk() { values.set(u"P-100", u"thread", {u"M8"}); }

    // The marker's own reference, as the frame would build it.
    std::unique_ptr<dtpRef> atMarker(Frame& frame, StoryIterator& iterator) {
        // The iterator has to be advanced first, since getRefAt builds the reference from the
        // element it stands on. EXPECT is used because gtest's ASSERT macros need a function that
        // returns void.
        EXPECT_EQ(iterator.next(), dtpVORNTextIterator::kRefForm);
        bool skipped = false;
        return frame.item->getRefAt(&iterator, skipped, nullptr);
    }
};

}  // namespace

TEST_F(CondWalk, ShownOrHiddenByItsReferences) {
    // In shown, a placed element reads [NAME|content], while a tag that stayed text appears
    // literally. The deleted field is the expected DELT attribute. With DB="2", the story
    // xyz<VORNCOND...> keeps x, and yz moves to the front of DELT.
    struct Case {
        const char* what;
        std::u16string story;
        std::u16string shown;
        std::u16string deleted;
    } cases[] = {
        {"without RA the text stays even when empty", u"<VORNCOND >x" + ref(u"note") + u"y</VORNCOND>",
         u"[VORNCOND|x" + ref(u"note") + u"y]", u""},
        {"RA shows text whose references all have values",
         u"<VORNCOND RA=\"1\" >T: " + ref(u"thread") + u"</VORNCOND>", u"[VORNCOND|T: [VORNREF|M8]]", u""},
        {"RA hides it when one reference is empty; the placed one goes in as its tag",
         u"a<VORNCOND RA=\"1\" >T: " + ref(u"thread") + u" N: " + ref(u"note") + u"</VORNCOND>b", u"a[VORNCOND|]b",
         u"<VORNCOND RA=\"1\" >T: <VORNREF A=\"thread\" O=\"P-100\" OT=\"Product\" PV=\"M8\" /> N: " + ref(u"note") +
             u"</VORNCOND>"},
        {"RA hides it for an element of no known kind", u"<VORNCOND RA=\"1\" ><VORNWHAT /></VORNCOND>",
         u"[VORNCOND|]", u"<VORNCOND RA=\"1\" ><VORNWHAT /></VORNCOND>"},
        {"DB takes the characters before along", u"xyz<VORNCOND DB=\"2\" RA=\"1\" >" + ref(u"note") + u"</VORNCOND>",
         u"x[VORNCOND|]", u"yz<VORNCOND DB=\"2\" RA=\"1\" >" + ref(u"note") + u"</VORNCOND>"},
        {"a default text shows in its place", u"<VORNCOND RA=\"1\" TF=\"-\" >" + ref(u"note") + u"</VORNCOND>",
         u"[VORNCOND|-]", u"<VORNCOND RA=\"1\" TF=\"-\" >" + ref(u"note") + u"</VORNCOND>"},
        // An empty element encloses nothing: it stays text, and so does what follows it.
        {"an empty element stays text", u"<VORNCOND/>abcdefghijk", u"<VORNCOND/>abcdefghijk", u""},
        {"an empty element with RA stays text", u"x<VORNCOND RA=\"1\" />abcdefghijk",
         u"x<VORNCOND RA=\"1\" />abcdefghijk", u""},
    };
    for (const Case& c : cases) {
        Frame frame(c.story);
        process(frame);
        EXPECT_EQ(frame.story->shown(), c.shown) << c.what;
        // Placed inner references are elements too, so the conditional is looked for at the back
        // of the list. Stories in which nothing was placed have no elements; the default Element
        // then supplies an empty DELT, which is what those cases expect.
        const auto& outer = frame.story->elements.empty() ? FakeStory::Element() : frame.story->elements.back();
        EXPECT_EQ(outer.element.getAttribute(u"DELT"), c.deleted) << c.what;
    }
}

TEST_F(CondWalk, HiddenTextComesBackWhenItsReferencesHaveValues) {
    Frame frame(u"<VORNCOND RA=\"1\" >N: " + ref(u"note") + u", T: " + ref(u"thread") + u"</VORNCOND>");
    process(frame);
    ASSERT_EQ(frame.story->shown(), u"[VORNCOND|]");

    // A failed fetch while the text is hidden leaves marker and deleted text as they are.
    const auto hidden = frame.story->elements;
    // The snapshot above is a copy, so the pass with the failing server can be compared with the
    // state before it. The flag has to be cleared again before the last pass, or that one could
    // not fetch the note either.
    values.failing = true;
    process(frame);
    EXPECT_EQ(frame.story->shown(), u"[VORNCOND|]");
    // Comparing the whole attribute set covers DELT as well as RA, so a failed fetch may neither
    // drop the hidden text nor rewrite it.
    EXPECT_EQ(frame.story->elements[0].element.attributes, hidden[0].element.attributes);
    values.failing = false;

    values.set(u"P-100", u"note", {u"on request"});
    process(frame);
    EXPECT_EQ(frame.story->shown(), u"[VORNCOND|N: [VORNREF|on request], T: [VORNREF|M8]]");
    // Once the text is back in the story, DELT must be gone, or the same text would exist twice.
    EXPECT_FALSE(frame.story->elements.back().element.hasAttribute(u"DELT"));
}

TEST_F(CondWalk, HiddenTextGivesOneConditionalEntry) {
    // Two hidden references to the same object give an entry keyed by that object. When they name
    // different objects, P-100 and P-200, the key's object ID is empty.
    struct Case {
        std::u16string second;
        std::u16string object;
    } cases[] = {{u"P-100", u"P-100"}, {u"P-200", u""}};
    for (const Case& c : cases) {
        Frame frame(u"<VORNCOND RA=\"1\" >" + ref(u"note") + ref(u"size", c.second) + u"</VORNCOND>");
        process(frame);
        StoryIterator iterator(*frame.story);
        std::unique_ptr<dtpRef> cond = atMarker(frame, iterator);
        ASSERT_TRUE(cond);
        dtpFrameUpdateData data;
        dtpQueryHolder queries;
        EXPECT_TRUE(cond->getUpdateData(data, queries, iterator, frame.item.get(), 0, false));
        ASSERT_EQ(data.frames.size(), 1u);
        const auto& [key, items] = *data.frames.begin();
        EXPECT_EQ(key.object.objectID, c.object);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].kind, dtpFrameUpdateData::kConditionalRef);
        // The hidden conditional is the whole story: its opening marker at 0 and its closing one
        // at 1 with nothing between, so the range ends at 2.
        EXPECT_EQ(items[0].start, 0);
        EXPECT_EQ(items[0].end, 2);

        // Unchanged while every hidden reference is empty on the server or cannot be asked.
        dtpFrameUpdateData::UpdateItem item;
        EXPECT_TRUE(cond->collectRefsInDeletedText(iterator, frame.item.get(), item));
        // Both hidden references, note and size, are listed in the item even though the result
        // says nothing changed.
        EXPECT_EQ(item.changedAttributes.size(), 2u);
        values.failing = true;
        EXPECT_TRUE(cond->collectRefsInDeletedText(iterator, frame.item.get(), item));
        values.failing = false;
        // One value is enough to report a change: size now has L while note is still empty, and
        // the result turns false.
        values.set(c.second, u"size", {u"L"});
        EXPECT_FALSE(cond->collectRefsInDeletedText(iterator, frame.item.get(), item));
        // The values outlive the loop body, so the size is removed again rather than left for a
        // later case.
        values.values.erase({c.second, u"size"});
    }
}

TEST_F(CondWalk, ConditionPassAndPlacement) {
    Frame frame(u"<VORNCOND RA=\"1\" >" + ref(u"thread") + u"</VORNCOND>");
    StoryIterator iterator(*frame.story);
    ASSERT_EQ(iterator.next(), dtpVORNTextIterator::kTagForm);
    dtpCondRef cond(iterator, nullptr);
    EXPECT_TRUE(cond.isPlaced());
    EXPECT_TRUE(cond.continuePlace(frame.item.get()));
    // The pass is kept in a named local so that it is still alive while process runs below. In
    // this pass process returns false and the tag stays in the text, although thread has a value
    // and the condition would show.
    const auto pass = frame.item->enterPass(frame.item->getPlaceContext().withState(dtpPageItemText::kConditionPass));
    EXPECT_FALSE(cond.process(&iterator, frame.item.get(), false));
    EXPECT_EQ(frame.story->text, u"<VORNCOND RA=\"1\" >" + ref(u"thread") + u"</VORNCOND>");
}
