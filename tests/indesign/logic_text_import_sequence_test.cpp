// Tagged imports through the base text helper on stand-in frames: the marker paragraph leaves no
// trace, the export settings come back, a failure undoes everything, plain text is one insert.
#include "LogicTestSupport.h"

#include "ITaggedTextExportPrefs.h"
#include "ITextModel.h"
#include "IStyleInfo.h"
#include "TextFrames.h"
#include "TextStyles.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"
#include "inVORNPageItemTextHelper.h"

#include <fstream>
#include <sstream>

namespace {

// P-100's description in the sample catalogue.
const std::u16string kDescription =
    u"<ParaStyle:Body>Zinc-plated steel, <CharStyle:Bold>strength 8.8<CharStyle:>, thread to the head.";

// Each test starts from the story "Hello world" plus its closing return, the styles Body and Bold,
// and export settings 7 and 3. The fields initialise in declaration order, each from the ones
// before it, and the constructor body runs after them, so moving db, frame or model breaks the
// chain.
class TextImport : public LogicHost {
protected:
    TextImport() {
        TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, {});
        TextStyles::CreateStyle(db, IStyleInfo::kCharacter, u"Bold", kInvalidUID, {});
        model->Insert(0, u"Hello world");
        // Distinct values, so an import that leaves its own settings behind, or swaps the two,
        // shows up when they are read again.
        prefs()->Set(7, 3);
    }
    IDataBase* db = DocumentModel::NewDocument();
    UID frame = TextFrames::CreateTextFrame(db, firstSpread(db), {10, 10, 400, 400});
    InterfacePtr<ITextModel> model{db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL};
    inVORNPageItemTextHelper helper{UIDRef(db, frame)};

    // The settings hang on the application database, not on the document, so comparing saved
    // documents says nothing about them and the tests read them separately.
    InterfacePtr<ITaggedTextExportPrefs> prefs() {
        IDataBase* appDB = app.AppDataBase();
        return InterfacePtr<ITaggedTextExportPrefs>(appDB, appDB->GetRootUID(), IID_ITAGGEDTEXTEXPORTPREFS);
    }
    std::u16string story() { return model->GetContent().Text(); }
    int32_t commands(ClassID cls) { return app.Commands().CountOf(cls); }
    // Saves the document and returns the file's bytes, so two states can be compared whole. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    std::string saved(const char* name) {
        std::string path = (home / name).string();
        EXPECT_TRUE(DocumentModel::SaveAs(db, path));
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
};

TEST_F(TextImport, ATaggedValueLeavesNoMarkerAndTheExportSettingsAsTheyWere) {
    // Position 6 lies after "Hello " and before "world". The value names a paragraph style, yet
    // the expected story still has a single return.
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
    ASSERT_TRUE(helper.importTaggedText(u"big <CharStyle:Bold>red<CharStyle:> ", 6, false));
    EXPECT_EQ(story(), u"Hello big red world\r");
}

TEST_F(TextImport, ACommandFailingMidImportLeavesTheDocumentAsItWas) {
    const std::string before = saved("before.vdoc");
    // The failure is set after the first save and lifted before the second, so both saves run
    // under the same conditions.
    app.Commands().SetFailing(kPasteTextCmdBoss, true);
    EXPECT_FALSE(helper.importTaggedText(kDescription, 6, false));
    app.Commands().SetFailing(kPasteTextCmdBoss, false);
    EXPECT_EQ(story(), u"Hello world\r");
    EXPECT_EQ(prefs()->GetFirst(), 7);
    // Equal bytes also rule out leftovers that the story text would not show.
    EXPECT_EQ(saved("after.vdoc"), before);
}

TEST_F(TextImport, PlainTextIsOneInsertWithoutASequence) {
    ASSERT_TRUE(helper.importTaggedText(u"abc", 0, false));
    EXPECT_EQ(story(), u"abcHello world\r");
    EXPECT_EQ(commands(kinVORNTextImportCmdBoss), 0);
    EXPECT_EQ(commands(kinVORNSetTTExportPrefsCmdBoss), 0);
    // Empty text counts as success and inserts nothing, which the last story check confirms.
    EXPECT_TRUE(helper.importTaggedText(u"", 0, false));
    // With true as the last argument the tag goes in as literal characters.
    EXPECT_TRUE(helper.importTaggedText(u"<b>", 0, true));
    EXPECT_EQ(story(), u"<b>abcHello world\r");
}

TEST_F(TextImport, ReplaceTextInsertsThenDeletesTheOldRangeShifted) {
    model->Delete(0, model->TotalLength() - 1);
    model->Insert(0, u"abcdefghijklmnopqrst");  // last position 20
    // The end is exclusive: 5 to 8 is "fgh". Once "xy" stands at 5, the old range lies at 7 to 10,
    // and that is what has to go.
    ASSERT_TRUE(helper.replaceText(u"xy", 5, 8));
    EXPECT_EQ(story(), u"abcdexyijklmnopqrst\r");
    // Position 30 is past the end, so the call is refused.
    EXPECT_FALSE(helper.replaceText(u"xy", 30, 31));
}

TEST_F(TextImport, RangesReadPlainlyOrTaggedAndMarkedByElements) {
    dtpXMLElement element;
    element.name = u"VORNREF";
    element.setAttribute(u"O", u"P-100");
    ASSERT_TRUE(helper.markRange(element, 0, 5));
    EXPECT_EQ(helper.getCharacters(0, 2), u"\ufeffH");
    // Seven positions hold the five letters and two marker characters; the plain reading drops the
    // markers.
    EXPECT_EQ(helper.getText(0, 7, false), u"Hello");
    std::u16string tagged = helper.getText(0, 13, true);
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test.
    EXPECT_EQ(tagged.rfind(u"<pstyle:", 0), 0u) << dtpVORNStringUtils::toUTF8(tagged);
    EXPECT_EQ(prefs()->GetFirst(), 7);
    // An empty range is a successful no-op, while a reversed one is refused.
    EXPECT_TRUE(helper.deleteText(3, 3));
    EXPECT_FALSE(helper.deleteText(4, 3));
}

}  // namespace
