#pragma once
// The identifiers of the plug-in's own interfaces and what its toolkit registers: tree and list widgets,
// icons, previews, coloured texts, tips, asset options (prefix 0xa7b00).
// Implementation, class, interface, widget and action identifiers are separate number spaces, so
// one number may name one of each (implementation 0xa7b0b is the structure panel's observer,
// interface 0xa7b0b the services the logic plug-in calls). Each folder of the plug-in keeps the
// identifiers it owns in its own header; the numbers are allotted in the implementation table
// (inVORNUIImplementations.h).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// Interfaces of the plug-in.
constexpr PMIID IID_IINVORNUIDELEGATEDEH{0xa7b00};
constexpr PMIID IID_IINVORNASSETOPTIONS{0xa7b04};
constexpr PMIID IID_IINVORNUISTRUCTURETREEOPTIONS{0xa7b06};

// IID_IINVORNUISERVICES (0xa7b0b) is in inVORNLogicID.h: the logic plug-in calls it.
constexpr PMIID IID_IINVORNUITREECOMPOSITE{0xa7b0e};

// Implementations registered so far (their entries in the implementation table name them too).
constexpr ImplementationID kinVORNUIDialogListTreeViewHierarchyAdaptorImpl{0xa7b1a};
constexpr ImplementationID kinVORNUIDialogListTreeViewWidgetMgrImpl{0xa7b1c};
constexpr ImplementationID kinVORNUITreeWidgetMgrBridgeImpl{0xa7b25};
constexpr ImplementationID kinVORNUITreeViewHierarchyAdapterBridgeImpl{0xa7b26};
constexpr ImplementationID kinVORNUITreeNodeObserverBridgeImpl{0xa7b27};

// Icons and previews: the custom views, the coloured static texts and the tree node tip.
constexpr ImplementationID kinVORNAssetPreviewCustomViewImpl{0xa7b0d};
constexpr ImplementationID kinVORNUIObjTypeIconCustomViewImpl{0xa7b0e};
constexpr ImplementationID kinVORNUIPanelTreeViewNodeTipImpl{0xa7b94};
constexpr ImplementationID kinVORNColouredStaticTextViewImpl{0xa7b9a};
constexpr ImplementationID kinVORNTaskColouredStaticTextViewImpl{0xa7b9b};

// Layer versions and the alert dialog: the responder boss with its service provider, responder and
// document observer; the services the logic plug-in calls; the alert dialog (view 2350) with its
// controller and observer, and the dialog observer other dialogs derive from.
constexpr ImplementationID kinVORNUICloseableDialogObserverImpl{0xa7b48};

// Widget classes of the plug-in's tree toolkit: a tree view whose rows a composite on its boss
// makes, that tree's node widget, and a list tree whose rows its dialog's controller gives.
constexpr ClassID kinVORNUICompositeTreeWidgetBoss{0xa7b60};
constexpr ClassID kinVORNUICompositeTreeNodeWidgetBoss{0xa7b61};
constexpr ClassID kinVORNUIDialogListTreeWidgetBoss{0xa7b62};

// Icons and previews: widgets drawn by the custom views (an icon by name, an image file's
// preview), the two coloured static texts, and a tree node widget whose string data is its tip.
constexpr ClassID kinVORNUIObjTypeIconWidgetBoss{0xa7bc0};
constexpr ClassID kinVORNAssetPreviewWidgetBoss{0xa7bc1};
constexpr ClassID kinVORNColouredStaticTextWidgetBoss{0xa7bc2};
constexpr ClassID kinVORNTaskColouredStaticTextWidgetBoss{0xa7bc3};
constexpr ClassID kinVORNUITipTreeNodeWidgetBoss{0xa7bc4};

// The object tree panel: the tree's hierarchy adaptor, node widgets, expander, observer and
// options; the panel's view and observer; their classes; the panel (view 3000) and the node widget
// (view 3100) with their widgets.
constexpr ImplementationID kinVORNUIStructureTreeOptionsPersistImpl{0xa7b3c};
constexpr WidgetID kinVORNObjectTreeWidgetID{0xa7b01};

// The drop into the layout: the layout drop target's flavour helper for the plug-in's flavour, and
// the asset options of a panel (the persistent choice and value with the observer of its widgets).
constexpr ImplementationID kinVORNAssetOptionsObserverImpl{0xa7b22};
constexpr ImplementationID kinVORNAssetOptionsPersistImpl{0xa7b23};
constexpr ClassID kinVORNAssetOptionsPanelWidgetBoss{0xa7b22};

// Tree-node menus and double clicks: the right click that opens the panel's menu and the double
// click that confirms the dialog, each on a tree node widget of its own class.
constexpr ImplementationID kinVORNUIWidgetDblClickCloseDialogEHImpl{0xa7b49};
constexpr ClassID kinVORNUIDblClickCloseDialogTreeNodeWidgetBoss{0xa7be9};
