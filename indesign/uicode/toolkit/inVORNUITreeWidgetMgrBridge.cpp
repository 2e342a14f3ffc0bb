// The widget manager of a composite tree.
#include "inVORNUITreeWidgetMgrBridge.h"

#include "IinVORNUITreeComposite.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIID.h"

// Forwards the tree's requests for node widgets to the composite on the same boss, which creates a
// widget, names its type, fills it and sets its indent. Each call queries the composite afresh;
// without one it is reported, and the tree gets a null widget, type 0, no indent, or false for a
// node not filled.
IControlView* inVORNUITreeWidgetMgrBridge::CreateWidgetForNode(const NodeID& node) const {
    InterfacePtr<IinVORNUITreeComposite> treeComposite(this, IID_IINVORNUITREECOMPOSITE);
    return DTP_ASSERT(treeComposite) ? treeComposite->createWidgetForNode(node) : nullptr;
}

WidgetID inVORNUITreeWidgetMgrBridge::GetWidgetTypeForNode(const NodeID& node) const {
    // The composite fills this through a reference, so the 0 set here is what the caller gets when
    // there is no composite.
    WidgetID widgetType{0};
    InterfacePtr<IinVORNUITreeComposite> treeComposite(this, IID_IINVORNUITREECOMPOSITE);
    if (DTP_ASSERT(treeComposite)) treeComposite->getWidgetTypeForNode(node, widgetType);
    return widgetType;
}

bool inVORNUITreeWidgetMgrBridge::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message) const {
    InterfacePtr<IinVORNUITreeComposite> treeComposite(this, IID_IINVORNUITREECOMPOSITE);
    return DTP_ASSERT(treeComposite) && treeComposite->applyNodeIDToWidget(node, widget, message);
}

double inVORNUITreeWidgetMgrBridge::GetIndentForNode(const NodeID& node) const {
    double indent = 0;
    InterfacePtr<IinVORNUITreeComposite> treeComposite(this, IID_IINVORNUITREECOMPOSITE);
    if (DTP_ASSERT(treeComposite)) treeComposite->getIndentForNode(node, indent);
    return indent;
}

CREATE_PMINTERFACE(inVORNUITreeWidgetMgrBridge, kinVORNUITreeWidgetMgrBridgeImpl);
