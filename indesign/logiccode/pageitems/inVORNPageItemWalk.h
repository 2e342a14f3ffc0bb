#pragma once
// The acceptance test shared by the host's page-item walks: which items the options let through.

#include "UIDRef.h"

struct dtpPageItemIteratorOptions;

namespace inVORNPageItemWalk {
// groupMember: the item was reached through a group, not taken directly from a page (only those
// pass the layer test of kLayerTest).
bool matches(const dtpPageItemIteratorOptions& options, const UIDRef& item, bool groupMember);
}  // namespace inVORNPageItemWalk
