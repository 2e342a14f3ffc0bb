#pragma once
// The change subject of an object: observers attach per protocol and are told of each change.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IObserver;

class ISubject : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISUBJECT.value };
    virtual void AttachObserver(IObserver* observer, PMIID protocol) = 0;
    // Detaching an observer that is not attached does nothing.
    virtual void DetachObserver(IObserver* observer, PMIID protocol) = 0;
    virtual bool IsAttached(IObserver* observer, PMIID protocol) const = 0;
    // Tells every observer attached for the protocol, in attach order.
    virtual void Change(ClassID theChange, PMIID protocol, void* changedBy = nullptr) = 0;
    // Tells every observer, each under the protocol it attached for (the journal after a restore).
    virtual void ChangeEveryProtocol(ClassID theChange, void* changedBy = nullptr) = 0;
};
