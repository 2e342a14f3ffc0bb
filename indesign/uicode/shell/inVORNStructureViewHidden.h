#pragma once
// Hides the host's structure view, when it is shown, for as long as a call that changes a
// document runs; it is shown again when the scope ends, early returns included.
//
// @code
//   { inVORNStructureViewHidden hidden; logicDocCmd->mountPlannedPage(detail); }
// @endcode

#include "inVORNUIUtils.h"

class inVORNStructureViewHidden {
public:
    inVORNStructureViewHidden() : shown_(inVORNUIUtils::structureViewShown()) {
        if (shown_) inVORNUIUtils::toggleStructureView();
    }
    ~inVORNStructureViewHidden() {
        if (shown_) inVORNUIUtils::toggleStructureView();
    }
    inVORNStructureViewHidden(const inVORNStructureViewHidden&) = delete;
    inVORNStructureViewHidden& operator=(const inVORNStructureViewHidden&) = delete;

private:
    const bool shown_;
};
