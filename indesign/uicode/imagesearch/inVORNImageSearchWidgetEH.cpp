// The thumbnail grid's mouse.
#include "inVORNImageSearchWidgetEH.h"

#include "EventDispatch.h"
#include "IControlView.h"
#include "IEvent.h"
#include "IinVORNImageSearchWidgetData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpImageSearchItems.h"
#include "dtpLog.h"
#include "dtpUIDBInterface.h"
#include "inVORNUIImageSearchID.h"

PMPoint inVORNImageSearchWidgetEH::getClickPoint(IEvent* e) const {
    InterfacePtr<IControlView> myView(this, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(myView)) return {0, 0};
    return EventDispatch::WindowToView(myView.get(), e->WindowWhere());
}

bool inVORNImageSearchWidgetEH::LButtonDn(IEvent* e) {
    InterfacePtr<IinVORNImageSearchWidgetData> data(this, IID_IINVORNIMAGESEARCHWIDGETDATA);
    if (!DTP_ASSERT(data)) return false;
    data->selectItem(data->getItemAt(getClickPoint(e)));
    return inVORNUIDelegateEH::LButtonDn(e);
}

bool inVORNImageSearchWidgetEH::ButtonDblClk(IEvent* e) {
    InterfacePtr<IinVORNImageSearchWidgetData> data(this, IID_IINVORNIMAGESEARCHWIDGETDATA);
    if (!DTP_ASSERT(data)) return false;
    InterfacePtr<IControlView> cv(this, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(cv)) return false;
    const int32_t hit = data->getItemAt(getClickPoint(e));
    if (hit >= 0) {
        const dtpObjectDetail detail = data->getItemDetail(hit);
        if (dtpUIDBInterface::getObjectTypeKind(detail.objectRef.objectTypeID) == dtpImageSearchItems::kClassificationKind) {
            data->showClassification(detail);
            cv->Invalidate();
        }
    }
    return inVORNUIDelegateEH::ButtonDblClk(e);
}

CREATE_PMINTERFACE(inVORNImageSearchWidgetEH, kinVORNImageSearchWidgetEHImpl);
