#pragma once
// The UI-flow steps through which a flow opens the variant dialogs and the version mapping dialog as
// their openers do, and prints what the user chose: "ui-variants MODE" for the planned page selected
// in the publication view, "ui-version-mapping SOURCES TARGETS" for two lists of version IDs.

#include "HostJobs.h"

namespace inVORNUIVariantFlowSteps {
bool readVariants(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error);
bool readVersionMapping(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error);
extern const char* const kVariantsUsage;
extern const char* const kVersionMappingUsage;
}  // namespace inVORNUIVariantFlowSteps
