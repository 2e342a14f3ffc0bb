#pragma once
// Class tables of the stand-in's buttons, behaviours and behaviour commands.

#include "PlugInResources.h"

const PlugInResources& ButtonResources();
