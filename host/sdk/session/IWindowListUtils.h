#pragma once
// The host's open windows and dialogs; a headless host has none unless a test opens one. The
// listing is part of the host's script utilities (IScriptUtils), one interface.

#include "IScriptUtils.h"

using IWindowListUtils = IScriptUtils;
