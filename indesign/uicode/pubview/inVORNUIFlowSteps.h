#pragma once
// The UI-flow steps this plug-in adds to the host program: "ui-planned-page PAGE [VERSION]" prints
// the items of a planned page's plan (compared with the plan the version has for the same page),
// and "ui-suite" prints what the selection suite answers for the current selection; the publication
// view's "ui-publication-mode N" shows its tree in a display mode and "ui-publication-view" prints
// what its plan widget, page preview, variant line, the front layout view and its layers show.

#include "HostJobs.h"

namespace inVORNUIFlowSteps {
bool readPlannedPage(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error);
bool readSuite(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error);
extern const char* const kPlannedPageUsage;
extern const char* const kSuiteUsage;
// The publication view.
bool readPublicationMode(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error);
bool readPublicationView(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error);
extern const char* const kPublicationModeUsage;
extern const char* const kPublicationViewUsage;
}  // namespace inVORNUIFlowSteps
