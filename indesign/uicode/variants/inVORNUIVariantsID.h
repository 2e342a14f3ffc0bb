#pragma once
// The identifiers of the variant dialogs and the version mapping dialog (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// The variant dialogs and the version mapping dialog: the variant dialog (view 4800) and the
// source/target variant dialog (view 4802) with their controllers, the latter's observer and the
// variant tree's composite; their classes, their widgets and the tree's row (view 4801); the
// version mapping dialog (view 4500) with its list's hierarchy adaptor, row manager and row
// observer, their classes, its widgets and the list's row (view 4501).
constexpr ImplementationID kinVORNUIVariantDialogControllerImpl{0xa7b8d};
constexpr ImplementationID kinVORNUIVariantCompositeTreeImpl{0xa7b8e};
constexpr ImplementationID kinVORNUIVariantSourceTargetDialogControllerImpl{0xa7b90};
constexpr ImplementationID kinVORNUIVariantSourceTargetDialogObserverImpl{0xa7b91};
constexpr ClassID kinVORNUIVariantDialogBoss{0xa7b8d};
constexpr ClassID kinVORNUIVariantTreeWidgetBoss{0xa7b8e};
constexpr ClassID kinVORNUIVariantSourceTargetDialogBoss{0xa7b90};
constexpr int32_t kinVORNUIVariantDialogView = 4800;
constexpr int32_t kinVORNUIVariantRowView = 4801;
constexpr int32_t kinVORNUIVariantSourceTargetDialogView = 4802;
constexpr WidgetID kinVORNVariantTitleWidgetID{0xa7b2c};
constexpr WidgetID kinVORNVariantTreeWidgetID{0xa7be0};
constexpr WidgetID kinVORNVariantSourceTargetTreeWidgetID{0xa7b2d};
constexpr WidgetID kinVORNVariantSourceWidgetID{0xa7b2e};
constexpr WidgetID kinVORNVariantRowTextWidgetID{0xa7b2a};
constexpr WidgetID kinVORNVariantRowCheckBoxWidgetID{0xa7b2b};
constexpr int32_t kinVORNUIVariantTreeType = 0xa7b17;
constexpr ImplementationID kinVORNUIVersionMappingDialogControllerImpl{0xa7b5f};
constexpr ImplementationID kinVORNUIVersionMappingTreeViewHierarchyAdaptorImpl{0xa7b60};
constexpr ImplementationID kinVORNUIVersionMappingTreeViewNodeObserverImpl{0xa7b61};
constexpr ImplementationID kinVORNUIVersionMappingTreeViewWidgetMgrImpl{0xa7b62};
constexpr ClassID kinVORNUIVersionMappingDialogBoss{0xa7b5f};
constexpr ClassID kinVORNUIVersionMappingTreeWidgetBoss{0xa7bf0};
constexpr ClassID kinVORNUIVersionMappingRowWidgetBoss{0xa7bf1};
constexpr int32_t kinVORNUIVersionMappingDialogView = 4500;
constexpr int32_t kinVORNUIVersionMappingRowView = 4501;
constexpr WidgetID kinVORNVersionMappingTreeWidgetID{0xa7bf0};
constexpr WidgetID kinVORNVersionMappingRowWidgetType{0xa7bf1};
constexpr WidgetID kinVORNVersionMappingSourceWidgetID{0xa7bf2};
constexpr WidgetID kinVORNVersionMappingTargetWidgetID{0xa7bf3};
constexpr int32_t kinVORNUIVersionMappingTreeType = 0xa7ba2;
