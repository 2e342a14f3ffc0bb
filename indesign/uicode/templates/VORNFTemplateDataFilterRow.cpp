// The data filter row.
#include "VORNFTemplateDataFilterRow.h"

#include "VORNFTemplateDataSourceRow.h"
#include "dtpLog.h"
#include "dtpUIDBInterface.h"
#include "inVORNUITemplatesID.h"

namespace VORNFTemplate {

// Offers the server's node filters behind a blank first entry and keeps the chosen one by name in
// the source reference. Loading refills the list before selecting, and the row is editable only
// while the source is the pseudo children type.
DataFilterRow::DataFilterRow() : DropDownListRow(kinVORNTFPDataFilterWidgetID, kinVORNTFPDataFilterLabelWidgetID) {}

bool DataFilterRow::isEditable(TemplateRowContext& context) const {
    return context.pageItemData.attribute.sourceRef.id == pseudoChildrenType();
}

void DataFilterRow::loadValue(const dtpVORNPageItemDataHolder& data) {
    dropDown_.clear();
    // The blank must stay at index 0, which storeSelection turns into an empty filter.
    dropDown_.addString(u" ");
    // The list is a convenience: a server that cannot answer is logged, not alerted.
    const dtpUIDBInterface::LogOnlyFaults quiet;
    const dtpFetchResult<std::vector<std::u16string>> filters = dtpUIDBInterface::getNodeFilters();
    if (filters.failed)
        DTP_LOG(dtpLog::kWarning, "The server's node filters could not be read: %s", filters.reason.text().c_str());
    for (const std::u16string& name : filters.value) dropDown_.addString(name);
    dropDown_.select(data.attribute.sourceRef.nodeFilter, false);
}

void DataFilterRow::storeSelection(dtpVORNPageItemDataHolder& data) {
    const int32_t index = dropDown_.getSelection();
    // A negative index means nothing is selected, and the stored filter then stays as it is.
    if (index < 0) return;
    data.attribute.sourceRef.nodeFilter = index == 0 ? std::u16string() : dropDown_.getString();
}

}  // namespace VORNFTemplate
