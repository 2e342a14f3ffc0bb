#pragma once
// The identifiers of the publication view, its actions and the publication tree choice dialogs (prefix
// 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// Interfaces of the plug-in.
constexpr PMIID IID_IINVORNPLANNEDPAGEDATA{0xa7b07};
constexpr PMIID IID_IINVORNPAGEPREVIEWDATA{0xa7b09};

// IID_IINVORNUISERVICES (0xa7b0b) is in inVORNLogicID.h: the logic plug-in calls it.
constexpr PMIID IID_IINVORNUIPUBLICATIONTREEDATA{0xa7b0c};

// The publication view: the plan widget (its data, drawing, mouse and tip), the page preview and
// the pages panel, the publication tree's adaptor, widget manager, observer and display mode, the
// panel's view, observer and expander handler; their widget classes and the panel's widgets.
constexpr ImplementationID kinVORNPlannedPageDataImpl{0xa7b57};
constexpr ImplementationID kinVORNPlannedPageViewImpl{0xa7b56};
constexpr ImplementationID kinVORNPlanendPageEventHandlerImpl{0xa7b55};
constexpr ImplementationID kinVORNPlannedPageTipImpl{0xa7b58};
constexpr ImplementationID kinVORNPagePreviewViewImpl{0xa7b59};
constexpr ImplementationID kinVORNPagePreviewDataImpl{0xa7b5a};
constexpr ImplementationID kinVORNPagesPanelControlViewImpl{0xa7b54};
constexpr ImplementationID kinVORNPublicationTreeViewHierarchyAdaptorImpl{0xa7b52};
constexpr ImplementationID kinVORNPublicationTreeViewWidgetMgrImpl{0xa7b50};
constexpr ImplementationID kinVORNPublicationTreeViewObserverImpl{0xa7b51};
constexpr ImplementationID kinVORNUIPublicationTreeDataPersistImpl{0xa7b82};
constexpr ImplementationID kinVORNUIPublicationViewPanelControlViewImpl{0xa7b4d};
constexpr ImplementationID kinVORNUIPublicationViewPanelObserverImpl{0xa7b4e};
constexpr ImplementationID kinVORNPublicationTreeViewNodeExpanderEHImpl{0xa7b53};
constexpr ClassID kinVORNPlannedPageWidgetBoss{0xa7bd0};
constexpr ClassID kinVORNPagePreviewWidgetBoss{0xa7bd1};
constexpr ClassID kinVORNPagesPanelWidgetBoss{0xa7bd2};
constexpr ClassID kinVORNPublicationTreeWidgetBoss{0xa7bd3};
constexpr ClassID kinVORNPublicationViewPanelBoss{0xa7bd4};
constexpr ClassID kinVORNPublicationTreeExpanderWidgetBoss{0xa7bd5};

// The panel's widgets: the panel, its tree, message, variant line, pages panel with the plan widget
// and the preview, the two areas of its layout; the tree's row (view 4401) with its icon and text.
constexpr WidgetID kinVORNPublicationViewPanelWidgetID{0xa7bdf};
constexpr WidgetID kinVORNPublicationTreeWidgetID{0xa7b2a};
constexpr WidgetID kinVORNPublicationViewMessageWidgetID{0xa7b2f};
constexpr WidgetID kinVORNPublicationViewVariantLabelWidgetID{0xa7bf9};
constexpr WidgetID kinVORNPublicationViewVariantWidgetID{0xa7bfa};
constexpr WidgetID kinVORNPublicationViewPagesWidgetID{0xa7bee};
constexpr WidgetID kinVORNPublicationViewPlanWidgetID{0xa7bec};
constexpr WidgetID kinVORNPublicationViewPreviewWidgetID{0xa7bed};
constexpr WidgetID kinVORNPublicationViewSizedAreaWidgetID{0xa7b30};
constexpr WidgetID kinVORNPublicationViewFixedAreaWidgetID{0xa7b2e};
constexpr WidgetID kinVORNPublicationTreeRowWidgetID{0xa7be9};
constexpr WidgetID kinVORNPublicationTreeRowIconWidgetID{0xa7bea};
constexpr WidgetID kinVORNPublicationTreeRowTextWidgetID{0xa7beb};
constexpr int32_t kinVORNPublicationViewPanelView = 4400;
constexpr int32_t kinVORNPublicationTreeRowView = 4401;

// The publication tree's node type in its node IDs.
constexpr int32_t kinVORNPublicationTreeType = 4401;

// The version, publication and plan choice dialog (views 4320 and 4321): controller, observer,
// class, the publication tree and the context drop-down.
constexpr ImplementationID kinVORNUICVDialogControllerImpl{0xa7b6a};
constexpr ImplementationID kinVORNUICVDialogObserverImpl{0xa7b6b};
constexpr ClassID kinVORNUICVDialogBoss{0xa7b6a};
constexpr int32_t kinVORNUICVChoiceDialogView = 4320;
constexpr int32_t kinVORNUICVPlaceDataDialogView = 4321;
constexpr WidgetID kinVORNCVTreeWidgetID{0xa7bd1};
constexpr WidgetID kinVORNCVContextWidgetID{0xa7be0};

// The publication view's actions: their component with its dynamic pop-up menu (one boss), the
// pop-up menu's name, and the actions of the panel's menu.
constexpr ImplementationID kinVORNPublicationViewPanelActionComponentImpl{0xa7b4f};
constexpr ImplementationID kinVORNUIPublicationViewDynamicMenuImpl{0xa7b8f};
constexpr ClassID kinVORNPublicationViewActionComponentBoss{0xa7bd6};
inline constexpr char kinVORNPublicationViewPopupMenuPath[] = "0xa7b00kinVORNUIPublicationViewPopupMenuNameKey";
constexpr ActionID kinVORNPVMountPlannedPageActionID{0xa7b26};
constexpr ActionID kinVORNPVMountOnCurrentPageActionID{0xa7b3c};
constexpr ActionID kinVORNPVUnmountPlannedPageActionID{0xa7b27};
constexpr ActionID kinVORNPVRemountPlannedPageActionID{0xa7b28};
constexpr ActionID kinVORNPVUnmountCellsActionID{0xa7b3d};
constexpr ActionID kinVORNPVMountCellsActionID{0xa7b44};
constexpr ActionID kinVORNPVRemountCellsActionID{0xa7b29};
constexpr ActionID kinVORNPVCreateDocFromPlanActionID{0xa7b4c};
constexpr ActionID kinVORNPVOpenActualPageActionID{0xa7b35};
constexpr ActionID kinVORNPVImportNotesActionID{0xa7b68};
constexpr ActionID kinVORNPVSaveTemplateActionID{0xa7b6b};
constexpr ActionID kinVORNPVPagePickupActionID{0xa7b4b};

// "PV" 0 to 5 are the six actions from here on.
constexpr ActionID kinVORNPVDisplayMode0ActionID{0xa7b3e};
constexpr ActionID kinVORNPVScrollToPlanActionID{0xa7b45};
constexpr ActionID kinVORNPVRefreshTreeActionID{0xa7b4a};
constexpr ActionID kinVORNPVMountAnotherVariantActionID{0xa7b62};
constexpr ActionID kinVORNPVRemoveCopiedVariantContentActionID{0xa7b63};
constexpr ActionID kinVORNPVRemoveCommonSiblingContentActionID{0xa7b64};
constexpr ActionID kinVORNPVCopyVariantContentActionID{0xa7b65};
constexpr ActionID kinVORNPVCopySiblingContentActionID{0xa7b66};
