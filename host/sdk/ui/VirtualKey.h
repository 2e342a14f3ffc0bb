#pragma once
// A key of the keyboard and the modifier bits pressed with it, and their text forms
// ("Shift+Alt+Ctrl+F5": modifiers in that order, then the key).

#include <cstdint>
#include <optional>
#include <string>

struct VirtualKey {
    // A letter (upper case), digit or punctuation by its character; the named keys above it.
    uint32_t code = 0;
    bool operator==(const VirtualKey&) const = default;
    auto operator<=>(const VirtualKey&) const = default;
};

enum ModifierBits : int16_t { kModifierShift = 1, kModifierAlt = 2, kModifierCtrl = 4 };

namespace ShortcutText {
struct Parsed {
    VirtualKey key;
    int16_t modifiers;
};
// None for an empty text, an unknown or repeated modifier, or a key that is missing or unknown.
std::optional<Parsed> Parse(const std::u16string& text);
std::u16string Format(VirtualKey key, int16_t modifiers);
}  // namespace ShortcutText
