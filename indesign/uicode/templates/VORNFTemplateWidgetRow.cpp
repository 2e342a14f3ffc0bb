// The base and the intermediate bases of the frame rows.
#include "VORNFTemplateWidgetRow.h"

#include <algorithm>

namespace VORNFTemplate {

void WidgetRow::setWidgets(std::initializer_list<inVORNWidget*> widgets) {
    for (inVORNWidget* widget : widgets)
        if (widget) widgets_.push_back(widget);
}

bool WidgetRow::owns(const IControlView* view) const {
    return std::any_of(widgets_.begin(), widgets_.end(), [view](inVORNWidget* w) { return isViewOf(*w, view); });
}

bool WidgetRow::isEditable(TemplateRowContext&) const { return true; }

bool WidgetRow::checkEdit(TemplateRowContext&) { return true; }

void WidgetRow::activate(const inVORNPanelControlDataAdaptor& adaptor) {
    for (inVORNWidget* widget : widgets_)
        if (widget->getWidgetID() != kInvalidWidgetID) widget->activate(adaptor);
}

void WidgetRow::attachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    for (size_t i = 0; i < widgets_.size(); ++i) {
        if (i == 0)
            widgets_[i]->attachDefaultObserver(adaptor);
        else if (widgets_[i]->getWidgetID() != kInvalidWidgetID)
            widgets_[i]->activate(adaptor);
    }
}

void WidgetRow::detachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    for (size_t i = 0; i < widgets_.size(); ++i) {
        if (i == 0)
            widgets_[i]->detachDefaultObserver(adaptor);
        else
            widgets_[i]->deactivate();
    }
}

bool WidgetRow::setViewState(int32_t state) {
    for (inVORNWidget* widget : widgets_) {
        if (!widget->isActive()) continue;
        widget->setVisible(state != kHidden);
        if (state != kHidden) widget->setEnabled(state == kEditable);
    }
    return state != kHidden;
}

bool WidgetRow::adaptToState(TemplateRowContext& context) {
    if (!(context.*getApplicabilityTest())()) return setViewState(kHidden);
    const bool editable = isEditable(context);
    if (editable) loadValue(context.pageItemData);
    return setViewState(editable ? kEditable : kDisabled);
}

ProductTemplateCheckBoxRow::ProductTemplateCheckBoxRow(WidgetID box) : box_(box) { setWidgets({&box_}); }

void ProductTemplateCheckBoxRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    box_.setChecked(getFlag(data), false);
}

void ProductTemplateCheckBoxRow::storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) {
    if (isViewOf(box_, changedView)) setFlag(data, box_.isVisible() && box_.isChecked());
}

bool ProductTemplateCheckBoxRow::setViewState(int32_t state) {
    if (state == kDisabled) box_.setChecked(false, false);
    return WidgetRow::setViewState(state);
}

NumberEntryRow::NumberEntryRow(WidgetID edit, WidgetID label, WidgetID secondLabel)
    : edit_(edit), label_(label), secondLabel_(secondLabel) {
    setWidgets({&edit_, &label_, secondLabel == kInvalidWidgetID ? nullptr : &secondLabel_});
}

void NumberEntryRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    if (const Field field = numberField()) edit_.setValue(data.*field, false);
}

void NumberEntryRow::storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) {
    if (!isViewOf(edit_, changedView)) return;
    if (const Field field = numberField()) data.*field = edit_.getValue();
}

TextEntryRow::TextEntryRow(WidgetID text, WidgetID label) : text_(text), label_(label) { setWidgets({&text_, &label_}); }

}  // namespace VORNFTemplate
