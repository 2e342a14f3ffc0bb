#pragma once
// The identifiers of the document upkeep dialogs: layer versions, mounted items, line styles (prefix
// 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// Document upkeep: the layer version dialog (view 2200) with its controller, observer and row
// observer, its rows (view 3120) and their widgets; the unlock and remount dialog (view 4725) with
// its rows (view 4726). Each dialog's class carries its controller's number.
constexpr ImplementationID kinVORNUILVUDialogControllerImpl{0xa7b19};
constexpr ImplementationID kinVORNUILVUDialogObserverImpl{0xa7b63};
constexpr ImplementationID kinVORNUILVUTreeViewNodeObserverImpl{0xa7b1b};
constexpr ClassID kinVORNUILVUDialogBoss{0xa7b19};
constexpr ClassID kinVORNUILVURowWidgetBoss{0xa7b1b};
constexpr int32_t kinVORNUILVURowView = 3120;
constexpr WidgetID kinVORNLVUBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNLVUListWidgetID{0xa7b2c};
constexpr WidgetID kinVORNLVUUseWorkspaceWidgetID{0xa7b2e};
constexpr WidgetID kinVORNLVUWorkspaceWidgetID{0xa7b2f};
constexpr WidgetID kinVORNLVUChosenPublicationWidgetID{0xa7b2a};
constexpr WidgetID kinVORNLVUChoosePublicationWidgetID{0xa7b2b};
constexpr WidgetID kinVORNLVUCurrentPublicationWidgetID{0xa7be0};
constexpr WidgetID kinVORNLVUModeWidgetID{0xa7b3b};
constexpr WidgetID kinVORNLVUSwitchAWidgetID{0xa7b2d};
constexpr WidgetID kinVORNLVUSwitchBWidgetID{0xa7b3c};
constexpr WidgetID kinVORNLVURowLayerWidgetID{0xa7b30};
constexpr WidgetID kinVORNLVURowVersionWidgetID{0xa7b31};
constexpr WidgetID kinVORNLVURowContextWidgetID{0xa7b32};
constexpr WidgetID kinVORNLVURowWorkspaceWidgetID{0xa7b33};
constexpr WidgetID kinVORNLVURowNewVersionWidgetID{0xa7b34};
constexpr WidgetID kinVORNLVURowNewContextWidgetID{0xa7b35};

// Its own number: the dialog's workspace drop-down is 0xa7b2f, and a row searched first would hide it.
constexpr WidgetID kinVORNLVURowNewWorkspaceWidgetID{0xa7b38};
constexpr WidgetID kinVORNLVURowApplyWidgetID{0xa7b36};
constexpr WidgetID kinVORNLVURowClearOverrideWidgetID{0xa7b39};
constexpr WidgetID kinVORNLVURowOwnContextWidgetID{0xa7b3a};
constexpr ImplementationID kinVORNUIMIDialogControllerImpl{0xa7b8b};
constexpr ImplementationID kinVORNUIMIDialogObserverImpl{0xa7b8c};
constexpr ClassID kinVORNUIMIDialogBoss{0xa7b8b};
constexpr int32_t kinVORNUIMIDialogView = 4725;
constexpr int32_t kinVORNUIMIRowView = 4726;
constexpr WidgetID kinVORNMIBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNMIListWidgetID{0xa7be0};
constexpr WidgetID kinVORNMIRowFirstWidgetID{0xa7b2a};
constexpr WidgetID kinVORNMIRowSecondWidgetID{0xa7b2b};
constexpr WidgetID kinVORNMIRowFlagWidgetID{0xa7b2c};

// The line styles dialog (view 4200) with its controller, observer and row observer, its rows
// (view 4201), and the new line style dialog (view 4300); their widgets.
constexpr ImplementationID kinVORNUILSDialogControllerImpl{0xa7b41};
constexpr ImplementationID kinVORNUILSDialogObserverImpl{0xa7b42};
constexpr ImplementationID kinVORNUILSTreeViewNodeObserverImpl{0xa7b45};
constexpr ImplementationID kinVORNUINewLineStyleDialogControllerImpl{0xa7b46};
constexpr ClassID kinVORNUILSDialogBoss{0xa7b41};
constexpr ClassID kinVORNUILSRowWidgetBoss{0xa7b45};
constexpr ClassID kinVORNUINewLineStyleDialogBoss{0xa7b46};
constexpr int32_t kinVORNUILSDialogView = 4200;
constexpr int32_t kinVORNUILSRowView = 4201;
constexpr int32_t kinVORNUINewLineStyleDialogView = 4300;
constexpr WidgetID kinVORNLSBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNLSListWidgetID{0xa7b2b};
constexpr WidgetID kinVORNLSNewWidgetID{0xa7be0};
constexpr WidgetID kinVORNLSDeleteWidgetID{0xa7b2a};
constexpr WidgetID kinVORNLSImportWidgetID{0xa7b31};

// The map's four numbers, 1 to 4.
constexpr WidgetID kinVORNLSMapValueWidgetIDs[] = {WidgetID{0xa7b32}, WidgetID{0xa7b34}, WidgetID{0xa7b33},
                                                   WidgetID{0xa7b35}};
constexpr WidgetID kinVORNLSRowNameWidgetID{0xa7b2d};
constexpr WidgetID kinVORNLSRowColourWidgetID{0xa7b2e};
constexpr WidgetID kinVORNLSRowGapColourWidgetID{0xa7b43};
constexpr WidgetID kinVORNLSRowStrokeTypeWidgetID{0xa7b42};

// A style's seven numbers, 0 to 6, in a row.
constexpr WidgetID kinVORNLSRowValueWidgetIDs[] = {WidgetID{0xa7b2f}, WidgetID{0xa7b36}, WidgetID{0xa7b38},
                                                   WidgetID{0xa7b37}, WidgetID{0xa7b39}, WidgetID{0xa7b40},
                                                   WidgetID{0xa7b44}};
constexpr WidgetID kinVORNNLSBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNNLSNameWidgetID{0xa7bf2};
constexpr WidgetID kinVORNNLSColourWidgetID{0xa7bf3};
constexpr WidgetID kinVORNNLSGapColourWidgetID{0xa7b3d};
constexpr WidgetID kinVORNNLSStrokeTypeWidgetID{0xa7b3c};

// A new style's seven numbers, 0 to 6.
constexpr WidgetID kinVORNNLSValueWidgetIDs[] = {WidgetID{0xa7bd4}, WidgetID{0xa7b32}, WidgetID{0xa7b34},
                                                 WidgetID{0xa7b33}, WidgetID{0xa7b35}, WidgetID{0xa7b3a},
                                                 WidgetID{0xa7b3e}};
