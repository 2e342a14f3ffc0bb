#pragma once
// The classes of the headless user interface: widgets of each kind, dialogs, palette panels, and
// the managers on the application.

#include "PlugInResources.h"

const PlugInResources& UIResources();
