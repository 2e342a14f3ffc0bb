// The plan widget's mouse: cell selection and the panel's pop-up menu.
#include "inVORNPlanendPageEventHandler.h"

#include "EventDispatch.h"
#include "HostSession.h"
#include "IActionManager.h"
#include "IApplication.h"
#include "IControlView.h"
#include "IEvent.h"
#include "IMenuManager.h"
#include "IPanelMenuData.h"
#include "ISession.h"
#include "IWidgetParent.h"
#include "IinVORNPlannedPageData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVORNPlannedPageData.h"

// Handles the mouse on the plan widget: releasing the left button selects cells, pressing the
// right one opens the panel's pop-up menu. The selection is kept in the model behind the page data
// interface, which sits on the same object as this handler. This helper asks for a redraw on
// behalf of the cells selected at the moment of the call, so a change of selection needs it both
// before and after.
void inVORNPlanendPageEventHandler::invalidateSelection() {
    InterfacePtr<IControlView> pView(this, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(pView)) return;
    InterfacePtr<IinVORNPlannedPageData> pPageData(this, IID_IINVORNPLANNEDPAGEDATA);
    if (!DTP_ASSERT(pPageData)) return;
    // The stand-in's views redraw whole: one invalidation per selected cell.
    for (size_t i = 0; i < pPageData->getPlannedPageData().getSelectedItems().size(); ++i) pView->Invalidate();
}

bool inVORNPlanendPageEventHandler::LButtonUp(IEvent* e) {
    InterfacePtr<IControlView> myView(this, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(myView)) return false;
    InterfacePtr<IinVORNPlannedPageData> pageData(this, IID_IINVORNPLANNEDPAGEDATA);
    if (!DTP_ASSERT(pageData)) return false;
    // The event carries window coordinates, while the cell rectangles are worked out from the
    // view's size, so the point is converted first.
    const PMPoint point = EventDispatch::WindowToView(myView.get(), e->WindowWhere());
    const PMPoint size{myView->GetFrame().Width(), myView->GetFrame().Height()};
    dtpVORNPlannedPageData& model = pageData->getPlannedPageData();
    int32_t hit = -1;
    // The loop does not stop at the first match: where rectangles share a point, the cell with the
    // highest index is taken.
    for (int32_t m = 0; m < model.getItemCount(); ++m)
        if (pageData->getCellRect(m, size).PointIn(point)) hit = m;
    // Shift-clicking the only selected cell leaves none selected, so the call after the change
    // would redraw nothing; this one covers that case.
    invalidateSelection();
    // A click outside the cells leaves the selection as it was.
    if (hit >= 0) {
        if (e->GetModifiers() & kModifierShift)
            model.toggleSelection(hit);
        else
            model.selectOnly(hit);
    }
    invalidateSelection();
    return true;
}

bool inVORNPlanendPageEventHandler::RButtonDn(IEvent* e) {
    InterfacePtr<IWidgetParent> widgetParent(this, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(widgetParent)) return false;
    InterfacePtr<IPanelMenuData> menuData(static_cast<IPanelMenuData*>(widgetParent->QueryParentFor(IID_IPANELMENUDATA)));
    // Without a menu the click still counts as handled, unlike the failed assertions, which return
    // false.
    if (!menuData || menuData->GetMenuPath().IsEmpty()) return true;
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> theApp(session ? session->QueryApplication() : nullptr);
    if (!DTP_ASSERT(theApp)) return false;
    InterfacePtr<IActionManager> actionMgr(theApp->QueryActionManager());
    if (!DTP_ASSERT(actionMgr)) return false;
    InterfacePtr<IMenuManager> menuMgr(actionMgr, IID_IMENUMANAGER);
    if (!DTP_ASSERT(menuMgr)) return false;
    menuMgr->HandlePopupMenu(menuData->GetMenuPath(), e->GlobalWhere(), e->GlobalWhere(), this);
    return true;
}

CREATE_PMINTERFACE(inVORNPlanendPageEventHandler, kinVORNPlanendPageEventHandlerImpl);
