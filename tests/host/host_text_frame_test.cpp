// Text frames, threads and the composition, checked against layouts computed by hand in the
// monospaced body face: frames as wide as a number of its glyphs.
#include "TestFolder.h"
#include "TextTestSupport.h"

#include "IFrameList.h"
#include "IFrameListComposer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "ICommandSequence.h"
#include "IMultiColumnTextFrame.h"
#include "IStoryList.h"
#include "ISpreadList.h"
#include "TextFrames.h"
#include "XMLStructure.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace TextChars;

class TextFrameTest : public TextDocumentTest {
protected:

    // Bounds are left, top, right, bottom. Without a story the frame brings an empty one of its
    // own, which a later link merges away.
    UID frame(const PMRect& bounds, const TextFrameSetup& setup = {}, UID story = kInvalidUID) {
        return TextFrames::CreateTextFrame(db, spread, bounds, setup, story);
    }
    // The text frame has another UID than the page item that holds it, so tests compare
    // GetNextFrameUID() with TextFrames::GetTextFrame() and not with the item.
    InterfacePtr<IMultiColumnTextFrame> text(UID item) {
        return InterfacePtr<IMultiColumnTextFrame>(db, TextFrames::GetTextFrame(db, item), IID_IMULTICOLUMNTEXTFRAME);
    }
    InterfacePtr<ITextModel> model(UID item) {
        return InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL);
    }
    // Sets the frame's story to the text in the 10 pt style.
    void fill(UID item, const std::u16string& content) {
        InterfacePtr<ITextModel> m = model(item);
        // TotalLength() counts the paragraph end that closes the story, so deleting one character
        // less leaves it in place.
        m->Delete(0, m->TotalLength() - 1);
        m->Insert(0, content);
        // The range stops before the final paragraph end. With empty content it is 0 to 0, and an
        // empty range still styles the paragraph it stands in.
        m->ApplyParagraphStyle(0, m->TotalLength() - 1, body, true);
    }
    // Gives the composition the story's composer keeps, composing first if a change made it stale.
    // Tests that compare across changes copy the result instead of holding the reference.
    const StoryComposition& composition(UID item) {
        InterfacePtr<IFrameListComposer> composer(db, TextFrames::GetStory(db, item), IID_IFRAMELISTCOMPOSER);
        return composer->GetComposition();
    }
    // The width of n glyphs of the body face at 10 pt.
    static double glyphs(double n) { return n * BodyAdvance(); }
    // The length counts characters, including the break or paragraph end that closes the line, so
    // a start plus its length gives the next line's start. The column must not be null.
    static std::vector<std::pair<int32_t, int32_t>> lines(const ComposedColumn* column) {
        std::vector<std::pair<int32_t, int32_t>> result;
        for (const ComposedLine& line : column->lines) result.push_back({line.start, line.length});
        return result;
    }
};

// A wrong count ends this function before the loop can index past the shorter vector, but the
// calling test goes on. Tab widths come from subtracting fractional advances, hence the tolerance.
void expectWidths(const std::vector<double>& widths, const std::vector<double>& expected) {
    ASSERT_EQ(widths.size(), expected.size());
    for (size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], expected[i], 1e-9) << "glyph " << i;
}

std::u16string repeat(const std::u16string& text, int times) {
    std::u16string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The story has 24 times 5 characters and its final paragraph end, 121 in all. Four groups fill a
// line and 60 pt hold five lines, so the first frame shows 100 and 21 are left.
TEST_F(TextFrameTest, ALongTextFillsTheFrameAndTheRestShowsInTheNextFrame) {
    UID first = frame({0, 0, glyphs(20), 60});
    fill(first, repeat(u"abcd ", 24));
    const ComposedColumn* column = text(first)->GetColumn(0);
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->lines.size(), 5u);
    std::vector<double> baselines;
    for (const ComposedLine& line : column->lines) {
        EXPECT_EQ(line.length, 20);
        EXPECT_DOUBLE_EQ(line.height, 12);
        baselines.push_back(line.baseline);
    }
    const double a = BodyAscent();
    EXPECT_EQ(baselines, (std::vector<double>{a, a + 12, a + 24, a + 36, a + 48}));
    EXPECT_EQ(text(first)->TextSpan(), 100);
    EXPECT_TRUE(composition(first).IsOverset());

    // A threaded next frame shows the rest, up to and with the end of the story.
    UID second = frame({0, 100, glyphs(20), 160});
    ASSERT_TRUE(TextFrames::Link(db, first, second));
    EXPECT_EQ(text(second)->TextStart(), 100);
    EXPECT_EQ(text(second)->TextSpan(), 21);
    // The first frame starts the story: its start is known after a change without composing.
    model(first)->Insert(0, u"x");
    // Read after the insert, while the composition is stale: asking for the first frame's start
    // may not raise the count. The second frame's start depends on how much the first takes, so
    // that question needs a composition.
    const uint64_t compositions = TextComposer::CompositionCount();
    EXPECT_EQ(text(first)->TextStart(), 0);
    EXPECT_EQ(TextComposer::CompositionCount(), compositions);
    EXPECT_EQ(text(second)->TextStart(), text(first)->TextSpan());
    EXPECT_EQ(text(second)->TextStart() + text(second)->TextSpan(), model(first)->TotalLength());
    model(first)->Delete(0, 1);
    EXPECT_FALSE(composition(first).IsOverset());
    // Baselines are in the coordinates of the frame's bounds, not measured from the top of the
    // column, so the frame's top of 100 comes in.
    EXPECT_EQ(text(second)->GetColumn(0)->lines.front().baseline, 100 + a);
    EXPECT_TRUE(text(second)->IsLastFrame());
    EXPECT_EQ(text(first)->GetNextFrameUID(), TextFrames::GetTextFrame(db, second));
}

TEST_F(TextFrameTest, ColumnsInsetsAndFixedWidthsShapeTheColumns) {
    struct Case {
        const char* name;
        PMRect bounds;
        TextFrameSetup setup;
        std::vector<PMRect> columns;
    };
    // The setup lists columns, gutter, fixed column width (0 shares out the frame's width) and
    // insets as left, top, right, bottom. Two columns: (212 - 12) / 2 = 100 each. Insets: 10 + 5,
    // 20 + 6, 130 - 7, 100 - 8. Fixed: a column every 50 + 10 pt, so the third ends at 170 in a
    // frame 400 wide.
    const Case cases[] = {
        {"two columns share the width", {0, 0, 212, 50}, {2, 12, 0, {}}, {{0, 0, 100, 50}, {112, 0, 212, 50}}},
        {"insets come off every edge", {10, 20, 130, 100}, {1, 12, 0, {5, 6, 7, 8}}, {{15, 26, 123, 92}}},
        {"fixed widths ignore the frame's width", {0, 0, 400, 50}, {3, 10, 50, {}},
         {{0, 0, 50, 50}, {60, 0, 110, 50}, {120, 0, 170, 50}}},
    };
    for (const Case& c : cases) {
        UID item = frame(c.bounds, c.setup);
        std::vector<PMRect> columns;
        for (int32_t i = 0; i < text(item)->GetColumnCount(); ++i) columns.push_back(text(item)->GetColumnBounds(i));
        EXPECT_EQ(columns, c.columns) << c.name;
    }
    // Text runs through the columns; the first baseline sits below the inset.
    UID inset = frame({0, 0, 2 * glyphs(10) + 20, 40}, {2, 20, 0, {0, 4, 0, 0}});
    fill(inset, repeat(u"word ", 12));
    EXPECT_EQ(text(inset)->GetColumn(0)->lines.front().baseline, 4 + BodyAscent());
    EXPECT_EQ(lines(text(inset)->GetColumn(0)), (std::vector<std::pair<int32_t, int32_t>>{{0, 10}, {10, 10}, {20, 10}}));
    EXPECT_EQ(text(inset)->GetColumn(1)->start, 30);
    EXPECT_EQ(text(inset)->GetColumn(1)->lines.front().left, glyphs(10) + 20);
}

TEST_F(TextFrameTest, LinesBreakAsComputedByHand) {
    using Lines = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        const char* name;
        std::u16string text;
        Lines lines;
    };
    // The last length includes the final paragraph end: 25 letters give 20 and 5 + 1. With the
    // hyphen, 9 + 12 glyphs are one too many, so the line ends after the ninth. In the hanging
    // case 19 letters and three spaces stay together as 22 characters, because spaces at the line
    // end do not count against the width.
    const Case cases[] = {
        {"an over-long word breaks between characters", u"abcdefghijklmnopqrstuvwxy", {{0, 20}, {20, 6}}},
        {"a line break ends the line", u"ab\ncd", {{0, 3}, {3, 3}}},
        {"a paragraph end ends the line", u"ab\rcd", {{0, 3}, {3, 3}}},
        {"breaking after a hyphen", u"abcdefgh-ijklmnopqrst", {{0, 9}, {9, 13}}},
        {"spaces at the line end hang", u"abcdefghijklmnopqrs   x", {{0, 22}, {22, 2}}},
        {"markers take no room", u"abcdefghij\uFEFFklmnopqrst\uFEFFu", {{0, 22}, {22, 2}}},
        {"an empty story is one line", u"", {{0, 1}}},
    };
    for (const Case& c : cases) {
        UID item = frame({0, 0, glyphs(20), 100});
        fill(item, c.text);
        EXPECT_EQ(lines(text(item)->GetColumn(0)), c.lines) << c.name;
    }
}

TEST_F(TextFrameTest, TabsIndentsAndGlyphRunsPlaceTheGlyphs) {
    // The column starts at x 10. Tab stops are counted from there, while a line's x and left
    // include the 10. The line break ends a line but not the paragraph, so both lines share the
    // overrides set below.
    UID item = frame({10, 0, 210, 100});
    fill(item, u"a\tb\tc\nnext line");
    const ComposedLine& line = text(item)->GetColumn(0)->lines.front();
    ASSERT_EQ(line.runs.size(), 1u);
    // "a" one glyph wide, a tab to the default stop at 36, "b", a tab to 72.
    const double a = BodyAdvance();
    // A tab is as wide as what is left to the next stop: 36 - a after a glyph that began at 0, and
    // the same after one that began at 36. The line break has width 0.
    expectWidths(line.runs[0].widths, {a, 36 - a, a, 36 - a, a, 0});
    EXPECT_EQ(line.runs[0].x, 10);

    InterfacePtr<ITextModel> m = model(item);
    // The first line then starts at 10 + 4 + 6 = 20, the second at 10 + 4 = 14.
    m->SetParagraphOverrides(0, 0, {{TextOverride::kTabStops, u"20"}, {TextOverride::kLeftIndent, u"4"},
                                    {TextOverride::kFirstLineIndent, u"6"}});
    // The range runs from 2 up to but not including 3, just the "b", and splits the line into
    // three runs.
    m->SetCharOverrides(2, 3, {{TextOverride::kPointSize, u"20"}});
    // Fetched again, since the line read before the overrides belongs to the earlier composition.
    const ComposedLine& styled = text(item)->GetColumn(0)->lines.front();
    EXPECT_EQ(styled.left, 20);
    // From 10 + a inside the column to the stop at 20; then a 20 pt "b"; then past the last stop to
    // the default one at 36.
    ASSERT_EQ(styled.runs.size(), 3u);
    expectWidths(styled.runs[0].widths, {a, 10 - a});
    expectWidths(styled.runs[1].widths, {BodyAdvance(20)});
    expectWidths(styled.runs[2].widths, {36 - 20 - BodyAdvance(20), a, 0});
    EXPECT_EQ(styled.height, 24);
    EXPECT_EQ(styled.baseline, BodyAscent(20));
    // The paragraph's second line has the left indent only.
    EXPECT_EQ(text(item)->GetColumn(0)->lines[1].left, 14);
}

TEST_F(TextFrameTest, BreakModesAndBreakCharactersMoveOn) {
    StyleProperties column, frameBreak;
    // Here 2 moves a paragraph to the next column and 3 to the next frame; all three paragraphs
    // would otherwise fit in the first column.
    column.breakBefore = 2;
    frameBreak.breakBefore = 3;
    UID nextColumn = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Next column", body, column);
    UID nextFrame = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Next frame", body, frameBreak);

    UID first = frame({0, 0, 212, 100}, {2, 12, 0, {}});
    UID second = frame({0, 200, 100, 300});
    ASSERT_TRUE(TextFrames::Link(db, first, second));
    fill(first, u"one\rtwo\rthree");
    InterfacePtr<ITextModel> m = model(first);
    m->ApplyParagraphStyle(4, 4, nextColumn, true);
    m->ApplyParagraphStyle(8, 8, nextFrame, true);
    EXPECT_EQ(text(first)->GetColumn(0)->span, 4);
    EXPECT_EQ(text(first)->GetColumn(1)->start, 4);
    EXPECT_EQ(text(first)->GetColumn(1)->span, 4);
    EXPECT_EQ(text(second)->TextStart(), 8);

    // The first paragraph of a frame does not move on again; break characters do.
    m->ApplyParagraphStyle(0, 0, nextFrame, true);
    // Back to body for the second and third paragraph, so that from here the break characters
    // alone move text on.
    m->ApplyParagraphStyle(4, 12, body, true);
    m->Insert(1, std::u16string(1, kColumnBreak));
    // Position 6 counts the column break already inserted at 1. A break belongs to the column it
    // ends: "o" and its break make 2, then "ne", a paragraph end, "t" and the frame break make 5,
    // and the next frame starts at 7.
    m->Insert(6, std::u16string(1, kFrameBreak));
    EXPECT_EQ(Visible(m.get()), "o\x1dne/t\x1cwo/three");
    EXPECT_EQ(text(first)->GetColumn(0)->span, 2);
    EXPECT_EQ(text(first)->GetColumn(1)->span, 5);
    EXPECT_EQ(text(second)->TextStart(), 7);
    EXPECT_FALSE(composition(first).IsOverset());
}

// A frame break alone on a line below a full frame ends that frame (as after a table that fills
// it): what follows starts the next frame, not the one after.
TEST_F(TextFrameTest, ABreakAloneBelowAFullFrameEndsThatFrame) {
    UID first = frame({0, 0, 100, 24});  // two lines
    UID second = frame({0, 100, 100, 124});
    UID third = frame({0, 200, 100, 224});
    ASSERT_TRUE(TextFrames::Link(db, first, second));
    ASSERT_TRUE(TextFrames::Link(db, second, third));
    fill(first, u"ab\rcd\r" + std::u16string(1, kFrameBreak) + u"ef");
    // Two lines of 3 characters fill the 24 pt. The break would need a third line, yet it counts
    // to this frame: 3 + 3 + 1 = 7.
    EXPECT_EQ(text(first)->TextSpan(), 7);
    EXPECT_EQ(text(second)->TextStart(), 7);
    EXPECT_TRUE(text(third)->IsEmpty());
    EXPECT_FALSE(composition(first).IsOverset());
}

TEST_F(TextFrameTest, ALineThatFitsNoEmptyColumnLeavesTheRestOverset) {
    UID low = frame({0, 0, 100, 11});
    UID tall = frame({0, 100, 100, 300});
    ASSERT_TRUE(TextFrames::Link(db, low, tall));
    fill(low, u"text");
    EXPECT_EQ(text(low)->TextSpan(), 0);
    EXPECT_TRUE(text(low)->IsEmpty());
    // The next frame has room, but the text does not skip ahead to it: composing stops at the line
    // that found no place.
    EXPECT_EQ(text(tall)->TextSpan(), 0);
    EXPECT_TRUE(composition(low).IsOverset());
    // Within the tolerance a line still fits.
    InterfacePtr<IGeometry>(db, low, IID_IGEOMETRY)->SetBounds({0, 0, 100, 12 - 1e-9});
    EXPECT_EQ(text(low)->TextSpan(), 5);
}

TEST_F(TextFrameTest, ATallerLastFrameShowsMore) {
    UID first = frame({0, 0, glyphs(20), 24});
    UID last = frame({0, 100, glyphs(20), 124});
    ASSERT_TRUE(TextFrames::Link(db, first, last));
    fill(first, repeat(u"abcd ", 24));
    // Each frame shows two lines of 20, which leaves 121 - 80 = 41 overset. At 60 pt there is room
    // for five lines, and the remaining 121 - 40 = 81 characters need four.
    EXPECT_EQ(text(last)->TextSpan(), 40);
    InterfacePtr<IGeometry>(db, last, IID_IGEOMETRY)->SetBounds({0, 100, glyphs(20), 160});
    EXPECT_EQ(text(last)->TextSpan(), 81);
    EXPECT_FALSE(composition(first).IsOverset());
}

// Measuring with other bounds composes exactly what the resized frame would show, and changes
// nothing: not the document, not the composition it keeps.
TEST_F(TextFrameTest, AFrameComposedWithOtherBoundsShowsWhatTheResizedFrameWouldWithoutAChange) {
    // Each column is (210 - 2 - 2 - 10) / 2 = 98 wide and 40 - 3 - 5 = 32 high, which holds two
    // lines. A frame height of 70 gives five lines and 20 gives exactly one.
    TextFrameSetup twoColumns;
    twoColumns.columns = 2;
    twoColumns.gutter = 10;
    twoColumns.insets = {2, 3, 2, 5};
    UID first = frame({0, 0, 210, 40}, twoColumns);
    UID last = frame({0, 100, 100, 124});
    ASSERT_TRUE(TextFrames::Link(db, first, last));
    fill(first, repeat(u"abcd ", 40));
    struct Case {
        const char* name;
        UID item;
        PMRect bounds;
    };
    const Case cases[] = {
        {"the first frame grows and takes text from the last", first, {0, 0, 210, 70}},
        {"the first frame shrinks and gives text to the last", first, {0, 0, 210, 20}},
        {"the first frame narrows", first, {0, 0, 150, 40}},
        {"the last frame grows and shows the overset rest", last, {0, 100, 100, 400}},
        {"the last frame shrinks below a line", last, {0, 100, 100, 110}},
    };
    InterfacePtr<IFrameListComposer> composer(db, TextFrames::GetStory(db, first), IID_IFRAMELISTCOMPOSER);
    // A copy, because the composer's own composition is replaced when the bounds change below.
    const StoryComposition kept = composer->GetComposition();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UID textFrame = TextFrames::GetTextFrame(db, c.item);
        const uint64_t changes = db->GetChangeCount();
        const StoryComposition measured = composer->ComposeWithFrameBounds(textFrame, c.bounds);
        EXPECT_EQ(db->GetChangeCount(), changes);
        EXPECT_EQ(composer->GetComposition().columns, kept.columns);
        // Asked again with nothing changed, it is not composed again.
        const uint64_t compositions = TextComposer::CompositionCount();
        EXPECT_EQ(composer->ComposeWithFrameBounds(textFrame, c.bounds).columns, measured.columns);
        EXPECT_EQ(TextComposer::CompositionCount(), compositions);

        InterfacePtr<IGeometry> geometry(db, c.item, IID_IGEOMETRY);
        const PMRect before = geometry->GetBounds();
        geometry->SetBounds(c.bounds);
        const StoryComposition resized = composer->GetComposition();
        EXPECT_EQ(measured.columns, resized.columns);
        EXPECT_EQ(measured.composedEnd, resized.composedEnd);
        // Makes sure the case shifts text at all; otherwise the equal results above would prove
        // little.
        EXPECT_NE(measured.columns, kept.columns);
        // After the change the old bounds measure as the frame stood before it.
        EXPECT_EQ(composer->ComposeWithFrameBounds(textFrame, before).columns, kept.columns);
        // Puts the frame back, since the next case again expects the kept composition to be
        // current.
        geometry->SetBounds(before);
    }
}

TEST_F(TextFrameTest, HitTestsFindTheNearestLineAndCharacter) {
    UID item = frame({0, 0, 100, 100});
    fill(item, u"abcdefghij\rklm");
    struct Case {
        const char* name;
        double x, y;
        int32_t index;
    };
    // Index 10 is the paragraph end, 11 to 13 are "klm" and 14 is the end of the story. A point
    // above or below the text takes the first or last line, one beside it the near end of its
    // line. Behind the first line that is 10, before the paragraph end, and not 11, where the next
    // line starts.
    const Case cases[] = {
        {"above the first line", 12, -50, 2},
        {"in the first line, nearer the next character", 16, 5, 3},
        {"behind the first line's text", 90, 5, 10},
        {"in the second line", 0, 13, 11},
        {"below the last line", 100, 500, 14},
        {"left of the frame", -10, 14, 11},
    };
    for (const Case& c : cases) EXPECT_EQ(text(item)->HitTest(c.x, c.y), c.index) << c.name;
}

TEST_F(TextFrameTest, UnlinkingKeepsTheTextInTheFirstPart) {
    InterfacePtr<IStoryList> stories(db, db->GetRootUID(), IID_ISTORYLIST);
    // Counted before the frames are made, so one more means that all three share a single story.
    int32_t count = stories->GetStoryCount();
    UID a = frame({0, 0, 100, 12}), b = frame({0, 20, 100, 32}), c = frame({0, 40, 100, 52});
    fill(a, u"first");
    fill(b, u"second");
    ASSERT_TRUE(TextFrames::Link(db, a, c));
    // The text of b is appended behind that of a; c, which follows, brought none.
    ASSERT_TRUE(TextFrames::Link(db, a, b));  // in the middle of the thread: a, b, c
    EXPECT_EQ(Visible(model(a).get()), "firstsecond");
    EXPECT_EQ(text(a)->GetNextFrameUID(), TextFrames::GetTextFrame(db, b));
    EXPECT_EQ(text(b)->GetNextFrameUID(), TextFrames::GetTextFrame(db, c));
    EXPECT_FALSE(TextFrames::Link(db, a, c));  // already threaded
    EXPECT_EQ(stories->GetStoryCount(), count + 1);

    // Cuts the thread after a. The text stays with a's story, and b and c go on together in
    // another, empty one.
    ASSERT_TRUE(TextFrames::Unlink(db, a));
    EXPECT_EQ(Visible(model(a).get()), "firstsecond");
    EXPECT_TRUE(text(a)->IsLastFrame());
    EXPECT_EQ(Visible(model(b).get()), "");
    EXPECT_EQ(TextFrames::GetStory(db, b), TextFrames::GetStory(db, c));
    // The last frame of a thread has nothing behind it to cut off.
    EXPECT_FALSE(TextFrames::Unlink(db, c));

    // Linked again, the detached part comes back whole: its frames in their order.
    ASSERT_TRUE(TextFrames::Link(db, a, b));
    EXPECT_EQ(text(a)->GetNextFrameUID(), TextFrames::GetTextFrame(db, b));
    EXPECT_EQ(text(b)->GetNextFrameUID(), TextFrames::GetTextFrame(db, c));
    EXPECT_EQ(TextFrames::GetStory(db, c), TextFrames::GetStory(db, a));
    EXPECT_EQ(stories->GetStoryCount(), count + 1);
    // A frame that follows another of its thread cannot be linked elsewhere.
    UID d = frame({0, 60, 100, 72});
    EXPECT_FALSE(TextFrames::Link(db, d, c));
}

// The story that a link merges away takes its own element along: left behind, the element would
// name a deleted story and the saved file would not open.
TEST_F(TextFrameTest, LinkingDropsTheElementOfTheMergedStory) {
    UID a = frame({0, 0, 100, 12}), b = frame({0, 20, 100, 32});
    fill(a, u"first");
    fill(b, u"second");
    const UID kept = TextFrames::GetStory(db, a), merged = TextFrames::GetStory(db, b);
    for (UID story : {kept, merged})
        ASSERT_TRUE(XMLStructure::SetContent(db, XMLStructure::NewElement(db, u"Story"), IXMLElement::kStory, story));
    // Looked up before the link, since a deleted story can no longer lead to its element.
    const UID mergedElement = XMLStructure::ElementOf(db, merged);
    ASSERT_TRUE(TextFrames::Link(db, a, b));
    EXPECT_NE(XMLStructure::ElementOf(db, kept), kInvalidUID);
    EXPECT_EQ(db->GetClass(mergedElement), kInvalidClass);
    const std::string path = TestFile("linked.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    IDataBase* opened = DocumentModel::Open(path);
    ASSERT_NE(opened, nullptr);
    DocumentModel::Close(opened);
}

TEST_F(TextFrameTest, DuplicatingCopiesTheWholeStoryAndAStoryGoesWithItsLastFrame) {
    UID a = frame({0, 0, 100, 12}), b = frame({0, 20, 100, 32});
    ASSERT_TRUE(TextFrames::Link(db, a, b));
    fill(a, repeat(u"abcd ", 8));
    // The copied frame is the second of the thread. Its copy stands alone but holds all 40
    // characters, not just those that b shows.
    UID copy = TextFrames::Duplicate(db, b);
    ASSERT_NE(copy, kInvalidUID);
    EXPECT_NE(TextFrames::GetStory(db, copy), TextFrames::GetStory(db, a));
    EXPECT_EQ(Visible(model(copy).get()), Visible(model(a).get()));
    EXPECT_EQ(InterfacePtr<IGeometry>(db, copy, IID_IGEOMETRY)->GetBounds(), (PMRect{0, 20, 100, 32}));

    UID story = TextFrames::GetStory(db, a);
    InterfacePtr<IStoryList> stories(db, db->GetRootUID(), IID_ISTORYLIST);
    // Taken after duplicating, so the copy's story is in both counts and the drop by one is the
    // story of a and b.
    const int32_t count = stories->GetStoryCount();
    ASSERT_TRUE(DocumentModel::DeletePageItem(db, a));
    EXPECT_EQ(InterfacePtr<IFrameList>(db, story, IID_IFRAMELIST)->GetFrameCount(), 1);
    EXPECT_EQ(InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->TotalLength(), 41);
    ASSERT_TRUE(DocumentModel::DeletePageItem(db, b));
    EXPECT_FALSE(db->IsValidUID(story));
    EXPECT_EQ(stories->GetStoryCount(), count - 1);
}

TEST_F(TextFrameTest, FramesThreadsAndUndoSurviveSaveAndOpen) {
    UID a = frame({0, 0, 100, 12}, {2, 8, 0, {1, 2, 3, 4}}), b = frame({0, 20, 100, 32});
    fill(a, u"saved text");
    // Begun after the text is filled in, so aborting keeps that text and takes back the link and
    // the insert below. The first save falls inside the open sequence, before either of them.
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    std::string path = TestFile("frames.vdoc"), again = TestFile("frames-again.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    // An aborted sequence that edited text and relinked frames leaves the saved file as it was.
    InterfacePtr<ICommand> link(CmdUtils::CreateCommand(kTextLinkCmdBoss));
    UIDList items(db);
    items.Append(a);
    items.Append(b);
    link->SetItemList(items);
    ASSERT_EQ(CmdUtils::ProcessCommand(link.get()), kSuccess);
    RunTextCmd(model(a).get(), [](ITextModelCmds* c) { return c->InsertCmd(0, u"more "); });
    CmdUtils::AbortCommandSequence(sequence);
    ASSERT_TRUE(DocumentModel::SaveAs(db, again));
    EXPECT_EQ(ReadFile(path), ReadFile(again));

    IDataBase* opened = DocumentModel::Open(path);
    ASSERT_NE(opened, nullptr);
    // The item's UID from before saving finds the frame in the opened database, so this also
    // checks that UIDs keep their values across a save.
    InterfacePtr<IMultiColumnTextFrame> reopened(opened, TextFrames::GetTextFrame(opened, a), IID_IMULTICOLUMNTEXTFRAME);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetTextModelUID(), TextFrames::GetStory(db, a));
    EXPECT_EQ(reopened->GetColumnBounds(1), text(a)->GetColumnBounds(1));
    EXPECT_EQ(reopened->TextSpan(), text(a)->TextSpan());
}

}  // namespace

namespace {

// A change recomposes the stories made from what it touched (the story, its frames, its inline
// items and tables, the styles), and no other.
TEST_F(TextFrameTest, AChangeRecomposesOnlyTheStoriesItTouches) {
    UID a = frame({0, 0, glyphs(20), 100});
    UID b = frame({0, 200, glyphs(20), 300});
    fill(a, u"first story");
    fill(b, u"second story");
    // Tells whether asking for the composition raised the count. Asking also brings the story up
    // to date, so the next case starts with nothing pending.
    auto recomposes = [&](UID item) {
        const uint64_t before = TextComposer::CompositionCount();
        composition(item);
        return TextComposer::CompositionCount() != before;
    };
    composition(a);
    composition(b);
    struct Case {
        const char* name;
        std::function<void()> change;
        bool a, b;
    };
    // The cases run in order on the same two stories and their changes add up. The last takes back
    // the text that the first inserted.
    const Case cases[] = {
        {"text of one story, by command",
         [&] { ASSERT_EQ(RunTextCmd(model(a).get(), [](ITextModelCmds* k) { return k->InsertCmd(0, u"new "); }), kSuccess); },
         true, false},
        {"a character override", [&] { model(b)->SetCharOverrides(0, 3, {{TextOverride::kFontStyle, u"Bold"}}); }, false, true},
        {"one frame's bounds", [&] { InterfacePtr<IGeometry>(db, b, IID_IGEOMETRY)->SetBounds({0, 200, glyphs(5), 300}); }, false, true},
        // Its columns stand in its inner coordinates: the lines stay as they were.
        {"one frame moved", [&] { InterfacePtr<IGeometry>(db, b, IID_IGEOMETRY)->SetInnerToParent({40, 500}); }, false, false},
        {"an item elsewhere", [&] { frame({300, 0, 400, 100}); }, false, false},
        {"a style both use", [&] {
             StyleProperties bigger;
             bigger.pointSize = 11;
             InterfacePtr<IStyleInfo>(db, body, IID_ISTYLEINFO)->SetProperties(bigger);
         }, true, true},
        {"undo of the new text", [&] {
             while (app.GetJournal().UndoStepNames(db).back() != u"Insert Text") ASSERT_TRUE(app.GetJournal().Undo(db));
             // The loop has taken back the newer steps, so this undoes the insert itself. A failed
             // ASSERT_TRUE leaves the lambda, which also keeps the loop from running on.
             ASSERT_TRUE(app.GetJournal().Undo(db));
         }, true, false},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(recomposes(a), c.a) << c.name;
        EXPECT_EQ(recomposes(b), c.b) << c.name;
        EXPECT_FALSE(recomposes(a)) << c.name << ": asked again";
    }
    EXPECT_EQ(Visible(model(a).get()), "first story");
}

// The lines and resolved styles a story keeps from earlier compositions never outlive what they were
// made from: after each change its composition is the one a story composed only after the same change
// makes.
TEST_F(TextFrameTest, ACompositionAfterAChangeIsTheOneAFreshStoryMakes) {
    const PMRect bounds{0, 0, glyphs(12), 60};
    auto geometry = [&](UID item) { return InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY); };
    struct Case {
        const char* name;
        std::function<void(UID)> change;
    };
    // The point size is changed in the shared body style, so that case ignores its item and both
    // runs set the same value. It stands last, which leaves the other cases at 10 pt.
    const Case cases[] = {
        {"a shorter frame", [&](UID item) { geometry(item)->SetBounds({0, 0, glyphs(12), 30}); }},
        {"a narrower frame", [&](UID item) { geometry(item)->SetBounds({0, 0, glyphs(9), 60}); }},
        {"text inserted at the start", [&](UID item) { model(item)->Insert(0, u"xy "); }},
        {"a bold word", [&](UID item) { model(item)->SetCharOverrides(3, 2, {{TextOverride::kFontStyle, u"Bold"}}); }},
        {"a larger point size", [&](UID) {
             StyleProperties bigger;
             bigger.pointSize = 12;
             InterfacePtr<IStyleInfo>(db, body, IID_ISTYLEINFO)->SetProperties(bigger);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both frames start alike, but kept is composed at 60 and at 45 pt, five and three lines,
        // then set back, while fresh is not composed until the change is made. Stale lines that
        // kept reuses would show as a difference.
        UID kept = frame(bounds), fresh = frame(bounds);
        for (UID item : {kept, fresh}) fill(item, repeat(u"ab cd-ef ", 12));
        composition(kept);
        geometry(kept)->SetBounds({0, 0, glyphs(12), 45});  // a fit's trial height
        composition(kept);
        geometry(kept)->SetBounds(bounds);
        for (UID item : {kept, fresh}) c.change(item);
        const StoryComposition& made = composition(fresh);
        const StoryComposition& after = composition(kept);
        ASSERT_EQ(after.columns.size(), made.columns.size());
        EXPECT_EQ(after.columns.front().lines, made.columns.front().lines);
        EXPECT_EQ(after.composedEnd, made.composedEnd);
    }
}

}  // namespace
