// The content row of a repeat tag's node filter.
#include "VORNCTemplateRODataFilterRow.h"

#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "dtpUIDBInterface.h"

namespace VORNCTemplate {

RODataFilterRow::RODataFilterRow(WidgetID dropDown, WidgetID label)
    : RepeatBlockRow(kNF), list_(dropDown), label_(label) {
    widgets.bind(list_, &label_);
}

void RODataFilterRow::loadValue(const dtpPlaceData& request) {
    list_.clear();
    list_.addString(u" ");
    for (const std::u16string& filter : nodeFilters()) list_.addString(filter);
    list_.select(request.repeatSeparators[entry_], false);
}

void RODataFilterRow::detachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    RepeatBlockRow::detachObservers(adaptor);
    filters_.reset();
}

const std::vector<std::u16string>& RODataFilterRow::nodeFilters() {
    if (filters_) return *filters_;
    // The list is a convenience: a server that cannot answer is logged, not alerted.
    const dtpUIDBInterface::LogOnlyFaults quiet;
    dtpFetchResult<std::vector<std::u16string>> fetched = dtpUIDBInterface::getNodeFilters();
    if (fetched.failed)
        DTP_LOG(dtpLog::kWarning, "The server's node filters could not be fetched (%s); only the blank entry is offered\n",
                fetched.reason.text().c_str());
    filters_ = std::move(fetched.value);
    return *filters_;
}

}  // namespace VORNCTemplate
