#pragma once
// The user-interface plug-in's resources: its string table and the jobs it adds to the host program.

#include "PlugInResources.h"

const PlugInResources& inVORNUIResources();
