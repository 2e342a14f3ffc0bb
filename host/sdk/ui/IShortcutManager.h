#pragma once
// The shortcut manager (on the action manager): keyboard shortcuts of actions, per named context.
// They are kept in the session's workspace.

#include "ActionIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "VirtualKey.h"

#include <vector>

struct ShortcutEntry {
    VirtualKey key;
    int16_t modifiers = 0;
    PMString context;
};

class IShortcutManager : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISHORTCUTMANAGER.value };
    virtual bool IsValidContext(const PMString& context) const = 0;
    // The action's shortcuts in every context, in the order they were added.
    virtual std::vector<ShortcutEntry> GetShortcutsOfAction(ActionID action) const = 0;
    // The action that has the key in the context; invalid when the key is free there.
    virtual ActionID GetActionOfShortcut(const PMString& context, VirtualKey key, int16_t modifiers) const = 0;
    // False (nothing added) for an unknown action or context, or a key used in the context.
    virtual bool AddShortcut(ActionID action, const PMString& context, VirtualKey key, int16_t modifiers) = 0;
};
