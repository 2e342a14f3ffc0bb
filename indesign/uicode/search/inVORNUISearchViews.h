#pragma once
// The view resources of the searches' dialogs and their rows.

#include "ViewResources.h"

namespace inVORNUISearchViews {

// The search results dialog (3150): the status line above the list of entries; OK and Cancel at
// the top right. Its rows (3160) hold the entry's text.
ViewResource searchResults();
ViewResource searchResultRow();
// The type-ahead search dialog (251): the text, the two sides' kind boxes in the same places, the
// show-paths box, then the part that grows with the path pane: the hit list, the splitter and the
// path pane (empty and its list hidden until paths are shown). Its rows: a hit's icon and text
// (4820), a path's text (4821).
ViewResource typeaheadSearch();
ViewResource typeaheadResultRow();
ViewResource typeaheadPathRow();

}  // namespace inVORNUISearchViews
