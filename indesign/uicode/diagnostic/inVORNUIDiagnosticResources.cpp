// The resources of the diagnostic panel.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUIDiagnosticFlowStep.h"
#include "inVORNUIDiagnosticPanelViews.h"
#include "inVORNUIDiagnosticID.h"
#include "inVORNUIID.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

PlugInResources diagnosticResources() {
    return {
        // Classes.
        {
            // The diagnostic panel: its view and observer, and the bosses of its trace tree and log list.
            {kinVORNUIDiagnosticPanelBoss,
             {{IID_ICONTROLVIEW, kinVORNUIDiagnosticPanelControlViewImpl},
              {IID_IOBSERVER, kinVORNUIDiagnosticPanelObserverImpl}},
             kPalettePanelBoss},
            {kinVORNUIDiagnosticTreeWidgetBoss,
             {{IID_IINVORNUITREECOMPOSITE, kinVORNUIDiagnosticCompositeTreeImpl}},
             kinVORNUICompositeTreeWidgetBoss},
            {kinVORNUIDiagnosticLogWidgetBoss,
             {{IID_IINVORNUITREECOMPOSITE, kinVORNUIDiagnosticDisplayCompositeLogImpl}},
             kinVORNUICompositeTreeWidgetBoss},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            // The diagnostic panel.
            {"0xa7b00kinVORNUIDiagnosticPanelKey", "VORN Diagnostics"},
            {"0xa7b00kinVORNUIDiagnosticStageKey", "Stage"},
            {"0xa7b00kinVORNUIDiagnosticEnterKey", "Enter"},
            {"0xa7b00kinVORNUIDiagnosticMessageKey", "Message"},
            {"0xa7b00kinVORNUIDiagnosticExitKey", "Exit"},
            {"0xa7b00kinVORNUIDiagnosticContinueKey", "Continue"},
        },
        {},
        // Views.
        {
            // The diagnostic panel and its node views.
            inVORNUIDiagnosticPanelViews::panel(),
            inVORNUIDiagnosticPanelViews::treeNode(),
            inVORNUIDiagnosticPanelViews::logNode(),
        },
        {},
        // Actions.
        {},
        {},
        // Flow steps of the host program.
        {
            // The way into the diagnostic display.
            {"diagnostic", inVORNUIDiagnosticFlowStep::kUsage, inVORNUIDiagnosticFlowStep::read},
        },
    };
}

const inVORNUIResourcePart diagnosticPart("diagnostic", diagnosticResources);

}  // namespace
