#pragma once
// The identifiers of the save-to-server dialog with its page plan states and the invalid transformations
// dialog (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// The save-to-server dialog (view 3240): controller, observer, class, and its widgets: the target's
// object tree, the data choice, close after saving, the template size fields with their labels,
// the page plan states with theirs.
constexpr ImplementationID kinVORNUISaveDocToDBDialogControllerImpl{0xa7b3b};
constexpr ImplementationID kinVORNUISaveDocToDBDialogObserverImpl{0xa7b69};
constexpr ClassID kinVORNUISaveDocToDBDialogBoss{0xa7b3b};
constexpr int32_t kinVORNUISaveDocToDBDialogView = 3240;
constexpr WidgetID kinVORNDoc2DBTreeWidgetID{0xa7be0};
constexpr WidgetID kinVORNDoc2DBChoiceWidgetID{0xa7b2a};
constexpr WidgetID kinVORNDoc2DBCloseWidgetID{0xa7b2b};
constexpr WidgetID kinVORNDoc2DBMinWidthWidgetID{0xa7b2c};
constexpr WidgetID kinVORNDoc2DBMaxWidthWidgetID{0xa7b2d};
constexpr WidgetID kinVORNDoc2DBMinHeightWidgetID{0xa7b2e};
constexpr WidgetID kinVORNDoc2DBMaxHeightWidgetID{0xa7b2f};
constexpr WidgetID kinVORNDoc2DBWidthLabelWidgetID{0xa7b30};
constexpr WidgetID kinVORNDoc2DBHeightLabelWidgetID{0xa7b31};
constexpr WidgetID kinVORNDoc2DBSizesHeadingWidgetID{0xa7b32};
constexpr WidgetID kinVORNDoc2DBSizesNoteWidgetID{0xa7b33};
constexpr WidgetID kinVORNDoc2DBPlanStatesWidgetID{0xa7b34};
constexpr WidgetID kinVORNDoc2DBPlanStatesHeadingWidgetID{0xa7b39};
constexpr WidgetID kinVORNDoc2DBPlanLabelWidgetID{0xa7b3a};
constexpr WidgetID kinVORNDoc2DBStateLabelWidgetID{0xa7b3b};

// Saving to the server: the page plan state rows of dialog 3240 (their tree's class and composite,
// row view 4803 with its widgets); the invalid transformations dialog (view 4900): controller,
// observer, class, its "all" box and list, and the list's class, composite and row (view 4901).
constexpr ImplementationID kinVORNUIPagePlanStateCompositeImpl{0xa7b92};
constexpr ClassID kinVORNUIPagePlanStateTreeWidgetBoss{0xa7b92};
constexpr int32_t kinVORNUIPagePlanStateRowView = 4803;
constexpr int32_t kinVORNUIPagePlanStateTreeType = 4803;
constexpr WidgetID kinVORNPagePlanStateRowWidgetID{0xa7b34};
constexpr WidgetID kinVORNPagePlanStateNumberWidgetID{0xa7b35};
constexpr WidgetID kinVORNPagePlanStatePathWidgetID{0xa7b36};
constexpr WidgetID kinVORNPagePlanStateStateWidgetID{0xa7b37};
constexpr WidgetID kinVORNPagePlanStateChooseWidgetID{0xa7b38};
constexpr ImplementationID kinVORNUIITDialogControllerImpl{0xa7b95};
constexpr ImplementationID kinVORNUIITDialogObserverImpl{0xa7b96};
constexpr ImplementationID kinVORNUIITCompositeImpl{0xa7b97};
constexpr ClassID kinVORNUIITDialogBoss{0xa7b95};
constexpr ClassID kinVORNUIITListWidgetBoss{0xa7b97};
constexpr int32_t kinVORNUIITDialogView = 4900;
constexpr int32_t kinVORNUIITRowView = 4901;
constexpr int32_t kinVORNUIITTreeType = 0xa7b9b;
constexpr WidgetID kinVORNITMessageWidgetID{0xa7b29};
constexpr WidgetID kinVORNITAllWidgetID{0xa7b2e};
constexpr WidgetID kinVORNITListWidgetID{0xa7be0};
constexpr WidgetID kinVORNITAttributeLabelWidgetID{0xa7b30};
constexpr WidgetID kinVORNITTransformationLabelWidgetID{0xa7b31};
constexpr WidgetID kinVORNITRowWidgetID{0xa7b2a};
constexpr WidgetID kinVORNITRowAttributeWidgetID{0xa7b2b};
constexpr WidgetID kinVORNITRowTransformationWidgetID{0xa7b2c};
constexpr WidgetID kinVORNITRowRemoveWidgetID{0xa7b2d};
