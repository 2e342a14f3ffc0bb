// The logic plug-in's start-up wires the service clients and the working folders' clean-up: after a
// log-in the records' lookups reach the server through the installed clients and the conversion
// table is checked; shutdown takes the clients and the clean-up away again.

#include "LogicTestSupport.h"
#include "testServerSupport.h"

#include "dtpCachedDoc.h"
#include "dtpDBInterface.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpVersionInterface.h"

#include <filesystem>
#include <fstream>

namespace {

class StartedPlugIn : public LogicHost {
protected:
    static void SetUpTestSuite() { server = std::make_unique<dbtest::RunningServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    static size_t calls(const std::string& operation) {
        size_t n = 0;
        for (const vorntest::JournalEntry& entry : server->server->journal())
            n += entry.body.find(operation) != std::string::npos;
        return n;
    }

    static inline std::unique_ptr<dbtest::RunningServer> server;
};

TEST_F(StartedPlugIn, RecordLookupsGoThroughTheInstalledClientsAfterALogIn) {
    app.Startup();
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    ASSERT_NE(retrieval, nullptr);
    EXPECT_NE(dtpVersionInterface::getInstance(), nullptr);

    dtpDBInterface& db = dtpDBInterface::getInstance();
    ASSERT_TRUE(db.authenticate(server->http(), u"demo", "demo", u"", 0, u"", ""));
    EXPECT_EQ(calls("getConvDetail"), 1u);  // the conversion-table check of every log-in
    EXPECT_FALSE(db.getContexts().empty());

    const dtpContextID english(u"ctx-en");
    const dtpObjectDetail detail = retrieval->getSingleObjectDetail(
        dtpObjectDetailRequest(dtpWorkspaceID(u"ws-main"), english, dtpVORNObjectRef(u"P-100", u"Product"), english,
                               u"", u""),
        true);
    EXPECT_EQ(detail.name, u"Hex bolt M8x40");
    EXPECT_EQ(calls("getObjectList"), 1u);

    db.updateAccessToken("");
    app.Shutdown();
    EXPECT_EQ(dtpObjectRetrievalInterface::getInstance(), nullptr);
    EXPECT_EQ(dtpVersionInterface::getInstance(), nullptr);
    // Without its services the connection checks nothing after a log-in.
    server->server->clearJournal();
    ASSERT_TRUE(db.authenticate(server->http(), u"demo", "demo", u"", 0, u"", ""));
    EXPECT_EQ(calls("getConvDetail"), 0u);
    db.updateAccessToken("");
}

TEST_F(StartedPlugIn, TheCachesFileCleanUpRunsTheHostsWhileThePlugInIsStarted) {
    const auto touch = [](const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    };
    const std::filesystem::path data = dataFolder();
    // The working folders as an earlier run of the plug-ins left them, with their marker.
    touch(data / "tmp/.vorn-made");
    touch(data / "tmp/package/.vorn-made");
    touch(data / "tmp/before-start");
    app.Startup();
    EXPECT_FALSE(std::filesystem::exists(data / "tmp/before-start")) << "start-up empties the working folders";
    touch(data / "tmp/package/p");
    dtpCachedDoc::deleteCacheFiles();
    EXPECT_FALSE(std::filesystem::exists(data / "tmp/package/p"));
    app.Shutdown();
    touch(data / "tmp/after-stop");
    dtpCachedDoc::deleteCacheFiles();  // no host clean-up installed: nothing goes
    EXPECT_TRUE(std::filesystem::exists(data / "tmp/after-stop"));
}

}  // namespace
