#pragma once
// The items mounted into a document as the unlock and remount dialog lists them: a copy of the
// document façade's mounted item map (ordered by the placement's column rectangle, then its column
// identifier), each row with the flag "chosen" that the dialog's selection sets. Process-wide: the
// dialog fills it when it opens and reads the chosen rows when it is confirmed.
//
// @code
//   dtpMountedItemList& list = dtpMountedItemList::getInstance();
//   list.replace(docCmd->getMountedItems());
//   list.choose({2, 0});                        // the rows the user selected, in any order
//   const auto chosen = list.chosenWithItems();  // what to unlock or remount
// @endcode

#include "dtpDocumentHelper.h"

#include <cstdint>
#include <set>
#include <vector>

class dtpMountedItemList {
public:
    using Map = dtpDocumentHelper::MountedItemMap;
    using Key = dtpDocumentHelper::MountedItemKey;
    using Entry = dtpDocumentHelper::MountedItemEntry;

    static dtpMountedItemList& getInstance();

    // The list becomes the map's entries, none chosen.
    void replace(const Map& items);
    int32_t size() const { return static_cast<int32_t>(rows_.size()); }
    // The row at the index in key order; null outside the list.
    const Entry* entry(int32_t row) const;
    const Key* key(int32_t row) const;
    bool isChosen(int32_t row) const;
    // Exactly the rows at these indexes are chosen; indexes outside the list are passed over.
    void choose(const std::vector<int32_t>& rows);
    // The chosen entries that own page items (one without items has nothing to act on), by key.
    Map chosenWithItems() const;
    // The page items of every chosen entry.
    std::set<dtpPageItemIDData> chosenItems() const;

private:
    struct Row {
        Key key;
        Entry entry;
        bool chosen = false;
    };
    std::vector<Row> rows_;
};
