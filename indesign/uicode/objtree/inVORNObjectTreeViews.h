#pragma once
// The view resources of the object tree panel: the palette panel (3000) with its tree area (search
// button, heading, template drop-down, the tree) above a bottom area (preview image, asset options,
// value text), and the tree's node widget (3100); the asset options widget of a panel.

#include "ViewResources.h"

namespace inVORNObjectTreeViews {

ViewResource panel();
// A panel's asset options widget: the drop-down of the ways to size placed assets above one value
// field per entry (frames relative to the widget).
WidgetSpec assetOptionsPanel(WidgetID id, PMRect frame);
// Expander, object icon, label, and the label's placed look (hidden until a node is placed).
ViewResource node();

}  // namespace inVORNObjectTreeViews
