#pragma once
// The XML elements of a database by their content (a page item or a whole story): kept by the
// element implementation whenever its content is set, read back or undone, and when the element
// goes, so that finding an item's element costs no walk of the database. Never saved.

#include "HostTypes.h"

#include <unordered_map>
#include <vector>

class XMLContentIndex {
public:
    void Add(UID content, UID element);
    // Removes one claim of the element (a deleted element still held elsewhere may claim twice).
    void Remove(UID content, UID element);
    // The elements claiming the content, lowest UID first.
    const std::vector<UID>& ElementsOf(UID content) const;

private:
    std::unordered_map<UID, std::vector<UID>> elements_;
};
