#pragma once
// The root of every host interface: query by interface identifier and reference counting.
// The three operations come first in every interface's table of virtual operations.

#include "HostTypes.h"

class IPMUnknown {
public:
    // Null when the object's class has no such interface; otherwise the interface, counted.
    virtual IPMUnknown* QueryInterface(PMIID interfaceID) const = 0;
    virtual void AddRef() const = 0;
    virtual void Release() const = 0;

protected:
    virtual ~IPMUnknown() = default;
};

// Tag for InterfacePtr: query the interface's own identifier (its kDefaultIID).
struct UseDefaultIID {};
