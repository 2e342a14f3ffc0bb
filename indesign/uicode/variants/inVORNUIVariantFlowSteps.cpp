// The flow steps of the variant and version mapping dialogs.
#include "inVORNUIVariantFlowSteps.h"

#include "dtpVORNPublicationViewUtils.h"
#include "dtpVORNStringUtils.h"
#include "dtpVariantHierarchyModel.h"
#include "dtpVersionMappingModel.h"
#include "inVORNUIVariantDialogController.h"
#include "inVORNUIVariantDialogSupport.h"
#include "inVORNUIVariantSourceTargetDialogController.h"
#include "inVORNUIVersionMappingDialogController.h"

#include <cstdio>
#include <sstream>

namespace {

// The title each task gives its dialog (none for mounting).
const char* titleOf(int32_t mode) {
    // The two sibling tasks take their keys from the shared constants because isSourceTargetDialog
    // recognises the dialog by comparing its title with the same two; a different key here would
    // make it pass for the plain variant dialog.
    switch (mode) {
    case dtpVariantHierarchyModel::kRemoveCopiedContent: return "0xa7b00kinVORNRemoveCopiedVariantContentTitleKey";
    case dtpVariantHierarchyModel::kRemoveSiblingContent: return inVORNUIVariantDialogSupport::kRemoveSiblingTitleKey;
    case dtpVariantHierarchyModel::kCopyContent: return "0xa7b00kinVORNCopyVariantContentTitleKey";
    case dtpVariantHierarchyModel::kCopyToSiblings: return inVORNUIVariantDialogSupport::kSiblingTitleKey;
    // Mounting ends up here; with a null title, run opens the dialog without setting one.
    default: return nullptr;
    }
}

std::string idsOf(const std::vector<dtpVariantInfo>& variants) {
    std::string ids;
    // The separator goes in front of every ID but the first, so A and B give "A, B".
    for (const dtpVariantInfo& variant : variants)
        ids += (ids.empty() ? "" : ", ") + dtpVORNStringUtils::toUTF8(variant.versionObjectID);
    return ids.empty() ? "none" : ids;
}

// Returns false only when no planned page is selected. A cancelled dialog is still a completed
// step: it prints "none" and returns true.
bool chooseVariants(const std::string& where, int32_t mode) {
    if (!dtpVORNPublicationViewUtils::isPlannedPageSelected()) {
        std::printf("%s: no planned page is selected in the publication view\n", where.c_str());
        return false;
    }
    const dtpObjectDetail plannedPage = dtpVORNPublicationViewUtils::getSelectedPlannedPageDetail();
    // These two tasks need a source as well as targets, so they open the source/target dialog; the
    // remaining modes go to the plain one.
    if (mode == dtpVariantHierarchyModel::kRemoveSiblingContent || mode == dtpVariantHierarchyModel::kCopyToSiblings) {
        dtpVariantInfo source;
        const std::vector<dtpVariantInfo> chosen =
            inVORNUIVariantSourceTargetDialogController::showSourceTargetDialog(plannedPage, mode, titleOf(mode), source);
        // The source is reported only along with chosen targets, because Cancel clears the model
        // from which it is read.
        std::printf("variants chosen: %s\nsource variant: %s\n", idsOf(chosen).c_str(),
                    chosen.empty() ? "none" : dtpVORNStringUtils::toUTF8(source.versionObjectID).c_str());
    } else {
        const std::vector<dtpVariantInfo> chosen =
            inVORNUIVariantDialogController::showVariantDialog(plannedPage, mode, true, titleOf(mode));
        std::printf("variants chosen: %s\n", idsOf(chosen).c_str());
    }
    return true;
}

// A comma-separated list of version IDs.
dtpVersionIDs versionsOf(const std::string& list) {
    dtpVersionIDs versions;
    std::istringstream in(list);
    // Empty entries are skipped, so "a,,b" and "a,b," both give a and b. Blanks are not trimmed
    // and become part of the ID.
    for (std::string id; std::getline(in, id, ',');)
        if (!id.empty()) versions.insert(dtpVORNStringUtils::fromUTF8(id));
    return versions;
}

bool mapVersions(const dtpVersionIDs& sources, const dtpVersionIDs& targets) {
    const std::optional<dtpVersionMap> mapping = inVORNUIVersionMappingDialogController::mapVersions(sources, targets);
    // An empty optional means the user did not confirm, which differs from a confirmed mapping
    // without entries. Both count as a completed step.
    if (!mapping) {
        std::printf("version mapping: not confirmed\n");
        return true;
    }
    std::printf("version mapping: confirmed\n");
    for (const auto& [source, target] : *mapping)
        std::printf("  %s -> %s\n", dtpVORNStringUtils::toUTF8(source).c_str(), dtpVORNStringUtils::toUTF8(target).c_str());
    return true;
}

}  // namespace

namespace inVORNUIVariantFlowSteps {

// The extern declarations in the header give these constants external linkage; without them a
// const at namespace scope would be local to this file.
const char* const kVariantsUsage =
    "ui-variants MODE      let the user tick variants of the planned page selected in the publication\n"
    "                      view as the task of MODE does (0 mount, 1 remove copied content, 2 remove\n"
    "                      content shared with siblings, 3 copy content, 5 copy to siblings) and\n"
    "                      print the ticked variants (and the source of modes 2 and 5)";
const char* const kVersionMappingUsage =
    "ui-version-mapping SOURCES TARGETS\n"
    "                      map the versions SOURCES onto TARGETS (IDs joined by commas) as the page\n"
    "                      pickup does, asking the user unless one maps onto one, and print the\n"
    "                      confirmed mapping";

bool readVariants(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error) {
    // The first word is the step's own name. The length test comes before the character is read
    // and also refuses "12". Mode 4 is refused because its tree has to be built by the caller from
    // the variants offered at a drop.
    if (words.size() != 2 || words[1].size() != 1 || words[1][0] < '0' || words[1][0] > '5' || words[1][0] == '4') {
        error = "ui-variants takes a mode 0, 1, 2, 3 or 5";
        return false;
    }
    // Turns the digit into its number: '3' - '0' is 3, the mode that copies content.
    const int32_t mode = words[1][0] - '0';
    // The mode is captured by value because the step runs after this function has returned; where
    // arrives only then and prefixes the message.
    run = [mode](const std::string& where) { return chooseVariants(where, mode); };
    return true;
}

bool readVersionMapping(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error) {
    if (words.size() != 3) {
        error = "ui-version-mapping takes the source and the target versions";
        return false;
    }
    // The lists are parsed while the step is read, and the lambda keeps its own copies since these
    // locals are gone when it runs.
    const dtpVersionIDs sources = versionsOf(words[1]), targets = versionsOf(words[2]);
    run = [sources, targets](const std::string&) { return mapVersions(sources, targets); };
    return true;
}

}  // namespace inVORNUIVariantFlowSteps
