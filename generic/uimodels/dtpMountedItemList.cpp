// The list of mounted items of the unlock and remount dialog.
#include "dtpMountedItemList.h"

// Keeps the mounted items as a vector of rows in the map's order, so a row index keeps its meaning
// until the next replace. That call also clears the selection and invalidates the pointers that
// entry and key handed out. Indexes are checked on every access, negative ones included.
dtpMountedItemList& dtpMountedItemList::getInstance() {
    static dtpMountedItemList instance;
    return instance;
}

void dtpMountedItemList::replace(const Map& items) {
    rows_.clear();
    rows_.reserve(items.size());
    for (const auto& [key, entry] : items) rows_.push_back({key, entry, false});
}

const dtpMountedItemList::Entry* dtpMountedItemList::entry(int32_t row) const {
    return row >= 0 && row < size() ? &rows_[static_cast<size_t>(row)].entry : nullptr;
}

const dtpMountedItemList::Key* dtpMountedItemList::key(int32_t row) const {
    return row >= 0 && row < size() ? &rows_[static_cast<size_t>(row)].key : nullptr;
}

bool dtpMountedItemList::isChosen(int32_t row) const { return row >= 0 && row < size() && rows_[static_cast<size_t>(row)].chosen; }

void dtpMountedItemList::choose(const std::vector<int32_t>& rows) {
    // Old flags go first, so a selection replaces the last one: rows 0 and 2 chosen, then {1},
    // leaves only row 1.
    for (Row& row : rows_) row.chosen = false;
    for (int32_t row : rows)
        if (row >= 0 && row < size()) rows_[static_cast<size_t>(row)].chosen = true;
}

dtpMountedItemList::Map dtpMountedItemList::chosenWithItems() const {
    Map chosen;
    for (const Row& row : rows_)
        if (row.chosen && !row.entry.items.empty()) chosen.emplace(row.key, row.entry);
    return chosen;
}

// An item held by two chosen entries appears once.
std::set<dtpPageItemIDData> dtpMountedItemList::chosenItems() const {
    std::set<dtpPageItemIDData> items;
    for (const Row& row : rows_)
        if (row.chosen) items.insert(row.entry.items.begin(), row.entry.items.end());
    return items;
}
