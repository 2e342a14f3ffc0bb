// The document object's script methods and property: the document-data property, xmlAction with
// its own actions and the hand-over to the XML action interface.
#include "LogicScriptTest.h"

#include "IinVORNLogicDocPersistData.h"
#include "dtpVORNDocDataHolder.h"

namespace {

class DocumentScript : public LogicScriptTest {
protected:
    // The modified flag is cleared after the document is made, so a flag found set later comes
    // from the script under test.
    DocumentScript() : db(DocumentModel::NewDocument()) { db->SetModified(false); }

    // Reads the record through the interface on the document's root object, past the scripting
    // layer, so that a test can compare what the script sees with what is stored.
    std::u16string storedRecord() const {
        InterfacePtr<IinVORNLogicDocPersistData> data(db, db->GetRootUID(), IID_IINVORNLOGICDOCPERSISTDATA);
        return data->get()->toString();
    }
    std::vector<std::u16string> undoSteps() { return app.GetJournal().UndoStepNames(db); }

    IDataBase* db;
};

TEST_F(DocumentScript, TheDocumentDataPropertyStoresOnlyADifferentRecordAndRunsNoCommand) {
    const std::u16string stored = storedRecord();
    // The value of the last expression is the script's result, so one run both assigns the
    // property to itself and reads it back.
    EXPECT_EQ(runValue("var d = app.documents[0]; d.vornDocumentData = d.vornDocumentData; d.vornDocumentData"), stored);
    EXPECT_FALSE(db->IsModified());

    dtpVORNDocDataHolder other;
    // The expected text passes through a holder too, because the property answers the record as
    // toString writes it, which need not match the assigned text character for character.
    other.fromString(u"<VORNDOCDATA DL=\"1\" O=\"DOC-1\"/>");
    EXPECT_EQ(runValue("var d = app.documents[0]; d.vornDocumentData = '<VORNDOCDATA DL=\"1\" O=\"DOC-1\"/>';"
                       "d.vornDocumentData"),
              other.toString());
    EXPECT_TRUE(db->IsModified());
    // The document counts as modified although there is no undo step: the record is stored
    // directly, so a user cannot undo it.
    EXPECT_TRUE(undoSteps().empty());

    // A value that is no text changes nothing.
    EXPECT_EQ(errorCode("app.documents[0].vornDocumentData = 5"), ScriptCodes::kExtractError);
    EXPECT_EQ(storedRecord(), other.toString());
}

TEST_F(DocumentScript, AnXMLActionOfTheInterfaceIsCommittedWhateverItsReply) {
    EXPECT_EQ(runValue("app.documents[0].xmlAction('<noSuchAction/>')"), u"Action not mapped");
    // The error has to be logged while monitoring is on, and the action has to run before
    // monitoring stops, for there to be an error to display.
    dtpLog::getInstance().startMonitoring();
    DTP_LOG(dtpLog::kError, "the error shown\n");
    EXPECT_EQ(runValue("app.documents[0].xmlAction('<displayErrorsOnDocument/>')"), u"OK");
    // Two actions ran but one step is listed, so the unmapped request leaves none behind.
    dtpLog::getInstance().stopMonitoring(true);
    // The frame with the error stays: one undo step of the script action.
    EXPECT_EQ(undoSteps(), std::vector<std::u16string>{u"VORN Action"});
}

TEST_F(DocumentScript, AnXMLActionMayCloseItsOwnDocument) {
    EXPECT_EQ(runValue("app.documents[0].xmlAction('<closeDocument/>')"), u"OK");
    // The check goes through the application's list, since db must not be used once its document
    // is closed.
    EXPECT_TRUE(app.Documents().empty());
}

TEST_F(DocumentScript, AnOwnActionWithoutABodyFailsAndChangesNothing) {
    // The second request shows that having a child element is not enough. Unlike an unmapped
    // action, which answers with a text, these raise a script error.
    for (const char* request : {"<createFolio/>", "<createFolio name=\"x\"><page/></createFolio>"})
        EXPECT_EQ(errorCode(std::string("app.documents[0].xmlAction('") + request + "')"), ScriptCodes::kOperationFailed)
            << request;
    EXPECT_TRUE(undoSteps().empty());
    EXPECT_FALSE(db->IsModified());
}

TEST_F(DocumentScript, AMissingOrWrongParameterIsTheScriptsError) {
    // The array holds a valid request. If it were unwrapped to its single string, the document
    // would close and the count checked at the end would no longer be 1.
    for (const char* call : {"app.documents[0].xmlAction()", "app.documents[0].xmlAction(12)",
                             "app.documents[0].xmlAction(['<closeDocument/>'])"})
        EXPECT_EQ(errorCode(call), ScriptCodes::kParameterError) << call;
    EXPECT_EQ(app.Documents().size(), 1u);
}

}  // namespace
