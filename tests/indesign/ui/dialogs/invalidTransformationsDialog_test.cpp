// The invalid transformations dialog inside the save run, on a new front document whose façade is a
// fake: one row per pair the façade names (two transformations of one attribute are two rows);
// "all" then one row unticked removes the others in one call; nothing ticked or Cancel removes
// nothing; a template without invalid transformations is saved without the dialog; a document the
// removal changed is saved to disk before the server save, one changed before is not; the request
// is consumed by one run, whether the server save succeeded or not.
#include "../shell/FakeDocCmd.h"
#include "UIStartupFixture.h"

#include "FileContent.h"
#include "FrontDocument.h"
#include "HostText.h"
#include "HostUI.h"
#include "IDocument.h"
#include "TreeRowDump.h"
#include "dtpInvalidTransformationList.h"
#include "inVORNSaveDocToDBWidgetSupport.h"
#include "inVORNUISaveDocID.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace UIStartupFixture;

// Ties ITDocCmd to the resource that SetUp() adds to the document's boss; both places have to use
// the same ID.
constexpr ImplementationID kITFakeDocCmdImpl{0x98d41};

// What the fake façade answers and what it was asked, in order.
struct ITFacade {
    // Ordered by attribute and transformation, which gives the rows a fixed order whatever order
    // the test lists the pairs in.
    std::set<dtpAttribID> invalid;
    IDataBase* database = nullptr;
    // One entry for each call, so a size of 1 shows that several ticked rows were removed
    // together.
    std::vector<std::set<dtpAttribID>> removed;
    std::vector<std::string> calls;
    bool serverSaves = true;  // saveDocToDB's answer
};
// Shared by the whole process, because the host creates the command from its implementation ID and
// the test has no way to hand it an object. SetUp() therefore resets it for every test.
ITFacade& facade() {
    static ITFacade theFacade;
    return theFacade;
}

class ITDocCmd : public FakeDocCmd {
public:
    using FakeDocCmd::FakeDocCmd;
    // Replaces whatever the caller's set held, so an empty set in the façade means that the
    // document has no invalid transformations.
    void getInvalidTransformations(std::set<dtpAttribID>& invalid) override { invalid = facade().invalid; }
    // Removing changes the document, as the logic plug-in's retagging does.
    bool removeTransformations(const std::set<dtpAttribID>& chosen) override {
        facade().removed.push_back(chosen);
        facade().calls.push_back("remove");
        facade().database->SetModified(true);
        return true;
    }
    // Notes whether the document still had unsaved changes at this moment. That is how a test sees
    // if a save to disk came before the server save, without watching the disk save itself.
    bool saveDocToDB(int32_t, const dtpVORNObjectRef&, const dtpContextID&, bool, std::vector<dtpPagePlanState>&) override {
        facade().calls.push_back(facade().database->IsModified() ? "server save of a modified document"
                                                                 : "server save");
        return facade().serverSaves;
    }
};
CREATE_PMINTERFACE(ITDocCmd, kITFakeDocCmdImpl);

// Two IDs with the same attribute but different transformations are different keys, so both stay
// in a set.
dtpAttribID transformed(const std::u16string& attribute, const std::u16string& transformation) {
    return dtpAttribID(attribute, 0, dtpTransformation::ID(transformation));
}

// Runs the save on a new front document with the façade above in place. A test makes a request,
// queues the answers for the dialog and calls performDTPSave(), then reads from facade() what was
// removed and in which order things happened.
class InvalidTransformationsDialog : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Static, so that it outlives each host it is added to. It is added after the logic
        // plug-in and before Startup() and the first document.
        static const PlugInResources fake{{}, {{kDocBoss, {{IID_IINVORNLOGICDOCCMD, kITFakeDocCmdImpl}}}}, {}, {}};
        app->AddLibrary(PluginID(0x98d41), nullptr, fake);
        app->Startup();
        // Drops what an earlier test left in the shared object; it has to come before the pairs
        // and the database are filled in.
        facade() = ITFacade();
        facade().invalid = {transformed(u"name", u"T-upper"), transformed(u"name", u"T-lower"),
                            transformed(u"weight", u"T-grams")};
        // The fake and the fixture look at the same database, so the modified flag the fake sets
        // is the one the run works with.
        facade().database = database = NewFrontDocument();
        // The process ID keeps test processes running side by side off each other's file. No
        // document is written here, so the tests can take the file's existence as the sign of a
        // save to disk.
        database->SetFilePath((std::filesystem::temp_directory_path() /
                               ("vorn-it-" + std::to_string(::getpid()) + ".vdoc")).string());
        InterfacePtr<IDocument> front(database, database->GetRootUID(), IID_IDOCUMENT);
        document = front.get();
    }
    void TearDown() override {
        std::error_code ignored;
        // Removes the document and the snapshot page before the host goes, as the path is read
        // from its database. Tests that never wrote them are fine: the error code takes up the
        // result instead of an exception.
        for (const char* suffix : {"", ".html"}) std::filesystem::remove(database->GetFilePath() + suffix, ignored);
        HostTest::TearDown();
    }
    // A confirmed save of a page template, as dialog 3240 leaves it.
    static void requestTemplateSave(int32_t kind = dtpSaveDocToDBWidgetSupport::kPageTemplate) {
        // The reset comes first, since it would otherwise discard the kind and the request set
        // below.
        dtpSaveDocToDBWidgetSupport::resetSaveSettings();
        dtpSaveDocToDBWidgetSupport::saveSettings().documentData.documentKind = kind;
        dtpSaveDocToDBWidgetSupport::setSaveSettings(kind, dtpVORNObjectRef(), false);
    }
    // A row of -1 means a widget of the dialog itself. From 0 on, the action is aimed at the
    // widget of that name within that row of the list, as each row has its own tick box.
    static UserAction act(UserAction::Verb verb, WidgetID widget = {}, std::u16string value = {}, int64_t row = -1) {
        UserAction action{verb, widget, std::move(value)};
        if (row >= 0) {
            action.tree = kinVORNITListWidgetID;
            action.row = row;
        }
        return action;
    }
    // A step that keeps the list's rows as the flow step "rows" prints them.
    static UserAction rowsInto(std::string& rows) {
        UserAction step{UserAction::kStep};
        // Runs later, when the dialog is open, and writes through the reference, so the caller's
        // string has to live until the answers have been played.
        step.step = [&rows](const std::string&) {
            rows = TreeRowDump::Text(HostUI::Current().FindWidget(kinVORNITListWidgetID));
            return true;
        };
        return step;
    }

    IDataBase* database = nullptr;
    IDocument* document = nullptr;
};

TEST_F(InvalidTransformationsDialog, AllTickedThenOneRowUntickedRemovesTheOthersAndSavesToDiskFirst) {
    requestTemplateSave();
    std::string rows;
    const std::string html = database->GetFilePath() + ".html";
    UserAction snapshot{UserAction::kSnapshot};
    snapshot.value = HostText::FromUTF8(html);
    // Queued beforehand because the dialog opens and is answered inside performDTPSave(). The rows
    // are read before the first tick to catch their opening state, and the snapshot is taken
    // before OK closes the dialog.
    app->UI().User().QueueDialogAnswers(
        kinVORNUIITDialogView, {rowsInto(rows), act(UserAction::kTick, kinVORNITAllWidgetID, u"on"),
                                act(UserAction::kTick, kinVORNITRowRemoveWidgetID, u"off", 1), snapshot,
                                act(UserAction::kOK)});
    EXPECT_TRUE(inVORNSaveDocToDBWidgetSupport::performDTPSave(document));
    // One row per pair, none ticked when the dialog opens.
    for (const char* row : {"row 0  depth 0  indent 0  \"name\"  \"T-lower\"  icon -  expander absent  check off",
                            "row 1  depth 0  indent 0  \"name\"  \"T-upper\"  icon -  expander absent  check off",
                            "row 2  depth 0  indent 0  \"weight\"  \"T-grams\"  icon -  expander absent  check off"})
        EXPECT_NE(rows.find(row), std::string::npos) << row << "\n" << rows;
    // "All" ticks the three rows and the next action unticks row 1, "T-upper", which leaves
    // "T-lower" and "T-grams" for one call.
    ASSERT_EQ(facade().removed.size(), 1u);
    EXPECT_EQ(facade().removed.front(),
              (std::set<dtpAttribID>{transformed(u"name", u"T-lower"), transformed(u"weight", u"T-grams")}));
    // The removal set the modified flag, so a plain "server save" means that the flag was cleared
    // between the two calls.
    EXPECT_EQ(facade().calls, (std::vector<std::string>{"remove", "server save"})) << "saved to disk in between";
    EXPECT_TRUE(std::filesystem::exists(database->GetFilePath()));
    const std::string page = ReadFile(html);
    EXPECT_NE(page.find("weight"), std::string::npos) << page;
    EXPECT_NE(page.find("Remove all"), std::string::npos);
    // The request was consumed: another run saves nothing.
    EXPECT_TRUE(inVORNSaveDocToDBWidgetSupport::performDTPSave(document));
    // Still the two calls of the first run.
    EXPECT_EQ(facade().calls.size(), 2u);
}

TEST_F(InvalidTransformationsDialog, NothingIsRemovedWithoutATickOrOnCancelAndAChangedDocumentIsNotSavedToDisk) {
    struct Case {
        const char* what;
        std::vector<UserAction> answers;
    };
    // The second case ticks a row that "all" had already ticked and then clears "all", which has
    // to untick that row as well.
    const Case cases[] = {
        {"OK with nothing ticked", {act(UserAction::kOK)}},
        {"all ticked, then unticked", {act(UserAction::kTick, kinVORNITAllWidgetID, u"on"),
                                       act(UserAction::kTick, kinVORNITRowRemoveWidgetID, u"on", 0),
                                       act(UserAction::kTick, kinVORNITAllWidgetID, u"off"), act(UserAction::kOK)}},
        {"a row ticked, then Cancel", {act(UserAction::kTick, kinVORNITRowRemoveWidgetID, u"on", 2),
                                       act(UserAction::kCancel)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The calls are cleared for each case but removed is not, so the check after the loop
        // covers all three.
        facade().calls.clear();
        database->SetModified(true);  // unsaved changes before: never saved to disk by the run
        requestTemplateSave(dtpSaveDocToDBWidgetSupport::kProductTemplate);
        app->UI().User().QueueDialogAnswers(kinVORNUIITDialogView, c.answers);
        // Cancel gives up the removal and not the save: the run still succeeds and reaches the
        // server.
        EXPECT_TRUE(inVORNSaveDocToDBWidgetSupport::performDTPSave(document));
        EXPECT_EQ(facade().calls, std::vector<std::string>{"server save of a modified document"});
        EXPECT_FALSE(std::filesystem::exists(database->GetFilePath()));
    }
    EXPECT_TRUE(facade().removed.empty());
}

TEST_F(InvalidTransformationsDialog, OnlyATemplateWithInvalidTransformationsOpensTheDialog) {
    struct Case {
        const char* what;
        int32_t kind;
        bool invalid;
    };
    const Case cases[] = {
        {"a page template without invalid transformations", dtpSaveDocToDBWidgetSupport::kPageTemplate, false},
        {"page data", dtpSaveDocToDBWidgetSupport::kPageData, true},
        {"document and page data", dtpSaveDocToDBWidgetSupport::kDocAndPageData, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.invalid) facade().invalid.clear();
        // Compared as a count before and after, so dialogs opened earlier don't matter.
        const size_t dialogs = app->UI().Dialogs().size();
        requestTemplateSave(c.kind);
        EXPECT_TRUE(inVORNSaveDocToDBWidgetSupport::performDTPSave(document));
        EXPECT_EQ(app->UI().Dialogs().size(), dialogs) << "no dialog, no answers needed";
    }
    // One server save for each of the three cases.
    EXPECT_EQ(facade().calls.size(), 3u);
    EXPECT_TRUE(facade().removed.empty());
}

TEST_F(InvalidTransformationsDialog, AFailedServerSaveAnswersFalseAndConsumesTheRequestAsASuccessfulOneDoes) {
    facade().invalid.clear();
    facade().serverSaves = false;
    requestTemplateSave(dtpSaveDocToDBWidgetSupport::kDocAndPageData);
    EXPECT_FALSE(inVORNSaveDocToDBWidgetSupport::performDTPSave(document));
    EXPECT_FALSE(dtpSaveDocToDBWidgetSupport::saveSettings().requested);
    // True although the façade would still refuse: without a request it isn't asked, so the list
    // below holds one save and not two.
    EXPECT_TRUE(inVORNSaveDocToDBWidgetSupport::performDTPSave(document)) << "nothing requested: nothing to do";
    EXPECT_EQ(facade().calls, std::vector<std::string>{"server save"});
}

}  // namespace
