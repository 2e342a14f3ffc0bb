#pragma once
// The UI-flow step of the object tree panel: "ui-object-tree identifiers on|off" shows or hides the
// identifiers after the names (the setting SIDAN), "ui-object-tree filter on|off" turns the
// document filter on (with the front document's placed objects) or off, and "ui-object-tree reveal
// OBJECT TYPE" opens the panel along the server's first path to the object and selects it.

#include "HostJobs.h"

namespace inVORNUIObjectTreeFlowSteps {
bool read(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error);
extern const char* const kUsage;
}  // namespace inVORNUIObjectTreeFlowSteps
