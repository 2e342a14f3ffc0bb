// The run going on and the scopes that open, join and end it.

#include "dtpRunContext.h"

dtpRunContext*& dtpRunContext::running() {
    static dtpRunContext* run = nullptr;
    return run;
}

dtpRunContext::Scope::Scope()
    : fOwned(running() ? nullptr : std::make_unique<dtpRunContext>()),
      fCurrent(running(), fOwned ? fOwned.get() : running()) {}
