#pragma once
// The plug-in object a library hands to the host through its one export GetPlugIn.

#include "HostTypes.h"
#include "PlugInRegistration.h"
#include "PlugInResources.h"

class IPlugIn {
public:
    virtual PluginID GetPluginID() const = 0;
    virtual const char* GetName() const = 0;
    virtual ImplementationNode* GetRegistrationList() const = 0;
    virtual const PlugInResources& GetResources() const = 0;

protected:
    virtual ~IPlugIn() = default;
};

class PlugIn final : public IPlugIn {
public:
    PlugIn(PluginID id, const char* name, ImplementationNode* list, const PlugInResources& resources)
        : id_(id), name_(name), list_(list), resources_(resources) {}
    PluginID GetPluginID() const override { return id_; }
    const char* GetName() const override { return name_; }
    ImplementationNode* GetRegistrationList() const override { return list_; }
    const PlugInResources& GetResources() const override { return resources_; }

private:
    PluginID id_;
    const char* name_;
    ImplementationNode* list_;
    const PlugInResources& resources_;
};

using GetPlugInFunction = IPlugIn* (*)();

// The export of a plug-in library. The list head is read here, inside the plug-in, after its static
// initialisers have run.
#define DEFINE_PLUGIN(pluginID, name, resourcesFunction)                                   \
    extern "C" __attribute__((visibility("default"))) IPlugIn* GetPlugIn() {              \
        static PlugIn plugIn(pluginID, name, PlugInRegistrationList(), resourcesFunction()); \
        return &plugIn;                                                                    \
    }
