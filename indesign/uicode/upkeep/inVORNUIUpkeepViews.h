#pragma once
// The view resources of the document upkeep dialogs and their list rows, each on its dialog's class.

#include "ViewResources.h"

namespace inVORNUIUpkeepViews {

// The layer version dialog (2200): the list of layers over the whole width, the current and the
// chosen publication with the button that chooses another, the common workspace with its box, the
// update mode and its two switches; OK and Cancel at the top right.
ViewResource layerVersions();
// One layer (3120): name, current version, context and workspace, the new version's drop-down, the
// new context and workspace, apply, clear the context override and the mark of an own context.
ViewResource layerVersionRow();
// The unlock and remount dialog (4725): the list of mounted items, OK and Cancel at the top right.
ViewResource mountedItems();
// One mounted item (4726): its two texts and its flag, which the user cannot change.
ViewResource mountedItemRow();

// The line styles dialog (4200): the list of styles with their column titles, new and delete below
// it, the map's four numbers; OK and Cancel at the top right.
ViewResource lineStyles();
// One style (4201): its name, two colours, stroke type and seven numbers.
ViewResource lineStyleRow();
// The new line style dialog (4300): name, colours, stroke type and the seven numbers, labelled.
ViewResource newLineStyle();

}  // namespace inVORNUIUpkeepViews
