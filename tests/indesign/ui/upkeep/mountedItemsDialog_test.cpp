// The unlock and remount dialog (4725) in process with both plug-ins' code against the test server,
// on the document of plan "12" (made by the host program): the rows of the mounted items, one
// selected row selecting its page items in the layout and two selecting none, OK only with a
// selection, unlocking and remounting the chosen items, and a remount the server answers with 503.
#include "UpkeepFixture.h"
#include "FileContent.h"
#include "HostSession.h"
#include "IinVORNPageItemData.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "IinVORNLogicDocCmd.h"
#include "ProgramRun.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNUIUtils.h"
#include "inVORNUIUpkeepID.h"

namespace {

using MountedItemMap = IinVORNLogicDocCmd::MountedItemMap;

class MountedItemsDialog : public UpkeepFixture {
protected:
    void SetUp() override {
        UpkeepFixture::SetUp();
        const std::string plan = home.path + "/plan.vdoc";
        const ProgramOutcome made =
            RunProgram("HOME=" + home.path + " VORN_DB_PASSWORD=demo " + VORNHOST_PROGRAM + " --plugins " + PLUGINS_DIR +
                       " --db-server " + dtpVORNStringUtils::toUTF8(server.http()) + " --db-user demo plan PP-12 ctx-de Main --save " +
                       plan);
        ASSERT_EQ(made.status, 0) << made.output;
        logIn(server);
        toFront(plan);
        app.Alerts().Clear();
        server.server->clearJournal();
    }
    static MountedItemMap mounted() {
        InterfacePtr<IinVORNLogicDocCmd> docCmd(inVORNUIUtils::queryDocCommand());
        return docCmd ? docCmd->getMountedItems() : MountedItemMap();
    }
    // The page items the layout selection holds.
    static std::set<uint32_t> selectedInLayout() {
        std::set<uint32_t> uids;
        Utils<ISelectionUtils> utils;
        const UIDList items = utils->GetActiveSelection()->GetSelectedItems();
        for (int32_t i = 0; i < items.Length(); ++i) uids.insert(items[i]);
        return uids;
    }
    static std::set<uint32_t> itemsOf(const IinVORNLogicDocCmd::MountedItemMap::value_type& entry) {
        std::set<uint32_t> uids;
        for (const dtpPageItemIDData& id : entry.second.items) uids.insert(id.getUID());
        return uids;
    }
    static UserAction selectRows(std::vector<int32_t> rows) {
        return UpkeepFixture::selectRows(kinVORNMIListWidgetID, kinVORNUIMIRowView, std::move(rows));
    }
    int objectDetailRequests() const {
        int count = 0;
        for (const auto& entry : server.server->journal())
            if (entry.path.find("ObjectRetrievalWS") != std::string::npos) ++count;
        return count;
    }
    // Sets the lock flag of every mounted page item's record.
    void lockAll() {
        for (const auto& entry : mounted())
            for (const dtpPageItemIDData& id : entry.second.items) {
                InterfacePtr<IinVORNPageItemData> data(toUIDRef(id), IID_IINVORNPAGEITEMDATA);
                ASSERT_TRUE(data && data->get());
                dtpVORNPageItemDataHolder record = *data->get();
                record.setInlineFlag(1);
                data->set(record);
            }
        ASSERT_TRUE(mounted().begin()->second.locked);
    }

    dbtest::RunningServer server;
};

// Each mounted item is a row with its object, its source and its lock; one selected row selects
// its page items in the layout with the selection tool, two rows select nothing there, and OK is
// offered only while rows are selected.
TEST_F(MountedItemsDialog, OneSelectedRowShowsItsItemsInTheLayout) {
    const MountedItemMap items = mounted();
    ASSERT_GE(items.size(), 2u);
    const auto first = items.begin();
    answer(kinVORNUIMIDialogView,
           {check([&] {
                EXPECT_EQ(shows(kinVORNMIRowFirstWidgetID, kinVORNMIListWidgetID, 0), first->second.objectID);
                EXPECT_EQ(shows(kinVORNMIRowSecondWidgetID, kinVORNMIListWidgetID, 0), first->second.mountSourceLabel);
                EXPECT_FALSE(enabled(kinVORNMIRowFlagWidgetID, kinVORNMIListWidgetID, 0));
                EXPECT_FALSE(enabled(kOKButtonWidgetID));
            }),
            selectRows({0}), check([&] {
                EXPECT_EQ(selectedInLayout(), itemsOf(*first));
                EXPECT_TRUE(enabled(kOKButtonWidgetID));
            }),
            selectRows({1, 0}), check([] { EXPECT_TRUE(selectedInLayout().empty()); }), selectRows({}),
            check([] { EXPECT_FALSE(enabled(kOKButtonWidgetID)); }), cancel()});
    inVORNUIUtils::showMIDialog(false);
    expectNoUserFailures();
}

// Unlock mode unlocks the chosen item's page items and fetches nothing; remount mode unlocks them
// and mounts the item again from the server.
TEST_F(MountedItemsDialog, UnlockOnlyUnlocksAndRemountAlsoFetchesTheItemAgain) {
    for (bool remount : {false, true}) {
        SCOPED_TRACE(remount ? "remount" : "unlock");
        lockAll();
        server.server->clearJournal();
        const size_t stepsBefore = undoSteps().size();
        answer(kinVORNUIMIDialogView, {selectRows({0}), ok()});
        inVORNUIUtils::showMIDialog(remount);
        expectNoUserFailures();
        const MountedItemMap after = mounted();
        ASSERT_FALSE(after.empty());
        EXPECT_FALSE(after.begin()->second.locked);
        EXPECT_TRUE(std::next(after.begin())->second.locked) << "a row not chosen stays locked";
        EXPECT_EQ(objectDetailRequests() > 0, remount);
        EXPECT_GT(undoSteps().size(), stepsBefore);
    }
}

// A remount the server answers with 503 is reported and the item keeps its page items.
TEST_F(MountedItemsDialog, ARemountTheServerCannotAnswerKeepsTheItems) {
    const MountedItemMap before = mounted();
    answer(kinVORNUIMIDialogView, {selectRows({0}), check([this] {
                                       server.server->inject(vorntest::Injection::HttpStatus(503, "", 0));
                                   }),
                                   ok()});
    inVORNUIUtils::showMIDialog(true);
    server.server->clearInjections();
    expectNoUserFailures();
    const MountedItemMap after = mounted();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(itemsOf(*after.begin()), itemsOf(*before.begin()));
    std::u16string shown;
    for (const auto& alert : app.Alerts().Records()) shown += alert.message + u"\n";
    EXPECT_NE(shown.find(u"SOAP FAULT: HTTP 503"), std::u16string::npos) << dtpVORNStringUtils::toUTF8(shown);
}

}  // namespace
