#pragma once
// An event handler that passes every event on to the handler its boss carries under
// IID_IINVORNUIDELEGATEDEH, so that a subclass takes over one or two events (an expander click, a
// right click, a double click) and leaves the host's standard behaviour for the rest. A boss without
// the delegated handler is a broken expectation: reported, and the event is not handled.
//
// @code
//   class MyDoubleClickEH : public inVORNUIDelegateEH {
//       bool ButtonDblClk(IEvent* e) override { closeDialog(); return inVORNUIDelegateEH::ButtonDblClk(e); }
//   };
// @endcode

#include "CEventHandler.h"
#include "InterfacePtr.h"
#include "inVORNUIID.h"

class inVORNUIDelegateEH : public CEventHandler {
public:
    using CEventHandler::CEventHandler;

    void Activate(IEvent* e) override;
    void Deactivate(IEvent* e) override;
    void Suspend(IEvent* e) override;
    void Resume(IEvent* e) override;
    bool MouseMove(IEvent* e) override;
    bool MouseDrag(IEvent* e) override;
    bool LButtonDn(IEvent* e) override;
    bool RButtonDn(IEvent* e) override;
    bool MButtonDn(IEvent* e) override;
    bool LButtonUp(IEvent* e) override;
    bool RButtonUp(IEvent* e) override;
    bool MButtonUp(IEvent* e) override;
    bool ButtonDblClk(IEvent* e) override;
    bool ButtonTrplClk(IEvent* e) override;
    bool ButtonQuadClk(IEvent* e) override;
    bool ButtonQuintClk(IEvent* e) override;
    bool MouseWheel(IEvent* e) override;
    bool ControlCmd(IEvent* e) override;
    bool KeyDown(IEvent* e) override;
    bool KeyCmd(IEvent* e) override;
    bool KeyUp(IEvent* e) override;
    bool WillingToGiveUpKeyFocus() override;
    bool SuspendKeyFocus() override;
    bool ResumeKeyFocus() override;
    bool CanHaveKeyFocus() const override;
    bool WantsTabKeyFocus() const override;

private:
    // Calls the delegated handler, or answers unhandled when the boss has none (or only this one).
    template <class Result, class Call>
    Result forward(Call call, Result unhandled) const;
};
