// The resources of the save-to-server dialog and the invalid transformations dialog.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUIID.h"
#include "inVORNUISaveDocID.h"
#include "inVORNUISaveDocViews.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

PlugInResources savedocResources() {
    return {
        // Classes.
        {
            // The save-to-server dialog.
            {kinVORNUISaveDocToDBDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUISaveDocToDBDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUISaveDocToDBDialogObserverImpl}},
             kDialogPanelBoss},
            // Saving to the server: the page plan state rows; the invalid transformations dialog and its list.
            {kinVORNUIPagePlanStateTreeWidgetBoss,
             {{IID_IINVORNUITREECOMPOSITE, kinVORNUIPagePlanStateCompositeImpl}},
             kinVORNUICompositeTreeWidgetBoss},
            {kinVORNUIITDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIITDialogControllerImpl}, {IID_IOBSERVER, kinVORNUIITDialogObserverImpl}},
             kDialogPanelBoss},
            {kinVORNUIITListWidgetBoss, {{IID_IINVORNUITREECOMPOSITE, kinVORNUIITCompositeImpl}},
             kinVORNUICompositeTreeWidgetBoss},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            // The save-to-server dialog.
            {"0xa7b00kinVORNDoc2DBDialogTitleKey", "Save to the Server"},
            {"0xa7b00kinVORNDoc2DBCloseKey", "Close the document after saving"},
            {"0xa7b00kinVORNDoc2DBSizesKey", "Product template size limits"},
            {"0xa7b00kinVORNDoc2DBWidthKey", "Width"},
            {"0xa7b00kinVORNDoc2DBHeightKey", "Height"},
            {"0xa7b00kinVORNDoc2DBRangeKey", "minimum to maximum"},
            {"0xa7b00kinVORNDoc2DBPlanStatesKey", "Page plan states"},
            {"0xa7b00kinVORNDoc2DBPlanKey", "Plan"},
            {"0xa7b00kinVORNDoc2DBStateKey", "State"},
            {"0xa7b00kinVORNDoc2DBInvalidRangeKey", "A minimum is greater than its maximum"},
            {"0xa7b00kinVORNUIDoc2DBVersionMismatchKey",
             "The chosen publication does not hold every version the document's layers use. Save anyway?"},
            // Saving to the server: the page plan states and the invalid transformations dialog.
            {"0xa7b00kinVORNDoc2DBPlanOKKey", "Correct"},
            {"0xa7b00kinVORNDoc2DBPlanBadKey", "Wrong"},
            {"0xa7b00kinVORNDoc2DBPlanUserKey", "Chosen by you"},
            {"0xa7b00kinVORNDoc2DBPlanServerKey", "From the server"},
            {"0xa7b00kinVORNDoc2DBChoosePlanKey", "..."},
            {"0xa7b00kinVORNUIITDialogTitleKey", "Invalid Transformations"},
            {"0xa7b00kinVORNUIITMessageKey",
             "The server no longer has these transformations. Tick those to remove."},
            {"0xa7b00kinVORNUIITAttributeKey", "Attribute"},
            {"0xa7b00kinVORNUIITTransformationKey", "Transformation"},
            {"0xa7b00kinVORNUIITAllKey", "Remove all"},
            // The save-to-server data choices.
            {"0xa7b00kinVORNDoc2DBSaveProdTemplateKey", "Document as product template"},
            {"0xa7b00kinVORNDoc2DBSavePageDataKey", "Page data"},
            {"0xa7b00kinVORNDoc2DBSaveDocAndPageDataKey", "Document and page data"},
            {"0xa7b00kinVORNDoc2DBSavePubTemplateKey", "Document as publication template"},
            {"0xa7b00kinVORNDoc2DBSavePageTemplateKey", "Document as page template"},
            {"0xa7b00kinVORNDoc2DBSavePriceTemplateKey", "Document as price template"},
        },
        {},
        // Views.
        {
            inVORNUISaveDocViews::saveDocToDB(),
            // Saving to the server: the page plan state row; the invalid transformations dialog and its row.
            inVORNUISaveDocViews::pagePlanStateRow(),
            inVORNUISaveDocViews::invalidTransformations(),
            inVORNUISaveDocViews::invalidTransformationRow(),
        },
        {},
        // Actions.
        {},
        {},
        {},
    };
}

const inVORNUIResourcePart savedocPart("savedoc", savedocResources);

}  // namespace
