// Tagged imports through the base text helper on stand-in frames: the marker paragraph leaves no
// trace, the export settings come back, a failure undoes everything, plain text is one insert.
#include "SavedDocument.h"
#include "LogicTestSupport.h"

#include "ITaggedTextExportPrefs.h"
#include "ITextModel.h"
#include "IStyleInfo.h"
#include "TextFrames.h"
#include "TextStyles.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"
#include "IXMLElement.h"
#include "XMLStructure.h"
#include "dtpTextRef.h"
#include "inVORNPageItemTextHelper.h"

#include <fstream>
#include <sstream>

namespace {

// P-100's description in the sample catalogue.
const std::u16string kDescription =
    u"<ParaStyle:Body>Zinc-plated steel, <CharStyle:Bold>strength 8.8<CharStyle:>, thread to the head.";

// Members are built in declaration order before the constructor body runs: the frame needs db, the
// model needs the frame's story, and the helper needs both db and frame. Reordering them would
// build one from a value not yet set.
class TextImport : public LogicHost {
protected:
    TextImport() {
        TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, {});
        TextStyles::CreateStyle(db, IStyleInfo::kCharacter, u"Bold", kInvalidUID, {});
        // The story keeps a closing return of its own, so it now reads "Hello world\r" and
        // position 6 is the start of "world".
        model->Insert(0, u"Hello world");
        prefs()->Set(7, 3);
    }
    IDataBase* db = DocumentModel::NewDocument();
    UID frame = TextFrames::CreateTextFrame(db, firstSpread(db), {10, 10, 400, 400});
    InterfacePtr<ITextModel> model{db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL};
    inVORNPageItemTextHelper helper{UIDRef(db, frame)};

    // The export settings hang on the root of the application's database, not the document's.
    // Comparing the saved bytes of db therefore says nothing about them, and the tests check them
    // separately against the 7 and 3 set above.
    InterfacePtr<ITaggedTextExportPrefs> prefs() {
        IDataBase* appDB = app.AppDataBase();
        return InterfacePtr<ITaggedTextExportPrefs>(appDB, appDB->GetRootUID(), IID_ITAGGEDTEXTEXPORTPREFS);
    }
    std::u16string story() { return model->GetContent().Text(); }
    int32_t commands(ClassID cls) { return app.Commands().CountOf(cls); }
    std::string saved(const char* name) { return SavedBytes(db, home / name); }
};

TEST_F(TextImport, ATaggedValueLeavesNoMarkerAndTheExportSettingsAsTheyWere) {
    // Position 6 follows the space of "Hello ", so the value is expected between that space and
    // "world", with its style tags turned into formatting.
    ASSERT_TRUE(helper.importTaggedText(kDescription, 6, false));
    EXPECT_EQ(story(), u"Hello Zinc-plated steel, strength 8.8, thread to the head.world\r");
    EXPECT_EQ(story().find(u'\ufeff'), std::u16string::npos);
    EXPECT_EQ(prefs()->GetFirst(), 7);
    EXPECT_EQ(prefs()->GetSecond(), 3);
    // The character style came with the value.
    UID bold = model->GetContent().CharAt(static_cast<int32_t>(story().find(u"strength"))).style;
    InterfacePtr<IStyleInfo> info(db, bold, IID_ISTYLEINFO);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->GetName(), u"Bold");
    // One undo step takes it all back.
    ASSERT_TRUE(app.GetJournal().Undo(db));
    EXPECT_EQ(story(), u"Hello world\r");
}

TEST_F(TextImport, AValueWithoutParagraphStyleGoesInAtThePosition) {
    // The space after the closing tag belongs to the value: "Hello " + "big red " + "world".
    ASSERT_TRUE(helper.importTaggedText(u"big <CharStyle:Bold>red<CharStyle:> ", 6, false));
    EXPECT_EQ(story(), u"Hello big red world\r");
}

TEST_F(TextImport, ACommandFailingMidImportLeavesTheDocumentAsItWas) {
    const std::string before = saved("before.vdoc");
    // The failure has to be armed after the first save and the fixture's own inserts, so that it
    // strikes inside the import.
    app.Commands().SetFailing(kPasteTextCmdBoss, true);
    EXPECT_FALSE(helper.importTaggedText(kDescription, 6, false));
    app.Commands().SetFailing(kPasteTextCmdBoss, false);
    EXPECT_EQ(story(), u"Hello world\r");
    EXPECT_EQ(prefs()->GetFirst(), 7);
    // Comparing whole saved files also catches leftovers the text would not show, such as a style
    // or an element.
    EXPECT_EQ(saved("after.vdoc"), before);
}

TEST_F(TextImport, PlainTextIsOneInsertWithoutASequence) {
    ASSERT_TRUE(helper.importTaggedText(u"abc", 0, false));
    EXPECT_EQ(story(), u"abcHello world\r");
    // The fixture sets the preferences directly on the interface, not by a command, so both counts
    // start at zero and a single import sequence would show here.
    EXPECT_EQ(commands(kinVORNTextImportCmdBoss), 0);
    EXPECT_EQ(commands(kinVORNSetTTExportPrefsCmdBoss), 0);
    // An empty value succeeds without touching the story. With the last argument true, the angle
    // brackets of the next value go in as literal characters.
    EXPECT_TRUE(helper.importTaggedText(u"", 0, false));
    EXPECT_TRUE(helper.importTaggedText(u"<b>", 0, true));
    EXPECT_EQ(story(), u"<b>abcHello world\r");
}

TEST_F(TextImport, ReplaceTextInsertsThenDeletesTheOldRangeShifted) {
    // The closing return is left standing, hence the length less one.
    model->Delete(0, model->TotalLength() - 1);
    model->Insert(0, u"abcdefghijklmnopqrst");  // last position 20
    // "xy" goes in at 5 first, which moves the old range 5 to 8 ("fgh") to 7 to 10; that shifted
    // range is what must be deleted. Deleting 5 to 8 after the insert would take "xyf" instead.
    ASSERT_TRUE(helper.replaceText(u"xy", 5, 8));
    EXPECT_EQ(story(), u"abcdexyijklmnopqrst\r");
    // Position 30 lies beyond the end of the story, so the call is refused.
    EXPECT_FALSE(helper.replaceText(u"xy", 30, 31));
}

TEST_F(TextImport, RangesReadPlainlyOrTaggedAndMarkedByElements) {
    dtpXMLElement element;
    element.name = u"VORNREF";
    element.setAttribute(u"O", u"P-100");
    // Marking puts U+FEFF before and after the range: the markers stand at 0 and 6, "Hello" at 1
    // to 5, and all later text moves by two.
    ASSERT_TRUE(helper.markRange(element, 0, 5));
    EXPECT_EQ(helper.getCharacters(0, 2), u"\ufeffH");
    // The range 0 to 7 includes both markers. getText leaves them out, while getCharacters above
    // returns the story as it stands.
    EXPECT_EQ(helper.getText(0, 7, false), u"Hello");
    std::u16string tagged = helper.getText(0, 13, true);
    EXPECT_EQ(tagged.rfind(u"<pstyle:", 0), 0u) << dtpVORNStringUtils::toUTF8(tagged);
    EXPECT_EQ(prefs()->GetFirst(), 7);
    // An empty range counts as deleted; a reversed one is refused.
    EXPECT_TRUE(helper.deleteText(3, 3));
    EXPECT_FALSE(helper.deleteText(4, 3));
}

TEST_F(TextImport, AnAttributeTheHostRefusesFailsTheMarkButKeepsTheOthers) {
    dtpXMLElement element;
    element.name = u"VORNREF";
    // "b c" contains a space and so is no valid XML name; it stands in the middle to show that the
    // attribute after it is still set.
    element.attributes = {{u"a", u"1"}, {u"b c", u"2"}, {u"d", u"3"}};
    // False here does not mean that nothing happened: the element remains in the story with the
    // accepted attributes.
    EXPECT_FALSE(helper.markRange(element, 0, 5));
    UID marked = XMLStructure::ElementAt(db, ::GetUID(model.get()), 0);
    ASSERT_NE(marked, kInvalidUID);
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, marked, IID_IXMLELEMENT)->GetAttributes(),
              (IXMLElement::Attributes{{u"a", u"1"}, {u"d", u"3"}}));
}

TEST_F(TextImport, AResolvedValueIsReplacedInItsElementOrMarkedAnewWithAStyle) {
    dtpXMLElement element;
    element.name = u"VORNREF";
    element.setAttribute(u"O", u"P-100");
    ASSERT_TRUE(helper.markRange(element, 6, 11));  // Hello |world|
    const UID marked = XMLStructure::ElementAt(db, ::GetUID(model.get()), 6);
    dtpXMLElement changed = element;
    changed.setAttribute(u"O", u"P-200");
    dtpTextRef reference(changed, nullptr);
    // After marking, the markers stand at 6 and 12, so 6 to 13 spans the element with both.
    // "there" is as long as "world", which keeps the same range valid for the second call below.
    ASSERT_TRUE(helper.modifyResolvedAttrib(u"there", reference, 6, 13));
    EXPECT_EQ(story(), u"Hello \ufeffthere\ufeff\r");
    EXPECT_EQ(XMLStructure::ElementAt(db, ::GetUID(model.get()), 6), marked);
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, marked, IID_IXMLELEMENT)->GetAttributes().at(u"O"), u"P-200");
    // A value with a paragraph style replaces the whole marked range with a new element.
    ASSERT_TRUE(helper.modifyResolvedAttrib(u"<ParaStyle:Body>you", reference, 6, 13));
    EXPECT_EQ(story(), u"Hello \ufeffyou\ufeff\r");
    const UID again = XMLStructure::ElementAt(db, ::GetUID(model.get()), 6);
    EXPECT_NE(again, marked);
    EXPECT_EQ(XMLStructure::TagName(db, again), u"VORNREF");
}

TEST_F(TextImport, TagFormattingWrapsContentAndLeavesNoTrace) {
    UID bold = TextStyles::FindStyle(db, IStyleInfo::kCharacter, u"Bold");
    model->ApplyCharStyle(0, 5, bold, true);
    const size_t steps = app.GetJournal().UndoStepNames(db).size();
    std::u16string text;
    // Position 1 lies inside the bold "Hello", which is where the character style in the result
    // comes from.
    helper.appendTagFormatting(text, u"XY", 1, 0);
    EXPECT_EQ(text, u"<pstyle:[Default Paragraph]><cstyle:Bold>XY<cstyle:>") << dtpVORNStringUtils::toUTF8(text);
    std::u16string more = u"a";
    helper.appendTagFormatting(more, u"XY", 1, 0);  // the paragraph style is left out
    EXPECT_EQ(more, u"a<cstyle:Bold>XY<cstyle:>") << dtpVORNStringUtils::toUTF8(more);
    EXPECT_EQ(story(), u"Hello world\r");
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), steps);
    EXPECT_EQ(prefs()->GetFirst(), 7);
}

TEST_F(TextImport, RangesCopyIntoAnotherStoryAndBreaksGoIn) {
    UID other = TextFrames::CreateTextFrame(db, firstSpread(db), {10, 500, 400, 600});
    InterfacePtr<ITextModel> otherModel(db, TextFrames::GetStory(db, other), IID_ITEXTMODEL);
    otherModel->Insert(0, u"[]");
    inVORNPageItemTextHelper target(UIDRef(db, other));
    // Position 1 lies between the two brackets.
    helper.copyRangeInto(&target, 0, 5, 1);
    EXPECT_EQ(otherModel->GetContent().Text(), u"[Hello]\r");
    // An empty range and a null target are both ignored.
    helper.copyRangeInto(&target, 5, 5, 1);
    helper.copyRangeInto(nullptr, 0, 5, 1);
    EXPECT_EQ(otherModel->GetContent().Text(), u"[Hello]\r");
    helper.addBreakChar(5, 0);
    EXPECT_EQ(story(), u"Hello\u001D world\r");
}

TEST_F(TextImport, AParagraphJoinedByADeletionTakesTheStyleOfTheTextAfter) {
    UID head = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Head", kInvalidUID, {});
    UID body = TextStyles::FindStyle(db, IStyleInfo::kParagraph, u"Body");
    model->Delete(0, model->TotalLength() - 1);
    // Positions: "x" 0, marker 1, "gone" 2 to 5, return 6, "kept" 7 to 10. Deleting 2 to 7 would
    // take the return with it and join "kept" to the first paragraph.
    model->Insert(0, u"x\ufeffgone\rkept");
    model->ApplyParagraphStyle(0, 6, body, true);
    model->ApplyParagraphStyle(7, 10, head, true);
    int32_t start = 2, end = 7;  // text ("x") stands before the range: the paragraph keeps its style
    helper.adjustRangeForDelete(start, end);
    EXPECT_EQ(model->GetContent().ParaAt(0).style, body);
    model->Delete(0, 1);  // now only a marker stands before the range
    // With "x" gone everything moved down by one, so the same text is now 1 to 6.
    start = 1;
    end = 6;
    // A marker does not count as text, so the first paragraph takes Head from "kept". The style
    // changes here although the range itself has not been deleted yet.
    helper.adjustRangeForDelete(start, end);
    EXPECT_EQ(model->GetContent().ParaAt(0).style, head);
}

}  // namespace
