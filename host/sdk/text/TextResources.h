#pragma once
// The stand-in's text classes and the interfaces its text adds to the document's classes.

#include "PlugInResources.h"

const PlugInResources& TextResources();
