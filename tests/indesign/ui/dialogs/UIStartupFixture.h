#pragma once
// A host with the logic plug-in loaded and this plug-in's resources added (its code linked in),
// plus a test command whose creator and name a test chooses; its own home for the plug-ins' data.

#include "CmdUtils.h"
#include "HostApp.h"
#include "PlugInRegistration.h"
#include "PlugInResources.h"
#include "dtpLogTestSupport.h"
#include "inVORNUIID.h"
#include "inVORNUIResources.h"

#include <memory>
#include <string>

namespace UIStartupFixture {

constexpr ClassID kNamedCmdBoss{0x98d00};
constexpr ImplementationID kNamedCmdImpl{0x98d00};
// The creator and name of the next test commands.
struct NamedCmd {
    PluginID creator;
    std::u16string name;
};
NamedCmd& namedCmd();

inline const PlugInResources& Resources() {
    static const PlugInResources resources = [] {
        PlugInResources all = inVORNUIResources();
        all.classes.push_back({kNamedCmdBoss, {{IID_ICOMMAND, kNamedCmdImpl}}});
        return all;
    }();
    return resources;
}

class HostTest : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        app = std::make_unique<HostApp>();
        ASSERT_TRUE(app->LoadPlugIn(LOGIC_PLUGIN));
        app->AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), Resources());
    }
    void TearDown() override {
        app->Shutdown();
        app.reset();
        dtpLogTest::TearDown();
    }
    // Starts the host and runs what start-up scheduled, as the host's first round does.
    void startUp() {
        app->Startup();
        CmdUtils::ProcessScheduledCmds();
    }
    std::unique_ptr<HostApp> app;
};

}  // namespace UIStartupFixture
