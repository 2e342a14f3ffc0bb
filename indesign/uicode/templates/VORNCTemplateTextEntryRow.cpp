// The content row of a text field.
#include "VORNCTemplateTextEntryRow.h"

#include "dtpPlaceData.h"

namespace VORNCTemplate {

// Copies one string member of the request, picked by a member pointer, to the text widget and
// back; storing is skipped when the change does not concern this row.
TextEntryRow::TextEntryRow(WidgetID text, WidgetID label, Field field) : text_(text), label_(label), field_(field) {
    widgets.bind(text_, &label_);
}

void TextEntryRow::loadValue(const dtpPlaceData& request) {
    text_.setString(request.*field_, false);
}

void TextEntryRow::storeValue(dtpPlaceData& request, const IControlView* changed) {
    if (concerns(changed)) request.*field_ = text_.getString();
}

}  // namespace VORNCTemplate
