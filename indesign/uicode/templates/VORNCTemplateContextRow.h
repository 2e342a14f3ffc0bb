#pragma once
// The content row of the request's context: the server's contexts in a drop-down whose first entry,
// a single space, stands for no context of its own. Attribute placement only.

#include "VORNCTemplateWidgetRow.h"
#include "inVORNContextDropDownWidget.h"
#include "inVORNUITemplatesID.h"

namespace VORNCTemplate {

class ContextRow : public WidgetRow {
public:
    ContextRow(WidgetID dropDown = kinVORNTPContextWidgetID, WidgetID label = kinVORNTPContextLabelWidgetID);
    void loadValue(const dtpPlaceData& request) override;
    // The chosen context (empty for the first entry) becomes the request's.
    void storeValue(dtpPlaceData& request, const IControlView* changed) override;

private:
    inVORNContextDropDownWidget contexts_;
    inVORNWidget label_;
};

}  // namespace VORNCTemplate
