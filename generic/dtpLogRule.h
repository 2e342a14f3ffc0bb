#pragma once
// One rule of the log options: entries of a category up to a level go to a named target.

#include <cstdint>
#include <string>
#include <string_view>

class dtpLogRule {
public:
    std::string category;  // see matches
    int32_t level = 0;     // the most detailed level let through
    std::string target;    // a target name

    // Whether the rule is for the category: letters compare regardless of case, and "/" and
    // "\\" are the same, so that an options file written with either form works.
    bool matches(std::string_view otherCategory) const;

    // The "dtpLogRule" element of the options file (UTF-8).
    std::string toXML() const;
};
