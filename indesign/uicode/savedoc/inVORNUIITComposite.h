#pragma once
// The list of the invalid transformations dialog: one row per attribute identifier with its
// invalid transformation, ticked while it is chosen for removal; ticking a row chooses it.

#include "CPMUnknown.h"
#include "IinVORNUITreeComposite.h"

class inVORNUIITComposite : public CPMUnknown<IinVORNUITreeComposite> {
public:
    using CPMUnknown<IinVORNUITreeComposite>::CPMUnknown;
    IControlView* createWidgetForNode(const NodeID& node) const override;
    void getWidgetTypeForNode(const NodeID& node, WidgetID& widgetType) const override;
    bool applyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message) const override;
    int32_t getNumChildren(const dtpIntPath& path) const override;
    int32_t getNodeType() const override;
    void nodeObserverAttach(CObserver* observer) override;
    void nodeObserverDetach(CObserver* observer) override;
    void nodeObserverUpdate(CObserver* observer, ClassID change, ISubject* subject, PMIID protocol,
                            void* changedBy) override;
};
