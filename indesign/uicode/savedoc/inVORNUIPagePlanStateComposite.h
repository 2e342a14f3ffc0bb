#pragma once
// The page plan states of the save-to-server dialog's target: one row per state of the save
// settings with its page number, the plan's path and the state, and a button with which the user
// chooses another planned page for that page in the publication tree choice dialog.

#include "CPMUnknown.h"
#include "IinVORNUITreeComposite.h"

class inVORNUIPagePlanStateComposite : public CPMUnknown<IinVORNUITreeComposite> {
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

    // The string key of a state's text; null for a value without one.
    static const char* stateKey(int32_t state);

private:
    // The row's plan chosen anew, starting at its planned page, or for a wrong one at the dialog's
    // selected target; the row is drawn again when the plan changed.
    static void choosePlan(CObserver* row, const NodeID& node);
};
