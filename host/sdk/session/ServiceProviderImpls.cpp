// The stand-in's generic service providers: a boss that carries one of these answers the service.
#include "CPMUnknown.h"
#include "DocumentIDs.h"
#include "IK2ServiceProvider.h"
#include "ImportPreviewIDs.h"
#include "PlugInRegistration.h"

namespace {

// Answers the service provider interface for exactly one service, fixed at compile time by the
// template argument. Each alias below instantiates it for one service ID and registers it under
// its own implementation ID, so a boss announces a service just by carrying that implementation.
// The objects keep no state of their own: the single ID, the list of IDs and the name all follow
// from the argument.
template <uint32_t service>
class SingleServiceProvider : public CPMUnknown<IK2ServiceProvider> {
public:
    explicit SingleServiceProvider(Boss* boss) : CPMUnknown<IK2ServiceProvider>(boss) {}
    void GetName(PMString* name) override {
        if (name) *name = PMString(nameOf());
    }
    ServiceID GetServiceID() override { return ServiceID(service); }
    bool IsDefaultServiceProvider() override { return false; }
    bool GetInstantiationPolicy() override { return false; }
    bool HasMultipleIDs() const override { return false; }
    // Replaces whatever the caller's vector held, so the result is one ID and agrees with
    // GetServiceID.
    void GetServiceIDs(std::vector<ServiceID>& serviceIDs) override { serviceIDs.assign(1, ServiceID(service)); }

private:
    static const char* nameOf() {
        if (service == kStartupShutdownService.value) return "Startup/shutdown service";
        if (service == kErrorStringService.value) return "Error string service";
        if (service == kImportProviderService.value) return "Import provider service";
        // The fallback serves the one remaining instantiation, the during-open-document responder;
        // a further service needs its own test above, or it would report this name.
        return "During-open-document responder service";
    }
};

using CStartupShutdownProvider = SingleServiceProvider<kStartupShutdownService.value>;
using CErrorStringProvider = SingleServiceProvider<kErrorStringService.value>;
CREATE_PMINTERFACE(CStartupShutdownProvider, kStartupShutdownProviderImpl);
using CDuringOpenDocProvider = SingleServiceProvider<kDuringOpenDocSignalResponderService.value>;
CREATE_PMINTERFACE(CErrorStringProvider, kErrorStringProviderImpl);
CREATE_PMINTERFACE(CDuringOpenDocProvider, kDuringOpenDocProviderImpl);
using CImportProviderService = SingleServiceProvider<kImportProviderService.value>;
CREATE_PMINTERFACE(CImportProviderService, kImportProviderServiceImpl);

}  // namespace
