// The panel control data adaptors of the widget wrappers.
#include "inVORNPanelControlDataAdaptor.h"

#include "CDialogController.h"
#include "CObserver.h"
#include "IControlView.h"
#include "IWidgetParent.h"
#include "dtpLog.h"

// Finds the panel control data for the widget wrappers, each adaptor by its own route: the
// object's own panel, the nearest enclosing one, or the first and then the second. panel_ owns a
// counted reference for the adaptor's lifetime, while observer_ is a plain pointer that must
// outlive it. Where no panel is found the adaptor stays invalid.
inVORNPanelControlDataAdaptor::inVORNPanelControlDataAdaptor(IPanelControlData* panel) {
    if (panel) {
        // The caller keeps its own reference; the one added here is released by panel_.
        panel->AddRef();
        panel_.reset(panel);
    }
}

void inVORNPanelControlDataAdaptor::takeEnclosingPanel(const IPMUnknown* object) {
    InterfacePtr<IWidgetParent> parent(object, IID_IWIDGETPARENT);
    if (!DTP_ASSERT(parent)) return;
    // A Query call returns an added reference, which pcd takes over without adding another.
    InterfacePtr<IPanelControlData> pcd(static_cast<IPanelControlData*>(parent->QueryParentFor(IID_IPANELCONTROLDATA)));
    if (!DTP_ASSERT(pcd)) return;
    panel_ = std::move(pcd);
}

bool inVORNPanelControlDataAdaptor::takeOwnPanel(const IPMUnknown* object) {
    panel_ = InterfacePtr<IPanelControlData>(object, IID_IPANELCONTROLDATA);
    return static_cast<bool>(panel_);
}

DialogControllerIPanelControlDataAdaptor::DialogControllerIPanelControlDataAdaptor(const CDialogController* controller) {
    takeEnclosingPanel(controller);
}

ObserverIPanelControlDataAdaptor::ObserverIPanelControlDataAdaptor(CObserver* observer) {
    observer_ = observer;
    // The enclosing panel is sought only when the observer's object has none itself, so an own
    // panel wins.
    if (!takeOwnPanel(observer)) takeEnclosingPanel(observer);
}

IControlViewIPanelControlDataAdaptor::IControlViewIPanelControlDataAdaptor(const IControlView* view) {
    InterfacePtr<IPanelControlData> pcd(view, IID_IPANELCONTROLDATA);
    if (DTP_ASSERT(pcd)) panel_ = std::move(pcd);
}

TreeViewNodeObserverIPanelControlDataAdaptor::TreeViewNodeObserverIPanelControlDataAdaptor(CObserver* observer) {
    observer_ = observer;
    // No search further out: a node without a panel leaves the adaptor invalid instead of yielding
    // an enclosing panel.
    takeOwnPanel(observer);
}
