#pragma once
// The URL a behaviour opens; also the data of the command that sets it.

#include "ButtonIDs.h"
#include "IPMUnknown.h"

#include <string>

class IBehaviorData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IBEHAVIORDATA.value };
    virtual const std::u16string& GetURL() const = 0;
    virtual void SetURL(const std::u16string& url) = 0;
};
