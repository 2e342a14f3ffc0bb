// Stories: content with runs, markers and anchors; edits as commands; styles; save and open.
#include "TestFolder.h"
#include "TextTestSupport.h"

#include "DocumentFile.h"
#include "ICommandSequence.h"
#include "IFrameList.h"
#include "IItemLockData.h"
#include "IStoryList.h"
#include "IStyleList.h"
#include "XMLStructure.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace TextChars;

// Positions count characters from 0 and ranges are half-open. The sequence builds on itself: each
// edit moves the characters behind it, so the positions in a later step count the letters added
// before it. After the two typed letters the text is "onNe", return, "Ttwo", return, ten
// characters in all.
TEST(StoryText, EditsKeepTheEndOfStoryAndTheRunsInStep) {
    StoryText story;
    // A new story already holds its final return, so it has one character and 0 is the one place
    // where text can go in. Position 1 would put text behind that return.
    EXPECT_EQ(story.Text(), u"\r");
    EXPECT_FALSE(story.Insert(1, u"x"));  // behind the end of story
    ASSERT_TRUE(story.Insert(0, u"one\rtwo"));
    // An empty range works as a caret and styles the paragraph around it. Positions 0 and 4 are
    // the starts of "one" and "two", so the two paragraphs get different styles, which the joining
    // step below needs to tell them apart.
    story.SetParagraphStyle(0, 0, 7, true);
    story.SetParagraphStyle(4, 4, 8, true);
    story.SetCharOverrides(1, 2, {{u"ct", u"Bold"}});
    // Typing after a bold character goes on bold; at a paragraph start it takes the next character's.
    ASSERT_TRUE(story.Insert(2, u"N"));
    // The "N" at 2 stands behind the bold "n" at 1 and in front of the plain "e", so bold here can
    // only come from the character before.
    EXPECT_EQ(story.CharAt(2).overrides.at(u"ct"), u"Bold");
    ASSERT_TRUE(story.Insert(5, u"T"));
    // Position 5 is right behind the return at 4. The new "T" takes the empty overrides of the "t"
    // it pushes to 6.
    EXPECT_TRUE(story.CharAt(5).overrides.empty());
    EXPECT_EQ(story.Text(), u"onNe\rTtwo\r");
    EXPECT_EQ(story.ParaAt(6).style, 8u);
    // Joining two paragraphs: the joined one keeps the first's attributes.
    ASSERT_TRUE(story.Delete(3, 6));
    // The range 3 to 6 holds "e", the return at 4 and "T". With that return gone, "onN" and "two"
    // share the one at 6, and position 5, once in the paragraph with style 8, must now report 7.
    EXPECT_EQ(story.Text(), u"onNtwo\r");
    EXPECT_EQ(story.ParaAt(5).style, 7u);
    // The end of story is never deleted.
    ASSERT_TRUE(story.Delete(0, 100));
    // An end past the text is cut back instead of refused: 0 to 100 removes the six letters and
    // still reports success.
    EXPECT_EQ(story.Text(), u"\r");
    // A start behind the text is refused, unlike an end that reaches too far. The story is one
    // character long here, so 2 lies outside it.
    EXPECT_FALSE(story.Delete(2, 3));
}

TEST(StoryText, RunsAndParagraphsAreReportedAsTheyAre) {
    StoryText story;
    story.Insert(0, u"ab\rcd\ref");
    story.SetCharStyle(1, 4, 5, true);
    auto runs = story.CharRuns();
    // The text has nine characters with the final return. Styling 1 to 4 covers "b", the first
    // return and "c", which splits it into runs 0-1, 1-4 and 4-9. A run may cross a return, since
    // it follows character attributes and not paragraphs.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ((std::pair{runs[1].start, runs[1].length}), (std::pair{1, 3}));
    EXPECT_EQ(runs[1].attributes.style, 5u);
    struct Case {
        int32_t position;
        std::pair<int32_t, int32_t> paragraph;
    };
    // A return belongs to the paragraph it ends: position 2 reports 0 to 3, and 3 already starts
    // the next one. Position 8 is the final return and belongs to the last paragraph.
    for (Case c : {Case{0, {0, 3}}, Case{2, {0, 3}}, Case{3, {3, 6}}, Case{6, {6, 9}}, Case{8, {6, 9}}})
        EXPECT_EQ(story.ParagraphAt(c.position), c.paragraph) << c.position;
}

TEST(StoryText, AParagraphStyleStaysInTheParagraphsItsRangeOverlaps) {
    // Paragraphs: "first\r" 0-6, "middle\r" 6-13, the empty "\r" 13-14, "last" and the end of story 14-19.
    struct Case {
        const char* name;
        int32_t start, end;
        const char* styled;  // per paragraph: x styled, - not
    };
    // The exclusive end decides the edge rows. 2 to 6 takes in the return at 5 and stops before
    // "middle", so one paragraph is styled; 2 to 7 also holds character 6 and styles two. Where
    // start and end are equal, the paragraph holding that position is styled.
    const Case cases[] = {
        {"first paragraph", 0, 6, "x---"},
        {"first paragraph's return", 5, 6, "x---"},
        {"caret at the story start", 0, 0, "x---"},
        {"range ending on a return", 2, 6, "x---"},
        {"range ending behind a return's next character", 2, 7, "xx--"},
        {"middle paragraph", 6, 13, "-x--"},
        {"middle paragraph's return", 12, 13, "-x--"},
        {"caret at a paragraph start", 6, 6, "-x--"},
        {"empty paragraph", 13, 14, "--x-"},
        {"caret in the empty paragraph", 13, 13, "--x-"},
        {"last paragraph", 14, 18, "---x"},
        {"last paragraph with the end of story", 14, 19, "---x"},
        {"caret at the end of story", 18, 18, "---x"},
        {"the empty and the last paragraph", 13, 15, "--xx"},
        {"everything", 0, 19, "xxxx"},
    };
    // The fifth entry is the end of the last paragraph, so that the loop can read the start behind
    // each of the four paragraphs.
    const int32_t paragraphStarts[] = {0, 6, 13, 14, 19};
    constexpr UID kStyle = 7;
    for (const Case& c : cases) {
        // Each row gets a fresh story; a style left by an earlier row would count as a spill in a
        // later one.
        StoryText story;
        ASSERT_TRUE(story.Insert(0, u"first\rmiddle\r\rlast"));
        story.SetParagraphStyle(c.start, c.end, kStyle, true);
        // Checks each character and not one per paragraph, because attributes are asked for by
        // character and a style could cover a paragraph in part.
        for (size_t p = 0; p < 4; ++p)
            for (int32_t i = paragraphStarts[p]; i < paragraphStarts[p + 1]; ++i)
                EXPECT_EQ(story.ParaAt(i).style, c.styled[p] == 'x' ? kStyle : kInvalidUID)
                    << c.name << ", character " << i;
    }
}

TEST(StoryText, MarkersNestShiftAndSurviveHalfDeletions) {
    StoryText story;
    story.Insert(0, u"0123456789");
    ASSERT_TRUE(story.Mark(2, 8, 100));  // 01|234567|89
    ASSERT_TRUE(story.Mark(4, 6, 101));  // 01|2|34|567|89
    // Markers are characters and take up positions. The outer end marker goes in at 8 and moves to
    // 9 because of the start marker at 2, then to 11 when the inner element adds two more. The
    // positions given for the inner element already count the outer start marker.
    EXPECT_EQ(story.MarkersOf(100), (std::pair{2, 11}));
    EXPECT_EQ(story.MarkersOf(101), (std::pair{4, 7}));
    // Crossing ranges are refused and leave the story as it was.
    StoryText before = story;
    // The range 1 to 4 would hold the start marker of 100 at 2 but not its end, and 7 to 12 in the
    // next call would hold both end markers, at 7 and 11, without their starts.
    EXPECT_FALSE(story.Mark(1, 4, 102));
    EXPECT_FALSE(story.Mark(7, 12, 102));
    EXPECT_TRUE(story == before);
    // Inserting in front shifts both elements.
    story.Insert(0, u"ab");
    EXPECT_EQ(story.MarkersOf(100), (std::pair{4, 13}));
    // A deletion holding the inner element's both markers and the outer's start only: the inner
    // element goes, the outer start marker stays.
    std::vector<UID> gone;
    ASSERT_TRUE(story.Delete(3, 11, &gone));
    // The list names the elements that lost both markers, so that a caller can drop whatever
    // belongs to them. Element 100 is not in it, although its start marker lay in the deleted
    // range.
    EXPECT_EQ(gone, std::vector<UID>{101});
    EXPECT_EQ(story.MarkersOf(101), (std::pair{-1, -1}));
    // The range 3 to 11 loses "1" to "5" and the two inner markers. The outer start marker drops
    // from 4 to 3, "6" and "7" follow it, and the end marker lands on 6.
    EXPECT_EQ(story.MarkersOf(100), (std::pair{3, 6}));
    EXPECT_EQ(story.Range(0, story.Length() - 1), u"ab0\uFEFF67\uFEFF89");
}

TEST(StoryText, CopyTakesOnlyWholeElementsAndTextMarkersBelongToNoOne) {
    StoryText story;
    story.Insert(0, u"abcdef");
    story.Mark(1, 5, 10);  // a|bcde|f
    story.Mark(2, 3, 11);  // a||b|cde|f
    // From inside the outer element to its end: the inner element is wholly inside, the outer is not.
    StoryFragment fragment = story.Copy(2, 9);
    // The source range holds three marker characters, at 2, 4 and 8. The one at 8 ends element 10,
    // whose start at 1 lies outside, so it is left out of the text as well as the list. Positions
    // in the fragment count from its own start.
    EXPECT_EQ(fragment.text, u"\uFEFFb\uFEFFcde");
    EXPECT_EQ(fragment.markers, (std::vector<TextOwner>{{0, 11}, {2, 11}}));
    // U+FEFF typed as text is no marker: a deletion takes it.
    StoryText typed;
    typed.Insert(0, u"x\uFEFFy");
    // What makes a marker is its entry in the owner list, not the character. Code that looks for
    // U+FEFF in the text alone would take typed characters for elements.
    EXPECT_TRUE(typed.Markers().empty());
    typed.Delete(1, 2);
    EXPECT_EQ(typed.Text(), u"xy\r");
}

class StoryTest : public ::testing::Test {
protected:
    // The host must stay declared before the document: members are initialised in order of
    // declaration, and the next one creates a document as it is initialised.
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
};

TEST_F(StoryTest, EditsAreCommandsThatUndoAndFailOnALockedStory) {
    InterfacePtr<ITextModel> model = NewStoryWithText(db, u"Hello");
    EXPECT_EQ(RunTextCmd(model.get(), [](ITextModelCmds* c) { return c->InsertCmd(5, u" World"); }), kSuccess);
    EXPECT_EQ(RunTextCmd(model.get(), [](ITextModelCmds* c) { return c->DeleteCmd(0, 1); }), kSuccess);
    EXPECT_EQ(Visible(model.get()), "ello World");
    // A command processed on its own makes one undo step, listed from oldest to newest, and Undo
    // takes back the newest.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db), (std::vector<std::u16string>{u"Insert Text", u"Delete Text"}));
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(Visible(model.get()), "Hello World");

    // Edits outside the story fail and change nothing.
    struct Case {
        const char* name;
        std::function<ICommand*(ITextModelCmds*)> make;
    };
    // "Hello World" has 11 characters and its final return at 11. The commands take a position and
    // a length, where StoryText takes a start and an end. Deleting the final return through a
    // command is a failure, while StoryText::Delete quietly keeps that return.
    for (const Case& c : {Case{"insert behind the end", [](ITextModelCmds* m) { return m->InsertCmd(12, u"x"); }},
                          Case{"delete from before 0", [](ITextModelCmds* m) { return m->DeleteCmd(-1, 2); }},
                          Case{"delete the end of story", [](ITextModelCmds* m) { return m->DeleteCmd(11, 1); }},
                          Case{"style behind the end", [](ITextModelCmds* m) { return m->ApplyStyleCmd(20, 1, 0, true, true); }},
                          Case{"style past the end of story", [](ITextModelCmds* m) { return m->ApplyStyleCmd(11, 2, 0, true, true); }},
                          Case{"style from before 0", [](ITextModelCmds* m) { return m->ApplyStyleCmd(-1, 2, 0, true, true); }}}) {
        EXPECT_EQ(RunTextCmd(model.get(), c.make), kFailure) << c.name;
        EXPECT_EQ(Visible(model.get()), "Hello World") << c.name;
    }
    // The lock is an interface on the same object as the text model, so it is queried from the
    // model. The insert at 0 is valid apart from the lock, which makes the lock the one cause of
    // the failure.
    InterfacePtr<IItemLockData>(model, IID_IITEMLOCKDATA)->SetInsertLock(true);
    EXPECT_EQ(RunTextCmd(model.get(), [](ITextModelCmds* c) { return c->InsertCmd(0, u"x"); }), kFailure);
    EXPECT_EQ(Visible(model.get()), "Hello World");
}

TEST_F(StoryTest, ApplyingAStyleReplacesOverridesAndBreaksAreCharacters) {
    InterfacePtr<ITextModel> model = NewStoryWithText(db, u"one\rtwo\rthree");
    UID heading = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Heading", kInvalidUID, {});
    UID bold = TextStyles::CreateStyle(db, IStyleInfo::kCharacter, u"Bold", kInvalidUID, {});
    model->SetParagraphOverrides(0, 12, {{TextOverride::kLeftIndent, u"5"}});
    model->SetCharOverrides(4, 7, {{TextOverride::kFontStyle, u"Italic"}});
    // Paragraph style over a range touching two paragraphs.
    EXPECT_EQ(RunTextCmd(model.get(), [&](ITextModelCmds* c) { return c->ApplyStyleCmd(2, 3, heading, true, true); }), kSuccess);
    // A reference to the live content: the later checks read the result of each following command
    // through it, without fetching the content again.
    const StoryText& s = model->GetContent();
    // Position 2 with length 3 covers "e", the return and "t", so the first two paragraphs take
    // the style and lose their indent. The third, which holds position 9, keeps its indent of 5.
    EXPECT_EQ(s.ParaAt(0), (ParaAttributes{heading, {}}));
    EXPECT_EQ(s.ParaAt(6), (ParaAttributes{heading, {}}));
    EXPECT_EQ(s.ParaAt(9).overrides.at(TextOverride::kLeftIndent), u"5");
    // The story's final return styles the last paragraph.
    EXPECT_EQ(RunTextCmd(model.get(), [&](ITextModelCmds* c) {
                  return c->ApplyStyleCmd(model->TotalLength() - 1, 1, heading, true, true);
              }), kSuccess);
    EXPECT_EQ(s.ParaAt(9), (ParaAttributes{heading, {}}));
    EXPECT_EQ(RunTextCmd(model.get(), [&](ITextModelCmds* c) { return c->ApplyStyleCmd(4, 2, bold, false, true); }), kSuccess);
    // Length 2 from position 4 covers "t" and "w". They get the style and lose Italic, while the
    // "o" at 6 lies behind the range and keeps it.
    EXPECT_EQ(s.CharAt(4), (CharAttributes{bold, {}, kInvalidUID}));
    EXPECT_EQ(s.CharAt(6).overrides.at(TextOverride::kFontStyle), u"Italic");
    EXPECT_EQ(RunTextCmd(model.get(), [](ITextModelCmds* c) { return c->InsertBreakCmd(3, TextBreak::kFrame); }), kSuccess);
    EXPECT_EQ(s.Text()[3], kFrameBreak);
}

TEST_F(StoryTest, StylesInheritAlongTheirBasedOnChain) {
    StyleProperties base;
    base.pointSize = 10;
    base.tabStops = std::vector<double>{20, 50};
    UID body = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, base);
    StyleProperties derived;
    derived.leftIndent = 6;
    derived.breakBefore = 2;
    std::u16string grouped = u"Catalogue" + std::u16string(1, kStyleGroupSeparator) + u"Item";
    UID item = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, grouped, body, derived);
    StyleProperties big;
    big.pointSize = 20;
    big.fontStyle = u"Bold";
    UID strong = TextStyles::CreateStyle(db, IStyleInfo::kCharacter, u"Strong", kInvalidUID, big);
    EXPECT_EQ(TextStyles::FindStyle(db, IStyleInfo::kParagraph, grouped), item);
    // A name is unique within its kind: a second paragraph style "Body" is refused with
    // kInvalidUID, while the search among character styles in the next check finds no such name.
    EXPECT_EQ(TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, {}), kInvalidUID);
    EXPECT_EQ(TextStyles::FindStyle(db, IStyleInfo::kCharacter, u"Body"), kInvalidUID);

    // The derived style sets just the indent and the break, so the size of 10 and the tab stops
    // must come from the style it is based on.
    ResolvedStyle r = TextStyles::Resolve(db, {item, {}}, {});
    EXPECT_EQ(r.pointSize, 10);
    EXPECT_EQ(r.leftIndent, 6);
    EXPECT_EQ(r.breakBefore, 2);
    EXPECT_EQ(r.tabStops, (std::vector<double>{20, 50}));
    // Character style over paragraph style; overrides over styles.
    EXPECT_EQ(TextStyles::Resolve(db, {item, {}}, {strong, {}, 0}).pointSize, 20);
    EXPECT_EQ(TextStyles::Resolve(db, {item, {}}, {strong, {{u"cs", u"7.5"}}, 0}).pointSize, 7.5);
    // An override replaces the inherited tab stops as a whole, 20 and 50 are gone, and the list
    // comes out sorted although it was written as 72,9.
    EXPECT_EQ(TextStyles::Resolve(db, {item, {{u"ptabs", u"72,9"}}}, {}).tabStops, (std::vector<double>{9, 72}));
    // The defaults: the first style of each list, and the host's values.
    ResolvedStyle plain = TextStyles::Resolve(db, {}, {});
    EXPECT_EQ(plain.pointSize, 12);
    EXPECT_TRUE(plain.tabStops.empty());
    // A based-on cycle ends.
    InterfacePtr<IStyleInfo>(db, body, IID_ISTYLEINFO)->SetBasedOn(item);
    // The chain now runs from item to body and back to item. The walk has to stop by itself and
    // still find the 10 that body sets.
    EXPECT_EQ(TextStyles::Resolve(db, {item, {}}, {}).pointSize, 10);
}

TEST_F(StoryTest, TheCreateStyleCommandAddsAStyleOrFails) {
    for (ClassID cls : {kCreateParaStyleCmdBoss, kCreateCharStyleCmdBoss}) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
        InterfacePtr<IStyleInfo> info(cmd, IID_ISTYLEINFO);
        info->SetName(u"New");
        // The item list carries data both ways: the style workspace goes in, and after a
        // successful run its first entry is the new style.
        cmd->SetItemList(UIDList(UIDRef(db, TextStyles::StyleWorkspace(db))));
        ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
        IStyleInfo::Kind kind = cls == kCreateParaStyleCmdBoss ? IStyleInfo::kParagraph : IStyleInfo::kCharacter;
        EXPECT_EQ(cmd->GetItemList().At(0), TextStyles::FindStyle(db, kind, u"New"));
        EXPECT_EQ(CmdUtils::ProcessCommand(cmd.get()), kFailure);  // the name is taken now
    }
}

TEST_F(StoryTest, DeletingAStoryTakesItOutOfTheList) {
    InterfacePtr<ITextModel> model = NewStoryWithText(db, u"gone");
    UID story = GetUID(model.get());
    // Lets go of the story before it is deleted. From here on it is known by its UID, which the
    // undo must bring back unchanged.
    model.reset();
    InterfacePtr<IStoryList> stories(db, db->GetRootUID(), IID_ISTORYLIST);
    int32_t count = stories->GetStoryCount();
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kDeleteStoryCmdBoss));
    cmd->SetItemList(UIDList(UIDRef(db, story)));
    ASSERT_EQ(CmdUtils::ProcessCommand(cmd.get()), kSuccess);
    EXPECT_EQ(stories->GetStoryCount(), count - 1);
    EXPECT_FALSE(db->IsValidUID(story));
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(stories->GetStoryCount(), count);
    EXPECT_EQ(Visible(InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL).get()), "gone");
}

TEST_F(StoryTest, SaveAndOpenKeepStoriesStylesAndUIDs) {
    StyleProperties p;
    p.pointSize = 9;
    // The tab stops are set to an empty list, so comparing the properties after opening also
    // covers how an empty list is written and read.
    p.tabStops = std::vector<double>{};
    UID body = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, p);
    InterfacePtr<ITextModel> model = NewStoryWithText(db, u"first\rsecond \u00e9\t<&>");
    model->ApplyParagraphStyle(0, 0, body, true);
    model->SetCharOverrides(2, 8, {{u"ct", u"Bold"}});
    UID story = GetUID(model.get());
    // A marked element is an object of the file: a file naming a missing one does not open.
    ASSERT_NE(XMLStructure::MarkRange(db, story, 1, 3, u"name"), kInvalidUID);
    std::string path = TestFile("story.vdoc"), again = TestFile("story-again.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(db, path));
    IDataBase* opened = DocumentModel::Open(path);
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(opened->IsModified());
    // The UID from the first document is used in the opened one: UIDs are part of the file and
    // must not be given out anew on opening.
    InterfacePtr<ITextModel> reopened(opened, story, IID_ITEXTMODEL);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->GetContent() == model->GetContent());
    EXPECT_EQ(TextStyles::FindStyle(opened, IStyleInfo::kParagraph, u"Body"), body);
    EXPECT_EQ(InterfacePtr<IStyleInfo>(opened, body, IID_ISTYLEINFO)->GetProperties(), p);
    InterfacePtr<IStoryList> stories(opened, opened->GetRootUID(), IID_ISTORYLIST);
    EXPECT_EQ(stories->GetNthStoryUID(stories->GetStoryCount() - 1), story);
    ASSERT_TRUE(DocumentModel::SaveAs(opened, again));
    // Saving what was opened must give the same bytes, so writing may depend on nothing but the
    // document's content.
    EXPECT_EQ(ReadFile(path), ReadFile(again));
}

TEST_F(StoryTest, AnAbortedSequenceLeavesTheSavedFileAsItWas) {
    InterfacePtr<ITextModel> model = NewStoryWithText(db, u"keep this text");
    std::string before = TestFile("before.vdoc"), after = TestFile("after.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(db, before));
    // Text edits, a new style and a new story all run inside the sequence. Comparing whole files
    // shows anything one of them leaves behind, in the story or elsewhere in the document.
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    RunTextCmd(model.get(), [](ITextModelCmds* c) { return c->InsertCmd(0, u"new "); });
    RunTextCmd(model.get(), [](ITextModelCmds* c) { return c->DeleteCmd(4, 5); });
    TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Temporary", kInvalidUID, {});
    StoryObjects::NewStory(db);
    CmdUtils::AbortCommandSequence(sequence);
    ASSERT_TRUE(DocumentModel::SaveAs(db, after));
    EXPECT_EQ(ReadFile(before), ReadFile(after));
}

// The document's file as it would be written now.
std::string FileBytes(IDataBase* db) {
    std::string path = TestFile("state.vdoc");
    // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
    // that returns a string.
    EXPECT_TRUE(DocumentFile::Write(db, path));
    return ReadFile(path);
}

// A story with two paragraph styles, a character style, an element and an anchor, as every kind of
// edit meets them.
class StoryUndoTest : public StoryTest {
protected:
    void SetUp() override {
        heading = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Heading", kInvalidUID, {});
        bold = TextStyles::CreateStyle(db, IStyleInfo::kCharacter, u"Bold", kInvalidUID, {});
        model = NewStoryWithText(db, u"first paragraph\rsecond one\rthird");
        model->ApplyParagraphStyle(0, 3, heading, true);
        model->ApplyCharStyle(6, 9, bold, true);
        // The element and anchor numbers belong to no object in the database. A file written from
        // this story is therefore good for comparing bytes but not for opening again.
        ASSERT_TRUE(model->Mark(16, 22, kInvalidUID + 900));
        ASSERT_TRUE(model->InsertAnchor(3, kInvalidUID + 901));
    }
    using Edit = std::function<void(ITextModel*)>;
    // Every edit a story reports, and a replacement of the whole content, which is snapshot.
    std::vector<Edit> edits() {
        // A local copy lets the lambda capture the UID by value, so the edits hold no pointer to
        // the fixture.
        UID b = bold;
        return {
            [](ITextModel* m) { m->Insert(2, u"ins"); },
            [](ITextModel* m) { m->Insert(20, u"new\rparagraph"); },
            [](ITextModel* m) { m->Delete(10, 25); },  // across paragraph ends and half an element
            [](ITextModel* m) { m->ApplyParagraphStyle(0, 12, kInvalidUID, false); },
            [b](ITextModel* m) { m->ApplyCharStyle(0, 4, b, true); },
            [](ITextModel* m) { m->SetCharOverrides(1, 3, {{u"ct", u"Italic"}}); },
            [](ITextModel* m) { m->SetParagraphOverrides(0, 0, {{u"pointSize", u"14"}}); },
            [](ITextModel* m) { m->SetHyperlink(2, 6, kInvalidUID + 902); },
            [](ITextModel* m) { m->Mark(1, 4, kInvalidUID + 903); },
            [](ITextModel* m) { m->Unmark(kInvalidUID + 903); },
            [](ITextModel* m) { m->InsertAnchor(0, kInvalidUID + 904); },
            [](ITextModel* m) { m->Paste(1, m->Copy(3, 12)); },
            [](ITextModel* m) {
                StoryText replaced;
                replaced.Insert(0, u"all new");
                m->SetContent(replaced);
            },
            [](ITextModel* m) { m->Insert(0, u"after the snapshot"); },
            [](ITextModel* m) { m->Delete(0, m->TotalLength()); },
        };
    }
    UID heading = kInvalidUID, bold = kInvalidUID;
    InterfacePtr<ITextModel> model;
};

TEST_F(StoryUndoTest, EachReportedEditUndoesToTheFileOfTheStepBefore) {
    // Entry n of both lists is the state after n edits, and entry 0 is the state before the first.
    // Undoing edit n must therefore lead back to entry n - 1.
    std::vector<std::string> files{FileBytes(db)};
    std::vector<StoryText> contents{model->GetContent()};
    for (const Edit& edit : edits()) {
        // The sequence around a direct edit of the model makes it one undo step. Without it the
        // edit would bypass the journal and there would be nothing to undo.
        ICommandSequence* seq = CmdUtils::BeginCommandSequence();
        edit(model.get());
        CmdUtils::EndCommandSequence(seq);
        files.push_back(FileBytes(db));
        contents.push_back(model->GetContent());
        // An edit that changed nothing would make its undo check pass without proving anything, so
        // each one must alter the content.
        EXPECT_FALSE(contents.back() == contents[contents.size() - 2]) << "edit " << files.size() - 1;
    }
    for (size_t step = files.size() - 1; step > 0; --step) {
        ASSERT_TRUE(app.GetJournal().Undo(db)) << step;
        EXPECT_TRUE(model->GetContent() == contents[step - 1]) << "undo of edit " << step;
        EXPECT_EQ(FileBytes(db), files[step - 1]) << "undo of edit " << step;
    }
    // A small edit keeps about its paragraph, not the story.
    for (int i = 0; i < 20; ++i) model->Insert(0, u"a long paragraph\r");
    RunTextCmd(model.get(), [](ITextModelCmds* c) { return c->InsertCmd(1, u"x"); });
    // The twenty paragraphs add 340 characters to the story. The bound is on the bytes held for
    // undo after inserting a single letter, so it must not grow with the length of the story.
    EXPECT_LT(db->GetUndoList().HeldBytes(), 2000u);
}

TEST_F(StoryUndoTest, AMixedSequenceAbortedHalfwayLeavesTheFileAsItWas) {
    ASSERT_TRUE(DocumentModel::SaveAs(db, TestFile("mixed.vdoc")));
    const std::string before = FileBytes(db);
    const std::vector<Edit> all = edits();
    IAbortableCmdSeq* seq = CmdUtils::BeginAbortableCmdSeq();
    // Reported edits and snapshots of the same story in one step, in both orders.
    for (size_t i = 0; i < all.size(); ++i) all[(i * 5) % all.size()](model.get());
    RunTextCmd(model.get(), [](ITextModelCmds* c) { return c->InsertCmd(0, u"command "); });
    // The mark splits the sequence: rolling back to it undoes what came later and leaves the
    // sequence open, with the earlier edits in place.
    SequenceMark mark = CmdUtils::SetSequenceMark(seq);
    const std::string atMark = FileBytes(db);
    for (const Edit& edit : all) {
        edit(model.get());
        RunTextCmd(model.get(), [](ITextModelCmds* c) { return c->InsertCmd(0, u"x\r"); });
    }
    CmdUtils::RollBackCommandSequence(seq, mark);
    EXPECT_EQ(FileBytes(db), atMark);
    // An edit made after the roll-back still belongs to the open sequence, so the abort has to
    // take it back together with the edits before the mark.
    model->Insert(1, u"after the roll-back");
    CmdUtils::AbortCommandSequence(seq);
    EXPECT_EQ(FileBytes(db), before);
    // The save at the start left the document unmodified, so a complete abort must also return it
    // to that state and leave no step to undo.
    EXPECT_FALSE(db->IsModified());
    EXPECT_TRUE(app.GetJournal().UndoStepNames(db).empty());
}

TEST_F(StoryUndoTest, AnEditOutsideTheJournalDropsTheStepsThatReliedOnTheStory) {
    RunTextCmd(model.get(), [](ITextModelCmds* c) { return c->InsertCmd(0, u"undoable"); });
    model->Insert(0, u"direct ");
    // The direct insert moves the text by seven characters, so the recorded insert at 0 no longer
    // matches the story. Its step is dropped, and the Undo that follows fails and leaves both
    // insertions in the text.
    EXPECT_TRUE(app.GetJournal().UndoStepNames(db).empty());
    EXPECT_FALSE(app.GetJournal().Undo(db));
    EXPECT_EQ(Visible(model.get()).substr(0, 15), "direct undoable");
}

}  // namespace
