#pragma once
// The controller of the unlock and remount dialog (view 4725): lists the items mounted into the
// document (dtpMountedItemList, refilled at every opening); OK unlocks the page items of the rows
// chosen last and, opened to remount (the dialog's flag set), mounts them again from their source.

#include "inVORNUIListTreeDialogController.h"
#include "inVORNUIUpkeepID.h"

class inVORNUIMIDialogController : public inVORNUIListTreeDialogController {
public:
    using inVORNUIListTreeDialogController::inVORNUIListTreeDialogController;
    void InitializeDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;

    int32_t getRowWidgetID() const override { return kinVORNUIMIRowView; }
    int32_t getNumRows() const override;
    bool applyNodeIDToWidget(const NodeID& node, IControlView* rowWidget, int32_t message) const override;

    bool isRemount() const { return remount_; }

private:
    bool remount_ = false;
};
