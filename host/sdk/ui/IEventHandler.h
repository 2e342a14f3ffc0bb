/*
 * Gives a widget one entry point for each kind of event that IEvent can report, plus questions
 * about the keyboard focus, and holds no state itself.
 */
#pragma once
// Handles a widget's events; each answers whether it handled the event (the focus questions
// whether the widget is willing).

#include "ActionIDs.h"
#include "IEvent.h"
#include "IPMUnknown.h"

class IEventHandler : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IEVENTHANDLER.value };
    // These four return nothing, so a caller cannot learn from them whether the event was used.
    virtual void Activate(IEvent* e) = 0;
    virtual void Deactivate(IEvent* e) = 0;
    virtual void Suspend(IEvent* e) = 0;
    virtual void Resume(IEvent* e) = 0;
    virtual bool MouseMove(IEvent* e) = 0;
    virtual bool MouseDrag(IEvent* e) = 0;
    virtual bool LButtonDn(IEvent* e) = 0;
    virtual bool RButtonDn(IEvent* e) = 0;
    virtual bool MButtonDn(IEvent* e) = 0;
    virtual bool LButtonUp(IEvent* e) = 0;
    virtual bool RButtonUp(IEvent* e) = 0;
    virtual bool MButtonUp(IEvent* e) = 0;
    // Repeated clicks have their own entry points, as they have their own event types: a
    // kTripleClick corresponds to ButtonTrplClk, not to LButtonDn.
    virtual bool ButtonDblClk(IEvent* e) = 0;
    virtual bool ButtonTrplClk(IEvent* e) = 0;
    virtual bool ButtonQuadClk(IEvent* e) = 0;
    virtual bool ButtonQuintClk(IEvent* e) = 0;
    virtual bool MouseWheel(IEvent* e) = 0;
    virtual bool ControlCmd(IEvent* e) = 0;
    virtual bool KeyDown(IEvent* e) = 0;
    virtual bool KeyCmd(IEvent* e) = 0;
    virtual bool KeyUp(IEvent* e) = 0;
    // The focus calls take no event, so an answer can rest only on the handler's own state.
    virtual bool WillingToGiveUpKeyFocus() = 0;
    virtual bool SuspendKeyFocus() = 0;
    virtual bool ResumeKeyFocus() = 0;
    virtual bool CanHaveKeyFocus() const = 0;
    virtual bool WantsTabKeyFocus() const = 0;
};
