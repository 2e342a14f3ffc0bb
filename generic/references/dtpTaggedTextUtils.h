#pragma once
// Small readers of the host's tagged text shared by the converter to server markup and the
// host's tagged-text merge: escaped characters and "<0xXXXX>" character codes.

#include <cstddef>
#include <string>

// The first occurrence of c at or after start that is not escaped by an odd number of
// backslashes right before it; npos when there is none.
size_t findUnescaped(const std::u16string& text, char16_t c, size_t start);

// True when text starts with "<0x", zero to four hexadecimal digits (either case) and ">";
// code is their value (0 without digits).
bool parseTaggedCharCode(const std::u16string& text, char16_t& code);
