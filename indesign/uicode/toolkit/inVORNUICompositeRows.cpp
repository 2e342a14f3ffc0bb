// Composite tree rows that listen to their own widgets.
#include "inVORNUICompositeRows.h"

#include "CObserver.h"
#include "HostUI.h"
#include "IPanelControlData.h"
#include "ISubject.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUIID.h"

namespace inVORNUICompositeRows {

// Makes a tree row from one of the plug-in's views and connects the row's observer to chosen
// widgets in it. create finds the view, builds its widgets and passes the observer to listen,
// which looks up each widget's subject through the row's panel data. To stop listening, call
// listen with attach false and the same widgets and protocol. A row whose observer is not a
// CObserver is still returned, just not connected.
IControlView* create(int32_t view, std::span<const WidgetID> widgets, PMIID protocol) {
    HostUI& ui = HostUI::Current();
    const ViewResource* rowView = ui.FindView(kinVORNUIPluginID, view);
    if (!DTP_ASSERT(rowView)) return nullptr;
    IControlView* row = ui.MakeWidgets(rowView->root, nullptr);
    InterfacePtr<IObserver> observer(row, IID_IOBSERVER);
    if (auto* rowObserver = dynamic_cast<CObserver*>(observer.get())) listen(rowObserver, widgets, protocol, true);
    return row;
}

void listen(CObserver* observer, std::span<const WidgetID> widgets, PMIID protocol, bool attach) {
    TreeViewNodeObserverIPanelControlDataAdaptor row(observer);
    if (!row.isValid()) return;
    for (WidgetID id : widgets) {
        InterfacePtr<ISubject> subject(row.getPanelControlData()->FindWidget(id), IID_ISUBJECT);
        if (!DTP_ASSERT(subject)) continue;
        if (attach)
            subject->AttachObserver(observer, protocol);
        else
            subject->DetachObserver(observer, protocol);
    }
}

}  // namespace inVORNUICompositeRows
