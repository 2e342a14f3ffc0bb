#pragma once
// The document dump as the page items reach it: items that contain others (groups, text items
// with anchored items) hand their members to the dump writer, which writes one PAGEITEM element
// each. The dump writer installs its handler while it writes; without one nothing is written.
// Text an item formats itself (a text frame's runs and references with their content, which an
// element tree cannot hold as character data) goes into the tree as a verbatim node: a child
// without a name whose kVerbatim attribute holds the text, written unchanged at its place.

#include "dtpInstalledInstance.h"

#include <cstdint>
#include <string>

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
    // Whether text frames write the link to their next frame.
    virtual bool writesLinks() const = 0;

    static constexpr const char16_t* kVerbatim = u"TEXT";
    // Appends text to write unchanged after the parent's children so far.
    static void appendVerbatim(dtpXMLElement& parent, const std::u16string& text);
    static bool isVerbatim(const dtpXMLElement& element);
};
