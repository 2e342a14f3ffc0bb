#pragma once
// Where the widget wrappers find their widgets: the panel control data of whatever the caller has at
// hand (a panel, a dialog controller, an observer, a control view, a tree node's observer). Built on
// the stack for one operation; invalid when no panel was found.
//
// @code
//   void MyDialogObserver::AutoAttach() {
//       ObserverIPanelControlDataAdaptor adaptor(this);
//       okButton.attachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
//   }
// @endcode

#include "IPanelControlData.h"
#include "InterfacePtr.h"

class CDialogController;
class CObserver;
class IControlView;

class inVORNPanelControlDataAdaptor {
public:
    // Takes a reference of the panel (none: invalid).
    explicit inVORNPanelControlDataAdaptor(IPanelControlData* panel);
    virtual ~inVORNPanelControlDataAdaptor() = default;
    inVORNPanelControlDataAdaptor(const inVORNPanelControlDataAdaptor&) = delete;
    inVORNPanelControlDataAdaptor& operator=(const inVORNPanelControlDataAdaptor&) = delete;

    virtual bool isValid() const { return static_cast<bool>(panel_); }
    IPanelControlData* getPanelControlData() const { return panel_.get(); }
    // The observer that widgets attach to their subjects; null but for the observer-based adaptors.
    CObserver* getObserver() const { return observer_; }

protected:
    inVORNPanelControlDataAdaptor() = default;
    // The nearest enclosing widget of the object that has a panel ("parent", "pcd" when missing).
    void takeEnclosingPanel(const IPMUnknown* object);
    // The object's own panel, when it has one.
    bool takeOwnPanel(const IPMUnknown* object);

    InterfacePtr<IPanelControlData> panel_;
    CObserver* observer_ = nullptr;
};

class DialogControllerIPanelControlDataAdaptor : public inVORNPanelControlDataAdaptor {
public:
    explicit DialogControllerIPanelControlDataAdaptor(const CDialogController* controller);
};

class ObserverIPanelControlDataAdaptor : public inVORNPanelControlDataAdaptor {
public:
    explicit ObserverIPanelControlDataAdaptor(CObserver* observer);
};

class IControlViewIPanelControlDataAdaptor : public inVORNPanelControlDataAdaptor {
public:
    explicit IControlViewIPanelControlDataAdaptor(const IControlView* view);
};

// The observer's own panel only, without an assertion when it has none.
class TreeViewNodeObserverIPanelControlDataAdaptor : public inVORNPanelControlDataAdaptor {
public:
    explicit TreeViewNodeObserverIPanelControlDataAdaptor(CObserver* observer);
};
