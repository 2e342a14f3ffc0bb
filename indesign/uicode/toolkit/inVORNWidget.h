#pragma once
// The base of the widget wrappers: one widget of a panel, found by its ID when the wrapper is
// activated, with its frame, visibility and enabled state, and the attachment of an observer to its
// subject. Every operation of an inactive wrapper does nothing and every getter gives 0 or false.
//
// @code
//   inVORNCheckBoxWidget keep(kKeepWidgetID);           // a member of the dialog controller
//   DialogControllerIPanelControlDataAdaptor adaptor(this);
//   keep.activate(adaptor);
//   keep.setChecked(true, false);                        // no change message when already checked
// @endcode

#include "HostTypes.h"
#include "IControlView.h"
#include "InterfacePtr.h"
#include "dtpLog.h"

class inVORNPanelControlDataAdaptor;

class inVORNWidget {
public:
    // The protocol a plain wrapper observes.
    static constexpr PMIID kDefaultProtocol{0x101};
    // A move by less than this is no move.
    static constexpr double kMoveTolerance = 1e-8;
    // A panel's size raised to the minimum in each direction; a size a hair below the minimum, as
    // the host's rounding leaves it, counts as the minimum.
    static PMPoint atLeast(const PMPoint& size, double minWidth, double minHeight);

    explicit inVORNWidget(WidgetID widgetID) : widgetID_(widgetID) {}
    virtual ~inVORNWidget() = default;
    inVORNWidget(const inVORNWidget&) = delete;
    inVORNWidget& operator=(const inVORNWidget&) = delete;

    // Finds the widget in the adaptor's panel (an invalid adaptor leaves the wrapper as it was).
    virtual void activate(const inVORNPanelControlDataAdaptor& adaptor);
    virtual void deactivate();
    // Activates, then attaches the adaptor's observer to the widget's subject for the protocol.
    void attachObserver(const inVORNPanelControlDataAdaptor& adaptor, PMIID protocol);
    // Detaches, then deactivates (also with an invalid adaptor).
    void detachObserver(const inVORNPanelControlDataAdaptor& adaptor, PMIID protocol);
    // Attaches (or detaches) the adaptor's observer to the widget of the ID for the protocol, as a
    // dialog observer does with the widgets it follows while it is attached.
    static void follow(WidgetID widgetID, const inVORNPanelControlDataAdaptor& adaptor, PMIID protocol, bool attaching) {
        inVORNWidget widget(widgetID);
        if (attaching)
            widget.attachObserver(adaptor, protocol);
        else
            widget.detachObserver(adaptor, protocol);
    }
    void attachDefaultObserver(const inVORNPanelControlDataAdaptor& adaptor) {
        attachObserver(adaptor, defaultProtocol());
    }
    void detachDefaultObserver(const inVORNPanelControlDataAdaptor& adaptor) {
        detachObserver(adaptor, observedProtocol_);
    }

    bool isActive() const { return fControlView != nullptr; }
    WidgetID getWidgetID() const { return widgetID_; }
    PMIID getObservedProtocol() const { return observedProtocol_; }
    IControlView* getControlView() const { return fControlView; }

    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    void setVisible(bool visible);
    bool isVisible() const;
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void invalidate();
    double getLeft() const;
    double getTop() const;
    double getRight() const;
    double getBottom() const;
    double getHeight() const;
    void setLeft(double value);
    void setRight(double value);
    void setBottom(double value);
    // Moves the control's left (top) edge; a visible control is hidden while it moves.
    void moveToX(double value) { moveTo(value, true); }
    void moveToY(double value) { moveTo(value, false); }

protected:
    virtual PMIID defaultProtocol() const { return kDefaultProtocol; }
    // Replaces held by the control view's interface; a missing one is reported under name and the
    // one held before stays.
    template <class T>
    void takeControlData(InterfacePtr<T>& held, PMIID iid, const char* name) {
        if (!fControlView) return;
        InterfacePtr<T> found(fControlView, iid);
        if (!found) {
            dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, name);
            return;
        }
        held = std::move(found);
    }

private:
    void moveTo(double value, bool horizontal);
    template <class Edit>
    void editFrame(Edit edit);

    const WidgetID widgetID_;
    IControlView* fControlView = nullptr;  // owned by its panel
    PMIID observedProtocol_{0};
};
