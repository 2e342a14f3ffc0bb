// The page plan's changes of its own cells.

#include "dtpPagePlan.h"

bool dtpPagePlan::setPickup(int32_t cellIndex, int32_t entryIndex, const dtpVORNObjectRef& document,
                            const std::u16string& revision) {
    if (cellIndex < 0 || cellIndex >= getCellCount()) return false;
    std::vector<NodeEntry>& nodes = cells[static_cast<size_t>(cellIndex)].nodes;
    if (entryIndex < 0 || static_cast<size_t>(entryIndex) >= nodes.size()) return false;
    NodeEntry& entry = nodes[static_cast<size_t>(entryIndex)];
    entry.pickupDocument = document;
    entry.pickupRevision = revision;
    entry.pickupDone = false;
    return true;
}
