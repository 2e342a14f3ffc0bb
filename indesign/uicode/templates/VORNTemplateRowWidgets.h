#pragma once
// The widgets of one template row, value widget first, and what both row families (content rows
// over a place request, frame rows over the selected frames' page-item data) do with them:
// activation, the value widget's observer, and the row's view state over every widget.
//
// @code
//   class MyRow : public VORNCTemplate::WidgetRow {   // a row owns its wrappers ...
//       inVORNTextWidget text_{kTextID};
//       inVORNWidget label_{kLabelID};
//   public:
//       MyRow() { widgets.bind(text_, &label_); }       // ... and binds them once they exist
//   };
// @endcode

#include "UIIDs.h"

#include <cstdint>
#include <vector>

class IControlView;
class inVORNPanelControlDataAdaptor;
class inVORNWidget;

namespace VORNTemplate {

// The view states of a row.
enum ViewState : int32_t {
    kHidden = 0,    // every widget of the row hidden
    kDisabled = 1,  // shown, not editable
    kEditable = 2,  // shown and editable
};

class RowWidgets {
public:
    // Which widgets take part in activation: every one, or only those with a widget ID.
    enum class Scope { kAll, kNumbered };

    RowWidgets() = default;
    RowWidgets(const RowWidgets&) = delete;
    RowWidgets& operator=(const RowWidgets&) = delete;

    // The row's widgets, the value widget first; absent further widgets are left out. The wrappers
    // belong to the row and must outlive it.
    void bind(inVORNWidget& value, inVORNWidget* second = nullptr, inVORNWidget* third = nullptr);

    inVORNWidget& value() const { return *list_.front(); }
    const std::vector<inVORNWidget*>& all() const { return list_; }

    void activate(const inVORNPanelControlDataAdaptor& adaptor, Scope scope) const;
    // The value widget's default observer is attached, the other widgets are activated.
    void attachObservers(const inVORNPanelControlDataAdaptor& adaptor, Scope scope) const;
    // The value widget's default observer is detached, the other widgets are deactivated.
    void detachObservers(const inVORNPanelControlDataAdaptor& adaptor) const;

    // Shows the widgets for any state but kHidden, enabled only for kEditable; true when shown.
    // Widgets that are not active cannot be reached: those with a widget ID go into unreachable
    // when given.
    bool setViewState(int32_t state, std::vector<WidgetID>* unreachable = nullptr) const;
    bool anyVisible() const;
    // Whether the view is the value widget's control view (never for none).
    bool isValueView(const IControlView* view) const;

private:
    std::vector<inVORNWidget*> list_;
};

}  // namespace VORNTemplate
