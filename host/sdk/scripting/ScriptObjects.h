#pragma once
// The stand-in's script objects and scripting utilities: the classes that carry them (documents,
// pages, page items (table frames among them), the application, preference objects, the utilities boss) and the
// making of a preference object.

#include "PlugInResources.h"

class IScript;

const PlugInResources& ScriptingResources();
// A new preference object of the script class, counted.
IScript* CreatePreferenceObject(ClassID scriptClass);
