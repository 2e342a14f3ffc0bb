#pragma once
// The frame row of a frame's role (FT) from the list of its kind of template, with its order (FO)
// in page templates.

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

private:
    void addFrameType(const char* key, int32_t frameType);
    static bool canTake(IinVORNUISuite& suite, int32_t frameType);

    inVORNDropDownListWidget dropDown_;
    inVORNWidget label_;
    inVORNNumberEditWidget order_;
    std::vector<int32_t> frameTypes_;  // by drop-down index
};

}  // namespace VORNFTemplate
