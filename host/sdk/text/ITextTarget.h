#pragma once
// A range of a story to act on (the tagged-text export reads it).

#include "IPMUnknown.h"
#include "TextIDs.h"
#include "UIDRef.h"

class ITextTarget : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTTARGET.value };
    virtual void SetRange(const UIDRef& story, int32_t start, int32_t end) = 0;
    virtual UIDRef GetStory() const = 0;
    virtual int32_t GetStart() const = 0;
    virtual int32_t GetEnd() const = 0;
};
