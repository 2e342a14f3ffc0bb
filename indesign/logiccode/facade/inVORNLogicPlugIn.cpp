// The plug-in object and the export through which the host obtains it.
#include "IPlugIn.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"

DEFINE_PLUGIN(kVORNLogicPluginID, "VORNInDesignLogic", inVORNLogicResources)
