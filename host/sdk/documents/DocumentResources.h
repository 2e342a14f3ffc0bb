#pragma once
// Class tables of the whole-document operations (opening, the document file handler, XML element
// commands) and of drawing (fonts, frame types, adornments of page items).

#include "PlugInResources.h"

const PlugInResources& DocumentResources();
