// The base and the intermediate bases of the frame rows.
#include "VORNFTemplateWidgetRow.h"

#include <algorithm>

namespace VORNFTemplate {

// Implements the cycle the frame rows share: a row is adapted to the context, which hides it or
// loads and enables it, and later writes its widget back into a record. The widget list handles
// activation and view states, while the check box, number and text bases bind their own widgets in
// their constructors. Storing is filtered by the changed view, so a caller can offer one edit to a
// whole list of rows.
bool WidgetRow::owns(const IControlView* view) const {
    const std::vector<inVORNWidget*>& all = widgets_.all();
    return std::any_of(all.begin(), all.end(), [view](inVORNWidget* w) { return isViewOf(*w, view); });
}

bool WidgetRow::isEditable(TemplateRowContext&) const { return true; }

bool WidgetRow::checkEdit(TemplateRowContext&) { return true; }

// Frame rows take part with the widgets that have an ID, and report no unreachable widget.
void WidgetRow::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    widgets_.activate(adaptor, VORNTemplate::RowWidgets::Scope::kNumbered);
}

void WidgetRow::attachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    widgets_.attachObservers(adaptor, VORNTemplate::RowWidgets::Scope::kNumbered);
}

void WidgetRow::detachObservers(const inVORNPanelControlDataAdaptor& adaptor) { widgets_.detachObservers(adaptor); }

bool WidgetRow::setViewState(int32_t state) { return widgets_.setViewState(state); }

bool WidgetRow::adaptToState(TemplateRowContext& context) {
    // The test is a pointer to a context member function. When it fails, neither isEditable nor
    // loadValue runs, so both may rely on the row being applicable.
    if (!(context.*getApplicabilityTest())()) return setViewState(kHidden);
    const bool editable = isEditable(context);
    if (editable) loadValue(context.pageItemData);
    return setViewState(editable ? kEditable : kDisabled);
}

ProductTemplateCheckBoxRow::ProductTemplateCheckBoxRow(WidgetID box) : box_(box) { setWidgets(box_); }

void ProductTemplateCheckBoxRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    box_.setChecked(getFlag(data), false);
}

void ProductTemplateCheckBoxRow::storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) {
    // An edit in another row leaves the flag alone; a box that is not visible stores false even if
    // ticked.
    if (isViewOf(box_, changedView)) setFlag(data, box_.isVisible() && box_.isChecked());
}

bool ProductTemplateCheckBoxRow::setViewState(int32_t state) {
    // Clears only the display: the record keeps its flag, and the next editable pass loads it
    // again.
    if (state == kDisabled) box_.setChecked(false, false);
    return WidgetRow::setViewState(state);
}

NumberEntryRow::NumberEntryRow(WidgetID edit, WidgetID label, WidgetID secondLabel)
    : edit_(edit), label_(label), secondLabel_(secondLabel) {
    // The second label joins the list only with a valid ID, so a row without a unit has two
    // widgets instead of three.
    setWidgets(edit_, &label_, secondLabel == kInvalidWidgetID ? nullptr : &secondLabel_);
}

void NumberEntryRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    // A null field skips the load; such a row has to override loadValue to show anything.
    if (const Field field = numberField()) edit_.setValue(data.*field, false);
}

void NumberEntryRow::storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) {
    if (!isViewOf(edit_, changedView)) return;
    if (const Field field = numberField()) data.*field = edit_.getValue();
}

TextEntryRow::TextEntryRow(WidgetID text, WidgetID label) : text_(text), label_(label) { setWidgets(text_, &label_); }

}  // namespace VORNFTemplate
