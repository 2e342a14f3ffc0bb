// The publication view's variant actions: mounting chosen variants, mounting another variant of a
// mounted plan that has not changed since, and copying or removing variant content.
#include "inVORNPublicationViewPanelActionComponent.h"

#include "IActiveContext.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpUIDBFacade.h"
#include "dtpVariantHierarchyModel.h"
#include "inVORNPublicationViewSelection.h"
#include "inVORNStructureViewHidden.h"
#include "inVORNUIUtils.h"

#include <algorithm>

namespace {

// Runs the variant actions on the selected planned page: the user checks variants in a dialog, and
// the document command then mounts, copies or removes their content. Action and dialog share the
// dtpVariantHierarchyModel singleton, so the mode has to be set before the dialog opens and the
// checked variants are read after it. An empty choice ends the action without a change. Before the
// command is called, the detail gets the current version's workspace and the structure view is
// hidden. Mounting another variant first compares the plan recorded at mounting with the present
// one and stops if they differ.
constexpr char kPlanChangedKey[] = "0xa7b00kinVORNUIPlanChangeSinceMountKey";

// Whether some item of the plan mounts the object through the place object for at least the
// recorded item's versions. An item without a version filter is common to every variant: the
// recorded one lists the versions its copies were mounted with, which it serves all.
bool hasCounterpart(const dtpPagePlan& plan, const dtpPagePlan::CellMount& recorded) {
    // The cell itself is not compared, so an item that moved to another cell of the plan still
    // counts as present.
    for (const dtpPagePlan::Cell& cell : plan.cells)
        for (const dtpPagePlan::CellMount& mount : cell.mounts) {
            // Both references must match; the same object mounted through a different place object
            // is a different item.
            if (mount.object != recorded.object || mount.placeObject != recorded.placeObject) continue;
            const std::vector<std::u16string>& versions = mount.filterVersionObjectIDList;
            if (versions.empty()) return true;
            // One mount has to cover all recorded versions by itself. Recorded A and B are covered
            // by a filter of A, B and C, but not by two mounts filtered to A and to B. An empty
            // recorded list is covered by any filter.
            if (std::all_of(recorded.filterVersionObjectIDList.begin(), recorded.filterVersionObjectIDList.end(),
                            [&](const std::u16string& v) { return std::find(versions.begin(), versions.end(), v) != versions.end(); }))
                return true;
        }
    return false;
}

}  // namespace

// The comparison runs one way only: each recorded item is looked up in the current plan, so items
// added since mounting do not count as a change, and an empty recorded plan gives false.
bool inVORNPublicationViewPanelActionComponent::planChangedSinceMount(const dtpPagePlan& recorded,
                                                                      const dtpPagePlan& current) {
    for (const dtpPagePlan::Cell& cell : recorded.cells)
        for (const dtpPagePlan::CellMount& mount : cell.mounts)
            if (!hasCounterpart(current, mount)) return true;
    return false;
}

// The detail is taken by value because its workspace is overwritten below; the caller's copy stays
// as it was. The caller must have set the model's mode already.
void inVORNPublicationViewPanelActionComponent::mountVariants(dtpObjectDetail detail, IinVORNLogicDocCmd& logicDocCmd) {
    inVORNUIUtils::showDialog(kVariantDialog, true);
    // The choice is read directly after showDialog, which relies on that call returning only when
    // the dialog is closed.
    const IinVORNLogicDocCmd::Variants chosen = dtpVariantHierarchyModel::getInstance().getCheckedVariants();
    if (chosen.empty()) return;
    detail.workspace = getUIDBFacade().getCurrentVersion().workspace;
    // This must stay a named local: its lifetime spans the mount call below, whereas an unnamed
    // temporary would end before it.
    inVORNStructureViewHidden hidden;
    logicDocCmd.mountPlanVariants(detail, chosen);
}

void inVORNPublicationViewPanelActionComponent::doMountAnotherVariant(IActiveContext* ac) {
    const dtpObjectDetail detail = inVORNPublicationViewSelection::current().selectedPlannedPage();
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand(ac));
    if (!logicDocCmd) return dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "logicDocCmd");
    const std::map<std::u16string, dtpPagePlan> mounted = logicDocCmd->getMountedPlanInfo(detail.objectRef.objectID);
    const auto recorded = mounted.find(detail.objectRef.objectID);
    // Exactly one mounted plan is expected, stored under the selected page's own ID. No entry, two
    // entries, or one entry under another ID are logged, and the action ends before any dialog is
    // shown.
    if (mounted.size() != 1 || recorded == mounted.end()) {
        DTP_ERROR_MESSAGE("Mount another variant, problem finding mounted plan %d", int(mounted.size()));
        return;
    }
    // The check comes before the variant dialog, so the user is alerted without first having to
    // choose variants.
    if (planChangedSinceMount(recorded->second, detail.pagePlan)) {
        DTP_ERROR_ALERT(kPlanChangedKey, false);
        return;
    }
    // mountVariants leaves the mode alone, so it is set here, before its dialog reads the model.
    dtpVariantHierarchyModel::getInstance().setMode(true, dtpVariantHierarchyModel::kMountVariants);
    mountVariants(detail, *logicDocCmd);
}

// Holds the sequence shared by the four copy and remove actions, which differ in dialog, mode,
// title and final call. The callback runs at most once, and only with a non-empty choice and a
// valid document command.
void inVORNPublicationViewPanelActionComponent::variantContentAction(
    IActiveContext* ac, int32_t dialog, int32_t mode, const char* titleKey,
    const std::function<void(IinVORNLogicDocCmd&, const dtpObjectDetail&, const IinVORNLogicDocCmd::Variants&)>& call) {
    dtpObjectDetail detail = inVORNPublicationViewSelection::current().selectedPlannedPage();
    dtpVariantHierarchyModel& variants = dtpVariantHierarchyModel::getInstance();
    variants.setMode(true, mode);
    inVORNUIUtils::showDialogTitled(dialog, true, titleKey);
    const IinVORNLogicDocCmd::Variants chosen = variants.getCheckedVariants();
    if (chosen.empty()) return;
    detail.workspace = getUIDBFacade().getCurrentVersion().workspace;
    // Declared ahead of the command, so it is destroyed after the command's reference is released,
    // and also when the command is missing and the function returns early.
    inVORNStructureViewHidden hidden;
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand(ac));
    if (!logicDocCmd) return dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "logicDocCmd");
    call(*logicDocCmd, detail, chosen);
}

// Uses the same logic call as doCopyVariantContent; kRemoveMode, 1, instead of kCopyMode, 0, turns
// copying into removing.
void inVORNPublicationViewPanelActionComponent::doRemoveCopiedVariantContent(IActiveContext* ac) {
    variantContentAction(ac, kVariantDialog, dtpVariantHierarchyModel::kRemoveCopiedContent, "0xa7b00kinVORNRemoveCopiedVariantContentTitleKey",
                         [](IinVORNLogicDocCmd& docCmd, const dtpObjectDetail& detail, const auto& chosen) {
                             docCmd.processVariantContent(detail, chosen, kRemoveMode);
                         });
}

void inVORNPublicationViewPanelActionComponent::doCopyVariantContent(IActiveContext* ac) {
    variantContentAction(ac, kVariantDialog, dtpVariantHierarchyModel::kCopyContent, "0xa7b00kinVORNCopyVariantContentTitleKey",
                         [](IinVORNLogicDocCmd& docCmd, const dtpObjectDetail& detail, const auto& chosen) {
                             docCmd.processVariantContent(detail, chosen, kCopyMode);
                         });
}

void inVORNPublicationViewPanelActionComponent::doRemoveCommonSiblingVariantContent(IActiveContext* ac) {
    variantContentAction(ac, kVariantSourceTargetDialog, dtpVariantHierarchyModel::kRemoveSiblingContent,
                         "0xa7b00kinVORNRemoveCommonSiblingVariantContentTitleKey",
                         [](IinVORNLogicDocCmd& docCmd, const dtpObjectDetail& detail, const auto& chosen) {
                             // Read inside the callback, because the callback runs after the
                             // dialog and the current variant is the one the dialog left. Reading
                             // it before variantContentAction would give the variant from before
                             // the dialog.
                             const dtpVariantInfo& source = dtpVariantHierarchyModel::getInstance().getCurrentVariant();
                             docCmd.processCopySiblingVariantContent(detail, source.versionObjectID, chosen, kRemoveMode);
                         });
}

void inVORNPublicationViewPanelActionComponent::doCopySiblingVariantContent(IActiveContext* ac) {
    variantContentAction(ac, kVariantSourceTargetDialog, dtpVariantHierarchyModel::kCopyToSiblings, "0xa7b00kinVORNUISiblingVariantDialogTitleKey",
                         [](IinVORNLogicDocCmd& docCmd, const dtpObjectDetail& detail, const auto& chosen) {
                             const dtpVariantInfo& source = dtpVariantHierarchyModel::getInstance().getCurrentVariant();
                             // The source is passed by its version object ID and the checked
                             // variants are the targets; only the mode differs from the removal
                             // above.
                             docCmd.processCopySiblingVariantContent(detail, source.versionObjectID, chosen, kCopyMode);
                         });
}
