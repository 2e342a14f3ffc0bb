#pragma once
// The stand-in's class table of tables and their commands.

#include "PlugInResources.h"

const PlugInResources& TableResources();
