// The resources of the update / write-back dialog, the write results and the update options dialog.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUIUpdateID.h"
#include "inVORNUIUpdateDialogViews.h"
#include "inVORNUIUpdateOptionsDialogViews.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

// Builds the whole resource set in one nested initializer and returns it by value. The members are
// filled by position, so the empty braces are place holders: removing one, or adding a list at the
// wrong place, shifts what follows into another member. The classes come first, then the
// interfaces added to host classes, then the strings; the views follow after one empty list, and
// the actions after another. The views are made by calling their functions here, so a new dialog
// needs its view function in that list as well as its class in the first.
PlugInResources updateResources() {
    // A class entry reads: class ID, pairs of interface and implementation, base class. Interfaces
    // not named in an entry come from the base, so the write-results dialog replaces just the
    // controller of kDialogPanelBoss. A tree needs both its hierarchy adapter and its widget
    // manager. In the strings, spaces at the ends are part of the text, because pieces are joined
    // with nothing between: "Context ", 1, " / Workspace " and 2 give "Context 1 / Workspace 2".
    // Trimming them would run words and values together. A key has to match its use in the views
    // and the code character for character.
    return {
        // Classes.
        {
            // The update / write-back dialog with its two trees and their rows; the write results.
            {kinVORNUIDBUpdateDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIDBUpdateDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUIDBUpdateDialogObserverImpl},
              {IID_ICONTROLVIEW, kinVORNUIDBUpdateDialogControlViewImpl}},
             kDialogPanelBoss},
            {kinVORNUIDBUpdateTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUIDBUpdateTreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUIDBUpdateTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
            {kinVORNUIObjectListDBUpdateTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUIObjectListDBUpdateTreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUIObjectListDBUpdateTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
            {kinVORNUIDBUpdateRowWidgetBoss, {{IID_IOBSERVER, kinVORNUIDBUpdateTreeNodeWidgetObserverImpl}},
             kTreeNodeWidgetBoss},
            {kinVORNUIMWRDialogBoss, {{IID_IDIALOGCONTROLLER, kinVORNUIMWRDialogControllerImpl}}, kDialogPanelBoss},
            {kinVORNUIMWRTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUIMWRTreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUIMWRTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
            // The update options dialog.
            {kinVORNUIUpdateDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIUpdateDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUIUpdateDialogObserverImpl}},
             kDialogPanelBoss},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            {"0xa7b00kinVORNUIDBUDialogTitleKey", "Update from VORN"},
            // The update / write-back dialog and the write results.
            {"0xa7b00kinVORNUIDBUByFrameKey", "By frame"},
            {"0xa7b00kinVORNUIDBUByObjectKey", "By object"},
            {"0xa7b00kinVORNUIDBUWriteToKey", "Write into:"},
            {"0xa7b00kinVORNUIDBUWriteInheritedKey", "Write inherited attributes"},
            {"0xa7b00kinVORNUIDBUSelectAllKey", "Select all"},
            {"0xa7b00kinVORNUIDBUShowObjectListKey", "Show sections, repeat areas and groups"},
            {"0xa7b00kinVORNUIDBUFilterKey", "Hide tables that need no update"},
            {"0xa7b00kinVORNUIDBUNumSelectedTextKey", "selected"},
            {"0xa7b00kinVORNUIMWRDialogTitleKey", "Write Results"},
            // The update options dialog.
            {"0xa7b00kinVORNUIUpdateOptionsTitleKey", "Update Options"},
            {"0xa7b00kinVORNUDAllAttributesKey", "All attributes"},
            {"0xa7b00kinVORNUDForcedKey", "Forced update"},
            {"0xa7b00kinVORNUDTemplateSectionKey", "Update template sections"},
            {"0xa7b00kinVORNUDRepeatAreaKey", "Update repeat areas"},
            {"0xa7b00kinVORNUDTableContentKey", "Try table content"},
            {"0xa7b00kinVORNUDObjectFilterKey", "Only the named object's text"},
            {"0xa7b00kinVORNUIDBUFrameKey", "Frame: "},
            {"0xa7b00kinVORNUIDBUContextKey", "Context "},
            // Spaced on both sides: the write results and the object list join them with nothing between.
            {"0xa7b00kinVORNUIDBUWorkspaceKey", " / Workspace "},
            {"0xa7b00kinVORNUIDBUObjecttKey", " / Object "},
            {"0xa7b00kinVORNUIDBUObjectTypeKey", " / Type "},
            {"0xa7b00kinVORNUIDBUAttribKey", "Attribute: "},
            {"0xa7b00kinVORNUIDBUAssetKey", "Asset: "},
            {"0xa7b00kinVORNUIDBUTableKey", "Table: "},
            {"0xa7b00kinVORNUIDBUCondRefGroupKey", "Conditional references"},
            {"0xa7b00kinVORNUIDBUCondRefAttribsKey", "Attributes: "},
            {"0xa7b00kinVORNDBUTableStructureMatchKey", "same structure, changed: "},
            {"0xa7b00kinVORNDBUTableStructureDiffKey", "structure differs"},
            {"0xa7b00kinVORNUIDBUDBKey", "Server: "},
            {"0xa7b00kinVORNUIDBUPlacedKey", "Placed: "},
            {"0xa7b00kinVORNUIDBUAssetGroupKey", "Assets"},
            {"0xa7b00kinVORNUIDBUAttribGroupKey", "Attributes"},
            {"0xa7b00kinVORNUIDBUTableGroupKey", "Tables"},
            {"0xa7b00kinVORNUIOLDBUSectionTemplatesKey", "Template sections"},
            {"0xa7b00kinVORNUIOLDBUSectionTemplateKey", "Template section: "},
            {"0xa7b00kVORNOLDBUSourceKey", " from "},
            {"0xa7b00kVORNOLDBUSourceObjectKey", "the object"},
            {"0xa7b00kVORNOLDBUSourceKeyChildrenKey", "the children"},
            {"0xa7b00kinVORNUIOLDBUAdditionsKey", "Added: "},
            {"0xa7b00kinVORNUIOLDBUDeletionsKey", "Removed: "},
            {"0xa7b00kinVORNUIOLDBURepeatAreasKey", "Repeat areas"},
            {"0xa7b00kinVORNUIOLDBURepeatAreaKey", "Repeat area: "},
            {"0xa7b00kinVORNUIOLDBUAttributeGroupsKey", "Attribute groups"},
            {"0xa7b00kinVORNUIOLDBUAttributeGroupKey", "Attribute group: "},
            {"0xa7b00kinVORNUIMWRWriteOKKey", "Written"},
            {"0xa7b00kinVORNUIMWRValueErrorKey", "Value errors"},
            {"0xa7b00kinVORNUIMWRAttribErrorKey", "Attribute errors"},
            {"0xa7b00kinVORNUIMWRValidationErrorKey", "Validation errors"},
            {"0xa7b00kinVORNUIMWRPermissionErrorKey", "Permission errors"},
            {"0xa7b00kinVORNUIMWRSystemErrorKey", "System errors"},
        },
        {},
        // Views.
        {
            // The update / write-back dialog and the write results, with their rows.
            inVORNUIUpdateDialogViews::dbUpdate(),
            inVORNUIUpdateDialogViews::dbUpdateRow(),
            inVORNUIUpdateDialogViews::writeResults(),
            inVORNUIUpdateDialogViews::writeResultRow(),
            inVORNUIUpdateOptionsDialogViews::dialog(),
        },
        {},
        // Actions.
        {},
        {},
        {},
    };
}

// Constructing this object at namespace scope hands the part over during static initialization,
// with no call from elsewhere. It passes the function itself, not its result, so building the
// resources is left to inVORNUIResourcePart. The order of static initialization between source
// files is not fixed, so updateResources should not come to depend on another file's dynamically
// initialized globals without care. The object has internal linkage and nothing refers to it by
// name; if this file were put into a static library, the linker could leave it out, and the
// dialogs' classes, strings and views with it.
const inVORNUIResourcePart updatePart("update", updateResources);

}  // namespace
