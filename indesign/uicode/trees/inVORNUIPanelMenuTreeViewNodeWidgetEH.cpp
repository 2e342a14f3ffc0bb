// The right click on a tree node that opens its panel's pop-up menu.
#include "inVORNUIPanelMenuTreeViewNodeWidgetEH.h"

#include "HostSession.h"
#include "IActionManager.h"
#include "IApplication.h"
#include "IEvent.h"
#include "IMenuManager.h"
#include "IPanelMenuData.h"
#include "ISession.h"
#include "IWidgetParent.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUIID.h"

// Gives the click to the base handler first, then looks up from the node widget for the nearest
// parent that carries panel menu data and opens the menu named there at the point of the click.
// Each interface is queried from the one before it, so the order of the steps is fixed. A missing
// host interface is reported and answers false, while a panel without menu data or with an empty
// path is a normal case.
bool inVORNUIPanelMenuTreeViewNodeWidgetEH::RButtonDn(IEvent* e) {
    // The node's own handling (selection) comes first; the menu is shown whatever it answers.
    inVORNUIDelegateEH::RButtonDn(e);
    InterfacePtr<IWidgetParent> widgetParent(this, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return false;
    InterfacePtr<IPanelMenuData> menuData(static_cast<IPanelMenuData*>(widgetParent->QueryParentFor(IID_IPANELMENUDATA)));
    // Not reported, because a tree may sit in a panel without a menu; true still marks the click
    // as handled.
    if (!menuData) return true;
    const PMString menuPath = menuData->GetMenuPath();
    if (menuPath.IsEmpty()) return true;
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> theApp(session ? session->QueryApplication() : nullptr);
    if (!DTP_ASSERT(theApp)) return false;
    InterfacePtr<IActionManager> actionMgr(theApp->QueryActionManager());
    if (!DTP_ASSERT(actionMgr)) return false;
    InterfacePtr<IMenuManager> menuMgr(actionMgr, IID_IMENUMANAGER);
    if (!DTP_ASSERT(menuMgr)) return false;
    const PMPoint where = e->GlobalWhere();
    menuMgr->HandlePopupMenu(menuPath, where, where, this);
    return true;
}

CREATE_PMINTERFACE(inVORNUIPanelMenuTreeViewNodeWidgetEH, kinVORNUIPanelMenuTreeViewNodeWidgetEHImpl);
