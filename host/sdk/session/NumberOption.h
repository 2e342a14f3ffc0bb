#pragma once
// The number a command-line option takes: the whole text must be one number within its range.

#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>
#include <type_traits>

namespace NumberOption {

// False, with why in error, when the text is not wholly a number in [min, max]; a fractional range
// names its unit.
template <class T>
bool Read(const std::string& option, const std::string& text, T min, T max, T& value, std::string& error,
          const char* unit = "points") {
    T parsed{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(parsed >= min && parsed <= max)) {
        char range[96];
        if constexpr (std::is_integral_v<T>)
            std::snprintf(range, sizeof range, "a whole number from %lld to %lld", static_cast<long long>(min),
                          static_cast<long long>(max));
        else
            std::snprintf(range, sizeof range, "a number of %s above 0 and up to %g", unit, static_cast<double>(max));
        error = option + " needs " + range + ", not \"" + text + "\"";
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace NumberOption
