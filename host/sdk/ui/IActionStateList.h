#pragma once
// The actions whose states the host asks a component for: each entry has an action, a state and
// a text the component may set (empty: the action's own name). A transient list, not a boss.

#include "ActionIDs.h"
#include "PMString.h"

#include <vector>

class IActionStateList {
public:
    // State bits; 0 is disabled.
    enum ActionState : int16_t { kDisabled_Unselected = 0, kEnabledAction = 1, kSelectedAction = 2 };
    virtual ~IActionStateList() = default;
    virtual int32_t Length() const = 0;
    virtual ActionID GetNthAction(int32_t n) const = 0;
    virtual int16_t GetNthActionState(int32_t n) const = 0;
    virtual void SetNthActionState(int32_t n, int16_t state) = 0;
    virtual PMString GetNthActionName(int32_t n) const = 0;
    virtual void SetNthActionName(int32_t n, const PMString& name) = 0;
    virtual void AddAction(ActionID action, int16_t state = kEnabledAction) = 0;
};

// The host's list.
class ActionStateList : public IActionStateList {
public:
    struct Entry {
        ActionID action;
        int16_t state = kEnabledAction;
        PMString name{};
    };
    int32_t Length() const override { return static_cast<int32_t>(entries_.size()); }
    ActionID GetNthAction(int32_t n) const override { return entries_.at(static_cast<size_t>(n)).action; }
    int16_t GetNthActionState(int32_t n) const override { return entries_.at(static_cast<size_t>(n)).state; }
    void SetNthActionState(int32_t n, int16_t state) override { entries_.at(static_cast<size_t>(n)).state = state; }
    PMString GetNthActionName(int32_t n) const override { return entries_.at(static_cast<size_t>(n)).name; }
    void SetNthActionName(int32_t n, const PMString& name) override { entries_.at(static_cast<size_t>(n)).name = name; }
    void AddAction(ActionID action, int16_t state = kEnabledAction) override { entries_.push_back({action, state}); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};
