#pragma once
// The active context on the session, the selection bosses (abstract and one per kind), the layout
// view with its drop target, the drag-and-drop controller, the tools, the layer names a view shows,
// and the selection, layout and tool utilities.

#include "PlugInResources.h"

const PlugInResources& SelectionResources();
