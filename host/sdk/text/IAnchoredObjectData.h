#pragma once
// An inline item: owned by a story, anchored at a U+FFFC character of it.

#include "IPMUnknown.h"
#include "TextIDs.h"

class IAnchoredObjectData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IANCHOREDOBJECTDATA.value };
    virtual UID GetStoryUID() const = 0;
    virtual void SetStoryUID(UID story) = 0;
    // The anchor's index in the story; -1 when the story holds no anchor of the item.
    virtual int32_t GetAnchorIndex() const = 0;
    // The text frame whose columns show the anchor; kInvalidUID when none does.
    virtual UID GetAnchorFrameUID() const = 0;
};
