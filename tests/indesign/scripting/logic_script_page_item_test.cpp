// Page items' script property and methods without a server: the page-item data record as text,
// the place record through xmlAction, and the failures of items the plug-in cannot use.
#include "LogicScriptTest.h"

#include "IinVORNPageItemData.h"
#include "TextFrames.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"

namespace {

// Runs page item scripts on a new, unsaved document holding one text frame and checks three
// things: the script's answer or error code, the frame's record read straight from the model, and
// the journal's undo steps. The constructor builds the document and frame before each test body,
// so every test starts from an item without a place record. The tests that expect a refusal or a
// plain read also check that no undo step was left.
class PageItemScript : public LogicScriptTest {
protected:
    PageItemScript() : db(DocumentModel::NewDocument()) {
        frame = TextFrames::CreateTextFrame(db, firstSpread(db), PMRect(40, 40, 240, 140));
        // Creating the frame changes the document; clearing the flag lets a later IsModified()
        // speak for the script alone.
        db->SetModified(false);
    }
    std::u16string itemRecord() const {
        return InterfacePtr<IinVORNPageItemData>(db, frame, IID_IINVORNPAGEITEMDATA)->get()->toString();
    }
    // Index 0 is the constructor's frame; an item a test adds afterwards is reached at index 1.
    static constexpr const char* kFrame = "app.documents[0].pages.item(0).allPageItems[0]";

    IDataBase* db;
    UID frame;
};

TEST_F(PageItemScript, TheItemDataPropertyIsWrittenByTheSetCommandAndReadBack) {
    const std::string text = "<VORNPAGEDATA A=\"Name\" O=\"P-100\" OT=\"Product\"/>";
    // Parsed and printed by the holder itself, so the expected text has the record's own form, not
    // the spelling typed above.
    const std::u16string record = dtpVORNPageItemDataHolder(dtpVORNStringUtils::fromUTF8(text)).toString();
    EXPECT_EQ(runValue(std::string(kFrame) + ".vornPageItemData = '" + text + "'; " + kFrame + ".vornPageItemData"),
              record);
    EXPECT_EQ(itemRecord(), record);
    // One step for the write; reading the property back adds none.
    EXPECT_EQ(app.GetJournal().UndoStepNames(db), std::vector<std::u16string>{u"Set VORN Item Data"});

    // A value that is no text is refused and changes nothing.
    for (const char* value : {"5", "true", "['<VORNPAGEDATA/>']"})
        EXPECT_EQ(errorCode(std::string(kFrame) + ".vornPageItemData = " + value), ScriptCodes::kExtractError) << value;
    EXPECT_EQ(itemRecord(), record);
}

TEST_F(PageItemScript, AnItemWithoutTheDataInterfaceIsAnError) {
    app.Registry().RemoveInterface(kPageItemBoss, IID_IINVORNPAGEITEMDATA);
    EXPECT_EQ(errorCode(std::string(kFrame) + ".vornPageItemData"), ScriptCodes::kExtractError);
}

TEST_F(PageItemScript, AnXMLActionOfThePlaceRecordAnswersTheItemsRecordAndChangesNothing) {
    // The frame holds no place record yet: the empty one.
    EXPECT_EQ(runValue(std::string(kFrame) + ".xmlAction('<VORNPLACE anything=\"ignored\"/>')"),
              dtpVORNPlaceDataHolder().toString());
    // Holds only because the constructor cleared the flag after making the frame.
    EXPECT_FALSE(db->IsModified());
    EXPECT_TRUE(app.GetJournal().UndoStepNames(db).empty());
}

TEST_F(PageItemScript, APlaceRequestWithoutItemsFailsAndLeavesNoStep) {
    // Well-formed, but it names no object to place. The failure comes back as the reply's text,
    // not as a script error, hence runValue.
    EXPECT_EQ(runValue(std::string(kFrame) + ".xmlAction('<placedata x=\"0\" y=\"0\"/>')"), u"failed");
    EXPECT_EQ(runValue(std::string(kFrame) + ".xmlAction('not xml')"), u"failed");
    EXPECT_TRUE(app.GetJournal().UndoStepNames(db).empty());
}

TEST_F(PageItemScript, AnItemOfNoKindThePlugInKnowsPlacesNothing) {
    DocumentModel::CreatePageItem(db, firstSpread(db), PMRect(300, 40, 400, 140));
    const std::string plain = "app.documents[0].pages.item(0).allPageItems[1]";
    EXPECT_EQ(errorCode(plain + ".placeAttributeText('P-100', 'Product', 'name', 0, 0, 'V-AP-en')"),
              ScriptCodes::kOperationFailed);
    // Compared before the next call, whose own message replaces it as the last error.
    EXPECT_EQ(dtpLog::getInstance().getLastErrorText(), u"item not found for property place\n");
    EXPECT_EQ(errorCode(plain + ".xmlAction('<VORNPLACE/>')"), ScriptCodes::kOperationFailed);
    EXPECT_EQ(dtpLog::getInstance().getLastErrorText(), u"item not found for xml action\n");
    EXPECT_TRUE(app.GetJournal().UndoStepNames(db).empty());
}

TEST_F(PageItemScript, MethodsWithAMissingParameterEndWithTheReadersCode) {
    // Each call stops short of its full list: placeAttributeText gets five values here, where the
    // test above passes six, ending with the version.
    for (const char* call : {".xmlAction()", ".placeAttributeText('P-100', 'Product', 'Name', 0, 0)",
                             ".placeAttributeTable('P-100', 'Product', 'Name', '0', 0, 'V-1')"})
        EXPECT_EQ(errorCode(std::string(kFrame) + call), ScriptCodes::kParameterError) << call;
}

}  // namespace
