#pragma once
// Whether a text frame ignores the text wrap of the items above it.

#include "IPMUnknown.h"
#include "PageItemIDs.h"

class ITextWrapData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITEXTWRAPDATA.value };
    virtual bool GetIgnoreWrap() const = 0;
    virtual void SetIgnoreWrap(bool ignore) = 0;
};
