#pragma once
// The identifiers of the plug-in as a whole: start-up and its commands, the responder, the services and the
// alert dialog, the shortcuts, the drag flavour and its sources, and the identifiers several features share
// (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// Interfaces of the plug-in.
constexpr PMIID IID_IINVORNUIIDLETASK{0xa7b08};

// Layer versions and the alert dialog: the responder boss with its service provider, responder and
// document observer; the services the logic plug-in calls; the alert dialog (view 2350) with its
// controller and observer, and the dialog observer other dialogs derive from.
constexpr ImplementationID kinVORNUIServiceProviderImpl{0xa7b5c};
constexpr ImplementationID kinVORNUIResponderImpl{0xa7b5d};
constexpr ImplementationID kinVORNUIObserverImpl{0xa7b5e};
constexpr ImplementationID kinVORNUIServicesImpl{0xa7b6f};
constexpr ImplementationID kinVORNUIAlertDialogControllerImpl{0xa7b70};
constexpr ImplementationID kinVORNUIAlertDialogObserverImpl{0xa7b71};
constexpr ClassID kinVORNUIResponderBoss{0xa7b5c};
constexpr ClassID kinVORNUIAlertDialogBoss{0xa7b70};
constexpr int32_t kinVORNUIAlertDialogView = 2350;

// The alert dialog's message and its second and third buttons (the first is the host's OK button).
constexpr WidgetID kinVORNUIAlertMessageWidgetID{0xa7be0};
constexpr WidgetID kinVORNUIAlertButton2WidgetID{0xa7b2a};
constexpr WidgetID kinVORNUIAlertButton3WidgetID{0xa7b2b};

// Command classes the plug-in creates by number.
constexpr ClassID kinVORNUIStartupCmdBoss{0xa7b51};
constexpr ClassID kinVORNUIToggleXMLViewCmdBoss{0xa7b52};
constexpr ClassID kinVORNUIPlaceCmdBoss{0xa7b53};

// Start-up, its commands and interceptor, the place command, the connect and task link dialogs.
constexpr ImplementationID kinVORNUIStartupShutdownImpl{0xa7b3f};
constexpr ImplementationID kinVORNUIStartupCmdImpl{0xa7b40};
constexpr ImplementationID kinVORNUICommandInterceptorImpl{0xa7b7d};
constexpr ImplementationID kinVORNUIToggleXMLViewCmdImpl{0xa7b87};
constexpr ImplementationID kinVORNUIPlaceCmdImpl{0xa7b93};
constexpr ClassID kinVORNUIStartupShutdownBoss{0xa7b3f};

// The connect dialog (view 2100): its body, the log-in fields, the proxy box and the proxy group
// (ten widgets from 0xa7b2a to 0xa7b33, the last of which is the group's frame, its lowest widget).
constexpr int32_t kinVORNUIConnectDBDialogView = 2100;

// The plug-in's actions that get default shortcuts at start-up (what they do comes with the menu
// actions).
constexpr ActionID kinVORNUIShortcutAction1ID{0xa7b10};
constexpr ActionID kinVORNUIShortcutAction2ID{0xa7b25};
constexpr ActionID kinVORNUIShortcutAction3ID{0xa7b01};
constexpr ActionID kinVORNUIShortcutAction4ID{0xa7b11};
constexpr ActionID kinVORNUIShortcutAction5ID{0xa7b0a};

// The object tree panel: the tree's hierarchy adaptor, node widgets, expander, observer and
// options; the panel's view and observer; their classes; the panel (view 3000) and the node widget
// (view 3100) with their widgets.
constexpr ClassID kinVORNStructureTreeWidgetBoss{0xa7bd8};

// The diagnostic panel (root widget 405): its view, observer and tree composites, the panel's
// widgets, the node views of its trace tree and log list with their widgets, and the lists' tree types.
constexpr WidgetID kinVORNUIDiagnosticPanelWidgetID{405};

// Drag sources: the object tree's, the attribute tree's and the image grid's, the data-exchange
// handler of the plug-in's drag flavour (its boss carries the logic plug-in's place request), and
// that flavour, under which every source offers its place request.
constexpr uint32_t kinVORNPlaceDataFlavor = 0x4550;

// Tree-node menus and double clicks: the right click that opens the panel's menu and the double
// click that confirms the dialog, each on a tree node widget of its own class.
constexpr ImplementationID kinVORNUIPanelMenuTreeViewNodeWidgetEHImpl{0xa7b37};
constexpr ClassID kinVORNUIPanelMenuTreeNodeWidgetBoss{0xa7be8};

// The attribute tree view: its node hierarchy, row maker and row observer, its node type, the row
// view 3140 with its widgets, and the classes of its rows and their expanders.
constexpr ClassID kinVORNAttribTreeExpanderWidgetBoss{0xa7bdd};

// Document upkeep: the layer version dialog (view 2200) with its controller, observer and row
// observer, its rows (view 3120) and their widgets; the unlock and remount dialog (view 4725) with
// its rows (view 4726). Each dialog's class carries its controller's number.
constexpr int32_t kinVORNUILVUDialogView = 2200;
