#pragma once
// A text range given to a command: start and end positions of a story.

#include "IPMUnknown.h"
#include "TextIDs.h"

class IRangeData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IRANGEDATA.value };
    virtual int32_t GetStart() const = 0;
    virtual int32_t GetEnd() const = 0;
    virtual void Set(int32_t start, int32_t end) = 0;
};
