#pragma once
// The frames of one spread of a page template as a tree: the spread (root), its groups and its
// frames ("containers"), each with geometry, frame type, order, identifier and layer. Built
// from the host document and written as the "PageTemplate" text; never read back.

#include "dtpPageItemIDData.h"

#include <cstdint>
#include <list>
#include <string>

class dtpDocumentHelper;
class dtpPageItemIterator;

class dtpPageTemplateStructure {
public:
    enum Kind : int32_t { kSpread = 0, kGroup = 1, kContainer = 2 };

    int32_t kind = kSpread;
    // Relative to the spread's left and top (the root holds the spread's own position).
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    dtpPageItemIDData itemIDData;
    int32_t type = 0;  // frame type: 1 Furniture ... 7 Object
    int32_t pagesInSpread = 0;  // root only
    int32_t spreadIndex = 0;    // root only, counted from 1
    std::list<dtpPageTemplateStructure> children;
    int32_t order = 0;
    std::u16string id;
    std::u16string layer;

    dtpPageTemplateStructure() = default;
    // The tree of the spread with that index (counted from 0). Unless rawUnits is set, the
    // geometry is in millimetres and item positions are relative to the spread.
    dtpPageTemplateStructure(dtpDocumentHelper& helper, int32_t spreadIndex, bool rawUnits);

    // Adds the items of the walk as children of node, recursively for their members.
    static void collectItems(dtpPageTemplateStructure& node, const dtpPageTemplateStructure& spread, bool rawUnits,
                             dtpDocumentHelper& helper, dtpPageItemIterator& items);

    // Reading order, depth first: ascending order, then y, then x, then layer.
    void sortChildren();
    std::u16string toString() const;
};
