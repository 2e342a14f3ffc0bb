// The invalid transformations of a template and the user's choice among them.
#include "dtpInvalidTransformationList.h"

// Holds the process's list of invalid attribute identifiers and the user's choice among them.
// Callers address entries by index, but the choice is stored by identifier; entry does the range
// check for the methods that take an index.
dtpInvalidTransformationList& dtpInvalidTransformationList::getInstance() {
    static dtpInvalidTransformationList list;
    return list;
}

void dtpInvalidTransformationList::load(const std::set<dtpAttribID>& invalid) {
    entries_.assign(invalid.begin(), invalid.end());
    // Choices left from the previous entries could name identifiers that the new ones lack.
    chosen_.clear();
}

const dtpAttribID* dtpInvalidTransformationList::entry(int32_t index) const {
    return index >= 0 && index < size() ? &entries_[static_cast<size_t>(index)] : nullptr;
}

bool dtpInvalidTransformationList::isChosen(int32_t index) const {
    const dtpAttribID* found = entry(index);
    return found && chosen_.contains(*found);
}

void dtpInvalidTransformationList::choose(int32_t index) {
    if (const dtpAttribID* found = entry(index)) chosen_.insert(*found);
}

void dtpInvalidTransformationList::unchoose(int32_t index) {
    if (const dtpAttribID* found = entry(index)) chosen_.erase(*found);
}

void dtpInvalidTransformationList::chooseAll() { chosen_.insert(entries_.begin(), entries_.end()); }
