#pragma once
// The plan widget's mouse: a left click selects the cell under it (with Shift: toggles it), a
// right click opens the panel's pop-up menu.

#include "CEventHandler.h"

class inVORNPlanendPageEventHandler : public CEventHandler {
public:
    explicit inVORNPlanendPageEventHandler(Boss* boss) : CEventHandler(boss) {}
    bool RButtonDn(IEvent* e) override;
    bool LButtonUp(IEvent* e) override;

private:
    // Invalidates the view once per selected cell.
    void invalidateSelection();
};
