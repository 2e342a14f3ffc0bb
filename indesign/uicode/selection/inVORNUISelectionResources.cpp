// The resources of the selection suite on the host's selections.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUISelectionID.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

PlugInResources selectionResources() {
    return {
        // Classes.
        {},
        // Interfaces added to the host's classes.
        {
            // The selection suite on the abstract selection and on each kind's concrete selection.
            {kAbstractSelectionBoss, {{IID_IINVORNUISUITE, kinVORNUISuiteASBImpl}}},
            {kLayoutSelectionBoss,
             {{IID_IINVORNUISUITE, kinVORNUISuiteLayoutCSBImpl}, {IID_ISELECTIONEXTENSION, kinVORNUISuiteLayoutExtImpl}}},
            {kTableSelectionBoss, {{IID_IINVORNUISUITE, kinVORNUISuiteTableCSBImpl}}},
            {kTextSelectionBoss,
             {{IID_IINVORNUISUITE, kinVORNUISuiteTextCSBImpl}, {IID_ISELECTIONEXTENSION, kinVORNUISuiteTextExtImpl}}},
        },
        // Strings.
        {},
        {},
        // Views.
        {},
        {},
        // Actions.
        {},
        {},
        {},
    };
}

const inVORNUIResourcePart selectionPart("selection", selectionResources);

}  // namespace
