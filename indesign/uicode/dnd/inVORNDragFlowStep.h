#pragma once
// The UI-flow step of drag and drop: "ui-drag-request" prints the place request of the last drag
// ("placedata") as the logic plug-in reads it, completed by the drop when there was one.

#include "HostJobs.h"

namespace inVORNDragFlowStep {
bool read(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error);
extern const char* const kUsage;
}  // namespace inVORNDragFlowStep
