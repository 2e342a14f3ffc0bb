// The state rules of the publication view's actions.
#include "inVORNPublicationViewActionRules.h"

#include "inVORNUIPublicationViewID.h"

// Turns gathered conditions into action states. setCellConditions has to run before decide, which
// takes X0, X1 and X2 as given for unmounting, mounting and remounting cells. decide handles the
// display modes by range and the other actions by case, and it writes the state only when it
// returns true.
void inVORNPublicationViewActionRules::setCellConditions(const Cells& cells, Conditions& c) {
    c.X0 = c.X1 = c.X2 = false;
    if (!cells.apply) return;
    if (cells.selected == 1) {
        c.X1 = cells.planItems && !cells.mountedItems;
        c.X0 = cells.mountedItems && !cells.planItems;
        c.X2 = cells.planItems && cells.mountedItems;
    } else {
        // The content of several cells is not looked at: three selected cells give X2 alone, so
        // remounting is the one cell action left, and no selected cell leaves all three false.
        c.X2 = cells.selected > 0;
    }
}

bool inVORNPublicationViewActionRules::decide(ActionID action, const Conditions& c, int32_t PV, bool PVSC,
                                              int16_t& state) {
    const uint32_t id = action.Get();
    const uint32_t firstMode = kinVORNPVDisplayMode0ActionID.Get();
    if (id >= firstMode && id <= firstMode + 5) {
        // PV is the offset from the first mode, so with PV 2 the third mode action is checked and
        // the other five are enabled.
        state = PV == int32_t(id - firstMode) ? kChecked : kEnabled;
        return true;
    }
    bool enabled = false;
    switch (id) {
    case kinVORNPVMountPlannedPageActionID.Get(): enabled = c.P && c.D && !c.M && !c.R; break;
    case kinVORNPVMountOnCurrentPageActionID.Get(): enabled = c.P && c.D && c.L && !c.M && !c.R; break;
    case kinVORNPVUnmountPlannedPageActionID.Get():
    case kinVORNPVRemountPlannedPageActionID.Get(): enabled = c.M && !c.R; break;
    case kinVORNPVUnmountCellsActionID.Get(): enabled = c.M && c.X0 && !c.R; break;
    case kinVORNPVMountCellsActionID.Get(): enabled = c.M && c.X1 && !c.R; break;
    case kinVORNPVRemountCellsActionID.Get(): enabled = c.M && c.X2 && !c.R; break;
    case kinVORNPVCreateDocFromPlanActionID.Get(): enabled = c.P && c.T && !c.R; break;
    case kinVORNPVOpenActualPageActionID.Get(): enabled = c.A && !c.R; break;
    case kinVORNPVImportNotesActionID.Get(): enabled = c.D && !c.R; break;
    case kinVORNPVSaveTemplateActionID.Get(): enabled = c.D; break;
    // Page pickup is reached only through the component itself.
    case kinVORNPVPagePickupActionID.Get(): enabled = false; break;
    case kinVORNPVScrollToPlanActionID.Get(): state = PVSC ? kChecked : kEnabled; return true;
    case kinVORNPVMountAnotherVariantActionID.Get():
    case kinVORNPVRemoveCopiedVariantContentActionID.Get():
    case kinVORNPVRemoveCommonSiblingContentActionID.Get():
    case kinVORNPVCopyVariantContentActionID.Get():
    case kinVORNPVCopySiblingContentActionID.Get(): enabled = c.M && c.K && !c.R; break;
    // The state is left as the caller passed it, so it must not be used after false.
    default: return false;
    }
    state = enabled ? kEnabled : kDisabled;
    return true;
}
