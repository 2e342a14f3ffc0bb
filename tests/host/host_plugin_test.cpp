// Loading plug-ins with dlopen, their registration lists, resources and startup services.
#include "HostTestSupport.h"
#include "TestFolder.h"

#include "CErrorStringService.h"
#include "HostSession.h"
#include "IPlugIn.h"
#include "IWorkspace.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

std::u16string workspaceText() {
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<ITestText> text(workspace, IID_ITESTTEXT);
    return text ? text->Get() : u"<none>";
}

TEST(HostPlugIns, LoadsAFolderRegistersThePlugInAndRunsItsServices) {
    HostApp app;
    ASSERT_EQ(app.LoadPlugIns(FIXTURE_PLUGIN_DIR), 1);
    ASSERT_EQ(app.PlugIns().size(), 1u);
    IPlugIn* plugIn = app.PlugIns()[0];
    EXPECT_STREQ(plugIn->GetName(), "Fixture");
    // Only the plug-in's own nodes: its list is not the host's.
    std::vector<ImplementationID> ids = app.Registry().Implementations(plugIn->GetPluginID());
    // The comparison is exact in both content and order, so an implementation added to the fixture
    // has to be added here too.
    EXPECT_EQ(ids, (std::vector<ImplementationID>{ImplementationID(0x98001), ImplementationID(0x98002),
                                                  ImplementationID(0x98003), ImplementationID(0x98004),
                                                  ImplementationID(0x98005), ImplementationID(0x98006),
                                                  ImplementationID(0x98007), ImplementationID(0x98008),
                                                  ImplementationID(0x98009), ImplementationID(0x9800a),
                                                  ImplementationID(0x9800b), ImplementationID(0x9800c),
                                                  ImplementationID(0x9800d), ImplementationID(0x98020),
                                                  ImplementationID(0x98021), ImplementationID(0x98022),
                                                  ImplementationID(0x98023), ImplementationID(0x98024),
                                                  ImplementationID(0x98025), ImplementationID(0x98026),
                                                  ImplementationID(0x98027), ImplementationID(0x98028)}));
    // The session implementation belongs to the host and has no owning plug-in; loading the
    // fixture must not claim it.
    EXPECT_FALSE(app.Registry().OwnerOf(kSessionImpl).IsValid());
    EXPECT_EQ(PMString("kFixtureKey").Translated().GetPlatformString(), "Fixture text");

    // The workspace text acts as a probe: empty after loading, "started" after Startup and
    // "stopped" after Shutdown. Loading alone therefore runs no startup service.
    EXPECT_EQ(workspaceText(), u"");
    app.Startup();
    EXPECT_EQ(workspaceText(), u"started");
    app.Startup();  // once only
    app.Shutdown();
    EXPECT_EQ(workspaceText(), u"stopped");
}

TEST(HostPlugIns, ShutdownRunsWhenTheHostEnds) {
    std::string path = TestFile("fixture-workspace.vdoc");
    {
        HostApp app;
        app.LoadPlugIns(FIXTURE_PLUGIN_DIR);
        app.Startup();
        // Saved while the host is still running, so the file holds "started". What shutdown writes
        // at the end of the block comes too late for it.
        ASSERT_TRUE(app.SaveWorkspace(path));
    }
    HostApp app;
    app.LoadPlugIns(FIXTURE_PLUGIN_DIR);
    // Startup is not called in this host, so the "started" found below can only come from the
    // file.
    ASSERT_TRUE(app.OpenWorkspace(path));
    EXPECT_EQ(workspaceText(), u"started");  // the workspace data survives save and open
}

TEST(HostPlugIns, ALibraryWithoutGetPlugInOrAMissingFileIsRefused) {
    HostApp app;
    EXPECT_FALSE(app.LoadPlugIn("/nonexistent/libnothing.so"));
    // The path is joined by concatenating literals, so FIXTURE_PLUGIN_DIR has to be a string
    // literal.
    EXPECT_FALSE(app.LoadPlugIn(FIXTURE_PLUGIN_DIR "/../../../host/libvornhost.so"));
    // A refused library leaves no half-registered entry behind.
    EXPECT_TRUE(app.PlugIns().empty());
    EXPECT_EQ(app.LoadPlugIns("/nonexistent"), -1);  // a folder that cannot be read is no empty folder
}

TEST(HostPlugIns, WorkspaceDataOfAnAbsentPlugInIsKeptAndWrittenBack) {
    std::string first = TestFile("ws1.vdoc");
    std::string second = TestFile("ws2.vdoc");
    {
        HostApp app;
        app.LoadPlugIns(FIXTURE_PLUGIN_DIR);
        app.Startup();
        // Shutdown runs before the save here, so the text to be carried along is "stopped".
        app.Shutdown();
        ASSERT_TRUE(app.SaveWorkspace(first));
    }
    {
        HostApp app;  // without the plug-in
        ASSERT_TRUE(app.OpenWorkspace(first));
        // This host has no implementation for the fixture's slot and can only pass its content on.
        // The third host, again without Startup, shows that it arrived intact.
        ASSERT_TRUE(app.SaveWorkspace(second));
    }
    HostApp app;
    app.LoadPlugIns(FIXTURE_PLUGIN_DIR);
    ASSERT_TRUE(app.OpenWorkspace(second));
    EXPECT_EQ(workspaceText(), u"stopped");
}

TEST(HostPlugIns, TheErrorStringServiceMapsAPlugInsCodesThroughItsTable) {
    HostApp app;
    app.LoadPlugIns(FIXTURE_PLUGIN_DIR);
    // A service in the test program for the fixture's table.
    struct Service : CErrorStringService {
        // The plug-in ID is the fixture's and not that of the library added below, so the codes
        // are looked up in the fixture's resources.
        explicit Service(Boss* boss) : CErrorStringService(boss, PluginID(0x98000), 700) {}
    };
    // Static, because AddLibrary gets its address. The two null functions are those for stored
    // data, which this service does not have.
    static ImplementationNode node{ImplementationID(0x99100),
                                   [](Boss* b) -> IPMUnknown* { return static_cast<IPMUnknown*>(new Service(b)); },
                                   [](IPMUnknown* o) { delete static_cast<Service*>(o); },
                                   []() -> size_t { return sizeof(Service); }, nullptr, nullptr, "Service", nullptr};
    // The class pairs the host's generic provider for error strings with the service above; both
    // interfaces are needed for the service to be found.
    PlugInResources resources{{{ClassID(0x99100),
                                {{IID_IK2SERVICEPROVIDER, kErrorStringProviderImpl},
                                 {IID_IERRORSTRINGSERVICE, ImplementationID(0x99100)}}}},
                              {},
                              {},
                              {}};
    app.AddLibrary(PluginID(0x99100), &node, resources);
    EXPECT_EQ(ErrorUtils::PMGetErrorString(0x98001).GetPlatformString(), "Fixture text");
    // A code that is not in the table falls back to its decimal number: 0x98003 is 622595.
    EXPECT_EQ(ErrorUtils::PMGetErrorString(0x98003).GetPlatformString(), "Error 622595");
    ErrorUtils::PMSetGlobalErrorCode(0x98001);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorString().GetPlatformString(), "Fixture text");
    PMString given("given text");
    // A text passed along with the code wins over any lookup by code.
    ErrorUtils::PMSetGlobalErrorCode(kFailure, &given);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorString().GetPlatformString(), "given text");
}

}  // namespace
