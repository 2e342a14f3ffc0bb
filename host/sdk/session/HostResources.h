#pragma once
// The stand-in's own resources: its classes and the interfaces they carry.

#include "PlugInResources.h"

const PlugInResources& HostResources();
