// The XML elements of a database by their content.
#include "XMLContentIndex.h"

#include <algorithm>

// Keeps a sorted list of claiming elements for each content UID: Add inserts after equal UIDs, so
// repeated claims stay, Remove takes out one and drops a list left empty, and ElementsOf answers
// unknown content with a shared empty list.
void XMLContentIndex::Add(UID content, UID element) {
    std::vector<UID>& elements = elements_[content];
    elements.insert(std::upper_bound(elements.begin(), elements.end(), element), element);
}

void XMLContentIndex::Remove(UID content, UID element) {
    auto it = elements_.find(content);
    if (it == elements_.end()) return;
    auto at = std::find(it->second.begin(), it->second.end(), element);
    if (at != it->second.end()) it->second.erase(at);
    if (it->second.empty()) elements_.erase(it);
}

const std::vector<UID>& XMLContentIndex::ElementsOf(UID content) const {
    static const std::vector<UID> none;
    auto it = elements_.find(content);
    return it == elements_.end() ? none : it->second;
}
