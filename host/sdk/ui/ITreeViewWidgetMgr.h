#pragma once
// A plug-in's node widgets: which widget shows a node, and filling it for the node.

#include "IPMUnknown.h"
#include "NodeID.h"
#include "TreeViewIDs.h"

class IControlView;

class ITreeViewWidgetMgr : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITREEVIEWWIDGETMGR.value };
    // A new node widget; not counted (the user interface keeps widgets for the host's life), null
    // when it cannot be made.
    virtual IControlView* CreateWidgetForNode(const NodeID& node) const = 0;
    // Nodes of one widget type share widgets: the host hands a widget made for one to another.
    virtual WidgetID GetWidgetTypeForNode(const NodeID& node) const = 0;
    // Fills the widget for the node; message is the host's reason (0 for none).
    virtual bool ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32_t message = 0) const = 0;
    // How far the node's row is indented, in points.
    virtual double GetIndentForNode(const NodeID& node) const = 0;
};
