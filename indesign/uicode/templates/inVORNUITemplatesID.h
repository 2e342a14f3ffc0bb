#pragma once
// The identifiers of the template panel, its frame palette, the text tag options and transformation dialogs
// (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// The text tag options dialog (view 3180): its controller and observer, its class, and the widgets of
// its rows (value widget, then label); the widgets of the template panel's transformation row.
constexpr ImplementationID kinVORNUITextTagOptionsDialogControllerImpl{0xa7b34};
constexpr ImplementationID kinVORNUITextTagOptionsDialogObserverImpl{0xa7b5b};
constexpr ClassID kinVORNUITextTagOptionsDialogBoss{0xa7b34};
constexpr int32_t kinVORNUITextTagOptionsDialogView = 3180;
constexpr WidgetID kinVORNTTOBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNTTODeleteBeforeWidgetID{0xa7b2a};
constexpr WidgetID kinVORNTTODeleteBeforeLabelWidgetID{0xa7be0};
constexpr WidgetID kinVORNTTODeleteAfterWidgetID{0xa7b2c};
constexpr WidgetID kinVORNTTODeleteAfterLabelWidgetID{0xa7b2b};
constexpr WidgetID kinVORNTTODefaultTextWidgetID{0xa7b2e};
constexpr WidgetID kinVORNTTODefaultTextLabelWidgetID{0xa7b2d};
constexpr WidgetID kinVORNTTORepeatSeparatorWidgetID{0xa7b30};
constexpr WidgetID kinVORNTTORepeatSeparatorLabelWidgetID{0xa7b2f};
constexpr WidgetID kinVORNTTOConditionWidgetID{0xa7b36};
constexpr WidgetID kinVORNTTOFirstLineStyleWidgetID{0xa7b3e};
constexpr WidgetID kinVORNTTOFirstLineStyleLabelWidgetID{0xa7b3d};
constexpr WidgetID kinVORNTTOOddLineStyleWidgetID{0xa7b40};
constexpr WidgetID kinVORNTTOOddLineStyleLabelWidgetID{0xa7b3f};
constexpr WidgetID kinVORNTTOEvenLineStyleWidgetID{0xa7b3a};
constexpr WidgetID kinVORNTTOEvenLineStyleLabelWidgetID{0xa7b39};
constexpr WidgetID kinVORNTTOLastOddLineStyleWidgetID{0xa7b44};
constexpr WidgetID kinVORNTTOLastOddLineStyleLabelWidgetID{0xa7b43};
constexpr WidgetID kinVORNTTOLastEvenLineStyleWidgetID{0xa7b46};
constexpr WidgetID kinVORNTTOLastEvenLineStyleLabelWidgetID{0xa7b45};
constexpr WidgetID kinVORNTTONodeFilterWidgetID{0xa7be7};
constexpr WidgetID kinVORNTTONodeFilterLabelWidgetID{0xa7be6};
constexpr WidgetID kinVORNTPTransformationWidgetID{0xa7b32};
constexpr WidgetID kinVORNTPTransformationLabelWidgetID{0xa7b31};
constexpr WidgetID kinVORNTPTransformationChooserWidgetID{0xa7c02};

// The template frame palette: its observer, its class, the panel (view 4520) with its title and the
// widgets of its frame rows, each row's value widget first.
constexpr ImplementationID kinVORNUITemplateFramePaletteObserverImpl{0xa7b11};
constexpr ClassID kinVORNUITemplateFramePaletteBoss{0xa7b11};
constexpr int32_t kinVORNUITemplateFramePaletteView = 4520;
constexpr WidgetID kinVORNTFPPanelWidgetID{0xa7bdb};
constexpr WidgetID kinVORNTFPTitleWidgetID{0xa7be0};
constexpr WidgetID kinVORNTFPRowAreaWidgetID{0xa7bdc};
constexpr WidgetID kinVORNTFPFrameTypeWidgetID{0xa7b2b};
constexpr WidgetID kinVORNTFPFrameTypeLabelWidgetID{0xa7b2a};
constexpr WidgetID kinVORNTFPFrameTypeNumberWidgetID{0xa7b2c};
constexpr WidgetID kinVORNTFPFrameIDWidgetID{0xa7b2e};
constexpr WidgetID kinVORNTFPFrameIDLabelWidgetID{0xa7b2d};
constexpr WidgetID kinVORNTFPDeleteNoContentWidgetID{0xa7b33};
constexpr WidgetID kinVORNTFPKeepWithNextWidgetID{0xa7b34};
constexpr WidgetID kinVORNTFPFitHeightWidgetID{0xa7b36};
constexpr WidgetID kinVORNTFPAlignMountBottomWidgetID{0xa7b47};
constexpr WidgetID kinVORNTFPRightToLeftWidgetID{0xa7b48};
constexpr WidgetID kinVORNTFPSplitFrameWidgetID{0xa7b35};
constexpr WidgetID kinVORNTFPSplitFrameLabelWidgetID{0xa7b3f};
constexpr WidgetID kinVORNTFPSplitObjectsWidgetID{0xa7be3};
constexpr WidgetID kinVORNTFPSplitObjectsLabelWidgetID{0xa7be8};
constexpr WidgetID kinVORNTFPContextWidgetID{0xa7be7};
constexpr WidgetID kinVORNTFPContextLabelWidgetID{0xa7be6};
constexpr WidgetID kinVORNTFPAssetReferenceWidgetID{0xa7be5};
constexpr WidgetID kinVORNTFPAssetReferenceLabelWidgetID{0xa7b49};
constexpr WidgetID kinVORNTFPAssetOptionWidgetID{0xa7b38};
constexpr WidgetID kinVORNTFPAssetOptionLabelWidgetID{0xa7b37};
constexpr WidgetID kinVORNTFPAssetScaleWidgetID{0xa7b3a};
constexpr WidgetID kinVORNTFPAssetScaleLabelWidgetID{0xa7b39};
constexpr WidgetID kinVORNTFPAssetScaleUnitWidgetID{0xa7b3b};
constexpr WidgetID kinVORNTFPFitFrameToAssetWidgetID{0xa7b3c};
constexpr WidgetID kinVORNTFPAssetAlignmentWidgetID{0xa7b3e};
constexpr WidgetID kinVORNTFPAssetAlignmentLabelWidgetID{0xa7b3d};
constexpr WidgetID kinVORNTFPDataSourceWidgetID{0xa7b30};
constexpr WidgetID kinVORNTFPDataSourceLabelWidgetID{0xa7b2f};
constexpr WidgetID kinVORNTFPDataFilterWidgetID{0xa7b41};
constexpr WidgetID kinVORNTFPDataFilterLabelWidgetID{0xa7b40};
constexpr WidgetID kinVORNTFPTileAcrossWidgetID{0xa7b42};
constexpr WidgetID kinVORNTFPMaxDistanceWidgetID{0xa7b44};
constexpr WidgetID kinVORNTFPMaxDistanceLabelWidgetID{0xa7b43};
constexpr WidgetID kinVORNTFPGapWidgetID{0xa7b46};
constexpr WidgetID kinVORNTFPGapLabelWidgetID{0xa7b45};
constexpr WidgetID kinVORNTFPGroupAlignWidgetID{0xa7b32};
constexpr WidgetID kinVORNTFPGroupAlignLabelWidgetID{0xa7b31};

// The template panel's rows only it has: the attribute tree, the separator, the context, the
// reference source (kind and reference type) and the price number.
constexpr WidgetID kinVORNTPAttributeTreeWidgetID{0xa7b33};
constexpr WidgetID kinVORNTPSeparatorWidgetID{0xa7b34};
constexpr WidgetID kinVORNTPContextLabelWidgetID{0xa7b37};
constexpr WidgetID kinVORNTPContextWidgetID{0xa7b38};
constexpr WidgetID kinVORNTPReferenceKindWidgetID{0xa7b35};
constexpr WidgetID kinVORNTPReferenceTypeWidgetID{0xa7b49};
constexpr WidgetID kinVORNTPPriceNumberLabelWidgetID{0xa7b47};
constexpr WidgetID kinVORNTPPriceNumberWidgetID{0xa7b48};

// The template panel (view 4510): its control view, action component and observer, its class, its
// root, the search button and the caption, and the actions of its menu.
constexpr ImplementationID kinVORNTemplatePanelControlViewImpl{0xa7b20};
constexpr ImplementationID kinVORNUITemplatePanelActionComponentImpl{0xa7b21};
constexpr ImplementationID kinVORNUITemplatePanelObserverImpl{0xa7b1f};
constexpr ClassID kinVORNTemplatePanelBoss{0xa7b20};
constexpr ClassID kinVORNUITemplatePanelActionComponentBoss{0xa7b21};
constexpr int32_t kinVORNTemplatePanelView = 4510;
constexpr WidgetID kinVORNTemplatePanelWidgetID{0xa7c03};
constexpr WidgetID kinVORNTPSearchButtonWidgetID{0xa7be5};
constexpr WidgetID kinVORNTPCaptionWidgetID{0xa7be8};
constexpr ActionID kinVORNTPInsertConditionActionID{0xa7b2a};
constexpr ActionID kinVORNTPInsertRepeatActionID{0xa7b2b};
constexpr ActionID kinVORNTPShowAdornmentsActionID{0xa7b49};
constexpr ActionID kinVORNTPPublicationTemplateActionID{0xa7b6e};
constexpr ActionID kinVORNTPPageTemplateActionID{0xa7b6f};
constexpr ActionID kinVORNTPProductTemplateActionID{0xa7b70};
constexpr ActionID kinVORNTPPriceTemplateActionID{0xa7b71};
inline constexpr char kinVORNTemplatePanelMenuPath[] = "inVORNTemplatePanelMenu";

// The transformation select dialog (view 2400, rows view 2401): its controller, tree adaptor and
// widget manager, its classes, the tree and the row's text; the tree's type.
constexpr ImplementationID kinVORNUITransSelectDialogControllerImpl{0xa7b47};
constexpr ImplementationID kinVORNUITransSelectTreeViewHierarchyAdaptorImpl{0xa7b75};
constexpr ImplementationID kinVORNUITransSelectTreeViewWidgetMgrImpl{0xa7b74};
constexpr ClassID kinVORNUITransSelectDialogBoss{0xa7b47};
constexpr ClassID kinVORNUITransSelectTreeWidgetBoss{0xa7b75};
constexpr int32_t kinVORNUITransSelectDialogView = 2400;
constexpr int32_t kinVORNUITransSelectRowView = 2401;
constexpr WidgetID kinVORNTransSelectTreeWidgetID{0xa7bd8};
constexpr WidgetID kinVORNTransSelectTextWidgetID{0xa7bdc};
constexpr int32_t kinVORNUITransSelectTreeType = 2400;
