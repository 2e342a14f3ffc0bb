#pragma once
// The publication view's pop-up menu as it grows while the host runs: before the menu shows, the
// five variant actions are registered with the host (once) and added to the menu at their places.

#include "CPMUnknown.h"
#include "IDynamicMenu.h"

class inVORNUIPublicationViewDynamicMenu : public CPMUnknown<IDynamicMenu> {
public:
    // The menu's stored state after a rebuild, and the one that needs none.
    static constexpr int32_t kBuilt = 2;
    static constexpr int32_t kCurrent = 1;

    explicit inVORNUIPublicationViewDynamicMenu(Boss* boss) : CPMUnknown<IDynamicMenu>(boss) {}
    void RebuildMenu(ActionID dynamicAction, IControlView* widget) override;

private:
    // Registers the action with the boss's action component under the name key (when the host does
    // not know it yet) and adds it to the pop-up menu at the position.
    void addAction(const char* nameKey, ActionID action, double position);
};
