// The resources of the drop into the layout.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNDragFlowStep.h"
#include "inVORNUIDragDropID.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

PlugInResources dndResources() {
    return {
        // Classes.
        {
            // Drag sources: the data-exchange handler of the plug-in's flavour with the logic
            // plug-in's place request.
            {kinVORNTreeDDDataExHandlerBoss,
             {{IID_IDATAEXCHANGEHANDLER, kinVORNTreeDDDataExHandlerImpl}, {IID_IINVORNPLACEDATA, kinVORNPlaceDataImpl}}},
            // The drop into the layout: the layout target's helper for the plug-in's flavour; a
            // panel's asset options; the attribute tree's widget with its drag source.
            {kinVORNTreeDDLayoutFlavHlprBoss, {{IID_IDRAGDROPTARGETFLAVORHELPER, kinVORNTreeDDLayoutFlavHlprImpl}}},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {},
        {},
        // Views.
        {},
        {},
        // Actions.
        {},
        {},
        // Flow steps of the host program.
        {
            // The drop into the layout.
            {"ui-drag-request", inVORNDragFlowStep::kUsage, inVORNDragFlowStep::read},
        },
    };
}

const inVORNUIResourcePart dndPart("dnd", dndResources);

}  // namespace
