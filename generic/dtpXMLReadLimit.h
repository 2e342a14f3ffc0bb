#pragma once
// Whether XML text read whole into elements stays within the memory the reader may take
// (dtpLimits::kMaxXMLTextBytes and kMaxXMLTags), judged before the reader runs: the element
// tree costs many times its text, so a text past the limits is refused whole.

#include <string>

class dtpXMLReadLimit {
public:
    // True when the text may be read; else false with why ("... is larger than ...").
    [[nodiscard]] static bool admits(const std::u16string& text, std::string& why);
};
