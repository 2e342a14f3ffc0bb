// The data choices of a save to the server and the option groups they open.
#include "dtpSaveDocToDBWidgetSupport.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// In the drop-down's order: the publication template comes before the page template.
constexpr std::array<std::pair<int32_t, const char*>, 6> kDataChoiceEntries{{
    {dtpSaveDocToDBWidgetSupport::kProductTemplate, "0xa7b00kinVORNDoc2DBSaveProdTemplateKey"},
    {dtpSaveDocToDBWidgetSupport::kPageData, "0xa7b00kinVORNDoc2DBSavePageDataKey"},
    {dtpSaveDocToDBWidgetSupport::kDocAndPageData, "0xa7b00kinVORNDoc2DBSaveDocAndPageDataKey"},
    {dtpSaveDocToDBWidgetSupport::kPublicationTemplate, "0xa7b00kinVORNDoc2DBSavePubTemplateKey"},
    {dtpSaveDocToDBWidgetSupport::kPageTemplate, "0xa7b00kinVORNDoc2DBSavePageTemplateKey"},
    {dtpSaveDocToDBWidgetSupport::kPriceTemplate, "0xa7b00kinVORNDoc2DBSavePriceTemplateKey"},
}};

// Plan states are worth showing when some plan is named and some plan is not plainly mounted.
bool pagePlanStatesApply(const std::vector<dtpPagePlanState>& states) {
    return std::any_of(states.begin(), states.end(), [](const auto& s) { return !s.planID.empty(); }) &&
           std::any_of(states.begin(), states.end(), [](const auto& s) { return s.state != 0; });
}

}  // namespace

const char* dtpSaveDocToDBWidgetSupport::entryKey(int32_t choice) {
    for (const auto& [number, key] : kDataChoiceEntries)
        if (number == choice) return key;
    return nullptr;
}

std::vector<dtpPagePlanState>& dtpSaveDocToDBWidgetSupport::pagePlanStates() {
    static std::vector<dtpPagePlanState> states;
    return states;
}

bool dtpSaveDocToDBWidgetSupport::isDataChoiceApplicable(int32_t choice) const {
    return entryKey(choice) != nullptr;
}

void dtpSaveDocToDBWidgetSupport::fillDataChoices() {
    dataChoices_.clear();
    clearDataChoiceList();
    for (const auto& entry : kDataChoiceEntries) addDataChoice(entry.first);
}

void dtpSaveDocToDBWidgetSupport::addDataChoice(int32_t choice) {
    if (!isDataChoiceApplicable(choice)) return;
    dataChoices_[addDataChoiceEntry(choice)] = choice;
}

int32_t dtpSaveDocToDBWidgetSupport::getDataChoiceAt(int32_t index) const {
    const auto found = dataChoices_.find(index);
    return found == dataChoices_.end() ? kNoDataChoice : found->second;
}

dtpSaveDocToDBWidgetSupport::OptionStates dtpSaveDocToDBWidgetSupport::getOptionStates() const {
    OptionStates options;
    switch (getDataChoice()) {
        case kProductTemplate:
            options.templateSizes = true;
            options.closeDocument = true;
            break;
        case kPageTemplate:
        case kPublicationTemplate:
            options.closeDocument = true;
            break;
        case kDocAndPageData:
            options.closeDocument = true;
            [[fallthrough]];
        case kPageData:
            options.pagePlanStates = pagePlanStatesApply(pagePlanStates());
            break;
        default:
            break;
    }
    return options;
}
