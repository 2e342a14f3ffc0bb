#pragma once
// The entries of a drop-down list.

#include "IPMUnknown.h"
#include "PMString.h"
#include "UIIDs.h"

class IStringListControlData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISTRINGLISTCONTROLDATA.value };
    // The position code that appends.
    static constexpr int32_t kEnd = -2;
    // With notifyOfChange the observers hear kListChangeMessage.
    virtual void AddString(const PMString& entry, int32_t atIndex = kEnd, bool invalidate = true,
                           bool notifyOfChange = true) = 0;
    virtual void RemoveString(int32_t index, bool invalidate = true, bool notifyOfChange = true) = 0;
    virtual void Clear(bool invalidate = true, bool notifyOfChange = true) = 0;
    virtual int32_t Length() const = 0;
    // Empty outside the list.
    virtual PMString GetString(int32_t index) const = 0;
    // The first entry of that text (code units compared); -1 when none.
    virtual int32_t GetIndex(const PMString& entry) const = 0;
};
