#pragma once
// The template's references whose value transformation the server no longer accepts, one entry per
// attribute identifier with its transformation, and the entries the user ticked for removal. The
// save run loads the entries before it opens the dialog; the dialog's rows and its "all" box tick
// and untick them. One list per process.
//
// @code
//   dtpInvalidTransformationList& list = dtpInvalidTransformationList::getInstance();
//   list.load(invalid);          // from the document's façade, ordered
//   list.choose(0);
//   docCmd->removeTransformations(list.chosen());
// @endcode

#include "dtpAttribID.h"

#include <cstdint>
#include <set>
#include <vector>

class dtpInvalidTransformationList {
public:
    static dtpInvalidTransformationList& getInstance();

    // Replaces the entries, in the set's order, and empties the choice.
    void load(const std::set<dtpAttribID>& invalid);
    int32_t size() const { return static_cast<int32_t>(entries_.size()); }
    // Null for an index outside the entries.
    const dtpAttribID* entry(int32_t index) const;

    // An index outside the entries is never chosen, and choosing or unchoosing it changes nothing.
    bool isChosen(int32_t index) const;
    void choose(int32_t index);
    void unchoose(int32_t index);
    void chooseAll();
    void chooseNone() { chosen_.clear(); }
    const std::set<dtpAttribID>& chosen() const { return chosen_; }

private:
    std::vector<dtpAttribID> entries_;
    std::set<dtpAttribID> chosen_;
};
