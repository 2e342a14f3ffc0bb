#pragma once
// The view resources of the variant dialogs and the version mapping dialog.

#include "ViewResources.h"

namespace inVORNUIVariantViews {

// The variant dialog (4800): a line of text above the variant tree, OK and Cancel at the top right.
ViewResource variantDialog();
// The variant tree's row (4801): the expander, the variant's name, its check box at the right.
ViewResource variantRow();
// The source/target variant dialog (4802): the source drop-down above the variant tree.
ViewResource sourceTargetDialog();
// The version mapping dialog (4500): a line of text above the list of the picked-up versions.
ViewResource versionMappingDialog();
// The version mapping list's row (4501): the picked-up version's name and the drop-down of the
// plan's versions.
ViewResource versionMappingRow();

}  // namespace inVORNUIVariantViews
