#pragma once
// One rule of the log options: entries of a category up to a level go to a named target.

#include <cstdint>
#include <string>

class dtpLogRule {
public:
    std::string category;  // compared exactly
    int32_t level = 0;     // the most detailed level let through
    std::string target;    // a target name

    // The "dtpLogRule" element of the options file (UTF-8).
    std::string toXML() const;
};
