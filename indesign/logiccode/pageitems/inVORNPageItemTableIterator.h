#pragma once
// The walk over the inline items (and, with tables, the tables) anchored in a text frame's part of
// its story, in anchor order. Entries whose item is gone by the time they are reached are skipped.

#include "HostTypes.h"
#include "UIDRef.h"
#include "dtpPageItemIterator.h"

#include <vector>

class inVORNPageItemTableIterator : public dtpPageItemIterator {
public:
    explicit inVORNPageItemTableIterator(const dtpPageItemIteratorOptions& options) : fOptions(options) {}

    bool hasNext() override;
    int32_t getAnchorIndex() override;
    std::unique_ptr<dtpPageItem> getCurrentItem() override;

    // Rebuilds the entries for the text frame (its spline item); the null reference empties the walk.
    void setStory(const UIDRef& frameItem);
    UIDRef getCurrentRef() const;

private:
    // The tables of the story that the frame shows (the range [start, end) of its text).
    void addTables(IDataBase* db, UID story, UID textFrame, int32_t start, int32_t end);

    struct Entry {
        UIDRef item;
        int32_t anchor;
    };
    dtpPageItemIteratorOptions fOptions;  // a copy: callers often hand over a temporary
    std::vector<Entry> fEntries;
    size_t fIndex = 0;
    bool fBeforeFirst = true;
};
