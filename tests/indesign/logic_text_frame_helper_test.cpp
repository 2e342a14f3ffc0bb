// The text frame helper on stand-in frames: ranges in threads, insert positions, overset states
// (the deep probe leaving no trace), parts, the governing page-item data, insets and text wrap.
#include "LogicTestSupport.h"

#include "IGeometry.h"
#include "ITextModel.h"
#include "ITextWrapData.h"
#include "IStyleInfo.h"
#include "TextFrames.h"
#include "TextStyles.h"
#include "TransformUtils.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNPageItemTextHelper.h"

namespace {

// Checks the text frame helper on small frames whose layout can be worked out by hand. With the
// body style a line is 12 points high and a glyph 5 wide, so a frame of 100 by 30 holds two lines
// of 20 characters. Tests make frames, fill their stories, and ask a new helper for each question.
// Where a call should change nothing, the frame's bounds or the number of undo steps are compared
// as well.
class TextFrameHelper : public LogicHost {
protected:
    // The initialisers run in the order of declaration, and both spread and body use db, so db has
    // to stay first.
    IDataBase* db = DocumentModel::NewDocument();
    UID spread = firstSpread(db);
    UID body = [this] {
        StyleProperties p;
        p.pointSize = 10;  // lines of 12 points, glyphs of 5
        return TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, p);
    }();

    UID frame(const PMRect& bounds, const TextFrameSetup& setup = {}) {
        return TextFrames::CreateTextFrame(db, spread, bounds, setup);
    }
    // The end of the styled range is TotalLength() - 1, which leaves out the story's end
    // character. With "abcdef" the length is 7 and the range 0 to 6. Without a style of its own
    // the text gets body, on which the line counts in the tests depend.
    void fill(UID item, const std::u16string& content, UID style = kInvalidUID) {
        InterfacePtr<ITextModel> m(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL);
        m->Insert(0, content);
        m->ApplyParagraphStyle(0, m->TotalLength() - 1, style ? style : body, true);
    }
    inVORNPageItemTextHelper helper(UID item) { return inVORNPageItemTextHelper(UIDRef(db, item)); }
    PMRect bounds(UID item) { return PasteboardBounds(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY).get()); }
    size_t undoSteps() { return app.GetJournal().UndoStepNames(db).size(); }
};

TEST_F(TextFrameHelper, RangesOfTheFramesOfAThread) {
    UID first = frame({0, 0, 100, 30});   // two lines of 20 characters
    UID second = frame({0, 100, 100, 130});
    ASSERT_TRUE(TextFrames::Link(db, first, second));
    // Filled after linking, so the 60 characters run through one story: 40 fit in the first frame
    // and the other 20 go on into the second.
    fill(first, std::u16string(60, u'a'));
    int32_t start, end, last, shown;
    helper(first).getTextRange(start, end, last, nullptr, &shown);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 40);  // start + span in the middle of the thread
    EXPECT_EQ(last, 60);
    EXPECT_EQ(shown, 40);
    helper(second).getTextRange(start, end, last, nullptr, &shown);
    EXPECT_EQ(start, 40);
    EXPECT_EQ(end, 60);  // the last frame reaches to the story's last index
    EXPECT_EQ(shown, 60);
    // Asked of the second frame, the helper still names the whole thread, in thread order.
    std::vector<dtpPageItemIDData> parts = helper(second).getParts();
    EXPECT_EQ(parts, (std::vector<dtpPageItemIDData>{makePageItemIDData(UIDRef(db, first)),
                                                     makePageItemIDData(UIDRef(db, second))}));
}

TEST_F(TextFrameHelper, InsertPositionsAreClampedToTheStory) {
    UID item = frame({0, 0, 100, 100});
    fill(item, u"abcdef");
    PMRect b = bounds(item);
    // A point below the text gives 6, the index of the end character behind "abcdef"; a point
    // above it gives 0. A helper without a frame also answers 0.
    EXPECT_EQ(helper(item).getInsertPos(b.right - 1, b.bottom + 500), 6);
    EXPECT_EQ(helper(item).getInsertPos(b.left - 50, b.top - 500), 0);
    EXPECT_EQ(inVORNPageItemTextHelper(UIDRef()).getInsertPos(0, 0), 0);
}

TEST_F(TextFrameHelper, OversetStatesAndADeepProbeThatLeavesNoTrace) {
    UID fits = frame({0, 0, 100, 100});
    fill(fits, u"short");
    EXPECT_EQ(helper(fits).getOversetState(false), inVORNPageItemTextHelper::kFits);
    EXPECT_EQ(helper(fits).getOversetState(true), inVORNPageItemTextHelper::kFits);

    UID over = frame({0, 200, 100, 230});
    // Two lines show 40 of the 100 characters, so 60 are overset.
    fill(over, std::u16string(100, u'a'));
    EXPECT_EQ(helper(over).getOversetState(false), inVORNPageItemTextHelper::kOverflows);
    // Counted just before the deep probe. Together with the unchanged height of 30 this shows that
    // whatever the probe does to the frame is taken back and leaves no undo step.
    const size_t steps = undoSteps();
    EXPECT_EQ(helper(over).getOversetState(true), inVORNPageItemTextHelper::kOverflows);
    EXPECT_EQ(bounds(over).bottom - bounds(over).top, 30);
    EXPECT_EQ(undoSteps(), steps);

    // What waits for a next frame that does not exist: more height shows nothing more.
    StyleProperties nextFrame;
    nextFrame.pointSize = 10;
    nextFrame.breakBefore = 3;
    UID breaking = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Next", kInvalidUID, nextFrame);
    UID stuck = frame({0, 400, 100, 430});
    fill(stuck, u"one\rtwo");
    // In "one\rtwo" the second paragraph starts at index 4, and 7 is the end character. Two lines
    // would fit into 30 points, so it is the break before "two" that makes the text overset, not a
    // lack of height.
    InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, stuck), IID_ITEXTMODEL)->ApplyParagraphStyle(4, 7, breaking, true);
    EXPECT_EQ(helper(stuck).getOversetState(false), inVORNPageItemTextHelper::kOverflows);
    EXPECT_EQ(helper(stuck).getOversetState(true), inVORNPageItemTextHelper::kUndecided);
    // Still the count taken before the first deep probe: creating the style, the frame and the
    // text in between is expected to add no undo step either.
    EXPECT_EQ(undoSteps(), steps);
}

TEST_F(TextFrameHelper, HeightFollowsContentOnlyForTheLastFrameWithTextAndTheFlag) {
    UID item = frame({0, 0, 100, 100});
    inVORNPageItemHelper base(UIDRef(db, item));
    dtpVORNPageItemDataHolder record;
    record.fitHeightToContent = true;
    base.setVORNPageItemData(record);
    EXPECT_FALSE(helper(item).isSetHeightToContent());  // the story holds only its end character
    fill(item, u"x");
    EXPECT_TRUE(helper(item).isSetHeightToContent());
    record.fitHeightToContent = false;
    base.setVORNPageItemData(record);
    EXPECT_FALSE(helper(item).isSetHeightToContent());
}

TEST_F(TextFrameHelper, AdjustFitsTheHeightToTheTextGrowingToTheLimitFirst) {
    dtpVORNPageItemDataHolder record;
    record.fitHeightToContent = true;
    UID item = frame({0, 0, 100, 100});
    inVORNPageItemHelper(UIDRef(db, item)).setVORNPageItemData(record);
    EXPECT_FALSE(helper(item).adjust(1000));  // only the end character: nothing to fit
    fill(item, u"one\rtwo\rsix");           // three lines of 12 points
    EXPECT_TRUE(helper(item).adjust(1000));
    // Three lines of 12 points: the frame shrinks from 100 to 36.
    EXPECT_EQ(bounds(item).bottom - bounds(item).top, 36);
    const size_t steps = undoSteps();
    // A second call finds the height already right. It returns false and adds no undo step, so
    // repeated adjusting does not fill the undo list.
    EXPECT_FALSE(helper(item).adjust(1000));
    EXPECT_EQ(undoSteps(), steps);

    // Five lines in a frame of 30 points: grown to the limit, then fitted.
    UID over = frame({0, 200, 100, 230});
    inVORNPageItemHelper(UIDRef(db, over)).setVORNPageItemData(record);
    fill(over, u"1\r2\r3\r4\r5");
    // The limit is a position on the pasteboard, not a height, hence the frame's top is added. The
    // 200 points are more than the five lines need, and the frame ends at 5 times 12, or 60.
    EXPECT_TRUE(helper(over).adjust(bounds(over).top + 200));
    EXPECT_EQ(bounds(over).bottom - bounds(over).top, 60);
    EXPECT_EQ(helper(over).getOversetState(false), inVORNPageItemTextHelper::kFits);
}

TEST_F(TextFrameHelper, OwnerDataComesFromTheFrameElseFromAnEnclosingGroupWithASourceReference) {
    UID group = DocumentModel::CreatePageItem(db, spread, {0, 0, 200, 200}, kInvalidUID, kGroupItemBoss);
    UID item = TextFrames::CreateTextFrame(db, group, {10, 10, 100, 100});
    dtpVORNPageItemDataHolder out;
    // Neither the frame nor its group has a record yet, so there is no owner data to return.
    EXPECT_FALSE(helper(item).getOwnerPageItemData(out));
    dtpVORNPageItemDataHolder groupData;
    groupData.attribute.sourceRef = dtpAttribID::SourceRefID(u"children");
    // The gap is there to recognise the record: reading 7 back from the frame's helper shows that
    // the data came from the group.
    groupData.gap = 7;
    inVORNPageItemHelper(UIDRef(db, group)).setVORNPageItemData(groupData);
    ASSERT_TRUE(helper(item).getOwnerPageItemData(out));
    EXPECT_EQ(out.gap, 7);
}

TEST_F(TextFrameHelper, InsetsAndTextWrap) {
    TextFrameSetup setup;
    // The order is left, top, right, bottom: left and right give 1 + 3 = 4, top and bottom 2 + 4 =
    // 6.
    setup.insets = {1, 2, 3, 4};
    UID item = frame({0, 0, 100, 100}, setup);
    EXPECT_EQ(helper(item).getLeftRightInsets(), 4);
    EXPECT_EQ(helper(item).getTopBottomInsets(), 6);
    helper(item).setIgnoreTextWrap();
    // The setting is read from the text frame inside the item, not from the item that the helper
    // was given.
    EXPECT_TRUE(InterfacePtr<ITextWrapData>(db, TextFrames::GetTextFrame(db, item), IID_ITEXTWRAPDATA)->GetIgnoreWrap());
    EXPECT_FALSE(helper(item).isRightToLeft());
}

}  // namespace
