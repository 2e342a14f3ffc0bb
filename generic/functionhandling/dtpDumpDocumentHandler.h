#pragma once
// The document dump as the page items reach it: items that contain others (groups, text items
// with anchored items) hand their members to the dump writer, which writes one PAGEITEM element
// each. The dump writer installs its handler while it writes; without one nothing is written.

#include "dtpInstalledInstance.h"

#include <cstdint>

class dtpPageItem;
class dtpPageItemIterator;
class dtpXMLElement;
struct dtpPageItemIteratorOptions;

class dtpDumpDocumentHandler : public dtpInstalledInstance<dtpDumpDocumentHandler> {
public:
    virtual ~dtpDumpDocumentHandler() = default;

    // The walk options of the dump that is being written.
    virtual const dtpPageItemIteratorOptions& getIteratorOptions() const = 0;
    // Writes one item below the parent element; anchorIndex is -1 for an item not in text.
    virtual void dumpPageItem(dtpPageItem& item, int32_t anchorIndex, dtpXMLElement& parent) = 0;
    // Writes the items of the walk below the parent element, ordered by position.
    virtual void dumpPageItems(dtpPageItemIterator& items, dtpXMLElement& parent) = 0;
};
