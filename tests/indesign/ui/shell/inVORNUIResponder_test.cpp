// The responder boss with the logic plug-in loaded: the placed items' adornment switched as the
// setting "SAD" says when a document comes to the front or an item-state command names them, and
// the layer check when "ASVU" is on.
#include "CmdUtils.h"
#include "DocumentModel.h"
#include "ErrorUtils.h"
#include "FrontDocument.h"
#include "HostApp.h"
#include "IAdornmentShape.h"
#include "ICommand.h"
#include "IDocumentUtils.h"
#include "IIntData.h"
#include "IResponder.h"
#include "PlugInRegistration.h"
#include "TextFrames.h"
#include "dtpUIDTPAdaptor.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIID.h"
#include "inVORNUIResources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Each test gets its own host, started with the logic plug-in and the user-interface library, so
// command counts start afresh with every test.
class ResponderBoss : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into the array itself, hence a writable array and not a
        // string literal. HOME is redirected before the plug-in loads, so whatever looks it up
        // from then on lands in this folder.
        char pattern[] = "/tmp/vorn-ui-responder-XXXXXX";
        home = ::mkdtemp(pattern);
        setenv("HOME", home.c_str(), 1);
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
    }
    // The host shuts down while its home still exists. The error_code overload keeps a failed
    // removal from throwing.
    void TearDown() override {
        app.Shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    // Reads the whole record, changes two fields and writes it back, so the other settings keep
    // their values. A failed assertion here leaves only this helper, and the calling test runs on.
    static void settings(bool adorn, bool checkVersions) {
        dtpVORNAppDataHolder record = inVORNRecordAccess::getVORNAppDataHolder();
        record.SAD = adorn;
        record.ASVU = checkVersions;
        ASSERT_TRUE(inVORNRecordAccess::setVORNAppDataHolder(record));
    }
    // A document (not in front) with two text frames.
    static IDataBase* documentWithFrames(std::vector<UID>& frames) {
        IDataBase* db = DocumentModel::NewDocument();
        const UID spread = DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 0, 0));
        frames = {TextFrames::CreateTextFrame(db, spread, {0, 0, 100, 100}),
                  TextFrames::CreateTextFrame(db, spread, {0, 200, 100, 300})};
        return db;
    }
    // An item without an adornment list counts as not adorned, so a false answer does not prove
    // that the item exists.
    static bool adorned(IDataBase* db, UID item) {
        InterfacePtr<IPageItemAdornmentList> list(db, item, IID_IPAGEITEMADORNMENTLIST);
        const std::vector<ClassID> all = list ? list->GetAdornments() : std::vector<ClassID>();
        return std::find(all.begin(), all.end(), kinVORNLogicAdornmentBoss) != all.end();
    }
    // A null database clears the front document. The temporary interface pointer lives until the
    // call has returned, which keeps the raw pointer valid during it.
    static void toFront(IDataBase* db) {
        InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
        context->SetFrontDocument(db ? InterfacePtr<IDocument>(db, db->GetRootUID(), IID_IDOCUMENT).get() : nullptr);
    }
    // Adds and removals are summed, so a needless removal shows up as well as a needless add.
    int32_t adornCommands() {
        return app.Commands().CountOf(kAddPageItemAdornmentCmdBoss) + app.Commands().CountOf(kRemovePageItemAdornmentCmdBoss);
    }
    std::string home;
    HostApp app;
};

TEST_F(ResponderBoss, EveryPlacedItemOfTheFrontDocumentIsAdornedAsTheSettingSays) {
    std::vector<UID> frames;
    settings(true, false);
    IDataBase* db = documentWithFrames(frames);
    toFront(db);
    for (UID frame : frames) EXPECT_TRUE(adorned(db, frame));

    // The document leaves the front and returns, so that its coming to the front happens again
    // under the changed setting.
    settings(false, false);
    toFront(nullptr);
    toFront(db);
    for (UID frame : frames) EXPECT_FALSE(adorned(db, frame));
}

// With no document in front the layer check still runs (an empty table asks nothing), and the
// adornment has no document to work on.
TEST_F(ResponderBoss, NoFrontDocumentOnlyTheLayerCheckRuns) {
    settings(true, true);
    // The counter is static and not tied to this host, so it is compared with its earlier value
    // instead of with zero.
    const int32_t dialogs = dtpUIDTPAdaptor::layerVersionUpdateDialogRequests();
    std::vector<UID> frames;
    IDataBase* db = documentWithFrames(frames);
    toFront(db);
    toFront(nullptr);
    EXPECT_EQ(dtpUIDTPAdaptor::layerVersionUpdateDialogRequests(), dialogs);
    // One command in total: both frames share the one issued when the document came to the front,
    // and clearing the front adds none. A command per frame would give 2.
    EXPECT_EQ(adornCommands(), 1);
}

TEST_F(ResponderBoss, AnItemStateCommandAdornsItsItemsOnlyInStatesTwoAndThree) {
    settings(true, false);
    std::vector<UID> frames;
    IDataBase* db = documentWithFrames(frames);
    // A second signal that the document came: the observer is attached once all the same.
    Responders::SignalDocument(kAfterOpenDocSignalResponderService, UIDRef(db, db->GetRootUID()));
    struct Case {
        int32_t state;
        bool adorns;
    };
    // State 2 comes last because it leaves the first frame adorned, while the two cases before it
    // expect a bare frame.
    for (const Case& c : {Case{1, false}, Case{4, false}, Case{2, true}}) {
        const int32_t before = adornCommands();
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kItemStateCmdBoss));
        InterfacePtr<IIntData>(command, IID_IITEMSTATECMDDATA)->Set(c.state);
        command->SetItemList(UIDList(UIDRef(db, frames[0])));
        ASSERT_EQ(CmdUtils::ProcessCommand(command.get()), kSuccess);
        EXPECT_EQ(adorned(db, frames[0]), c.adorns) << "state " << c.state;
        // States 1 and 4 must issue no command at all, not even a removal. In state 2 a twice
        // attached observer would show as 2 instead of 1.
        EXPECT_EQ(adornCommands() - before, c.adorns ? 1 : 0) << "state " << c.state;
        EXPECT_FALSE(adorned(db, frames[1]));
    }
    // The first frame still carries the adornment from state 2, so state 3 has something to take
    // off.
    settings(false, false);
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kItemStateCmdBoss));
    InterfacePtr<IIntData>(command, IID_IITEMSTATECMDDATA)->Set(3);
    command->SetItemList(UIDList(UIDRef(db, frames[0])));
    ASSERT_EQ(CmdUtils::ProcessCommand(command.get()), kSuccess);
    EXPECT_FALSE(adorned(db, frames[0])) << "state 3 with the setting off takes it off";
}

}  // namespace
