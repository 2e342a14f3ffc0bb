#pragma once
// Class tables of graphic frames, images, links, the graphics commands and the PDF export.

#include "PlugInResources.h"

const PlugInResources& GraphicResources();
