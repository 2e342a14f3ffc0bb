#pragma once
// The view resources of the object tree panel: the palette panel (3000) with its tree area (search
// button, heading, template drop-down, the tree) above a bottom area (preview image, asset options,
// value text), and the tree's node widget (3100).

#include "ViewResources.h"

namespace inVORNObjectTreeViews {

ViewResource panel();
// Expander, object icon, label, and the label's placed look (hidden until a node is placed).
ViewResource node();

}  // namespace inVORNObjectTreeViews
