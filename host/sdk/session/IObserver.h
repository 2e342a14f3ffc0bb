#pragma once
// Told of the changes of the subjects it is attached to.

#include "HostIDs.h"
#include "IPMUnknown.h"

class ISubject;

class IObserver : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IOBSERVER.value };
    virtual void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) = 0;
    // For a lazy attachment: the protocol's changes since the last call, told when the host delivers.
    virtual void LazyUpdate(ISubject* subject, PMIID protocol, void* data) {}
    // A widget's observer: told when its dialog opens or its panel is shown (attach to what it
    // observes), and when the dialog closes or the panel hides (detach again).
    virtual void AutoAttach() {}
    virtual void AutoDetach() {}
    // A disabled observer stays attached but is not told of changes.
    virtual bool IsEnabled() const { return true; }
};
