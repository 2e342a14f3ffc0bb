#pragma once
// The observer on each node widget of a composite tree: attaching, detaching and what it hears go to
// the composite found above the node widget.

#include "CObserver.h"
#include "IControlView.h"
#include "InterfacePtr.h"

#include <cstdint>
#include <vector>

class IinVORNUITreeComposite;

class inVORNUITreeNodeObserverBridge : public CObserver {
public:
    using CObserver::CObserver;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

    // A node widget made from the plug-in's view resource, its observer attached to the row's check
    // boxes: rows are made while the tree's dialog or panel is open, after it attached its
    // observers, and are reused, never remade. Null (reported) without the resource.
    static IControlView* makeRow(int32_t view, const std::vector<WidgetID>& boxes);
    // Attaches the observer to the state of the row's check boxes (once), or detaches it.
    static void attachToBoxes(CObserver* observer, const std::vector<WidgetID>& boxes, bool attach);

private:
    // The nearest enclosing widget's composite; null (reported) without one.
    InterfacePtr<IinVORNUITreeComposite> queryTreeComposite() const;
};
