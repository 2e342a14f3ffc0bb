#pragma once
// The fuzz targets of the logic plug-in's code: the plug-in added to the shared host and started,
// once (without a server, every value it asks for fails).

#include "FuzzHost.h"
#include "PlugInRegistration.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"

inline HostApp& FuzzLogicHost() {
    static const bool started = [] {
        HostApp& app = FuzzHost::get().app;
        app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
        app.Startup();
        return true;
    }();
    (void)started;
    return FuzzHost::get().app;
}
