#pragma once
// The bodies of the stand-in's implementations that hold data: one value, or an ordered list of
// UIDs. An implementation names the interface's getters and setters and its persistent properties;
// the body keeps the data, and its changes pass PreDirty first. A command's data is not persistent:
// its setters assign the value as it comes.

#include "CPMUnknown.h"

#include <algorithm>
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
        this->PreDirty();
        if (index < 0 || index > count())
            uids_.push_back(uid);
        else
            uids_.insert(uids_.begin() + index, uid);
    }
    void remove(UID uid) {
        if (indexOf(uid) < 0) return;
        this->PreDirty();
        std::erase(uids_, uid);
    }
    std::vector<UID> uids_;
};
