#pragma once
// The logic plug-in's resources: its classes, the interfaces it adds to the host's classes, its
// string table, its error strings, its scripting table and its host-program jobs.

#include "PlugInResources.h"

const PlugInResources& inVORNLogicResources();
// Its scripting table.
std::vector<ScriptElement> inVORNLogicScripting();
