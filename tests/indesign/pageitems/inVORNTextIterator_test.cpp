// The host text iterator on stand-in stories: reference elements in tag and ref form, other
// elements read as text, the frame's limit, and release/resume around an edit.
#include "LogicTestSupport.h"

#include "ITextModel.h"
#include "TextFrames.h"
#include "XMLStructure.h"
#include "dtpPageFactory.h"
#include "inVORNPageItemTextHelper.h"
#include "inVORNTextIterator.h"

namespace {

// Places reference elements in a story, walks them with next() and compares the name, attribute
// and character positions reported. The fixture gives each test a fresh document with one text
// frame, the story's model for edits and a helper over the frame, through which the iterator
// reads. Positions count from the story's start, but the content positions of the ref form count
// from the element's start. An edit made while an iterator is in use is bracketed by release() and
// resume().
class TextIterator : public LogicHost {
protected:
    // Members are built in this order and lean on earlier ones: the frame needs the document, the
    // story the frame, the model the story.
    IDataBase* db = DocumentModel::NewDocument();
    UID frame = TextFrames::CreateTextFrame(db, firstSpread(db), {10, 10, 400, 400});
    UID story = TextFrames::GetStory(db, frame);
    InterfacePtr<ITextModel> model{db, story, IID_ITEXTMODEL};
    inVORNPageItemTextHelper helper{UIDRef(db, frame)};
};

TEST_F(TextIterator, FindsBothFormsAndReadsOtherElementsAsText) {
    model->Insert(0, u"ab<VORNREF O=\"1\"/>cd efgh ij");
    // "efgh" becomes a reference in ref form, "ij" an element of another name.
    const std::u16string text = model->GetContent().Text();
    const int32_t e = static_cast<int32_t>(text.find(u"efgh"));
    ASSERT_NE(XMLStructure::MarkRange(db, story, e, e + 4, u"VORNREF"), kInvalidUID);
    // The text is read again because the first mark put two marker characters into the story,
    // which moved "ij" along.
    const int32_t i = static_cast<int32_t>(model->GetContent().Text().find(u"ij"));
    ASSERT_NE(XMLStructure::MarkRange(db, story, i, i + 2, u"Other"), kInvalidUID);

    inVORNTextIterator it(&helper);
    ASSERT_EQ(it.next(), dtpVORNTextIterator::kTagForm);
    EXPECT_EQ(it.name, u"VORNREF");
    EXPECT_EQ(it.getAttribute(u"O"), u"1");
    EXPECT_EQ(it.getStart(), 2);
    EXPECT_EQ(it.getEnd(), 18);
    EXPECT_EQ(it.contentStart, it.contentEnd);
    ASSERT_EQ(it.next(), dtpVORNTextIterator::kRefForm);
    EXPECT_EQ(it.name, u"VORNREF");
    EXPECT_EQ(it.getStart(), e);
    EXPECT_EQ(it.getEnd(), e + 6);  // both markers
    // One marker stands before the four letters and one after them, so within the element's six
    // characters the content runs from 1 to 5.
    EXPECT_EQ(it.contentStart, 1);
    EXPECT_EQ(it.contentEnd, 5);
    EXPECT_EQ(it.next(), dtpVORNTextIterator::kNone);
}

TEST_F(TextIterator, ReleaseAndResumeFollowAnEditBeforeThePosition) {
    model->Insert(0, u"xx<VORNREF/>yy<VORNREF/>");
    inVORNTextIterator it(&helper);
    ASSERT_EQ(it.next(), dtpVORNTextIterator::kTagForm);
    EXPECT_EQ(it.getEnd(), 12);
    it.release();
    model->Insert(0, u"0123456789");
    it.resume(-1);
    // Ten characters went in ahead, so the end moves from 12 to 22; the second element, first at
    // 14, is then found at 24.
    EXPECT_EQ(it.getEnd(), 22);
    ASSERT_EQ(it.next(), dtpVORNTextIterator::kTagForm);
    EXPECT_EQ(it.getStart(), 24);
}

TEST_F(TextIterator, PositionsStayInsideTheStoryWhateverAnEditOrAMoveAsks) {
    model->Insert(0, u"0123456789<VORNREF/>yy");
    inVORNTextIterator it(&helper);
    ASSERT_EQ(it.next(), dtpVORNTextIterator::kTagForm);
    it.release();
    model->Delete(0, 20);  // the text before the element and the element itself
    it.resume(-1);
    EXPECT_EQ(it.getStart(), 0);
    EXPECT_EQ(it.getEnd(), 0);
    it.advance(-100);
    EXPECT_EQ(it.getStart(), 0);
    EXPECT_EQ(it.getEnd(), 0);
    it.advance(100);
    EXPECT_EQ(it.getStart(), 0);
    // Only the end moves forward; it stops before the story's last character, while the start
    // stays at 0.
    EXPECT_EQ(it.getEnd(), model->TotalLength() - 1);
    it.setPosition(-5);
    EXPECT_EQ(it.getStart(), 0);
}

TEST_F(TextIterator, ATagBegunInTheFrameIsReadBeyondItsEnd) {
    // A first frame of one short line: the element starts on it and ends in the second frame.
    UID small = TextFrames::CreateTextFrame(db, firstSpread(db), {10, 1000, 80, 1020});
    UID rest = TextFrames::CreateTextFrame(db, firstSpread(db), {10, 1100, 400, 1500});
    ASSERT_TRUE(TextFrames::Link(db, small, rest));
    InterfacePtr<ITextModel> smallModel(db, TextFrames::GetStory(db, small), IID_ITEXTMODEL);
    smallModel->Insert(0, u"ab<VORNREF O=\"long value\">x</VORNREF>");
    inVORNPageItemTextHelper smallHelper(UIDRef(db, small));
    int32_t start, end, last;
    smallHelper.getTextRange(start, end, last, nullptr, nullptr);
    // These two checks prove the setup: the opening bracket at 2 lies in the small frame, and the
    // story runs on past that frame's end.
    ASSERT_GT(end, 2);
    ASSERT_LT(end, last);
    inVORNTextIterator it(&smallHelper);
    ASSERT_EQ(it.next(), dtpVORNTextIterator::kTagForm);
    EXPECT_EQ(it.getEnd(), last);
}

TEST_F(TextIterator, TheFactoryMakesOneOverAHelper) {
    app.Startup();
    model->Insert(0, u"<VORNREF/>");
    auto it = dtpPageFactory::getInstance()->createTextIterator(helper);
    ASSERT_TRUE(it);
    EXPECT_EQ(it->next(), dtpVORNTextIterator::kTagForm);
    app.Shutdown();
    // Without a helper there is no story to read, so the first next() already reports none.
    inVORNTextIterator none(nullptr);
    EXPECT_EQ(none.next(), dtpVORNTextIterator::kNone);
}

}  // namespace
