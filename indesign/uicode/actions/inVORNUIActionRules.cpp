// The state rules of the plug-in's menu actions.
#include "inVORNUIActionRules.h"

#include "inVORNUIActionsID.h"

namespace {

using Rules = inVORNUIActionRules;
using Node = dtpTreeModel::Node;

// Decides how each menu action appears: its state and, for the status, search and convert actions,
// the key of its text. Everything judged arrives in Inputs, and decide picks the rule for the
// action, handing the longer ones to the helpers here. The convert-to-links mode is the one value
// that outlives a call; the caller owns it and passes it by reference.
int16_t enabledIf(bool condition) { return condition ? Rules::kEnabled : Rules::kDisabled; }
// An unchecked action remains usable, so false gives enabled, not disabled.
int16_t checkedIf(bool condition) { return condition ? Rules::kChecked : Rules::kEnabled; }

// The object tree's selected object names an object (both its identifier and its type).
bool treeObjectNamed(const Rules::Inputs& in) {
    // With several nodes selected, the first one decides.
    return !in.selectedNodes.empty() && !in.selectedNodes.front().objectRef.isEmpty();
}

int16_t markAsPlaceState(const Rules::Inputs& in) {
    // The count is tested first because front() must not be called on an empty list.
    if (in.selectedNodes.size() != 1 || in.selectedNodes.front().objectRef.isEmpty() || !in.canEditSelection ||
        !in.hasTemplateTarget)
        return Rules::kDisabled;
    // The callback may be unset, in which case the action shows as enabled without a check mark.
    return checkedIf(in.isMarkedPlaceOf && in.isMarkedPlaceOf(in.selectedNodes.front().objectRef));
}

// Converting to links: an object node converts to a product template, a value node to tags when
// the layout selection can take that value; anything else leaves the mode as it was.
int16_t convertState(const Rules::Inputs& in, bool& convertToTags) {
    if (!in.hasDocument || in.selectedNodes.size() != 1) return Rules::kDisabled;
    // An object node needs no layout selection, attributes and tables need a text target, and
    // assets a graphic one. An asset without such a target is disabled, and a mode of true stays
    // true.
    switch (in.selectedNodes.front().kind) {
    case Node::kObject:
        convertToTags = false;
        return Rules::kEnabled;
    case Node::kAttribute:
    case Node::kTable:
        if (!in.canApplyTextFrameData) return Rules::kDisabled;
        convertToTags = true;
        return Rules::kEnabled;
    case Node::kAsset:
        if (!in.canApplyGraphicFrameData) return Rules::kDisabled;
        convertToTags = true;
        return Rules::kEnabled;
    default: return Rules::kDisabled;
    }
}

// The status actions say what they will do: the status 1 and 3 show as set, any other as not set.
void statusRule(ActionID action, const Rules::Inputs& in, Rules::Outcome& out) {
    // Leaves the default outcome that decide has put in place.
    if (!in.canEditSelection || in.status == 0) return;
    out.state = Rules::kEnabled;
    const bool set = in.status == 1 || in.status == 3;
    // The two actions use opposite keys for the same status: status 1 gives the False key for
    // display and the True key for setting, status 4 the reverse.
    if (action == kinVORNUIDisplayStatusActionID)
        out.textKey = set ? "0xa7b00kinVORNUIDisplayStatusFalseKey" : "0xa7b00kinVORNUIDisplayStatusTrueKey";
    else
        out.textKey = set ? "0xa7b00kinVORNUISetStatusTrueKey" : "0xa7b00kinVORNUISetStatusFalseKey";
}

bool isDocumentUserType(const std::u16string& userType) {
    // The match is exact, including case, so an empty user type matches nothing.
    for (const std::u16string& type : Rules::documentUserTypes())
        if (userType == type) return true;
    return false;
}

}  // namespace

const std::vector<std::u16string>& inVORNUIActionRules::documentUserTypes() {
    // Built once on first use, so the returned reference stays valid for later callers.
    static const std::vector<std::u16string> types{u"InDesign Document", u"zorva.ProductTemplate.InDesign",
                                                   u"zorva.PriceTemplate.InDesign", u"zorva.PageTemplate.InDesign",
                                                   u"zorva.Master Document.InDesign"};
    return types;
}

// The convert handler uses the same key for its dialog's title and its report, so these match the
// menu text.
const char* inVORNUIActionRules::convertKey(bool convertToTags) {
    return convertToTags ? "0xa7b00kinVORNUIConvertToVORNTagsKey" : "0xa7b00kinVORNUIConvertToVORNProductTemplateKey";
}

// Returns false for an action without a rule here. The mode changes only for the convert action.
bool inVORNUIActionRules::decide(ActionID action, const Inputs& in, bool& convertToTags, Outcome& out) {
    // Reset first, so that nothing from an earlier action carries over, even when false is
    // returned.
    out = Outcome();
    switch (action.Get()) {
    case kinVORNUIToggleSCActionID.Get(): out.state = checkedIf(in.SC); break;
    // GP and FS lock each other out: while FS is on, GP is disabled until FS is switched off, and
    // the other way round.
    case kinVORNUIToggleGPActionID.Get(): out.state = in.FS ? kDisabled : checkedIf(in.GP); break;
    case kinVORNUIToggleFSActionID.Get(): out.state = in.GP ? kDisabled : checkedIf(in.FS); break;
    case kinVORNUIRevealSelectionActionID.Get():
    case kinVORNUIOpenSelectionInClientActionID.Get():
    case kinVORNUIWriteBackSelectionActionID.Get(): out.state = enabledIf(in.canChangePlacedContent); break;
    case kinVORNUIOpenTreeObjectInClientActionID.Get():
    case kinVORNUIUnplaceActionID.Get():
    case kinVORNUIReplaceActionID.Get(): out.state = enabledIf(treeObjectNamed(in)); break;
    case kinVORNUIUpdateSelectionActionID.Get():
    case kinVORNUIForceUpdateSelectionActionID.Get():
        // Stricter than reveal and write-back above, which do not ask for an editable selection.
        out.state = enabledIf(in.canChangePlacedContent && in.canEditSelection);
        break;
    case kinVORNUIMarkAsPlaceActionID.Get(): out.state = markAsPlaceState(in); break;
    case kinVORNUIConvertToLinksActionID.Get():
        // Must run before the text is chosen, since it may change the mode.
        out.state = convertState(in, convertToTags);
        // The text follows the mode, also when the action is disabled.
        out.textKey = convertKey(convertToTags);
        break;
    case kinVORNUIDocumentFilterActionID.Get():
        out.state = in.hasDocument ? checkedIf(in.documentFilter) : kDisabled;
        break;
    case kinVORNUIRefreshFilterActionID.Get(): out.state = enabledIf(in.hasDocument && in.documentFilter); break;
    case kinVORNUIOpenDocumentActionID.Get(): out.state = enabledIf(isDocumentUserType(in.selectedUserType)); break;
    case kinVORNUIReloadActionID.Get(): out.state = enabledIf(in.connected); break;
    case kinVORNUIDisplayStatusActionID.Get():
    case kinVORNUIToggleStatusActionID.Get(): statusRule(action, in, out); break;
    case kinVORNUIUpdateCellsActionID.Get():
    case kinVORNUIForceUpdateCellsActionID.Get():
    case kinVORNUIUpdateTableActionID.Get():
    case kinVORNUIForceUpdateTableActionID.Get(): out.state = enabledIf(in.isServerTable); break;
    case kinVORNUITemplateListActionID.Get(): out.state = kEnabled; break;
    case kinVORNUIAutoPlaceBelowActionID.Get(): out.state = enabledIf(in.selectedNodes.size() == 1); break;
    case kinVORNUISaveTemplateActionID.Get(): out.state = enabledIf(in.hasDocument); break;
    case kinVORNUISearchActionID.Get():
        out.state = kEnabled;
        // The search is enabled either way; the "below" text needs both a call from the object
        // tree and exactly one selected node.
        out.textKey = in.fromObjectTree && in.selectedNodes.size() == 1 ? "0xa7b00kinVORNSearchBelowKey"
                                                                         : "0xa7b00kinVORNSearchKey";
        break;
    default: return false;
    }
    return true;
}
