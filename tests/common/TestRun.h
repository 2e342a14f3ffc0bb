#pragma once
// A document run of a test's own: the updates the test makes join it and count in its tally,
// which stays readable after them; restart() begins a new run, counting from nothing.

#include "dtpRunContext.h"

#include <optional>

class TestRun {
public:
    void restart() {
        fScope.reset();
        fScope.emplace();
    }
    dtpUpdateCounts& counts() { return fScope->counts(); }

private:
    std::optional<dtpRunContext::Scope> fScope{std::in_place};
};
