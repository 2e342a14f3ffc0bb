#pragma once
// The identifiers of the diagnostic panel (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// The diagnostic panel (root widget 405): its view, observer and tree composites, the panel's
// widgets, the node views of its trace tree and log list with their widgets, and the lists' tree types.
constexpr ImplementationID kinVORNUIDiagnosticPanelObserverImpl{0xa7b28};
constexpr ImplementationID kinVORNUIDiagnosticPanelControlViewImpl{0xa7b29};
constexpr ImplementationID kinVORNUIDiagnosticCompositeTreeImpl{0xa7b2a};
constexpr ImplementationID kinVORNUIDiagnosticDisplayCompositeLogImpl{0xa7b2b};
constexpr ClassID kinVORNUIDiagnosticPanelBoss{0xa7b28};
constexpr ClassID kinVORNUIDiagnosticTreeWidgetBoss{0xa7b2a};
constexpr ClassID kinVORNUIDiagnosticLogWidgetBoss{0xa7b2b};
constexpr int32_t kinVORNUIDiagnosticPanelView = 405;
constexpr WidgetID kinVORNUIDiagnosticTreeWidgetID{0xa7b2a};
constexpr WidgetID kinVORNUIDiagnosticLogWidgetID{0xa7b33};
constexpr WidgetID kinVORNUIDiagnosticContinueWidgetID{0xa7b2c};
constexpr WidgetID kinVORNUIDiagnosticEnterTitleWidgetID{0xa7b30};
constexpr WidgetID kinVORNUIDiagnosticMessageTitleWidgetID{0xa7b31};
constexpr WidgetID kinVORNUIDiagnosticExitTitleWidgetID{0xa7b32};
constexpr WidgetID kinVORNUIDiagnosticListsWidgetID{0xa7b35};
constexpr int32_t kinVORNUIDiagnosticTreeNodeView = 4722;
constexpr int32_t kinVORNUIDiagnosticLogNodeView = 4723;
constexpr WidgetID kinVORNUIDiagnosticNodeTitleWidgetID{0xa7b2b};
constexpr WidgetID kinVORNUIDiagnosticBreakOnEnterWidgetID{0xa7b2d};
constexpr WidgetID kinVORNUIDiagnosticBreakOnMessageWidgetID{0xa7b2e};
constexpr WidgetID kinVORNUIDiagnosticBreakOnExitWidgetID{0xa7b2f};
constexpr WidgetID kinVORNUIDiagnosticLogLineWidgetID{0xa7b34};
constexpr int32_t kinVORNUIDiagnosticTreeType = 0xa7b98;
constexpr int32_t kinVORNUIDiagnosticLogTreeType = 0xa7b9b;
