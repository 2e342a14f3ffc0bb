#pragma once
// The trace tree of the diagnostic panel: one row per stage of the diagnostic display, with its
// title and its three break check boxes; ticking a box sets that break at once, without a refresh.

#include "CPMUnknown.h"
#include "IinVORNUITreeComposite.h"

class inVORNUIDiagnosticCompositeTree : public CPMUnknown<IinVORNUITreeComposite> {
public:
    // The indent per level of a row.
    static constexpr double kIndentPerLevel = 10;

    using CPMUnknown<IinVORNUITreeComposite>::CPMUnknown;
    IControlView* createWidgetForNode(const NodeID& node) const override;
    void getWidgetTypeForNode(const NodeID& node, WidgetID& widgetType) const override;
    bool applyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message) const override;
    void getIndentForNode(const NodeID& node, double& indent) const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
    int32_t getNodeType() const override;
    void nodeObserverAttach(CObserver* observer) override;
    void nodeObserverDetach(CObserver* observer) override;
    void nodeObserverUpdate(CObserver* observer, ClassID change, ISubject* subject, PMIID protocol,
                            void* changedBy) override;
};
