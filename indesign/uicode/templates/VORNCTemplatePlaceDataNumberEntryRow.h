#pragma once
// A content row that edits a whole-number field of the place request (a delete count) in a number
// edit beside its label. It applies to every tag kind and is editable only while the request has
// no default text.

#include "VORNCTemplateWidgetRow.h"
#include "inVORNNumberEditWidget.h"
#include "inVORNTextWidget.h"

namespace VORNCTemplate {

class PlaceDataNumberEntryRow : public WidgetRow {
public:
    using Field = int32_t dtpPlaceData::*;

    PlaceDataNumberEntryRow(WidgetID number, WidgetID label, Field field);

    bool isApplicable(int32_t) const override { return true; }
    void loadValue(const dtpPlaceData& request) override;
    // Hidden when not applicable; shown disabled without loading while "defaulttext" is set.
    bool adaptToState(const dtpPlaceData& request) override;
    // The number truncated toward zero; a value that is no number or lies beyond the field's
    // range is refused at the field and the request keeps its value.
    void storeValue(dtpPlaceData& request, const IControlView* changed) override;

    // The field takes the box's whole value, or keeps its own and the box refuses.
    static void storeWholeValue(inVORNNumberEditWidget& number, int32_t& field);

private:
    inVORNNumberEditWidget number_;
    inVORNTextWidget label_;
    const Field field_;
};

}  // namespace VORNCTemplate
