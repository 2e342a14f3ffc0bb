#pragma once
// A right click on a tree node opens the pop-up menu of the panel around it, with the node's boss as
// the menu's context; a panel without a menu shows nothing and the click still counts as handled.

#include "inVORNUIDelegateEH.h"

class inVORNUIPanelMenuTreeViewNodeWidgetEH : public inVORNUIDelegateEH {
public:
    using inVORNUIDelegateEH::inVORNUIDelegateEH;
    bool RButtonDn(IEvent* e) override;
};
