#pragma once
// The change subject of an object: observers attach per protocol and are told of each change.

#include "HostIDs.h"
#include "IPMUnknown.h"

class IObserver;

class ISubject : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISUBJECT.value };
    // A regular observer is told of each change at once (Update); a lazy one is told once, of all
    // changes of a protocol since it was last told, when the host delivers lazy notifications
    // (LazyUpdate).
    enum AttachmentType : int32_t { kRegularAttachment = 0, kLazyAttachment = 1 };
    virtual void AttachObserver(AttachmentType type, IObserver* observer, PMIID protocol) = 0;
    // Detaching an observer that is not attached does nothing.
    virtual void DetachObserver(AttachmentType type, IObserver* observer, PMIID protocol) = 0;
    void AttachObserver(IObserver* observer, PMIID protocol) { AttachObserver(kRegularAttachment, observer, protocol); }
    void DetachObserver(IObserver* observer, PMIID protocol) { DetachObserver(kRegularAttachment, observer, protocol); }
    virtual bool IsAttached(IObserver* observer, PMIID protocol) const = 0;
    // Tells every observer attached for the protocol, in attach order.
    virtual void Change(ClassID theChange, PMIID protocol, void* changedBy = nullptr) = 0;
    // Tells every observer, each under the protocol it attached for (the journal after a restore).
    virtual void ChangeEveryProtocol(ClassID theChange, void* changedBy = nullptr) = 0;
};
