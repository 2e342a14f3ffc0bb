#pragma once
// Class tables of graphic frames, images, links and the graphics commands.

#include "PlugInResources.h"

const PlugInResources& GraphicResources();
