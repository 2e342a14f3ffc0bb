#pragma once
// The content row of one paragraph style of a repeat tag: a drop-down of the front document's
// paragraph styles (the application's without one), whose first entry counts as the blank one.

#include "VORNCTemplateRepeatBlockRow.h"
#include "inVORNParaStyleDropDownWidget.h"

namespace VORNCTemplate {

class ROStyleRow : public RepeatBlockRow {
public:
    ROStyleRow(WidgetID dropDown, WidgetID label, Entry entry);

    // Both rebuild the list of styles; the style shown before stays selected.
    void activate(const inVORNPanelControlDataAdaptor& adaptor) override;
    void attachObservers(const inVORNPanelControlDataAdaptor& adaptor) override;
    // Selects the entry whose text is the style's name.
    void loadValue(const dtpPlaceData& request) override;

protected:
    const inVORNDropDownListWidget& list() const override { return styles_; }

private:
    void rebuild();

    inVORNParaStyleDropDownWidget styles_;
    inVORNWidget label_;
};

}  // namespace VORNCTemplate
