// The frame type row.
#include "VORNFTemplateFrameTypeRow.h"

#include "PMString.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUITemplatesID.h"

#include <optional>

namespace VORNFTemplate {

namespace {

// Fills a drop-down with the frame types of the current kind of template and maps its selection to
// the stored type number, with an order number beside it. The table below supplies the entries,
// and frameTypes_ runs parallel to the drop-down so that an index leads back to its type.
// adaptToState builds the list, enables its entries and loads the data, in that order; storeValue
// takes over whichever of the two widgets changed.
struct FrameTypeEntry {
    int32_t documentKind;
    const char* key;
    int32_t frameType;
};

// The frame types each kind of template offers, in list order.
constexpr FrameTypeEntry kFrameTypeEntries[] = {
    {dtpVORNDocDataHolder::kProductTemplate, "0xa7b00kinVORNTPPriceLocationKey", 12},
    {dtpVORNDocDataHolder::kProductTemplate, "0xa7b00kinVORNTPShowDetailKey", 13},
    {dtpVORNDocDataHolder::kProductTemplate, "0xa7b00kinVORNTPHideDetailKey", 14},
    {dtpVORNDocDataHolder::kProductTemplate, "0xa7b00kinVORNTPDetailViewKey", 15},
    {dtpVORNDocDataHolder::kProductTemplate, "0xa7b00kinVORNTPURLButtonKey", 16},
    {dtpVORNDocDataHolder::kPageTemplate, "0xa7b00kinVORNTPFurnitureKey", 1},
    {dtpVORNDocDataHolder::kPageTemplate, "0xa7b00kinVORNTPGalleyTextFrameKey", 2},
    {dtpVORNDocDataHolder::kPageTemplate, "0xa7b00kinVORNTPKeyLetterKey", 3},
    {dtpVORNDocDataHolder::kPageTemplate, "0xa7b00kinVORNTPImageLocationKey", 4},
    {dtpVORNDocDataHolder::kPageTemplate, "0xa7b00kinVORNTPModuleLocationKey", 5},
    {dtpVORNDocDataHolder::kPageTemplate, "0xa7b00kinVORNTPTextLocationKey", 6},
    {dtpVORNDocDataHolder::kPageTemplate, "0xa7b00kinVORNTPObjectLocationKey", 7},
    {dtpVORNDocDataHolder::kPublicationTemplate, "0xa7b00kinVORNTPProductCNBeforeSplitKey", 8},
    {dtpVORNDocDataHolder::kPublicationTemplate, "0xa7b00kinVORNTPProductCNAfterSplitKey", 9},
};

}  // namespace

FrameTypeRow::FrameTypeRow()
    : dropDown_(kinVORNTFPFrameTypeWidgetID),
      label_(kinVORNTFPFrameTypeLabelWidgetID),
      order_(kinVORNTFPFrameTypeNumberWidgetID) {
    setWidgets(dropDown_, &label_, &order_);
}

// Only the drop-down and the order number get observers; the label takes no input and is just
// activated.
void FrameTypeRow::attachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    dropDown_.attachDefaultObserver(adaptor);
    order_.attachDefaultObserver(adaptor);
    label_.activate(adaptor);
}

void FrameTypeRow::detachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    dropDown_.detachDefaultObserver(adaptor);
    order_.detachDefaultObserver(adaptor);
    label_.deactivate();
}

// Both lists must grow together, or later entries would map to the wrong type.
void FrameTypeRow::addFrameType(const char* key, int32_t frameType) {
    dropDown_.addString(PMString(key).Translated().GetText());
    frameTypes_.push_back(frameType);
}

// The blank entry is type 0 at index 0. After it the index depends on the template: index 1 is
// type 12 in a product template, 1 in a page template and 8 in a publication template.
void FrameTypeRow::buildList(const TemplateRowContext& context) {
    dropDown_.clear();
    frameTypes_.clear();
    dropDown_.addString(u" ");
    frameTypes_.push_back(0);
    for (const FrameTypeEntry& entry : kFrameTypeEntries)
        if (entry.documentKind == context.documentKind()) addFrameType(entry.key, entry.frameType);
}

// Decides by what the selection can hold: types 2, 3 and 6 need a text frame, 4 a graphic frame,
// 15 and 16 an active item. The others take a graphic, text or group frame, and the blank entry is
// open to every selection.
bool FrameTypeRow::canTake(IinVORNUISuite& suite, int32_t frameType) {
    switch (frameType) {
        case 0: return true;
        case 2:
        case 3:
        case 6: return suite.canApplyinVORNTemplateTextFrameData();
        case 4: return suite.canApplyinVORNTemplateGraphicFrameData();
        case 15:
        case 16: return suite.canApplyinVORNTemplateActiveItemData();
        default:
            return suite.canApplyinVORNTemplateGraphicFrameData() || suite.canApplyinVORNTemplateTextFrameData() ||
                   suite.canApplyinVORNTemplateGroupFrameData();
    }
}

bool FrameTypeRow::adaptToState(TemplateRowContext& context) {
    // A rebuild after an edit in one of the row's own widgets would clear the selection just made.
    if (!isViewOf(dropDown_, context.changedView) && !isViewOf(order_, context.changedView)) buildList(context);
    const bool listed = frameTypes_.size() > 1;
    const bool shown = context.suite && listed;
    label_.setVisible(shown);
    dropDown_.setVisible(shown);
    order_.setVisible(shown && context.documentKind() == dtpVORNDocDataHolder::kPageTemplate);
    if (context.suite) {
        // Runs on each update, even without a rebuild, because the selection may have changed
        // while the list stayed the same.
        for (size_t i = 0; i < frameTypes_.size(); ++i)
            dropDown_.enableItem(int32_t(i), canTake(*context.suite, frameTypes_[i]), false);
        loadValue(context.pageItemData);
    }
    return listed;
}

void FrameTypeRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    // A type that this template does not list leaves the index at -1, as type 8 does in a product
    // template; no entry is then picked in its place.
    int32_t index = -1;
    for (size_t i = 0; i < frameTypes_.size() && index < 0; ++i)
        if (frameTypes_[i] == data.frameType) index = int32_t(i);
    dropDown_.select(index, false);
    order_.setValue(data.frameTypeNumber, false);
}

int32_t FrameTypeRow::getFrameType() const {
    const int32_t index = dropDown_.getSelection();
    if (index >= 0 && size_t(index) < frameTypes_.size()) return frameTypes_[size_t(index)];
    DTP_LOG(dtpLog::kInfo, "Frame type index not mapped %d\n", index);
    return 0;
}

void FrameTypeRow::storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) {
    if (isViewOf(dropDown_, changedView)) data.frameType = getFrameType();
    if (!isViewOf(order_, changedView)) return;
    // Input that is no whole number leaves the stored order unchanged and is refused with that
    // order at hand; a valid one also lifts an earlier refusal.
    if (const std::optional<int32_t> order = order_.getWholeValue()) {
        data.frameTypeNumber = *order;
        order_.markRefused(false);
    } else {
        order_.refuseWholeValue(data.frameTypeNumber);
    }
}

}  // namespace VORNFTemplate
