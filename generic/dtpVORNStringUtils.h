#pragma once
// Conversions between the system's wide strings (UTF-16) and UTF-8 at the edges, and the
// classic-locale number texts. Conversions are strict: invalid text is logged and gives "".

#include <cstdint>
#include <string>
#include <vector>

class dtpVORNStringUtils {
public:
    static std::u16string fromUTF8(const std::string& utf8);
    static std::u16string fromUTF8(const char* utf8);
    static std::u16string& fromUTF8(std::u16string& out, const std::string& utf8);
    static std::string toUTF8(const std::u16string& text);
    static std::string toUTF8Ptr(const std::u16string* text);

    static double toDouble(const std::u16string& text);
    static std::u16string toString(int32_t value, bool emptyForZero);
    static std::u16string doubleToString(double value);
    static std::u16string sizeToString(uint64_t value);

    static std::vector<std::string> split(const std::string& text, const std::string& separator);
};
