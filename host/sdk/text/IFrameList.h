#pragma once
// The thread of a story: its text frames (multi-column items) in reading order.

#include "IPMUnknown.h"
#include "TextIDs.h"

#include <vector>

class IFrameList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IFRAMELIST.value };
    virtual int32_t GetFrameCount() const = 0;
    virtual UID GetNthFrameUID(int32_t index) const = 0;
    // The frame's place in the thread; -1 when it is not in it.
    virtual int32_t GetFrameIndex(UID frame) const = 0;
    // index -1 appends.
    virtual void InsertFrame(UID frame, int32_t index = -1) = 0;
    virtual void RemoveFrame(UID frame) = 0;
};
