#pragma once
// UTF-8 at the host's edges (file names, files, the platform string of PMString): lenient, so that
// text that is not well formed still round-trips as far as it can.

#include <string>

namespace HostText {
std::u16string FromUTF8(const std::string& utf8);
std::string ToUTF8(const std::u16string& text);
}  // namespace HostText
