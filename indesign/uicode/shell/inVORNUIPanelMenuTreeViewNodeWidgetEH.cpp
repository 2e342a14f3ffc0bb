// The right click on a tree node that opens its panel's pop-up menu.
#include "inVORNUIPanelMenuTreeViewNodeWidgetEH.h"

#include "IEvent.h"
#include "PlugInRegistration.h"
#include "inVORNUIShellID.h"
#include "inVORNUIUtils.h"

bool inVORNUIPanelMenuTreeViewNodeWidgetEH::RButtonDn(IEvent* e) {
    // The node's own handling (selection) comes first; the menu is shown whatever it answers.
    inVORNUIDelegateEH::RButtonDn(e);
    return inVORNUIUtils::popUpPanelMenu(this, e->GlobalWhere());
}

CREATE_PMINTERFACE(inVORNUIPanelMenuTreeViewNodeWidgetEH, kinVORNUIPanelMenuTreeViewNodeWidgetEHImpl);
