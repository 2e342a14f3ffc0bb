#pragma once
// The UI-flow step "diagnostic enter TITLE | leave TITLE | message TEXT": reports a stage or a message
// to the diagnostic display through the plug-in's services, as traced code would. A step that
// breaks holds while the diagnostic panel is shown; the flow's later steps run inside it meanwhile.

#include "HostJobs.h"

namespace inVORNUIDiagnosticFlowStep {
bool read(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error);
extern const char* const kUsage;
}  // namespace inVORNUIDiagnosticFlowStep
