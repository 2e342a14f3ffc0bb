#pragma once
// The frame row of a page template frame's ID (FID), unique on its page.

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class FrameIDRow : public TextEntryRow {
public:
    FrameIDRow();
    TemplateRowContext::Test getApplicabilityTest() const override { return &TemplateRowContext::isPageTemplate; }
    void loadValue(const dtpVORNPageItemDataHolder& data) override { text_.setString(data.frameID, false); }
    // Refuses (alerted) an ID that another frame of the page has, showing the shown frame's again.
    bool checkEdit(TemplateRowContext& context) override;
    void storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) override;
};

}  // namespace VORNFTemplate
