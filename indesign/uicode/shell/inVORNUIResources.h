#pragma once
// The user-interface plug-in's resources: its classes, string table, views, actions and the jobs and
// flow steps it adds to the host program, gathered from the parts its folders register
// (inVORNUIResourcePart).

#include "PlugInResources.h"

const PlugInResources& inVORNUIResources();
