// The delegating event handler: every event goes on to the handler under IID_IINVORNUIDELEGATEDEH.
#include "inVORNUIDelegateEH.h"

#include "dtpLog.h"
#include "inVORNUIID.h"

// Sends events through one template, forward, which queries the boss for the delegated handler on
// every call and runs the given operation on it. Three macros generate the overrides: events that
// return an answer, notices that return none, and key focus questions. A subclass overrides the
// few it wants and calls this class's version to keep the delegate's behaviour.
template <class Result, class Call>
Result inVORNUIDelegateEH::forward(Call call, Result unhandled) const {
    InterfacePtr<IEventHandler> delegatedEH(this, IID_IINVORNUIDELEGATEDEH);
    // A boss that names this handler as its own delegate would loop forever.
    if (!DTP_ASSERT(delegatedEH && delegatedEH.get() != this)) return unhandled;
    return call(*delegatedEH);
}

// VORN_FORWARD_EVENT(KeyDown) defines a KeyDown that returns the delegate's answer, or false,
// meaning not handled, when there is no delegate.
#define VORN_FORWARD_EVENT(op)                                                           \
    bool inVORNUIDelegateEH::op(IEvent* e) {                                              \
        return forward([e](IEventHandler& h) { return h.op(e); }, false);                \
    }
// forward has to return a value, so the comma operator yields true after the void call, and the
// result is dropped.
#define VORN_FORWARD_NOTICE(op)                                                          \
    void inVORNUIDelegateEH::op(IEvent* e) {                                              \
        forward([e](IEventHandler& h) { return h.op(e), true; }, false);                 \
    }
// The second parameter is the trailing qualifier, left empty for the members that are not const.
#define VORN_FORWARD_FOCUS(op, constness)                                                \
    bool inVORNUIDelegateEH::op() constness {                                             \
        return forward([](IEventHandler& h) { return h.op(); }, CEventHandler::op());     \
    }

VORN_FORWARD_NOTICE(Activate)
VORN_FORWARD_NOTICE(Deactivate)
VORN_FORWARD_NOTICE(Suspend)
VORN_FORWARD_NOTICE(Resume)
VORN_FORWARD_EVENT(MouseMove)
VORN_FORWARD_EVENT(MouseDrag)
VORN_FORWARD_EVENT(LButtonDn)
VORN_FORWARD_EVENT(RButtonDn)
VORN_FORWARD_EVENT(MButtonDn)
VORN_FORWARD_EVENT(LButtonUp)
VORN_FORWARD_EVENT(RButtonUp)
VORN_FORWARD_EVENT(MButtonUp)
VORN_FORWARD_EVENT(ButtonDblClk)
VORN_FORWARD_EVENT(ButtonTrplClk)
VORN_FORWARD_EVENT(ButtonQuadClk)
VORN_FORWARD_EVENT(ButtonQuintClk)
VORN_FORWARD_EVENT(MouseWheel)
VORN_FORWARD_EVENT(ControlCmd)
VORN_FORWARD_EVENT(KeyDown)
VORN_FORWARD_EVENT(KeyCmd)
VORN_FORWARD_EVENT(KeyUp)
// Without a delegate the key focus behaves as the host's standard handler's does.
VORN_FORWARD_FOCUS(WillingToGiveUpKeyFocus, )
VORN_FORWARD_FOCUS(SuspendKeyFocus, )
VORN_FORWARD_FOCUS(ResumeKeyFocus, )
VORN_FORWARD_FOCUS(CanHaveKeyFocus, const)
VORN_FORWARD_FOCUS(WantsTabKeyFocus, const)
