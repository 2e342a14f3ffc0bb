#pragma once
// The content row of the current place item's price number, beside its label. Attribute placement
// only; in the template panel it is shown disabled while no attribute selected in the attribute
// tree needs a price number. The attribute tree controller keeps the number for the place items it
// makes.

#include "VORNCTemplateWidgetRow.h"
#include "inVORNNumberEditWidget.h"
#include "inVORNUITemplatesID.h"

namespace VORNCTemplate {

class PriceNumberEntryRow : public WidgetRow {
public:
    PriceNumberEntryRow(WidgetID number = kinVORNTPPriceNumberWidgetID, WidgetID label = kinVORNTPPriceNumberLabelWidgetID);
    void loadValue(const dtpPlaceData& request) override;
    // The number truncated to a whole one (held at the field's bounds) for the current place item
    // (when there is one) and the attribute tree controller.
    void storeValue(dtpPlaceData& request, const IControlView* changed) override;
    bool adaptToPanel(const dtpPlaceData& request, inVORNAttribTreeWidget* tree, const IControlView* changed) override;

private:
    inVORNNumberEditWidget number_;
    inVORNWidget label_;
};

}  // namespace VORNCTemplate
