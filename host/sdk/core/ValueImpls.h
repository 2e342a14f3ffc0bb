#pragma once
// The bodies of the stand-in's implementations that hold data: one value, or an ordered list of
// UIDs. An implementation names the interface's getters and setters and its persistent properties;
// the body keeps the data, and its changes pass the journal first. A command's data is not
// persistent: its setters assign the value as it comes.

#include "CPMUnknown.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// One value: a flag, a UID, a text, a record.
template <class I, class T>
class ValueImpl : public CPMUnknown<I> {
public:
    explicit ValueImpl(Boss* boss, T initial = T{}) : CPMUnknown<I>(boss), value_(std::move(initial)) {}

protected:
    // An equal value leaves the object clean.
    void set(T value) {
        if (value == value_) return;
        this->PreDirty();
        value_ = std::move(value);
    }
    T value_;
};

// Edits of an ordered list of UIDs that an implementation holds (the member named) are reported
// with what undoes them instead of a snapshot: the journal keeps a position per edit, not the whole
// list, which for a document's stories or its root element's children grows with every product.
// Where an insertion at the index goes: the end for an index out of range.
inline size_t UIDInsertPosition(const std::vector<UID>& uids, int32_t index) {
    return index < 0 || static_cast<size_t>(index) > uids.size() ? uids.size() : static_cast<size_t>(index);
}

inline std::vector<size_t> UIDPositions(const std::vector<UID>& uids, UID uid) {
    std::vector<size_t> at;
    for (size_t i = 0; i < uids.size(); ++i)
        if (uids[i] == uid) at.push_back(i);
    return at;
}

template <class Impl>
std::unique_ptr<const JournalChange> UndoUIDInsert(std::vector<UID> Impl::*list, size_t at) {
    return MakeJournalChange<Impl>([list, at](Impl& impl) {
        std::vector<UID>& uids = impl.*list;
        uids.erase(uids.begin() + static_cast<ptrdiff_t>(at));
    });
}

// at: the positions the UID had, ascending.
template <class Impl>
std::unique_ptr<const JournalChange> UndoUIDRemove(std::vector<UID> Impl::*list, UID uid, std::vector<size_t> at) {
    const size_t heapBytes = at.capacity() * sizeof(size_t);
    return MakeJournalChange<Impl>(
        [list, uid, at = std::move(at)](Impl& impl) {
            std::vector<UID>& uids = impl.*list;
            for (size_t position : at) uids.insert(uids.begin() + static_cast<ptrdiff_t>(position), uid);
        },
        heapBytes);
}

// An ordered list of UIDs.
template <class I>
class UIDListImpl : public CPMUnknown<I> {
public:
    explicit UIDListImpl(Boss* boss) : CPMUnknown<I>(boss) {}

protected:
    int32_t count() const { return static_cast<int32_t>(uids_.size()); }
    UID at(int32_t index) const {
        return index >= 0 && index < count() ? uids_[static_cast<size_t>(index)] : kInvalidUID;
    }
    int32_t indexOf(UID uid) const {
        auto it = std::find(uids_.begin(), uids_.end(), uid);
        return it == uids_.end() ? -1 : static_cast<int32_t>(it - uids_.begin());
    }
    // At the end for an index out of range.
    void insert(UID uid, int32_t index) {
        const size_t position = UIDInsertPosition(uids_, index);
        this->ReportChange(UndoUIDInsert(&UIDListImpl::uids_, position));
        uids_.insert(uids_.begin() + static_cast<ptrdiff_t>(position), uid);
    }
    void remove(UID uid) {
        std::vector<size_t> positions = UIDPositions(uids_, uid);
        if (positions.empty()) return;
        this->ReportChange(UndoUIDRemove(&UIDListImpl::uids_, uid, std::move(positions)));
        std::erase(uids_, uid);
    }
    std::vector<UID> uids_;
};
