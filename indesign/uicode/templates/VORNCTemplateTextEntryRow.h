#pragma once
// A content row that edits one text field of the place request in a text widget beside its label;
// it applies to every tag kind but the condition tag.

#include "VORNCTemplateWidgetRow.h"
#include "inVORNTextWidget.h"

#include <string>

namespace VORNCTemplate {

class TextEntryRow : public WidgetRow {
public:
    using Field = std::u16string dtpPlaceData::*;

    TextEntryRow(WidgetID text, WidgetID label, Field field);

    bool isApplicable(int32_t tagKind) const override { return tagKind != kConditionTag; }
    void loadValue(const dtpPlaceData& request) override;
    // The text as the widget shows it (empty while the widget is not active).
    void storeValue(dtpPlaceData& request, const IControlView* changed) override;

protected:
    inVORNTextWidget text_;
    inVORNWidget label_;
    const Field field_;
};

}  // namespace VORNCTemplate
