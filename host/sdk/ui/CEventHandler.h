#pragma once
// The host's event handler of every widget, and the base of the plug-ins' handlers: a press of a
// button notifies its observers of the press (kTrueStateMessage), a press of a check box toggles
// it, an edit box takes the key focus; every other event is left unhandled.

#include "CPMUnknown.h"
#include "IEventHandler.h"

class CEventHandler : public CPMUnknown<IEventHandler> {
public:
    explicit CEventHandler(Boss* boss) : CPMUnknown<IEventHandler>(boss) {}
    void Activate(IEvent*) override {}
    void Deactivate(IEvent*) override {}
    void Suspend(IEvent*) override {}
    void Resume(IEvent*) override {}
    bool MouseMove(IEvent*) override { return false; }
    bool MouseDrag(IEvent*) override { return false; }
    bool LButtonDn(IEvent* e) override;
    bool RButtonDn(IEvent*) override { return false; }
    bool MButtonDn(IEvent*) override { return false; }
    bool LButtonUp(IEvent*) override { return false; }
    bool RButtonUp(IEvent*) override { return false; }
    bool MButtonUp(IEvent*) override { return false; }
    bool ButtonDblClk(IEvent*) override { return false; }
    bool ButtonTrplClk(IEvent*) override { return false; }
    bool ButtonQuadClk(IEvent*) override { return false; }
    bool ButtonQuintClk(IEvent*) override { return false; }
    bool MouseWheel(IEvent*) override { return false; }
    bool ControlCmd(IEvent*) override { return false; }
    bool KeyDown(IEvent*) override { return false; }
    bool KeyCmd(IEvent*) override { return false; }
    bool KeyUp(IEvent*) override { return false; }
    bool WillingToGiveUpKeyFocus() override { return true; }
    bool SuspendKeyFocus() override { return true; }
    bool ResumeKeyFocus() override { return true; }
    bool CanHaveKeyFocus() const override;
    bool WantsTabKeyFocus() const override { return CanHaveKeyFocus(); }

    // What a press does to the widget: a check box toggles, a button notifies the press and springs
    // back; false (nothing done) for any other widget.
    static bool Press(IPMUnknown* widget);
};
