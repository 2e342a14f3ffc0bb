// The built logic plug-in, loaded through dlopen as the host loads it.
#include "LogicTestSupport.h"

#include "IPlugIn.h"
#include "CmdUtils.h"
#include "IServerSessionService.h"

#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Loads the built logic plug-in into a test host and checks what it registers, what its start-up
// does to the working folders, and how it ends together with the host. The fixture supplies a home
// folder and a HostApp. The clean-up tests fill the folders first, then call LoadPlugIn and
// Startup, and look at what is left. Cases that depend on a first start-up run their body in a
// child process. The last two tests do without the fixture, one of them driving the separate host
// program.
void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// The working folders as an earlier run of the plug-ins left them: made by them, with their marker.
void madeByThePlugIns(const fs::path& data) {
    // Because touch creates parent folders, "tmp" and "tmp/package" exist as real folders
    // afterwards, even in an empty home.
    for (const char* folder : {"tmp", "tmp/package"}) touch(data / folder / ".vorn-made");
}

class LoadedPlugIn : public ::testing::Test {
protected:
    LoadedPlugIn() : home(testHome.path) {}
    // Holds for a host without an instance number; instance 2 uses "indesign-2" beside it.
    fs::path data() const { return home / "vorn-dtp" / "indesign"; }
    // The plug-in stays mapped, and its log configured, until the process ends, as in a real host:
    // what the first start-up does is seen in a process of its own, whatever ran before.
    template <class Body>
    void inFreshProcess(Body body) {
        // In this style the child starts the test binary anew and repeats the test up to the
        // EXPECT_EXIT, so it inherits no plug-in mapped by an earlier test.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Failures recorded in the child are invisible to the parent, so the exit code carries
        // them: 1 if an expectation failed, 0 otherwise. An ASSERT that fails in the body only
        // returns from the body, and HasFailure still sees it. std::exit skips the fixture's
        // destructor, hence the explicit removal of the home, whose own errors are ignored so that
        // they can't change the result.
        EXPECT_EXIT(
            {
                body();
                const bool failed = HasFailure();
                std::error_code ignored;
                fs::remove_all(home, ignored);
                std::exit(failed ? 1 : 0);
            },
            ::testing::ExitedWithCode(0), "");
    }
    TestHome testHome;
    // Must stay declared after testHome, from which it is initialised.
    fs::path home;
    // Declared last, so the host is destroyed before the home folder's object.
    HostApp app;
};

TEST_F(LoadedPlugIn, RegistersItsImplementationsAndLeavesTheTwoNumbersUnused) {
    ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
    ASSERT_EQ(app.PlugIns().size(), 1u);
    EXPECT_STREQ(app.PlugIns()[0]->GetName(), "VORNInDesignLogic");
    EXPECT_EQ(app.PlugIns()[0]->GetPluginID(), kVORNLogicPluginID);
    std::vector<uint32_t> ids;
    for (ImplementationID id : app.Registry().Implementations(kVORNLogicPluginID)) ids.push_back(id.Get());
    // The registration table: 29 rows (none from 0xa7a15 to 0xa7a16) and the export-settings data
    // past it, every row there.
    struct Row {
        uint32_t id;
        const char* name;
    };
    static const Row kRows[] = {
        {0xa7a01, "inVORNLogicCmd"}, {0xa7a02, "inVORNPageItemData"},
        {0xa7a03, "inVORNSetPageItemDataCmd"}, {0xa7a04, "inVORNPageItemDataPersist"},
        {0xa7a05, "inVORNPlaceData"}, {0xa7a06, "inVORNTextImportCmd"},
        {0xa7a07, "inVORNTextImportData"}, {0xa7a08, "inVORNSetTTExportPrefsCmd"},
        {0xa7a09, "inVORNLogicPageItemScriptProvider"}, {0xa7a0a, "inVORNLogicCmdScriptProvider"},
        {0xa7a0b, "inVORNLogicErrorStringService"}, {0xa7a0c, "inVORNLogicDocCmd"},
        {0xa7a0d, "inVORNLogicDocPersistData"}, {0xa7a0e, "inVORNLogicDocScriptProvider"},
        {0xa7a0f, "inVORNSetDocDataCmd"}, {0xa7a10, "inVORNLogicAppPersistData"},
        {0xa7a11, "inVORNSetAppDataCmd"}, {0xa7a12, "inVORNLogicStartupShutdown"},
        {0xa7a13, "inVORNLogicPageScriptProvider"}, {0xa7a14, "inVORNLogicAdornment"},
        {0xa7a17, "inVORNLogicDocResponder"}, {0xa7a18, "inVORNLogicDeleteFileCmd"},
        {0xa7a19, "inVORNLogicScriptEventProvider"},
        {0xa7a1a, "inVORNLogicPageItemDataHolderScriptProvider"},
        {0xa7a1b, "inVORNLogicServiceProvider"}, {0xa7a1c, "inVORNLogicResponder"},
        {0xa7a1d, "inVORNLogicPlaceDataHolderPersist"}, {0xa7a1e, "inVORNLogicPlaceDataHolder"},
        {0xa7a1f, "inVORNLogicSetPlaceDataHolderCmd"}, {0xa7a20, "inVORNTTExportPrefsData"},
    };
    // Guards the table itself: 0xa7a01 to 0xa7a20 are 32 numbers, less the two unused ones.
    ASSERT_EQ(std::size(kRows), 30u);
    // This loop finds registered ids the table lacks, and the one after it finds rows that were
    // not registered; both are needed to show that the sets match. The ASSERT on the row keeps the
    // end iterator from being dereferenced.
    for (uint32_t id : ids) {
        const auto row = std::find_if(std::begin(kRows), std::end(kRows), [&](const Row& r) { return r.id == id; });
        ASSERT_NE(row, std::end(kRows)) << "not in the table: " << std::hex << id;
        EXPECT_STREQ(app.Registry().FindNode(ImplementationID(id))->name, row->name);
    }
    for (const Row& row : kRows) EXPECT_NE(std::find(ids.begin(), ids.end(), row.id), ids.end()) << row.name;
    EXPECT_EQ(app.Registry().FindNode(ImplementationID(0xa7a15)), nullptr);
    EXPECT_EQ(app.Registry().FindNode(ImplementationID(0xa7a16)), nullptr);
    EXPECT_NE(app.Registry().FindNode(ImplementationID(0xa7a04))->readWrite, nullptr);  // persistent
    EXPECT_EQ(app.Registry().FindNode(ImplementationID(0xa7a02))->readWrite, nullptr);
}

TEST_F(LoadedPlugIn, StartupConfiguresTheLogAndEmptiesOnlyTheTemporaryFolders) {
    inFreshProcess([&] {
        madeByThePlugIns(data());
        // The three files under "tmp" are expected to go, the other three to stay. "tmp/folio"
        // gets no marker of its own, yet its file is expected to go too.
        for (const char* file : {"tmp/a.indd", "tmp/package/b.zip", "tmp/folio/c", "logs/old.log", "scripts/s.jsx",
                                 "comms/00001_Action.dat"})
            touch(data() / file);
        // The edition is chosen before the plug-in is loaded and started, so its start-up already
        // sees a server host.
        app.SetServerEdition(true);
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.Startup();
        EXPECT_TRUE(fs::exists(data() / "inVORNLogOptions.xml"));  // the log read (and wrote) its options
        EXPECT_FALSE(fs::exists(data() / "tmp/a.indd"));
        EXPECT_FALSE(fs::exists(data() / "tmp/package/b.zip"));
        EXPECT_FALSE(fs::exists(data() / "tmp/folio/c"));
        // Only the contents go: the folder is there after start-up.
        EXPECT_TRUE(fs::is_directory(data() / "tmp/package"));
        for (const char* kept : {"logs/old.log", "scripts/s.jsx", "comms/00001_Action.dat"})
            EXPECT_TRUE(fs::exists(data() / kept)) << kept;
        InterfacePtr<IServerSessionService> service(GetExecutionContextSession(), IID_ISERVERSESSIONSERVICE);
        ASSERT_TRUE(service);
        EXPECT_TRUE(service->IsActive());
        app.Shutdown();
    });
}

TEST_F(LoadedPlugIn, AHostInstanceKeepsItsDataFolderApart) {
    inFreshProcess([&] {
        // Set before start-up, since the options file checked below is written then.
        app.SetInstanceNumber(2);
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.Startup();
        EXPECT_TRUE(fs::exists(home / "vorn-dtp/indesign-2/inVORNLogOptions.xml"));
        app.Shutdown();
    });
}

TEST_F(LoadedPlugIn, StartupOnTheDesktopHostStillConfiguresAndCleans) {
    inFreshProcess([&] {
        madeByThePlugIns(data());
        touch(data() / "tmp/a.indd");
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.Startup();
        EXPECT_TRUE(fs::exists(data() / "inVORNLogOptions.xml"));
        EXPECT_FALSE(fs::exists(data() / "tmp/a.indd"));
        app.Shutdown();
    });
}

TEST_F(LoadedPlugIn, TheCleanUpDoesNotFollowLinksOutOfTheDataFolder) {
    fs::path outside = home / "outside";
    touch(outside / "precious.txt");
    touch(outside / "deeper/also.txt");
    // Has to come before the links, which need an existing "tmp" to be created in.
    madeByThePlugIns(data());
    fs::create_directory_symlink(outside, data() / "tmp/link-to-folder");
    fs::create_symlink(outside / "precious.txt", data() / "tmp/link-to-file");
    ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
    app.Startup();
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
    EXPECT_TRUE(fs::exists(outside / "deeper/also.txt"));
    // The links themselves are files of "tmp" and go.
    EXPECT_FALSE(fs::exists(fs::symlink_status(data() / "tmp/link-to-folder")));
    // symlink_status looks at the link itself, whereas exists on the plain path would follow it
    // and report on the target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(data() / "tmp/link-to-file")));
    app.Shutdown();
}

TEST_F(LoadedPlugIn, ATemporaryFolderThatIsALinkOutOfTheDataFolderIsLeftAlone) {
    fs::path outside = home / "elsewhere";
    touch(outside / "precious.txt");
    touch(outside / "package/kept.zip");
    // Only the data folder is made: a real "tmp" would take the name the link needs. Through that
    // link "tmp/package" leads outside as well.
    fs::create_directories(data());
    fs::create_directory_symlink(outside, data() / "tmp");
    ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
    app.Startup();
    EXPECT_TRUE(fs::exists(outside / "precious.txt"));
    EXPECT_TRUE(fs::exists(outside / "package/kept.zip"));
    app.Shutdown();
}

}  // namespace

namespace {

// There is no Shutdown call and no check after the last line: what is tested is that the locals'
// destruction, cmd first and then app, gets through with a command still queued.
TEST(LoadedPlugInLifetime, CommandsStillQueuedWhenTheHostEndsGoBeforeThePlugIn) {
    TestHome home;
    HostApp app;
    ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
    app.Startup();
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kinVORNSetDocDataCmdBoss));
    ASSERT_TRUE(cmd);
    cmd->SetItemList(UIDList(UIDRef(db, db->GetRootUID())));
    CmdUtils::ScheduleCommand(cmd.get());
    // Shows that the command was not run at once, without which the test would prove nothing.
    EXPECT_EQ(app.Commands().ScheduledCount(), 1u);
}

TEST(LoadedPlugInLifetime, TheHostProgramRunsWithThePlugInAndKeepsItsSettings) {
    TestHome testHome;
    const fs::path& home = testHome.path;
    std::string workspace = (home / "workspace.vdoc").string();
    std::string document = (home / "doc.vdoc").string();
    std::string plugins = fs::path(LOGIC_PLUGIN).parent_path().string();
    // The host program is found relative to the plug-in: for out/plugins/x it is
    // out/host/vornhost.
    std::string program = (fs::path(LOGIC_PLUGIN).parent_path().parent_path() / "host" / "vornhost").string();
    std::string command = program + " --plugins " + plugins + " --workspace " + workspace + " new " + document;
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_EQ(std::system((program + " --plugins " + plugins + " info " + document + " > /dev/null").c_str()), 0);
    std::ifstream in(workspace);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 0xa7a10 is inVORNLogicAppPersistData in the registration table above.
    EXPECT_NE(text.find("impl=\"0xa7a10\""), std::string::npos);  // the settings slot on the workspace
    EXPECT_TRUE(fs::exists(home / "vorn-dtp/indesign/inVORNLogOptions.xml"));
}

}  // namespace
