#pragma once
// The identifiers of the log-in: the connect dialog, the browser log-in and its token refresh, the task
// link dialog (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// Start-up, its commands and interceptor, the place command, the connect and task link dialogs.
constexpr ImplementationID kinVORNUIConnectDBDialogControllerImpl{0xa7b01};
constexpr ImplementationID kinVORNUIConnectDBDialogObserverImpl{0xa7b02};
constexpr ImplementationID kinVORNUIURLDialogControllerImpl{0xa7b8a};
constexpr ClassID kinVORNUIConnectDBDialogBoss{0xa7b01};
constexpr ClassID kinVORNUIURLDialogBoss{0xa7b8a};

// The connect dialog (view 2100): its body, the log-in fields, the proxy box and the proxy group
// (ten widgets from 0xa7b2a to 0xa7b33, the last of which is the group's frame, its lowest widget).
constexpr WidgetID kinVORNUIConnectDBBodyWidgetID{0xa7b14};
constexpr WidgetID kinVORNUIConnectDBUserWidgetID{0xa7b16};
constexpr WidgetID kinVORNUIConnectDBPasswordWidgetID{0xa7b17};
constexpr WidgetID kinVORNUIConnectDBServerWidgetID{0xa7b18};
constexpr WidgetID kinVORNUIConnectDBUseProxyWidgetID{0xa7be0};
constexpr WidgetID kinVORNUIConnectDBProxyFirstWidgetID{0xa7b2a};
constexpr WidgetID kinVORNUIConnectDBProxyHostWidgetID{0xa7b2c};
constexpr WidgetID kinVORNUIConnectDBProxyPortWidgetID{0xa7b2e};
constexpr WidgetID kinVORNUIConnectDBProxyUserWidgetID{0xa7b30};
constexpr WidgetID kinVORNUIConnectDBProxyPasswordWidgetID{0xa7b32};
constexpr WidgetID kinVORNUIConnectDBProxyLastWidgetID{0xa7b33};

// The task link dialog (view 4724): its body and the link's text.
constexpr int32_t kinVORNUIURLDialogView = 4724;
constexpr WidgetID kinVORNUIURLDialogBodyWidgetID{0xa7be1};
constexpr WidgetID kinVORNUIURLTextWidgetID{0xa7be0};

// The browser log-in: the access-token refresh task on the session (interface IID_IINVORNUIIDLETASK).
constexpr ImplementationID kinVORNUIIdleTaskImpl{0xa7b89};
