// A plug-in for the host's loading tests: a persistent text on the workspace, and a startup
// service that writes "started" and "stopped" into it.
#define HOST_TEST_NO_REGISTRATION
#include "HostTestSupport.h"

#include "HostSession.h"
#include "IK2ServiceProvider.h"
#include "IPlugIn.h"
#include "IStartupShutdownService.h"
#include "IWorkspace.h"

namespace {

constexpr PluginID kFixturePluginID{0x98000};
constexpr ImplementationID kFixtureTextImpl{0x98001};
constexpr ImplementationID kFixtureStartupImpl{0x98002};
constexpr ClassID kFixtureStartupBoss{0x98001};

void setWorkspaceText(const std::u16string& text) {
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<ITestText> data(workspace, IID_ITESTTEXT);
    if (data) data->Set(text);
}

class FixtureStartup : public CPMUnknown<IStartupShutdownService> {
public:
    explicit FixtureStartup(Boss* boss) : CPMUnknown<IStartupShutdownService>(boss) {}
    void Startup() override { setWorkspaceText(u"started"); }
    void Shutdown() override { setWorkspaceText(u"stopped"); }
};

CREATE_PERSIST_PMINTERFACE(TestText, kFixtureTextImpl);
CREATE_PMINTERFACE(FixtureStartup, kFixtureStartupImpl);

const PlugInResources& fixtureResources() {
    static const PlugInResources resources{
        {{kFixtureStartupBoss,
          {{IID_IK2SERVICEPROVIDER, kStartupShutdownProviderImpl}, {IID_ISTARTUPSHUTDOWN, kFixtureStartupImpl}}}},
        {{kWorkspaceBoss, {{IID_ITESTTEXT, kFixtureTextImpl}}}},
        {{"kFixtureKey", "Fixture text"}},
        {{700, {{ErrorCode(0x98001), "kFixtureKey"}}}},
    };
    return resources;
}

}  // namespace

DEFINE_PLUGIN(kFixturePluginID, "Fixture", fixtureResources)
