#pragma once
// The values of a placed multi-value text: what the placing side joined with a separator, split
// again for writing back.

#include <string>
#include <vector>

// None for an empty text, the whole text for an empty separator; otherwise the pieces before each
// separator (empty ones too) and the rest after the last one unless it is empty.
inline std::vector<std::u16string> dtpSplitMultiValue(const std::u16string& text, const std::u16string& separator) {
    if (text.empty()) return {};
    if (separator.empty()) return {text};
    std::vector<std::u16string> values;
    size_t from = 0;
    for (size_t at = text.find(separator); at != std::u16string::npos; at = text.find(separator, from)) {
        values.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    if (from < text.size()) values.push_back(text.substr(from));
    return values;
}
