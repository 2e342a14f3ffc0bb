#pragma once
// The frame rows of a frame's role: its frame type (FT, from a list that depends on the kind of
// template, with the order FO in page templates) and its frame ID (FID, unique on its page).

#include "VORNFTemplateWidgetRow.h"

#include <vector>

namespace VORNFTemplate {

class FrameTypeRow : public WidgetRow {
public:
    FrameTypeRow();
    void attachObservers(const inVORNPanelControlDataAdaptor& adaptor) override;
    void detachObservers(const inVORNPanelControlDataAdaptor& adaptor) override;
    // Rebuilds the list (unless its own widgets changed), shows the row when a suite is there and
    // the list has more than the blank entry, enables the entries the selection can take and loads
    // the selection's data. True when the list has more than the blank entry; the row keeps its
    // place in the palette then even while hidden.
    bool adaptToState(TemplateRowContext& context) override;
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) override;

    void buildList(const TemplateRowContext& context);
    // The frame type of the selected entry; 0 (logged) for an entry without one.
    int32_t getFrameType() const;
    const std::vector<int32_t>& frameTypes() const { return frameTypes_; }

private:
    void addFrameType(const char* key, int32_t frameType);
    static bool canTake(IinVORNUISuite& suite, int32_t frameType);

    inVORNDropDownListWidget dropDown_;
    inVORNWidget label_;
    inVORNNumberEditWidget order_;
    std::vector<int32_t> frameTypes_;  // by drop-down index
};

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
