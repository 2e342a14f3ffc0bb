#pragma once
// Where the searches and their dialogs meet: an opener sets the search's scope here and opens the
// dialog, the dialog leaves the hits, the paths to the hit in focus and the user's choice, and the
// opener reads the choice back. One state per process, usable before anything has written to it.
//
// @code
//   dtpSearchState& state = *getSearchState();
//   state.templateSearch = false;
//   state.searchUnder = dtpVORNObjectRef();
//   inVORNUIUtils::showDialogTitled(251, true, "0xa7b00kinVORNSearchKey");
//   if (!state.selectedPath.empty()) ...   // navigate along the chosen path
// @endcode

#include "dtpObjectDetail.h"
#include "dtpSearchResultEntry.h"
#include "dtpTypeAheadResult.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtpSearchState {
public:
    using Path = std::vector<dtpObjectDetail>;

    // Hits by name, code unit by code unit (not by locale or case).
    void sortResults();
    // Paths name by name from the root; a path before the longer ones it begins.
    void sortPaths();

    void clearSearchResults();
    int32_t searchResultCount() const { return static_cast<int32_t>(searchResults.size()); }
    // Empty text (logged) for an index outside the list.
    std::u16string searchResultText(int32_t index) const;
    // Stores -1 or a valid index; any other index is logged and stores nothing.
    void setSelectedSearchResult(int32_t index);

    std::vector<dtpTypeAheadResult> results;
    dtpTypeAheadResult selectedResult;
    std::vector<Path> paths;
    Path selectedPath;
    // The template panel's search offers the template side's kinds of objects.
    bool templateSearch = true;
    // Empty: the whole server.
    dtpVORNObjectRef searchUnder;
    int32_t selectedSearchResult = -1;
    std::vector<std::unique_ptr<dtpSearchResultEntry>> searchResults;
};

dtpSearchState* getSearchState();
