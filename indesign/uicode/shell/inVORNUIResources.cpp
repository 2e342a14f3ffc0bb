// The user-interface plug-in's resources: the parts its folders register, gathered once.
#include "inVORNUIResources.h"

#include "inVORNUIResourcePart.h"

const PlugInResources& inVORNUIResources() {
    static const PlugInResources resources = inVORNUIResourcePart::gather();
    return resources;
}
