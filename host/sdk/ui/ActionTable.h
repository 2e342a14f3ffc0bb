#pragma once
// A library's actions, written as a C++ table in place of the host's action resources: each names
// its component (the class with IActionComponent that performs it), its name key, where it sits in
// the menus and how the host enables it.
//
//   {.id = ActionID(0x98301), .component = kMyActionsBoss, .nameKey = "kConnectKey",
//    .menuPath = "Main:Fixture", .position = 1, .enabling = ActionEnabling::kCustom}

#include "ActionIDs.h"

#include <vector>

enum class ActionEnabling : int32_t {
    kAlways,             // always enabled
    kWithFrontDocument,  // enabled while a document is open
    kCustom,             // enabled, then the component's UpdateActionStates decides
};

struct ActionDefinition {
    ActionID id;
    ClassID component;
    const char* nameKey = "";
    // The menu (or pop-up menu) the action is an item of, its levels joined by ':'; "" for none.
    const char* menuPath = "";
    double position = 0;  // the item's place in its menu, ascending
    ActionEnabling enabling = ActionEnabling::kAlways;
    // The component's IDynamicMenu rebuilds the menus that hold this action before they show.
    bool dynamicMenu = false;
    // The shortcut area the action is listed under; "" for the host's default.
    const char* area = "";
};
