// The process's search state.
#include "dtpSearchState.h"

#include "dtpLog.h"

#include <algorithm>

namespace {

// Only the names are compared, so two paths with equal names count as equal here whatever else
// their entries hold, and std::sort leaves the order of such paths open.
bool pathLess(const dtpSearchState::Path& a, const dtpSearchState::Path& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const dtpObjectDetail& x, const dtpObjectDetail& y) { return x.name < y.name; });
}

}  // namespace

void dtpSearchState::sortResults() {
    std::sort(results.begin(), results.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
}

void dtpSearchState::sortPaths() { std::sort(paths.begin(), paths.end(), pathLess); }

void dtpSearchState::clearSearchResults() {
    while (!searchResults.empty()) searchResults.pop_back();  // the last first
    // The selection is an index into the list just emptied, so it has to go back to -1 together
    // with it.
    selectedSearchResult = -1;
}

std::u16string dtpSearchState::searchResultText(int32_t index) const {
    if (index < 0 || index >= searchResultCount()) {
        DTP_LOG(dtpLog::kError, "no search result %d of %d", index, searchResultCount());
        return {};
    }
    return searchResults[static_cast<size_t>(index)]->getText();
}

void dtpSearchState::setSelectedSearchResult(int32_t index) {
    // With 3 hits the accepted range is -1 to 2; -1 is how a caller takes the selection away.
    if (index < -1 || index >= searchResultCount()) {
        DTP_LOG(dtpLog::kError, "no search result %d of %d to select", index, searchResultCount());
        return;
    }
    selectedSearchResult = index;
}

dtpSearchState* getSearchState() {
    // Built on the first call, so static initialisers elsewhere may already use it.
    static dtpSearchState state;
    return &state;
}
