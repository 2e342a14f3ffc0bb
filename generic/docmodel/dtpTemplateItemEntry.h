#pragma once
// The saved form of a template item, from which the tree is rebuilt after page items were
// removed: identities instead of pointers for the item, its anchors and its mounted items.

#include "dtpPageItemIDData.h"

#include <cstdint>
#include <set>
#include <vector>

struct dtpTemplateItemEntry {
    dtpPageItemIDData id;
    double verticalGap = 0.0;
    double horizontalGap = 0.0;
    int32_t verticalMode = 0;
    int32_t horizontalMode = 0;
    std::set<dtpPageItemIDData> topAnchors;
    // None when the item has no horizontal anchor.
    dtpPageItemIDData horizontalAnchor;
    std::vector<dtpTemplateItemEntry> children;
    std::vector<dtpPageItemIDData> mountedItems;
};
