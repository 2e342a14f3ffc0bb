#pragma once
// A check box: unselected, mixed or selected.

#include "IPMUnknown.h"
#include "UIIDs.h"

class ITriStateControlData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITRISTATECONTROLDATA.value };
    enum TriState : int32_t { kUnselected = 0, kUnknown = 1, kSelected = 2 };
    // With notifyOfChange the observers hear kTrueStateMessage (selected), kFalseStateMessage
    // (unselected) or kUnknownStateMessage, also when the state was already there.
    virtual void SetState(TriState state, bool invalidate = true, bool notifyOfChange = true) = 0;
    virtual TriState GetState() const = 0;
    void Select(bool invalidate = true, bool notify = true) { SetState(kSelected, invalidate, notify); }
    void Deselect(bool invalidate = true, bool notify = true) { SetState(kUnselected, invalidate, notify); }
    void SetUnknown(bool invalidate = true, bool notify = true) { SetState(kUnknown, invalidate, notify); }
    bool IsSelected() const { return GetState() == kSelected; }
    bool IsDeselected() const { return GetState() == kUnselected; }
    bool IsUnknown() const { return GetState() == kUnknown; }
};
