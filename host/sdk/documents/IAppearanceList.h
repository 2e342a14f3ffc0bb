#pragma once
// The states of a multi-state object, each a named holder of items. The object's hierarchy shows
// the active state's holder as its one child; the others wait outside it.

#include "ButtonIDs.h"
#include "IPMUnknown.h"

#include <string>

class IAppearanceList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IAPPEARANCELIST.value };
    virtual int32_t GetStateCount() const = 0;
    // The holder of the state at the index; kInvalidUID out of range.
    virtual UID GetStateUID(int32_t index) const = 0;
    virtual const std::u16string& GetStateName(int32_t index) const = 0;
    virtual int32_t GetActiveStateIndex() const = 0;
    // Shows the state at the index in place of the active one; false, nothing changed, out of range.
    virtual bool SetActiveState(int32_t index) = 0;
    // For the appearance-item utilities: a new holder at the index (0 to the count), and a name.
    virtual void InsertState(int32_t index, UID holder, const std::u16string& name) = 0;
    virtual void SetStateName(int32_t index, const std::u16string& name) = 0;
    // For a copy of the object: its own holder of the state at the index.
    virtual void SetStateUID(int32_t index, UID holder) = 0;
};
