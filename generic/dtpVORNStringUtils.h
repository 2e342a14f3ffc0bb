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
    // An optional text: "" when there is none.
    static std::u16string fromUTF8Ptr(const std::string* utf8);
    // A text the server sent, decoded, without the characters XML 1.0 does not allow (the
    // controls but tab, line feed and carriage return; U+FFFE, U+FFFF; lone surrogates): such a
    // text reaches dialogs and the reference tags written as XML, where they would ring, move
    // the cursor or make the record unreadable.
    static std::u16string fromServerUTF8(const std::string& utf8);
    static std::u16string fromServerUTF8Ptr(const std::string* utf8);
    // The text without those characters; the UTF-8 form leaves any other byte as it is, so that
    // a server's text that is no valid UTF-8 is still told.
    static std::u16string withoutXMLDisallowed(std::u16string text);
    static std::string withoutXMLDisallowedUTF8(std::string utf8);
    static std::string toUTF8(const std::u16string& text);
    static std::string toUTF8Ptr(const std::u16string* text);
    // The value of one hexadecimal digit (either case); -1 for any other character.
    static int hexDigitValue(char16_t c);
    // What percentDecoded leaves as its escape: nothing, or the control characters (U+0000 to
    // U+001F and U+007F), for a value that a control character would end or break on its way on.
    enum class PercentKept { kNone, kControls };
    // Every "%XX" of two hexadecimal digits decoded into one code unit, unless the code unit is one
    // that stays escaped; anything else, a "%" without two digits included, as it is.
    static std::u16string percentDecoded(const std::u16string& text, PercentKept kept = PercentKept::kNone);
    static std::string percentDecoded(const std::string& text, PercentKept kept = PercentKept::kNone);

    static double toDouble(const std::u16string& text);
    static std::u16string toString(int32_t value, bool emptyForZero);
    static std::u16string doubleToString(double value);
    static std::u16string sizeToString(uint64_t value);

    // Read the number at the start of a text as the default extraction of a classic-locale
    // stream does: leading white space skipped, an optional sign, reading stops at the first
    // character that cannot continue the number ("12px" reads 12). No digits, or a value the
    // type cannot hold (a negative one for the unsigned types), gives false and 0.
    static bool readNumber(const std::u16string& text, int32_t& value);
    static bool readNumber(const std::u16string& text, uint32_t& value);
    static bool readNumber(const std::u16string& text, uint64_t& value);
    static bool readNumber(const std::u16string& text, double& value);

    // The text as the inside of a JavaScript string literal in double or single quotes: the
    // backslash, both quotes, line ends (U+2028 and U+2029 included) and every other control
    // character escaped, so that no value can end the literal or the line.
    static std::u16string escapeForJavaScript(const std::u16string& text);

    // The pieces between occurrences of a non-empty separator; an empty separator gives the
    // whole text as the only piece.
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
};
