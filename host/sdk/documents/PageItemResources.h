#pragma once
// Class tables of the stand-in's page-item state, utilities and commands.

#include "PlugInResources.h"

const PlugInResources& PageItemResources();
