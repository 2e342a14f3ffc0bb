#pragma once
// The walk over the members of a group, multi-state object or button, depth first with
// kDescendIntoGroups. Members are taken in ascending UID order; a text frame brings the other
// frames of its thread that lie in the same group, each followed (with kTables) by its inline items.

#include "UIDRef.h"
#include "dtpPageItemIterator.h"

#include <vector>

class inVORNPageItemGroupIterator : public dtpPageItemIterator {
public:
    explicit inVORNPageItemGroupIterator(const dtpPageItemIteratorOptions& options) : fOptions(options) {}

    bool hasNext() override;
    std::unique_ptr<dtpPageItem> getCurrentItem() override;

    // Starts over the members of the group; the null reference leaves the walk empty.
    void reset(const UIDRef& group);
    const UIDRef& getCurrentRef() const { return fCurrent; }

private:
    struct Member {
        UIDRef item;
        bool inline_;  // an item anchored in a member's text
    };
    struct Level {
        std::vector<Member> members;
        size_t next = 0;
    };
    Level makeLevel(const UIDRef& group) const;

    dtpPageItemIteratorOptions fOptions;  // a copy: callers often hand over a temporary
    std::vector<Level> fStack;
    UIDRef fCurrent;
};
