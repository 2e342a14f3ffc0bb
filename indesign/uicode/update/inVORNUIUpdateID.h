/*
 * Assigns the fixed numbers by which three dialogs (update / write-back, write results, update
 * options) name their implementations, classes, views, widgets and tree types. updateResources
 * joins class IDs to implementation IDs and lists the views, whose specs carry the widget IDs.
 * Numbers repeat between kinds: 0xa7b35 is an implementation, a class and a widget at once, and
 * the ID types keep these apart. A new number must therefore be unused within its own kind, and a
 * widget number within its own dialog.
 */
#pragma once
// The identifiers of the update / write-back dialog and the write results (prefix 0xa7b00).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

// The update / write-back dialog (view 3200) with its two trees and their rows (view 3220), and the
// write-results dialog (view 4310) with its rows (view 4311): implementations, classes, widgets and
// tree types.
constexpr ImplementationID kinVORNUIDBUpdateDialogControllerImpl{0xa7b35};
constexpr ImplementationID kinVORNUIDBUpdateTreeViewWidgetMgrImpl{0xa7b36};
constexpr ImplementationID kinVORNUIDBUpdateTreeViewHierarchyAdaptorImpl{0xa7b38};
constexpr ImplementationID kinVORNUIDBUpdateTreeNodeWidgetObserverImpl{0xa7b39};
constexpr ImplementationID kinVORNUIDBUpdateDialogObserverImpl{0xa7b3a};
constexpr ImplementationID kinVORNUIObjectListDBUpdateTreeViewWidgetMgrImpl{0xa7b6c};
constexpr ImplementationID kinVORNUIObjectListDBUpdateTreeViewHierarchyAdaptorImpl{0xa7b6d};
constexpr ImplementationID kinVORNUIDBUpdateDialogControlViewImpl{0xa7b6e};
constexpr ImplementationID kinVORNUIMWRDialogControllerImpl{0xa7b4a};
constexpr ImplementationID kinVORNUIMWRTreeViewWidgetMgrImpl{0xa7b4b};
constexpr ImplementationID kinVORNUIMWRTreeViewHierarchyAdaptorImpl{0xa7b4c};
constexpr ClassID kinVORNUIDBUpdateDialogBoss{0xa7b35};
constexpr ClassID kinVORNUIDBUpdateTreeWidgetBoss{0xa7b38};
constexpr ClassID kinVORNUIDBUpdateRowWidgetBoss{0xa7b39};
constexpr ClassID kinVORNUIObjectListDBUpdateTreeWidgetBoss{0xa7b6d};
constexpr ClassID kinVORNUIMWRDialogBoss{0xa7b4a};
constexpr ClassID kinVORNUIMWRTreeWidgetBoss{0xa7b4c};
constexpr int32_t kinVORNUIDBUpdateDialogView = 3200;
constexpr int32_t kinVORNUIDBUpdateRowView = 3220;
constexpr int32_t kinVORNUIMWRDialogView = 4310;
constexpr int32_t kinVORNUIMWRRowView = 4311;
constexpr WidgetID kinVORNDBUBodyWidgetID{0xa7b37};
constexpr WidgetID kinVORNDBUTreeWidgetID{0xa7be0};
constexpr WidgetID kinVORNDBUObjectListTreeWidgetID{0xa7b31};
constexpr WidgetID kinVORNDBUGroupingWidgetID{0xa7b2d};
constexpr WidgetID kinVORNDBUWorkspaceWidgetID{0xa7b2f};
constexpr WidgetID kinVORNDBUWriteBackNoteWidgetID{0xa7b2e};
constexpr WidgetID kinVORNDBUShowObjectListWidgetID{0xa7b32};
constexpr WidgetID kinVORNDBUFilterWidgetID{0xa7b33};
constexpr WidgetID kinVORNDBUSelectAllWidgetID{0xa7b34};
constexpr WidgetID kinVORNDBUCountWidgetID{0xa7b35};
constexpr WidgetID kinVORNDBUInheritedWidgetID{0xa7b36};
// The row view serves both update trees, so these three IDs occur once per row: look them up in
// the row's own panel, not in the whole dialog.
constexpr WidgetID kinVORNDBURowLabelWidgetID{0xa7b2a};
constexpr WidgetID kinVORNDBURowCheckBoxWidgetID{0xa7b2c};
constexpr WidgetID kinVORNDBURowIconWidgetID{0xa7b30};
constexpr WidgetID kinVORNMWRBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNMWRTreeWidgetID{0xa7be1};
constexpr WidgetID kinVORNMWRRowLabelWidgetID{0xa7be2};
// Tree types and view numbers are plain integers, so the compiler does not catch one passed for
// the other.
constexpr int32_t kinVORNUIDBUpdateTreeType = 0xa7b26;
constexpr int32_t kinVORNUIObjectListDBUpdateTreeType = 0xa7b29;
constexpr int32_t kinVORNUIMWRTreeType = 0xa7b7f;

// The update options dialog (view 2140): its controller and observer, its class, the attribute
// tree, the option boxes, the all box and the selection summary.
constexpr ImplementationID kinVORNUIUpdateDialogControllerImpl{0xa7b1d};
constexpr ImplementationID kinVORNUIUpdateDialogObserverImpl{0xa7b88};
constexpr ClassID kinVORNUIUpdateDialogBoss{0xa7b1d};
constexpr int32_t kinVORNUIUpdateDialogView = 2140;
constexpr WidgetID kinVORNUDBodyWidgetID{0xa7b29};
// 0xa7be0 is also the update tree's number, and 0xa7b2c to 0xa7b30 are reused in the same way:
// 0xa7b2c is a row's check box there and the repeat area box here. A lookup means something only
// in the right dialog's panel.
constexpr WidgetID kinVORNUDForcedWidgetID{0xa7be0};
constexpr WidgetID kinVORNUDTemplateSectionWidgetID{0xa7b2b};
constexpr WidgetID kinVORNUDRepeatAreaWidgetID{0xa7b2c};
constexpr WidgetID kinVORNUDTableContentWidgetID{0xa7b2d};
constexpr WidgetID kinVORNUDAllWidgetID{0xa7b2e};
constexpr WidgetID kinVORNUDSummaryWidgetID{0xa7b2f};
constexpr WidgetID kinVORNUDObjectFilterWidgetID{0xa7b30};
