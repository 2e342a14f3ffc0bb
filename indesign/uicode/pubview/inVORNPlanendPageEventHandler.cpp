// The plan widget's mouse: cell selection and the panel's pop-up menu.
#include "inVORNPlanendPageEventHandler.h"

#include "EventDispatch.h"
#include "IControlView.h"
#include "IEvent.h"
#include "IinVORNPlannedPageData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVORNPlannedPageData.h"
#include "inVORNUIUtils.h"
#include "inVORNUIPublicationViewID.h"

// Turns mouse events on the plan widget into selection changes. LButtonUp converts the window
// point to view coordinates, looks for the cell there and changes the selection in the page data's
// model; a right click goes to the panel's menu. invalidateSelection asks for nothing when no cell
// is selected, so it has to run on both sides of a change: toggling off the only selected cell is
// redrawn by the first call alone.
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
    const PMPoint point = EventDispatch::WindowToView(myView.get(), e->WindowWhere());
    const PMPoint size{myView->GetFrame().Width(), myView->GetFrame().Height()};
    dtpVORNPlannedPageData& model = pageData->getPlannedPageData();
    int32_t hit = -1;
    // The search goes on after a hit, so the highest index wins: with cells 2 and 5 under the
    // point, 5 is taken, which is also the one drawn on top.
    for (int32_t m = 0; m < model.getItemCount(); ++m)
        if (pageData->getCellRect(m, size).PointIn(point)) hit = m;
    invalidateSelection();
    // A click beside the cells keeps the selection and still counts as handled.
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
    return inVORNUIUtils::popUpPanelMenu(this, e->GlobalWhere());
}

CREATE_PMINTERFACE(inVORNPlanendPageEventHandler, kinVORNPlanendPageEventHandlerImpl);
