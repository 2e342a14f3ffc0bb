#pragma once
// The content row of the default text, placed when the data is missing. It applies to every tag
// kind and is editable only while neither delete count is set: the default text and the delete
// counts exclude each other (the number rows follow the same rule the other way round).

#include "VORNCTemplateTextEntryRow.h"

namespace VORNCTemplate {

class FailTextRow : public TextEntryRow {
public:
    FailTextRow(WidgetID text, WidgetID label);

    bool isApplicable(int32_t) const override { return true; }
    // Editable and loaded while "deletebefore" and "deleteafter" are at most 0, else shown disabled
    // with whatever the widget showed before.
    bool adaptToState(const dtpPlaceData& request) override;
};

}  // namespace VORNCTemplate
