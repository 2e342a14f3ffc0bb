// The resources of the convert-to-links dialog.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUIConvertToVORNLinksDialogViews.h"
#include "inVORNUIConvertID.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

PlugInResources convertResources() {
    return {
        // Classes.
        {
            // The convert-to-links dialog.
            {kinVORNUIConvertToVORNLinksDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUIConvertToVORNLinksDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUIConvertToVORNLinksDialogObserverImpl}},
             kDialogPanelBoss},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            // The convert-to-links dialog.
            {"0xa7b00kinVORNC2SLColourKey", "Background colour"},
            {"0xa7b00kinVORNC2SLTransformationKey", "Transformation"},
        },
        {},
        // Views.
        {
            // The convert-to-links dialog.
            inVORNUIConvertToVORNLinksDialogViews::dialog(),
        },
        {},
        // Actions.
        {},
        {},
        {},
    };
}

const inVORNUIResourcePart convertPart("convert", convertResources);

}  // namespace
