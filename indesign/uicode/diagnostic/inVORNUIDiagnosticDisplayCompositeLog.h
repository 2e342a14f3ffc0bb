#pragma once
// The log list of the diagnostic panel: one flat row per line of the diagnostic display's log.

#include "CPMUnknown.h"
#include "IinVORNUITreeComposite.h"

class inVORNUIDiagnosticDisplayCompositeLog : public CPMUnknown<IinVORNUITreeComposite> {
public:
    using CPMUnknown<IinVORNUITreeComposite>::CPMUnknown;
    IControlView* createWidgetForNode(const NodeID& node) const override;
    void getWidgetTypeForNode(const NodeID& node, WidgetID& widgetType) const override;
    bool applyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message) const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
    int32_t getNodeType() const override;
};
