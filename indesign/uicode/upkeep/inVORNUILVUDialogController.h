#pragma once
// The controller of the layer version dialog (view 2200): one row per layer of the process-wide
// layer version table (dtpLayerVersionController), which the bridge rebuilt for the front document
// before opening the dialog; OK hands the layers marked to apply, with the update mode and its two
// switches, to the logic plug-in. The dialog keeps nothing of its own: every choice goes straight
// into the table.

#include "inVORNUIListTreeDialogController.h"
#include "inVORNUIUpkeepID.h"

class inVORNUILVUDialogController : public inVORNUIListTreeDialogController {
public:
    using inVORNUIListTreeDialogController::inVORNUIListTreeDialogController;
    void InitializeDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;

    int32_t getRowWidgetID() const override { return kinVORNUILVURowView; }
    int32_t getNumRows() const override;
    bool applyNodeIDToWidget(const NodeID& node, IControlView* rowWidget, int32_t message) const override;

    // The layer's row as the table has it: the new version's name selected among the offered ones,
    // the new context and workspace, apply and the override box enabled as the layer allows.
    static void showLayerChoice(IControlView* rowWidget, size_t layer);
    // Whether the publication of the layers' current versions is a market publication, whose
    // versions may not be changed.
    static bool currentIsMarketPublication();
};
