#pragma once
// One object that answers everything a tree view needs: the children under a path, the tree type,
// the node widgets with their indent and filling, and what a node widget's observer hears. The
// bridges on the tree's bosses forward the host's calls to it.

#include "IControlView.h"
#include "IPMUnknown.h"
#include "NodeID.h"
#include "dtpIntPath.h"
#include "inVORNUIID.h"

class CObserver;
class ISubject;

class IinVORNUITreeComposite : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNUITREECOMPOSITE.value };

    // A new node widget, null when none can be made.
    virtual IControlView* createWidgetForNode(const NodeID& node) const = 0;
    virtual void getWidgetTypeForNode(const NodeID& node, WidgetID& widgetType) const = 0;
    virtual bool applyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message) const = 0;
    virtual void getIndentForNode(const NodeID& node, double& indent) const { indent = 0; }
    virtual int32_t getNumChildren(const dtpIntPath& path) const = 0;
    virtual int32_t getNodeType() const = 0;
    virtual void nodeObserverAttach(CObserver* observer) {}
    virtual void nodeObserverDetach(CObserver* observer) {}
    virtual void nodeObserverUpdate(CObserver* observer, ClassID change, ISubject* subject, PMIID protocol,
                                    void* changedBy) {}
};
