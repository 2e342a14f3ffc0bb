#pragma once
// The identifiers of tree views: the interfaces on a tree widget and its node widgets, the host's
// expander widget, the selection message, and the stand-in's classes and implementations (its own
// numbers in the block 0xf05c0-0xf05cf of the user interface's range).

#include "UIIDs.h"

constexpr PMIID IID_ITREEVIEWCONTROLLER{0x66a};
constexpr PMIID IID_ITREEVIEWMGR{0x66b};
constexpr PMIID IID_ITREENODEIDDATA{0x671};
constexpr PMIID IID_ITREEVIEWHIERARCHYADAPTER{0x673};
constexpr PMIID IID_ITREEVIEWWIDGETMGR{0xf05c0};

// The expander of a node widget; its boolean data is selected while the node is open.
constexpr WidgetID kTreeNodeExpanderWidgetID{1566};
// Sent on the tree's subject under IID_ITREEVIEWCONTROLLER when the selection changed.
constexpr ClassID kTreeSelectionChangedMessage{1899};

// The tree widget (a plug-in's tree class adds its hierarchy adapter and widget manager), the
// base of node widgets (node-ID data; a click selects the node alone) and the expander (a click
// opens or closes the node).
constexpr ClassID kTreeViewWidgetBoss{0xf05c0};
constexpr ClassID kTreeNodeWidgetBoss{0xf05c1};
constexpr ClassID kTreeExpanderWidgetBoss{0xf05c2};

constexpr ImplementationID kTreeViewMgrImpl{0xf05c0};
constexpr ImplementationID kTreeViewControllerImpl{0xf05c1};
constexpr ImplementationID kTreeNodeIDDataImpl{0xf05c2};
constexpr ImplementationID kTreeNodeEventHandlerImpl{0xf05c3};
constexpr ImplementationID kTreeExpanderEventHandlerImpl{0xf05c4};
