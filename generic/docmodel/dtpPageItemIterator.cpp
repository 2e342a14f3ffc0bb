// The default options of a walk over page items, and collecting a walk's items.
#include "dtpPageItemIterator.h"

#include "dtpLog.h"
#include "dtpPageItem.h"

// Hands out one static options record and drains a walk into a vector. The record is shared by
// reference, so each call also switches the last four walk flags off for holders of an earlier
// reference.
dtpPageItemIteratorOptions& getDefaultIteratorOptions() {
    static dtpPageItemIteratorOptions options = [] {
        dtpPageItemIteratorOptions initial;
        for (size_t flag = 0; flag <= dtpPageItemIteratorOptions::kTableOnce; ++flag)
            initial.flags[flag] = true;
        return initial;
    }();
    for (size_t flag = dtpPageItemIteratorOptions::kTables; flag <= dtpPageItemIteratorOptions::kTableOnce; ++flag)
        options.flags[flag] = false;
    return options;
}

std::vector<std::unique_ptr<dtpPageItem>> takeAllItems(std::unique_ptr<dtpPageItemIterator> iterator) {
    std::vector<std::unique_ptr<dtpPageItem>> items;
    if (!iterator) {
        DTP_LOG(dtpLog::kError, "Problem with iterator creation.\n");
        return items;
    }
    // hasNext must run before getCurrentItem, and a kind without a wrapper yields null and is
    // skipped.
    while (iterator->hasNext())
        if (std::unique_ptr<dtpPageItem> item = iterator->getCurrentItem()) items.push_back(std::move(item));
    return items;
}
