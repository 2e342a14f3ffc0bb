// The user-interface plug-in's object and the export through which the host obtains it.
#include "IPlugIn.h"
#include "inVORNUIID.h"
#include "inVORNUIResources.h"

DEFINE_PLUGIN(kinVORNUIPluginID, "inVORNUI", inVORNUIResources)
