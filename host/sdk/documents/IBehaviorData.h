#pragma once
// What a behaviour does: open its URL or, when it names targets, show a state of them. Also the
// data of the commands that set a behaviour's URL and that make a behaviour.

#include "ButtonIDs.h"
#include "IPMUnknown.h"

#include <string>
#include <vector>

class IBehaviorData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IBEHAVIORDATA.value };
    virtual const std::u16string& GetURL() const = 0;
    virtual void SetURL(const std::u16string& url) = 0;
    // The multi-state objects whose state the behaviour shows; empty for a URL behaviour.
    virtual const std::vector<UID>& GetTargets() const = 0;
    virtual void SetTargets(const std::vector<UID>& targets) = 0;
    // The index of the state shown; -1 for none.
    virtual int32_t GetState() const = 0;
    virtual void SetState(int32_t state) = 0;
    // The event the behaviour runs on; 0 until a button adopts it.
    virtual int32_t GetEvent() const = 0;
    virtual void SetEvent(int32_t event) = 0;
};
