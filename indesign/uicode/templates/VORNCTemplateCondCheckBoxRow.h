#pragma once
// The content row of a condition tag's flag (written by the logic plug-in as the tag's RA): one
// check box, no label; it applies to condition tags only.

#include "VORNCTemplateWidgetRow.h"
#include "inVORNCheckBoxWidget.h"

namespace VORNCTemplate {

class CondCheckBoxRow : public WidgetRow {
public:
    explicit CondCheckBoxRow(WidgetID box);

    bool isApplicable(int32_t tagKind) const override { return tagKind == kConditionTag; }
    void loadValue(const dtpPlaceData& request) override;
    // Shown disabled, the box is unticked first.
    bool setViewState(int32_t state) override;
    // Set only while the box is visible and ticked.
    void storeValue(dtpPlaceData& request, const IControlView* changed) override;

private:
    inVORNCheckBoxWidget box_;
};

}  // namespace VORNCTemplate
