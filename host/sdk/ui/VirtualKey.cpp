// Shortcut texts: "Shift+Ctrl+1" to a key and modifier bits, and back.
#include "VirtualKey.h"

#include <array>
#include <vector>

namespace {

// Named keys follow the characters.
constexpr uint32_t kFirstNamedKey = 0x10000;
// A key's position here is its code above kFirstNamedKey: F1 is 0x10000, F5 at index 4 is 0x10004.
// Inserting or reordering names renumbers the keys after them, so new names belong at the end.
constexpr std::array<const char16_t*, 30> kNamedKeys = {
    u"F1",  u"F2",    u"F3",    u"F4",   u"F5",        u"F6",   u"F7",   u"F8",     u"F9",     u"F10",
    u"F11", u"F12",   u"F13",   u"F14",  u"F15",       u"Tab",  u"Space", u"Enter", u"Esc",    u"Backspace",
    u"Del", u"Home",  u"End",   u"PageUp", u"PageDown", u"Up",  u"Down", u"Left",   u"Right",  u"Insert"};

struct Modifier {
    const char16_t* name;
    int16_t bit;
};
// In the order they are written.
constexpr Modifier kModifiers[] = {{u"Shift", kModifierShift}, {u"Alt", kModifierAlt}, {u"Ctrl", kModifierCtrl}};

// Letters fold to upper case, so "a" and "A" give one key, but longer names must match the table
// exactly: "f5" finds nothing. An empty name matches nothing either.
std::optional<VirtualKey> keyOf(const std::u16string& name) {
    if (name.size() == 1) {
        char16_t c = name[0];
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
        // Printable ASCII only. The blank is left out because it has the name "Space".
        if (c > u' ' && c < 0x7f) return VirtualKey{c};
        return std::nullopt;
    }
    for (size_t i = 0; i < kNamedKeys.size(); ++i)
        if (name == kNamedKeys[i]) return VirtualKey{kFirstNamedKey + static_cast<uint32_t>(i)};
    return std::nullopt;
}

}  // namespace

namespace ShortcutText {

std::optional<Parsed> Parse(const std::u16string& text) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    // "Ctrl++" binds the plus key: a '+' right after a separator is the key itself.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'+' || i == start) continue;
        parts.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    // The last part is the key, even when empty: "Ctrl+" leaves "" here, which keyOf rejects,
    // while "Ctrl++" leaves "+".
    parts.push_back(text.substr(start));
    int16_t modifiers = 0;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const Modifier* found = nullptr;
        for (const Modifier& modifier : kModifiers)
            if (parts[i] == modifier.name) found = &modifier;
        // Modifiers may come in any order, but each bit only once: "Ctrl+Shift+1" gives 4 | 1 = 5,
        // and Format writes it back as "Shift+Ctrl+1".
        if (!found || (modifiers & found->bit)) return std::nullopt;
        modifiers = static_cast<int16_t>(modifiers | found->bit);
    }
    std::optional<VirtualKey> key = keyOf(parts.back());
    if (!key) return std::nullopt;
    return Parsed{*key, modifiers};
}

std::u16string Format(VirtualKey key, int16_t modifiers) {
    std::u16string text;
    for (const Modifier& modifier : kModifiers)
        if (modifiers & modifier.bit) text += std::u16string(modifier.name) + u"+";
    // The offset is bounded before it indexes the table; other codes are written as a single
    // character.
    if (key.code >= kFirstNamedKey && key.code - kFirstNamedKey < kNamedKeys.size())
        return text + kNamedKeys[key.code - kFirstNamedKey];
    return text + static_cast<char16_t>(key.code);
}

}  // namespace ShortcutText
