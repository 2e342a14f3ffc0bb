// Announces the logic plug-in's link responder for the host's before- and after-update-link signals.
#include "CPMUnknown.h"
#include "DocumentIDs.h"
#include "IK2ServiceProvider.h"
#include "PlugInRegistration.h"
#include "inVORNLogicID.h"

// Answers the host's questions about which services this provider offers. Because HasMultipleIDs
// is true, the two link signals are given through GetServiceIDs, which replaces the caller's list,
// while GetServiceID only returns 0. The class keeps no state of its own, and a null name pointer
// is simply skipped.
class inVORNLogicServiceProvider : public CPMUnknown<IK2ServiceProvider> {
public:
    explicit inVORNLogicServiceProvider(Boss* boss) : CPMUnknown<IK2ServiceProvider>(boss) {}
    void GetName(PMString* name) override {
        if (name) *name = PMString("inVORNLogic Service Provider");
    }
    ServiceID GetServiceID() override { return ServiceID(0); }
    bool IsDefaultServiceProvider() override { return false; }
    bool GetInstantiationPolicy() override { return false; }
    bool HasMultipleIDs() const override { return true; }
    void GetServiceIDs(std::vector<ServiceID>& serviceIDs) override {
        serviceIDs = {kBeforeUpdateLinkSignalResponderService, kAfterUpdateLinkSignalResponderService};
    }
};

CREATE_PMINTERFACE(inVORNLogicServiceProvider, kinVORNLogicServiceProviderImpl);
