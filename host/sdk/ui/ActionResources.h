#pragma once
// The host's action component and its actions, the action, menu and shortcut managers on the
// application, the shortcut table in the workspace, the utilities, the idle-task manager on the
// session, the default event handler of every widget and the interface-preferences command.

#include "PlugInResources.h"

const PlugInResources& ActionResources();
