// Escapes and character codes of the host's tagged text.

#include "dtpTaggedTextUtils.h"

#include "dtpVORNStringUtils.h"

#include <cstdint>

namespace {

constexpr size_t kMaxTagCodeDigits = 4;

}  // namespace

// Counts the backslashes directly before each hit. After one backslash the hit is skipped and the
// search goes on one character later; after two, which are an escaped backslash, the hit is
// returned.
size_t findUnescaped(const std::u16string& text, char16_t c, size_t start) {
    for (size_t at = text.find(c, start); at != std::u16string::npos; at = text.find(c, at + 1)) {
        size_t backslashes = 0;
        while (backslashes < at && text[at - 1 - backslashes] == u'\\') ++backslashes;
        if (backslashes % 2 == 0) return at;
    }
    return std::u16string::npos;
}

bool parseTaggedCharCode(const std::u16string& text, char16_t& code) {
    if (text.compare(0, 3, u"<0x") != 0) return false;
    uint32_t value = 0;
    size_t at = 3;
    // The bound lets the loop reach the character after the fourth digit, where the closing
    // bracket is still accepted but a fifth digit fails.
    for (; at < text.size() && at - 3 <= kMaxTagCodeDigits; ++at) {
        if (text[at] == u'>') {
            code = static_cast<char16_t>(value);
            return true;
        }
        const int digit = dtpVORNStringUtils::hexDigitValue(text[at]);
        if (digit < 0 || at - 3 == kMaxTagCodeDigits) return false;
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    return false;
}
