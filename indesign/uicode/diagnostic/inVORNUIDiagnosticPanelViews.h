#pragma once
// The diagnostic panel's view resources: the panel (root widget 405) and the node views of its trace
// tree (4722) and log list (4723).

#include "ViewResources.h"

namespace inVORNUIDiagnosticPanelViews {
ViewResource panel();
ViewResource treeNode();
ViewResource logNode();
}  // namespace inVORNUIDiagnosticPanelViews
