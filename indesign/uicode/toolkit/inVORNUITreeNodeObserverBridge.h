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


private:
    // The nearest enclosing widget's composite; null (reported) without one.
    InterfacePtr<IinVORNUITreeComposite> queryTreeComposite() const;
};
