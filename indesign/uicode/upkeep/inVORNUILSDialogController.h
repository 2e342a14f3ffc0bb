#pragma once
// The controller of the line styles dialog (view 4200): one row per style of the working line-style
// map (dtpLineStyleEditor), copied from the front document when the dialog opens, and the map's four
// numbers; OK writes the working map into the document's data record, Cancel leaves the document as
// it was.

#include "inVORNUIListTreeDialogController.h"
#include "inVORNUIUpkeepID.h"

class dtpLineStyleMap;

class inVORNUILSDialogController : public inVORNUIListTreeDialogController {
public:
    using inVORNUIListTreeDialogController::inVORNUIListTreeDialogController;
    void InitializeDialogFields(IActiveContext* context) override;
    // Refuses a map number that is no number, with its field.
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;

    int32_t getRowWidgetID() const override { return kinVORNUILSRowView; }
    int32_t getNumRows() const override;
    // The row shows its style (the row observer's showing, also for a row widget used again).
    bool applyNodeIDToWidget(const NodeID& node, IControlView* rowWidget, int32_t message) const override;

    // The list shown anew from the working map.
    void initTree();
    // The working map becomes a copy of the map (an imported document's), its numbers shown.
    void replaceLineStyles(const dtpLineStyleMap& map);

private:
    void showMapValues();
};
