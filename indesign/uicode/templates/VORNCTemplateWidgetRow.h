#pragma once
// The base of the content rows: one setting of a text tag or of placed content, edited in a place
// request. A row binds its widgets (the value widget first, then labels or a button) to one field
// of the request, and decides from the request whether it is hidden, shown disabled or editable.
// Rows are members of the dialog or panel that hosts them and hold no reference on the request.
//
// The protocol every host follows:
// @code
//   for (auto* row : rows) row->activate(adaptor);              // the host's widgets exist
//   for (auto* row : rows) row->adaptToState(request);          // show the request
//   // on a widget change:
//   for (auto* row : rows) row->storeValue(request, changedView);
//   for (auto* row : rows) row->adaptToState(request);          // rows that depend on others follow
// @endcode

#include "VORNTemplateRowWidgets.h"

#include <cstdint>

class IControlView;
class IinVORNUISuite;
class dtpPlaceData;
class inVORNAttribTreeWidget;
class inVORNPanelControlDataAdaptor;

namespace VORNCTemplate {

// The tag kinds of a place request.
enum TagKind : int32_t {
    kRepeatTag = 0,
    kConditionTag = 1,
    kAttributePlacement = 2,
};

class WidgetRow {
public:
    WidgetRow() = default;
    WidgetRow(const WidgetRow&) = delete;
    WidgetRow& operator=(const WidgetRow&) = delete;

    // Whether the row applies to a request of that tag kind; the base: attribute placement only.
    virtual bool isApplicable(int32_t tagKind) const { return tagKind == kAttributePlacement; }
    // Shows the bound field in the value widget; the base shows nothing.
    virtual void loadValue(const dtpPlaceData&) {}
    virtual ~WidgetRow() = default;
    // Finds every widget of the row in the adaptor's panel.
    virtual void activate(const inVORNPanelControlDataAdaptor& adaptor);
    // The value widget's default observer is attached with the adaptor's observer.
    virtual void attachObservers(const inVORNPanelControlDataAdaptor& adaptor);
    virtual void detachObservers(const inVORNPanelControlDataAdaptor& adaptor);
    // One of VORNTemplate::ViewState; true when shown. A widget that was never activated is logged
    // and skipped.
    virtual bool setViewState(int32_t state);
    // Hidden when not applicable to the request's tag kind, else loaded and editable; true when
    // shown.
    virtual bool adaptToState(const dtpPlaceData& request);
    // Writes the widget's value into the request when the changed view is none (every row stores)
    // or one of this row's.
    virtual void storeValue(dtpPlaceData& request, const IControlView* changed) = 0;
    // The template panel's forms, with the panel's attribute tree and the active selection's suite
    // (each may be null); the base forms leave them aside.
    virtual bool adaptToPanel(const dtpPlaceData& request, inVORNAttribTreeWidget* tree, const IControlView* changed) {
        return adaptToState(request);
    }
    virtual void storePanelValue(dtpPlaceData& request, const IControlView* changed, IinVORNUISuite* suite) {
        storeValue(request, changed);
    }

    bool hasVisibleWidget() const { return widgets.anyVisible(); }
    const std::vector<inVORNWidget*>& getWidgets() const { return widgets.all(); }

protected:
    // Whether a store for that changed view is this row's: none, or the value widget's view.
    virtual bool concerns(const IControlView* changed) const;

    VORNTemplate::RowWidgets widgets;
};

}  // namespace VORNCTemplate
