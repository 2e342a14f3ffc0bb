// The page plan's look-ups and changes of its cells' node entries.

#include "dtpPagePlan.h"

// Finds a node entry by its object and redirects an entry's pickup. The index found here serves as
// setPickup's entryIndex for the same cell, and the -1 for no match is refused there.
int32_t dtpPagePlan::Cell::findNode(const dtpVORNObjectRef& object) const {
    for (size_t entry = 0; entry < nodes.size(); ++entry)
        if (nodes[entry].object == object) return static_cast<int32_t>(entry);
    return -1;
}

bool dtpPagePlan::setPickup(int32_t cellIndex, int32_t entryIndex, const dtpVORNObjectRef& document,
                            const std::u16string& revision) {
    if (cellIndex < 0 || cellIndex >= getCellCount()) return false;
    std::vector<NodeEntry>& nodes = cells[static_cast<size_t>(cellIndex)].nodes;
    if (entryIndex < 0 || static_cast<size_t>(entryIndex) >= nodes.size()) return false;
    NodeEntry& entry = nodes[static_cast<size_t>(entryIndex)];
    entry.pickupDocument = document;
    entry.pickupRevision = revision;
    // Without this, an entry already picked up would still count as done.
    entry.pickupDone = false;
    return true;
}
