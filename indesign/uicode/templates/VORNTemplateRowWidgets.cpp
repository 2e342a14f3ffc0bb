// The widgets of a template row: activation, observers and view states.
#include "VORNTemplateRowWidgets.h"

#include "IControlView.h"
#include "inVORNWidget.h"

#include <algorithm>

namespace VORNTemplate {

// Treats the widgets of a row as one unit, held as plain pointers with the value widget in front.
// Binding must come first, since observers are attached to and detached from that front entry,
// while the further widgets are merely activated and deactivated. View states then reach only the
// widgets that are active. Binding again replaces the earlier list.
void RowWidgets::bind(inVORNWidget& value, inVORNWidget* second, inVORNWidget* third) {
    list_ = {&value};
    for (inVORNWidget* further : {second, third})
        if (further) list_.push_back(further);
}

namespace {

bool takesPart(const inVORNWidget& widget, RowWidgets::Scope scope) {
    return scope == RowWidgets::Scope::kAll || widget.getWidgetID() != kInvalidWidgetID;
}

}  // namespace

void RowWidgets::activate(const inVORNPanelControlDataAdaptor& adaptor, Scope scope) const {
    for (inVORNWidget* widget : list_)
        if (takesPart(*widget, scope)) widget->activate(adaptor);
}

void RowWidgets::attachObservers(const inVORNPanelControlDataAdaptor& adaptor, Scope scope) const {
    // The scope filters only the further widgets; the value widget gets its observer even without
    // a widget ID.
    value().attachDefaultObserver(adaptor);
    for (size_t i = 1; i < list_.size(); ++i)
        if (takesPart(*list_[i], scope)) list_[i]->activate(adaptor);
}

void RowWidgets::detachObservers(const inVORNPanelControlDataAdaptor& adaptor) const {
    value().detachDefaultObserver(adaptor);
    for (size_t i = 1; i < list_.size(); ++i) list_[i]->deactivate();
}

bool RowWidgets::setViewState(int32_t state, std::vector<WidgetID>* unreachable) const {
    for (inVORNWidget* widget : list_) {
        // An inactive widget is skipped, not treated as a failure, so the rest of the row still
        // takes the state.
        if (!widget->isActive()) {
            if (unreachable && widget->getWidgetID() != kInvalidWidgetID) unreachable->push_back(widget->getWidgetID());
            continue;
        }
        widget->setVisible(state != kHidden);
        // Hiding leaves the enabled state as it was; it is set again when the row is next shown.
        if (state != kHidden) widget->setEnabled(state == kEditable);
    }
    // Depends on the requested state alone: kDisabled returns true even if every widget was
    // inactive.
    return state != kHidden;
}

bool RowWidgets::anyVisible() const {
    return std::any_of(list_.begin(), list_.end(), [](const inVORNWidget* widget) { return widget->isVisible(); });
}

bool RowWidgets::isValueView(const IControlView* view) const {
    // The empty check must precede value(), which takes the front of the list.
    return view && !list_.empty() && value().getControlView() == view;
}

}  // namespace VORNTemplate
