#pragma once
// The template panel's separator line between the attribute tree and the settings below it: shown
// for attribute placement only, with no value.

#include "VORNCTemplateWidgetRow.h"
#include "inVORNUITemplatesID.h"

namespace VORNCTemplate {

class SeparatorRow : public WidgetRow {
public:
    explicit SeparatorRow(WidgetID separator = kinVORNTPSeparatorWidgetID);
    // The line has no observer: attaching binds it, detaching unbinds it.
    void attachObservers(const inVORNPanelControlDataAdaptor& adaptor) override { activate(adaptor); }
    void detachObservers(const inVORNPanelControlDataAdaptor& adaptor) override;
    void storeValue(dtpPlaceData&, const IControlView*) override {}

private:
    inVORNWidget separator_;
};

}  // namespace VORNCTemplate
