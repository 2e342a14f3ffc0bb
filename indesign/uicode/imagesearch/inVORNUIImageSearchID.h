#pragma once
// The identifiers of the image search panel (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// IID_IINVORNUISERVICES (0xa7b0b) is in inVORNLogicID.h: the logic plug-in calls it.
constexpr PMIID IID_IINVORNIMAGESEARCHWIDGETDATA{0xa7b0d};

// Drag sources: the object tree's, the attribute tree's and the image grid's, the data-exchange
// handler of the plug-in's drag flavour (its boss carries the logic plug-in's place request), and
// that flavour, under which every source offers its place request.
constexpr ImplementationID kinVORNImageSearchWidgetDragDropSourceImpl{0xa7b84};

// The image search panel: the thumbnail grid's data, view and mouse, the panel's view, observer
// and menu actions, the attribute list's hierarchy and rows; their classes, the panel's widgets,
// its view (4660) and the list's row (3151), the list's tree type, the grid data's two changes and
// the panel menu's actions.
constexpr ImplementationID kinVORNImageSearchWidgetDataImpl{0xa7b86};
constexpr ImplementationID kinVORNImageSearchWidgetControlViewImpl{0xa7b83};
constexpr ImplementationID kinVORNImageSearchWidgetEHImpl{0xa7b85};
constexpr ImplementationID kinVORNImageSearchPanelControlViewImpl{0xa7bf6};
constexpr ImplementationID kinVORNImagePaletteObserverImpl{0xa7b24};
constexpr ImplementationID kinVORNImageSearchActionComponentImpl{0xa7b76};
constexpr ImplementationID kinVORNUIIATreeViewHierarchyAdaptorImpl{0xa7b77};
constexpr ImplementationID kinVORNUIIATreeViewWidgetMgrImpl{0xa7b78};
constexpr ClassID kinVORNImageSearchGridWidgetBoss{0xa7ba0};
constexpr ClassID kinVORNImageSearchPanelBoss{0xa7ba1};
constexpr ClassID kinVORNImageSearchAttributeListWidgetBoss{0xa7ba2};
constexpr ClassID kinVORNImageSearchActionComponentBoss{0xa7ba3};
constexpr WidgetID kinVORNImageSearchPanelWidgetID{0xa7b55};
constexpr WidgetID kinVORNImageSearchTextWidgetID{0xa7be0};
constexpr WidgetID kinVORNImageSearchSearchButtonWidgetID{0xa7b2a};
constexpr WidgetID kinVORNImageSearchResetButtonWidgetID{0xa7b2c};
constexpr WidgetID kinVORNImageSearchUpButtonWidgetID{0xa7b2e};
constexpr WidgetID kinVORNImageSearchPathWidgetID{0xa7b2b};
constexpr WidgetID kinVORNImageSearchGridWidgetID{0xa7b2f};
constexpr WidgetID kinVORNImageSearchScrollBarWidgetID{0xa7b30};
constexpr WidgetID kinVORNImageSearchSizeWidgetID{0xa7b34};
constexpr WidgetID kinVORNImageSearchStatusWidgetID{0xa7b33};
constexpr WidgetID kinVORNImageSearchInfoWidgetID{0xa7b2d};
constexpr WidgetID kinVORNImageSearchSeparatorWidgetID{0xa7b35};
constexpr WidgetID kinVORNImageSearchAttributeListWidgetID{0xa7b31};
constexpr WidgetID kinVORNImageSearchAttributeRowWidgetID{0xa7b36};
constexpr WidgetID kinVORNImageSearchAttributeTextWidgetID{0xa7b32};
constexpr int32_t kinVORNImageSearchPanelView = 4660;
constexpr int32_t kinVORNImageSearchAttributeRowView = 3151;
constexpr int32_t kinVORNImageSearchAttributeTreeType = 3151;

// Every row of the attribute list has this widget type (the search results' rows share it).
constexpr int32_t kinVORNImageSearchAttributeRowType = 3160;
constexpr ClassID kinVORNImageSearchSelectionChanged{0xa7bb8};
constexpr ClassID kinVORNImageSearchItemsChanged{0xa7bb9};
constexpr ActionID kinVORNImageSearchCaseSensitiveActionID{0xa7b13};
constexpr ActionID kinVORNImageSearchFreeTextActionID{0xa7b14};
constexpr ActionID kinVORNImageSearchShowAttributesActionID{0xa7b5b};
constexpr ActionID kinVORNImageSearchSaveTemplateActionID{0xa7b6a};
