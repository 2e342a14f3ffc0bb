// The task detail dialog's variable row observer.
#include "inVORNUITDTreeViewNodeObserver.h"

#include "IControlView.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "ITextControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVORNTaskPanelUtils.h"
#include "inVORNUIID.h"
#include "inVORNUIIntNodeID.h"

void inVORNUITDTreeViewNodeObserver::attachToValue(bool attach) {
    InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(row)) return;
    InterfacePtr<ISubject> value(row->FindWidget(kinVORNTDVariableValueWidgetID), IID_ISUBJECT);
    if (!DTP_ASSERT(value)) return;
    if (attach)
        value->AttachObserver(this, IID_ITEXTCONTROLDATA);
    else
        value->DetachObserver(this, IID_ITEXTCONTROLDATA);
}

void inVORNUITDTreeViewNodeObserver::AutoAttach() { attachToValue(true); }

void inVORNUITDTreeViewNodeObserver::AutoDetach() { attachToValue(false); }

void inVORNUITDTreeViewNodeObserver::Update(ClassID, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!controlView) {
        dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "controlView");
        return;
    }
    if (controlView->GetWidgetID() != kinVORNTDVariableValueWidgetID) return;
    const inVORNUIIntNodePtr treeNode = inVORNUIIntNodeID::ofWidget(this);
    if (!treeNode) return;
    const dtpIntPath& path = treeNode->getPath();
    InterfacePtr<ITextControlData> text(subject, IID_ITEXTCONTROLDATA);
    if (path.size() != 1 || !DTP_ASSERT(text)) return;
    dtpVORNTaskPanelUtils::setVisibleVariableValue(dtpVORNTaskPanelUtils::getCurrentTask(), size_t(path[0]),
                                                   text->GetString().GetText());
}

CREATE_PMINTERFACE(inVORNUITDTreeViewNodeObserver, kinVORNUITDTreeViewNodeObserverImpl);
