// XML elements over stories and page items, their markers, and inline items anchored in text.
#include "TestFolder.h"
#include "TextTestSupport.h"

#include "Hyperlinks.h"
#include "IAnchoredObjectData.h"
#include "ICommandSequence.h"
#include "IFrameListComposer.h"
#include "IGeometry.h"
#include "ISpreadList.h"
#include "IXMLElement.h"
#include "StoryObjects.h"
#include "TextFrames.h"
#include "TextStyles.h"
#include "XMLStructure.h"

#include <gtest/gtest.h>

namespace {

// Puts XML elements over text ranges, stories and page items and checks that they stay right
// through edits, moves, deletion, saving and pasting. Marking a range inserts two marker
// characters into the text, so later positions shift and the numbers in the tests count markers as
// well as letters. Elements are made and looked up through XMLStructure, while the story model
// changes the text around them. The inline items work alike, with one anchor character each. The
// model and story fields are initialised from the fields above them, so their order matters.
class XMLTest : public ::testing::Test {
protected:
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<ITextModel> model = NewStoryWithText(db, u"abcdefghij");
    UID story = GetUID(model.get());

    InterfacePtr<IXMLElement> element(UID uid) { return InterfacePtr<IXMLElement>(db, uid, IID_IXMLELEMENT); }
    std::vector<UID> children(UID uid) {
        std::vector<UID> result;
        for (int32_t i = 0; i < element(uid)->GetChildCount(); ++i) result.push_back(element(uid)->GetNthChildUID(i));
        return result;
    }
};

TEST_F(XMLTest, ElementsNestAndLookupsFindTheInnermost) {
    UID root = XMLStructure::GetRoot(db);
    ASSERT_NE(root, kInvalidUID);
    EXPECT_EQ(XMLStructure::TagName(db, root), u"Root");
    UID outer = XMLStructure::MarkRange(db, story, 2, 8, u"Outer");
    // These positions already count the outer element's first marker, which sits at 2, so 4 to 6
    // covers the letters d and e.
    UID inner = XMLStructure::MarkRange(db, story, 4, 6, u"Inner");  // ab|cd|ef|gh|ij after marking
    ASSERT_NE(inner, kInvalidUID);
    EXPECT_EQ(Visible(model.get()), "ab|c|de|fgh|ij");
    EXPECT_EQ(children(root), std::vector<UID>{outer});
    EXPECT_EQ(children(outer), std::vector<UID>{inner});
    // The end moved from 6 to 7 because the opening marker went in before it.
    EXPECT_EQ(XMLStructure::MarkerPositions(db, inner), (std::pair{4, 7}));
    struct Case {
        int32_t position;
        UID element;
    };
    // Both markers belong to their element: 4 and 7 still give the inner one, 2 and 11 the outer
    // one, and 12 lies outside.
    for (Case c : {Case{0, kInvalidUID}, Case{2, outer}, Case{3, outer}, Case{4, inner}, Case{6, inner},
                   Case{7, inner}, Case{8, outer}, Case{11, outer}, Case{12, kInvalidUID}})
        EXPECT_EQ(XMLStructure::ElementAt(db, story, c.position), c.element) << c.position;

    // Text in front shifts every marker; marking around an element takes it in.
    model->Insert(0, u"xy");
    EXPECT_EQ(XMLStructure::MarkerPositions(db, outer), (std::pair{4, 13}));
    // Starts behind the x and ends behind the i, so both markers of the outer element lie inside
    // and it becomes a child of the new one.
    UID wrap = XMLStructure::MarkRange(db, story, 1, 15, u"Wrap");
    ASSERT_NE(wrap, kInvalidUID);
    EXPECT_EQ(children(root), std::vector<UID>{wrap});
    EXPECT_EQ(children(wrap), std::vector<UID>{outer});
    // A range that would cross an element is refused and leaves the story as it was.
    std::string before = Visible(model.get());
    // This range takes in the opening markers of Wrap and Outer but not their closing ones; the
    // next takes in closing markers without the opening ones.
    EXPECT_EQ(XMLStructure::MarkRange(db, story, 0, 6, u"Cross"), kInvalidUID);
    EXPECT_EQ(XMLStructure::MarkRange(db, story, 7, 17, u"Cross"), kInvalidUID);
    EXPECT_EQ(Visible(model.get()), before);
    // An element that follows its sibling in the story comes after it among the children.
    UID tail = XMLStructure::MarkRange(db, story, 17, 18, u"Tail");
    UID head = XMLStructure::MarkRange(db, story, 0, 1, u"Head");
    // Tail was made first and Head last, but the children follow the order of the story, not of
    // creation.
    EXPECT_EQ(children(root), (std::vector<UID>{head, wrap, tail}));
}

TEST_F(XMLTest, EditsRemoveWholeElementsAndPasteCopiesThem) {
    UID outer = XMLStructure::MarkRange(db, story, 2, 8, u"Outer");
    UID inner = XMLStructure::MarkRange(db, story, 4, 6, u"Inner");
    element(inner)->SetAttribute(u"O", u"P-100");
    // Copy the inner element with some text around it, paste it at the end.
    StoryFragment fragment = model->Copy(3, 9);  // c|de|f
    ASSERT_TRUE(model->Paste(model->TotalLength() - 1, fragment));
    // Three from the end is the closing marker of the pasted element: behind it come only the
    // pasted f and the story's last character. A marker counts as part of its element, so the
    // lookup finds the copy.
    UID copy = XMLStructure::ElementAt(db, story, model->TotalLength() - 3);
    ASSERT_NE(copy, kInvalidUID);
    EXPECT_NE(copy, inner);
    EXPECT_EQ(XMLStructure::TagName(db, copy), u"Inner");
    EXPECT_EQ(element(copy)->GetAttributes().at(u"O"), u"P-100");
    // The paste went in behind the outer element, so the copy hangs under the root and not under
    // the parent of its original.
    EXPECT_EQ(element(copy)->GetParentUID(), XMLStructure::GetRoot(db));

    // Deleting from inside the outer element over the inner one: the inner goes, the outer stays whole.
    ASSERT_TRUE(model->Delete(3, 9));
    EXPECT_FALSE(db->IsValidUID(inner));
    EXPECT_TRUE(children(outer).empty());
    // Positions 3 to 8 held c, the inner element with its markers, and f. What remains is
    // ab|gh|ij, with the outer markers at 2 and 5.
    EXPECT_EQ(XMLStructure::MarkerPositions(db, outer), (std::pair{2, 5}));
    // Deleting the rest of the outer element with both markers takes it too.
    ASSERT_TRUE(model->Delete(0, 6));
    EXPECT_FALSE(db->IsValidUID(outer));
    // The pasted copy is an element of its own and outlives both its original and the original's
    // parent.
    EXPECT_EQ(children(XMLStructure::GetRoot(db)), std::vector<UID>{copy});
}

TEST_F(XMLTest, ContentMovesAndDeletions) {
    UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    UID item = DocumentModel::CreatePageItem(db, spread, {0, 0, 10, 10});
    UID article = XMLStructure::NewElement(db, u"Article");
    UID picture = XMLStructure::NewElement(db, u"Picture", article);
    // The last argument is the place among the children: 0 puts Text in front of Picture, although
    // Picture was made first.
    UID text = XMLStructure::NewElement(db, u"Text", article, 0);
    EXPECT_EQ(children(article), (std::vector<UID>{text, picture}));
    ASSERT_TRUE(XMLStructure::SetContent(db, picture, IXMLElement::kPageItem, item));
    ASSERT_TRUE(XMLStructure::SetContent(db, text, IXMLElement::kStory, story));
    EXPECT_FALSE(XMLStructure::SetContent(db, article, IXMLElement::kStory, story));  // taken
    EXPECT_EQ(XMLStructure::ElementOf(db, item), picture);
    EXPECT_EQ(XMLStructure::ElementOf(db, story), text);
    // Ranges of a story with an element go under it.
    UID word = XMLStructure::MarkRange(db, story, 0, 3, u"Word");
    EXPECT_EQ(children(text), std::vector<UID>{word});

    // Word lies under Text, which lies under Article, so this move would close a circle; it is
    // refused.
    EXPECT_FALSE(XMLStructure::Move(db, article, word));  // into itself
    EXPECT_FALSE(XMLStructure::Move(db, XMLStructure::GetRoot(db), article));
    ASSERT_TRUE(XMLStructure::Move(db, picture, XMLStructure::GetRoot(db), 0));
    EXPECT_EQ(children(XMLStructure::GetRoot(db)), (std::vector<UID>{picture, article}));
    // Deleting an element keeps its text but takes the markers of the ranges below it.
    ASSERT_TRUE(XMLStructure::Delete(db, article));
    // Deletion reaches down two levels, through Text to the range marked in its story.
    EXPECT_FALSE(db->IsValidUID(word));
    EXPECT_EQ(Visible(model.get()), "abcdefghij");
    EXPECT_FALSE(XMLStructure::Delete(db, XMLStructure::GetRoot(db)));
}

TEST_F(XMLTest, ElementsSurviveSaveAndOpenAndAnAbortedSequenceLeavesNoTrace) {
    UID outer = XMLStructure::MarkRange(db, story, 2, 8, u"Outer");
    element(outer)->SetAttribute(u"OT", u"Product");
    std::string path = TestFile("xml.vdoc"), again = TestFile("xml-again.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));

    // All three steps have to be undone together. After New is marked, the text deletion covers
    // only one marker of New and one of Outer, and Outer is then deleted altogether.
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    XMLStructure::MarkRange(db, story, 0, 1, u"New");
    RunTextCmd(model.get(), [](ITextModelCmds* c) { return c->DeleteCmd(1, 5); });
    XMLStructure::Delete(db, outer);
    CmdUtils::AbortCommandSequence(sequence);
    ASSERT_TRUE(DocumentModel::SaveAs(db, again));
    // Equal bytes show more than equal text: nothing from the aborted steps may remain anywhere in
    // the saved document.
    EXPECT_EQ(ReadFile(path), ReadFile(again));

    IDataBase* opened = DocumentModel::Open(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(XMLStructure::GetRoot(opened), XMLStructure::GetRoot(db));
    // The UIDs from before saving are used on the opened document, so they must come back
    // unchanged.
    EXPECT_EQ(XMLStructure::ElementAt(opened, story, 5), outer);
    EXPECT_EQ(XMLStructure::MarkerPositions(opened, outer), (std::pair{2, 9}));
    EXPECT_EQ(InterfacePtr<IXMLElement>(opened, outer, IID_IXMLELEMENT)->GetAttributes().at(u"OT"), u"Product");
    EXPECT_NE(XMLStructure::GetBackingStore(opened), kInvalidUID);
}

TEST_F(XMLTest, InlineItemsTakeTheirRoomAndFollowTheirAnchor) {
    UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    // Gives the existing story a frame; the anchor's frame and the composed line below are checked
    // against it.
    UID frame = TextFrames::CreateTextFrame(db, spread, {0, 0, 100, 100}, {}, story);
    UID item = StoryObjects::InsertInlineItem(db, story, 2, {0, 0, 30, 20});
    ASSERT_NE(item, kInvalidUID);
    EXPECT_EQ(Visible(model.get()), "ab@cdefghij");
    InterfacePtr<IAnchoredObjectData> anchor(db, item, IID_IANCHOREDOBJECTDATA);
    EXPECT_EQ(anchor->GetAnchorIndex(), 2);
    // The anchor names the text frame object belonging to the page item, not the page item itself.
    EXPECT_EQ(anchor->GetAnchorFrameUID(), TextFrames::GetTextFrame(db, frame));
    // The item is 30 wide and 20 high: the line grows above the baseline by what the item stands
    // higher than the 12 pt text's ascent.
    InterfacePtr<IFrameListComposer> composer(db, story, IID_IFRAMELISTCOMPOSER);
    const ComposedLine& line = composer->GetComposition().columns[0].lines[0];
    // Index 2 is the anchor character, and its width in the line is the width of the item.
    EXPECT_EQ(line.runs[0].widths[2], 30);
    EXPECT_EQ(line.baseline, 20);
    // Here 1.2 times 12 is the plain line height of 14.4. With an ascent of 0.75, for example, the
    // text would rise 9 above the baseline, so an item 20 high would add 11 and give 25.4.
    EXPECT_DOUBLE_EQ(line.height, 1.2 * 12 + 20 - TextFonts::Find(TextFonts::kDefaultFamily, u"Regular").ascent * 12);

    model->Insert(0, u"12");
    EXPECT_EQ(anchor->GetAnchorIndex(), 4);
    // The text is now 12ab@cdefghij, so 3 to 5 copies b and the anchor. Pasted in front, the
    // copy's anchor is at 1 and the original's moves to 6.
    ASSERT_TRUE(model->Paste(0, model->Copy(3, 5)));
    UID copy = model->GetContent().Anchors().front().uid;
    EXPECT_NE(copy, item);
    EXPECT_EQ(InterfacePtr<IGeometry>(db, copy, IID_IGEOMETRY)->GetBounds(), (PMRect{0, 0, 30, 20}));
    // Positions 5 and 6 are the original's b and anchor, so the original item goes and the copy
    // stays.
    ASSERT_TRUE(model->Delete(5, 7));
    EXPECT_FALSE(db->IsValidUID(item));
    EXPECT_TRUE(db->IsValidUID(copy));

    // Deleting the item itself takes its anchor character with it, and the text closes up.
    const std::string before = Visible(model.get());
    ASSERT_TRUE(DocumentModel::DeletePageItem(db, copy));
    EXPECT_FALSE(db->IsValidUID(copy));
    EXPECT_TRUE(model->GetContent().Anchors().empty());
    std::string expected = before;
    // One anchor is left at this point, so erasing the first @ gives the whole expected text.
    expected.erase(expected.find('@'), 1);
    EXPECT_EQ(Visible(model.get()), expected);
}

// Pasting text copied from another document brings copies of everything its text refers to into
// this one: elements with their tags and attributes, inline items, styles by name, hyperlinks.
TEST_F(XMLTest, PasteFromAnotherDocumentCopiesWhatTheTextRefersTo) {
    IDataBase* other = DocumentModel::NewDocument();
    InterfacePtr<ITextModel> source = NewStoryWithText(other, u"xyz");
    const UID sourceStory = GetUID(source.get());
    const UID bold = TextStyles::CreateStyle(other, IStyleInfo::kCharacter, u"Bold", kInvalidUID, {});
    source->ApplyCharStyle(0, 2, bold, true);
    const UID destination = Hyperlinks::NewDestination(other, {u"Spec", u"1", u"https://example.invalid/", false});
    source->SetHyperlink(1, 3, Hyperlinks::NewSource(other, {u"Go", u"1", u"", false, destination}));
    const UID marked = XMLStructure::MarkRange(other, sourceStory, 0, 2, u"Item");  // "|xy|z"
    InterfacePtr<IXMLElement>(other, marked, IID_IXMLELEMENT)->SetAttribute(u"O", u"P-100");
    ASSERT_NE(StoryObjects::InsertInlineItem(other, sourceStory, 4, {0, 0, 30, 20}), kInvalidUID);
    // Leaves out the story's last character. The fragment reads |xy|@z, with the style on x and y
    // and the link starting at y.
    const StoryFragment copied = source->Copy(0, source->TotalLength() - 1);

    ASSERT_TRUE(model->Paste(0, copied));
    DocumentModel::Close(other);  // nothing pasted may refer to it
    const StoryText& text = model->GetContent();
    ASSERT_EQ(text.Markers().size(), 2u);
    // An element has two markers, hence the count of 2 above; the first one gives its UID.
    const UID element = text.Markers().front().uid;
    EXPECT_EQ(XMLStructure::TagName(db, element), u"Item");
    // The local variable hides the fixture's method of the same name, so this-> is needed.
    EXPECT_EQ(this->element(element)->GetAttributes().at(u"O"), u"P-100");
    ASSERT_EQ(text.Anchors().size(), 1u);
    EXPECT_EQ(InterfacePtr<IGeometry>(db, text.Anchors().front().uid, IID_IGEOMETRY)->GetBounds(),
              (PMRect{0, 0, 30, 20}));
    EXPECT_EQ(text.CharAt(1).style, TextStyles::FindStyle(db, IStyleInfo::kCharacter, u"Bold"));
    // FindStyle gives the invalid UID for an unknown name, so the comparison above would also hold
    // if the style were missing on both sides.
    EXPECT_NE(text.CharAt(1).style, kInvalidUID);
    const HyperlinkData link = Hyperlinks::Get(db, text.CharAt(2).hyperlink);
    EXPECT_EQ(link.name, u"Go");
    EXPECT_EQ(Hyperlinks::Get(db, link.destination).url, u"https://example.invalid/");
    // The link has to lead to the destination found by name in this document, not merely to one
    // with the same address.
    EXPECT_EQ(link.destination, Hyperlinks::FindDestination(db, u"Spec"));
}

// The counterpart of the test above: there the source document is still open during the paste,
// here it is closed first, so what the text referred to can no longer be copied.
TEST_F(XMLTest, FragmentKeptAfterItsDocumentClosedPastesOnlyItsCharacters) {
    IDataBase* other = DocumentModel::NewDocument();
    InterfacePtr<ITextModel> source = NewStoryWithText(other, u"xyz");
    const UID sourceStory = GetUID(source.get());
    source->ApplyCharStyle(0, 2, TextStyles::CreateStyle(other, IStyleInfo::kCharacter, u"Bold", kInvalidUID, {}),
                           true);
    XMLStructure::MarkRange(other, sourceStory, 0, 2, u"Item");
    ASSERT_NE(StoryObjects::InsertInlineItem(other, sourceStory, 4, {0, 0, 30, 20}), kInvalidUID);
    const StoryFragment copied = source->Copy(0, source->TotalLength() - 1);
    // Lets go of the model before the document that holds its story is closed.
    source.reset();
    DocumentModel::Close(other);

    ASSERT_TRUE(model->Paste(0, copied));
    const StoryText& text = model->GetContent();
    EXPECT_TRUE(text.Markers().empty());
    EXPECT_TRUE(text.Anchors().empty());
    // The copied text was |xy|@z; the two markers and the anchor are dropped along with their
    // objects, which leaves the three letters at the front.
    EXPECT_EQ(text.Text().substr(0, 3), u"xyz");  // no marker or anchor character left behind
    // The text comes in without a style, and no style named Bold is created here for it.
    EXPECT_EQ(text.CharAt(0).style, kInvalidUID);
    EXPECT_EQ(TextStyles::FindStyle(db, IStyleInfo::kCharacter, u"Bold"), kInvalidUID);
}

}  // namespace
