#pragma once
// The margins of a page, in points from its edges.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IMargins : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IMARGINS.value };
    virtual void GetMargins(double* left, double* top, double* right, double* bottom) const = 0;
    virtual void SetMargins(double left, double top, double right, double bottom) = 0;
};
