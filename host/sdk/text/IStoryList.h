#pragma once
// The stories of a document, in creation order.

#include "IPMUnknown.h"
#include "TextIDs.h"

#include <vector>

class IStoryList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISTORYLIST.value };
    virtual int32_t GetStoryCount() const = 0;
    virtual UID GetNthStoryUID(int32_t index) const = 0;
    virtual void AddStory(UID story) = 0;
    virtual void RemoveStory(UID story) = 0;
};
