#pragma once
// Shortcut texts such as "Shift+Ctrl+1", turned into a key and modifiers and back.

#include "ActionIDs.h"
#include "IPMUnknown.h"
#include "PMString.h"
#include "VirtualKey.h"

class IShortcutUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISHORTCUTUTILS.value };
    // False (key and modifiers untouched) when the text is no shortcut.
    virtual bool ParseShortcutString(const PMString& text, VirtualKey& key, int16_t& modifiers) const = 0;
    virtual PMString GetShortcutString(VirtualKey key, int16_t modifiers) const = 0;
};
