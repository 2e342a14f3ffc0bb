#pragma once
// A walk over page items (a document's spreads or pages, a group's members, a story's tables
// and inline items), implemented by the host adapters and made by the page factory or the
// document helper. Use: while (it->hasNext()) { auto item = it->getCurrentItem(); ... }

#include "dtpBaseClass.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class dtpPageItem;

// What a walk yields. Every iterator keeps a pointer to the record it was made with; the
// caller keeps the record alive while it iterates.
struct dtpPageItemIteratorOptions {
    enum Flag : size_t {
        kTextFrames = 0,
        kGraphicFrames = 1,
        kGroups = 2,             // groups, multi-state objects and buttons
        kTables = 3,             // a text frame's tables and inline items after the frame
        kDescendIntoGroups = 4,  // depth first
        kLayerTest = 5,          // the host's layer test for items taken directly from a page
        kTableOnce = 6,          // a table once as its model, not once per frame
        kMasterSpreads = 7,
        kAllInlineItems = 8,
        kAllMultiStateChildren = 9,
        kFlagCount = 10
    };
    std::array<bool, kFlagCount> flags{};

    bool operator[](Flag flag) const { return flags[flag]; }
    bool& operator[](Flag flag) { return flags[flag]; }

    // Options with just these flags set.
    static dtpPageItemIteratorOptions with(std::initializer_list<Flag> set) {
        dtpPageItemIteratorOptions options;
        for (Flag flag : set) options[flag] = true;
        return options;
    }
};

// The shared options of plain page walks: text and graphic frames and groups as the last
// caller left them; tables, descending, the layer test and table-once switched off on every
// call.
dtpPageItemIteratorOptions& getDefaultIteratorOptions();

// The index queries refer to the item that the last successful hasNext reached.
class dtpPageItemIterator : public dtpBaseClass {
public:
    // Moves to the next item the options accept; false at the end.
    virtual bool hasNext() = 0;
    // The document walk: index of the current spread; other walks: 0.
    virtual int32_t getSpreadIndex() { return 0; }
    // The document walk: index in the document of the current page; other walks: 0.
    virtual int32_t getPageIndex() { return 0; }
    // The text walk: text index of the current table's or inline item's anchor; other walks: -1.
    virtual int32_t getAnchorIndex() { return -1; }
    // The current item wrapped as a page item of its kind; null for a kind without one.
    virtual std::unique_ptr<dtpPageItem> getCurrentItem() = 0;
};

// Every item of the walk; a missing walk is logged as an error and gives none.
std::vector<std::unique_ptr<dtpPageItem>> takeAllItems(std::unique_ptr<dtpPageItemIterator> iterator);
