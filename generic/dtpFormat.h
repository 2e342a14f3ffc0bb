#pragma once
// The one printf-style formatter of the project. It follows printf, except that a "%ls"
// argument is a `const char16_t*` (written as UTF-8) and "%lc" a char16_t; "%n" is refused.
// Numbers are always formatted as in the classic "C" locale.

#include <cstdarg>
#include <cstddef>
#include <string>

// Formats into buf (size bytes, NUL-terminated when size > 0); returns the length the whole
// text would have, as vsnprintf does, so that a caller can tell that the text was cut.
size_t dtpFormatInto(char* buf, size_t size, const char* format, va_list args);

std::string dtpFormatV(const char* format, va_list args);
std::string dtpFormat(const char* format, ...);
