#pragma once
// Class tables of the whole-document operations: opening, the document file handler, XML element
// commands.

#include "PlugInResources.h"

const PlugInResources& DocumentResources();
