// UTF-16 <-> UTF-8 conversions at the edges and classic-locale number texts.
#include "dtpVORNStringUtils.h"

#include "dtpConvertUTF.h"
#include "dtpFormat.h"
#include "dtpLog.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// The classic locale knows only these as white space and digits.
bool isClassicSpace(char16_t c) {
    // The range covers tab, line feed, vertical tab, form feed and carriage return. A no-break
    // space (U+00A0) is not skipped, so a number behind it is not read.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isDigit(char16_t c) {
    // Digits of other scripts are refused, which lets the callers subtract u'0' or narrow the
    // character to char without losing anything.
    return c >= u'0' && c <= u'9';
}

// Returns the text's size when there is nothing but white space, so callers must check the index
// before using it.
size_t skipSpace(const std::u16string& text) {
    size_t i = 0;
    while (i < text.size() && isClassicSpace(text[i])) ++i;
    return i;
}

// Each char is widened by itself, which is right for ASCII only; the callers pass nothing but the
// output of std::to_chars.
std::u16string widenAscii(const char* begin, const char* end) {
    return std::u16string(begin, end);
}

template <typename T>
std::u16string integerText(T value) {
    // The longest value, a uint64_t, has 20 digits, so the conversion cannot run out of room.
    // std::to_chars writes no terminating zero, hence the end pointer in the next step.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return widenAscii(buffer, result.ptr);
}

// Collects the digits as an unsigned 64-bit magnitude first and checks the range of T afterwards,
// so one loop serves signed and unsigned types. The value is set to 0 at the start and replaced
// only on success.
template <typename T>
bool readInteger(const std::u16string& text, T& value) {
    value = 0;
    size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    // The digit must follow the sign directly: "-5" is read, while "- 5" and a lone "+" fail.
    if (i >= text.size() || !isDigit(text[i])) return false;
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const unsigned digit = text[i] - u'0';
        // Tested before multiplying, because the product itself could wrap. After
        // 1844674407370955161 a digit 5 still fits and gives the largest uint64_t, while a 6 sets
        // the flag. The flag is never reset, so later digits cannot make the number valid again.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digit) / 10) overflow = true;
        else magnitude = magnitude * 10 + digit;
    }
    if (overflow) return false;
    if (!negative) {
        if (magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
        value = static_cast<T>(magnitude);
        return true;
    }
    if constexpr (std::is_signed_v<T>) {
        // The lowest value has a magnitude one above the highest: for int32_t the limit is
        // 2147483648. Working in uint64_t avoids negating the minimum in T, which would overflow.
        const uint64_t limit = uint64_t{0} - static_cast<uint64_t>(std::numeric_limits<T>::min());
        if (magnitude > limit) return false;
        value = static_cast<T>(uint64_t{0} - magnitude);
        return true;
    } else {
        // For unsigned types "-0" is accepted as 0, and "-5" fails with the value still 0.
        return magnitude == 0;
    }
}

// The bytes of a text that failed to convert, as the log shows them: each byte as a signed
// char widened to int, in hex, followed by ";". The log keeps at most 4095 bytes of a line,
// so nothing longer is built.
std::string hexBytes(const std::string& bytes) {
    constexpr size_t kLogLineLimit = 4096;
    std::string text;
    for (char byte : bytes) {
        // Checked before each byte is added, so the last one may run slightly past the limit. The
        // byte E4 adds "ffffffe4;" and the letter A adds "41;".
        if (text.size() >= kLogLineLimit) break;
        text += dtpFormat("%x;", static_cast<int>(static_cast<signed char>(byte)));
    }
    return text;
}

}  // namespace

std::u16string dtpVORNStringUtils::fromUTF8(const std::string& utf8) {
    std::u16string out;
    return fromUTF8(out, utf8);
}

std::u16string dtpVORNStringUtils::fromUTF8(const char* utf8) {
    // Constructing a std::string from a null pointer is undefined, so null is answered with an
    // empty text here.
    if (!utf8) return {};
    return fromUTF8(std::string(utf8));
}

// The result is built in the caller's string and returned by reference. It is emptied first, so an
// old value never remains after a failure or an empty input.
std::u16string& dtpVORNStringUtils::fromUTF8(std::u16string& out, const std::string& utf8) {
    out.clear();
    if (utf8.empty()) return out;
    // UTF-8 never takes fewer bytes than UTF-16 takes code units, so the target cannot run out.
    out.resize(utf8.size());
    auto source = reinterpret_cast<const unsigned char*>(utf8.data());
    char16_t* target = out.data();
    // The converter moves both pointers forward; the distance target has travelled is the number
    // of code units written.
    const dtpConversionResult result =
        convertUTF8toUTF16(&source, source + utf8.size(), &target, target + out.size(), dtpStrictConversion);
    if (result != conversionOK) {
        DTP_LOG(dtpLog::kError, "dtpVORNStringUtils::fromUTF8 failed %d request string(%s)\n", static_cast<int>(result),
                hexBytes(utf8).c_str());
        out.clear();
        return out;
    }
    // Cuts at the written length or at the first zero character, whichever comes first. Two UTF-8
    // bytes for "ä" reserve two units but fill one, so the length becomes 1. When no zero is
    // found, npos is larger than any length and the written length wins.
    out.resize(std::min<size_t>(target - out.data(), out.find(u'\0')));
    return out;
}

std::string dtpVORNStringUtils::toUTF8(const std::u16string& text) {
    if (text.empty()) return {};
    // At most three bytes per code unit: a surrogate pair (two units) takes four.
    std::string out(text.size() * 3, '\0');
    const char16_t* source = text.data();
    auto target = reinterpret_cast<unsigned char*>(out.data());
    const auto targetBegin = target;
    const dtpConversionResult result =
        convertUTF16toUTF8(&source, source + text.size(), &target, target + out.size(), dtpStrictConversion);
    if (result != conversionOK) {
        DTP_LOG(dtpLog::kError, "dtpVORNStringUtils dtpVORNStringUtils::toUTF8 %d\n", static_cast<int>(result));
        return {};
    }
    // The same cut as in fromUTF8: the unused tail of the three-bytes-per-unit estimate goes, and
    // so does anything after an embedded zero.
    out.resize(std::min<size_t>(target - targetBegin, out.find('\0')));
    return out;
}

// Compacts the text in place. Writing never gets ahead of reading, so the neighbours that the
// surrogate tests look at still hold their original values.
std::u16string dtpVORNStringUtils::withoutXMLDisallowed(std::u16string text) {
    const auto disallowed = [&text](size_t i) {
        const char16_t c = text[i];
        if (c < 0x20) return c != u'\t' && c != u'\n' && c != u'\r';
        if (c == 0xFFFE || c == 0xFFFF) return true;
        // A high surrogate stays only before a low one, and the next test asks the reverse of a
        // low one. In D800 D800 DC00 the first unit is dropped and the pair after it is kept.
        if (c >= 0xD800 && c <= 0xDBFF) return i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF;
        if (c >= 0xDC00 && c <= 0xDFFF) return i == 0 || text[i - 1] < 0xD800 || text[i - 1] > 0xDBFF;
        return false;
    };
    size_t kept = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!disallowed(i)) text[kept++] = text[i];
    text.resize(kept);
    return text;
}

// Works on single bytes without decoding. Bytes of multi-byte sequences are 0x80 or above, so the
// control test cannot hit them.
std::string dtpVORNStringUtils::withoutXMLDisallowedUTF8(std::string utf8) {
    size_t kept = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') continue;
        // U+FFFE and U+FFFF
        if (c == 0xEF && i + 2 < utf8.size() && utf8[i + 1] == '\xBF' && (utf8[i + 2] == '\xBE' || utf8[i + 2] == '\xBF')) {
            // Together with the loop's own step this passes all three bytes of the sequence.
            i += 2;
            continue;
        }
        utf8[kept++] = utf8[i];
    }
    utf8.resize(kept);
    return utf8;
}

// The unsigned subtraction tests both ends at once: bytes below 0x20 wrap to huge values, so only
// 0x20 to 0x7F pass. An empty text takes this way too.
std::u16string dtpVORNStringUtils::fromServerUTF8(const std::string& utf8) {
    // Identifiers, thousands in a section's object list, are printable ASCII as a rule: unit for
    // unit, with nothing to check or drop.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) - 0x20u < 0x60u; }))
        return std::u16string(utf8.begin(), utf8.end());
    // Decoding comes first, so text that is not valid UTF-8 ends up empty, and a zero byte cuts
    // the text before the filter sees it.
    return withoutXMLDisallowed(fromUTF8(utf8));
}

std::u16string dtpVORNStringUtils::fromServerUTF8Ptr(const std::string* utf8) {
    return utf8 ? fromServerUTF8(*utf8) : std::u16string();
}

std::u16string dtpVORNStringUtils::fromUTF8Ptr(const std::string* utf8) {
    return utf8 ? fromUTF8(*utf8) : std::u16string();
}

int dtpVORNStringUtils::hexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

namespace {

// One body for both string types. The result is never longer than the input, so the reservation is
// enough.
template <typename String>
String percentDecodedText(const String& text, dtpVORNStringUtils::PercentKept kept) {
    const auto staysEscaped = [kept](int code) {
        return kept == dtpVORNStringUtils::PercentKept::kControls && (code < 0x20 || code == 0x7f);
    };
    String decoded;
    decoded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Two more characters must exist, so "%4" at the end stays as it is. A byte above 0x7F
        // matches no digit range, whether or not char is signed, and gives -1.
        const int high = text[i] == '%' && i + 2 < text.size() ? dtpVORNStringUtils::hexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? dtpVORNStringUtils::hexDigitValue(text[i + 2]) : -1;
        // Only the "%" is copied here, and the scan goes on with the very next character: "%%41"
        // gives "%A".
        if (low < 0 || staysEscaped(high * 16 + low)) {
            decoded += text[i];
            continue;
        }
        // Decoded output is not scanned again, so "%2541" gives "%41". In a wide string "%C3%A4"
        // becomes the two units U+00C3 and U+00A4, not one "ä"; in a byte string the two bytes
        // form its UTF-8.
        decoded += static_cast<typename String::value_type>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

}  // namespace

std::u16string dtpVORNStringUtils::percentDecoded(const std::u16string& text, PercentKept kept) {
    return percentDecodedText(text, kept);
}

std::string dtpVORNStringUtils::percentDecoded(const std::string& text, PercentKept kept) {
    return percentDecodedText(text, kept);
}

std::string dtpVORNStringUtils::toUTF8Ptr(const std::u16string* text) {
    return text ? toUTF8(*text) : std::string();
}

// The success flag is dropped, so unreadable text and a real zero both give 0; use readNumber
// where the difference matters.
double dtpVORNStringUtils::toDouble(const std::u16string& text) {
    double value = 0.0;
    readNumber(text, value);
    return value;
}

std::u16string dtpVORNStringUtils::toString(int32_t value, bool emptyForZero) {
    if (value == 0 && emptyForZero) return {};
    return integerText(value);
}

// Only six digits survive: 12.5 gives "12.5", but 1234567 gives "1.23457e+06" and reads back as
// 1234570. NaN and infinity fail the first comparison and go to the general conversion, whose
// words for them readNumber cannot read.
std::u16string dtpVORNStringUtils::doubleToString(double value) {
    // Six significant digits in the shorter of plain and exponent notation: what a default
    // stream (printf's %g) writes, but independent of the process locale.
    // A whole number below a million is its digits in that form; most coordinates are, and the
    // general conversion costs many times more. Negative zero keeps its sign there.
    if (std::fabs(value) < 1e6 && value == std::trunc(value) && !(value == 0 && std::signbit(value)))
        return integerText(static_cast<int32_t>(value));
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return widenAscii(buffer, result.ptr);
}

std::u16string dtpVORNStringUtils::escapeForJavaScript(const std::u16string& text) {
    static const char16_t kHexDigits[] = u"0123456789abcdef";
    std::u16string escaped;
    escaped.reserve(text.size());
    for (const char16_t c : text) {
        switch (c) {
        case u'\\': escaped += u"\\\\"; break;
        case u'"': escaped += u"\\\""; break;
        case u'\'': escaped += u"\\'"; break;
        case u'\n': escaped += u"\\n"; break;
        case u'\r': escaped += u"\\r"; break;
        case u'\t': escaped += u"\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029) {
                escaped += u"\\u";
                for (int shift = 12; shift >= 0; shift -= 4) escaped += kHexDigits[(c >> shift) & 0xF];
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

std::u16string dtpVORNStringUtils::sizeToString(uint64_t value) {
    return integerText(value);
}

bool dtpVORNStringUtils::readNumber(const std::u16string& text, int32_t& value) {
    return readInteger(text, value);
}

bool dtpVORNStringUtils::readNumber(const std::u16string& text, uint32_t& value) {
    return readInteger(text, value);
}

bool dtpVORNStringUtils::readNumber(const std::u16string& text, uint64_t& value) {
    return readInteger(text, value);
}

// Letters other than an exponent's "e" end the gathering, so "inf" and "nan" fail, while "12.5px"
// gives 12.5 and "1.2.3" gives 1.2.
bool dtpVORNStringUtils::readNumber(const std::u16string& text, double& value) {
    // Gather the characters a stream accepts for a floating value (sign, digits, one decimal
    // point before any exponent, one exponent after a digit, with its own sign), then convert
    // them as a whole: like the stream, "1e" or "." are failures, not 1 or 0.
    value = 0.0;
    std::string gathered;
    size_t i = skipSpace(text);
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        // A leading plus is skipped but not gathered, because std::from_chars rejects it; in the
        // exponent it is accepted.
        if (text[i] == u'-') gathered += '-';
        ++i;
    }
    bool mantissa = false, point = false, exponent = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (isDigit(c)) {
            gathered += static_cast<char>(c);
            mantissa = true;
        } else if (c == u'.' && !point && !exponent) {
            gathered += '.';
            point = true;
        } else if ((c == u'e' || c == u'E') && mantissa && !exponent) {
            gathered += 'e';
            exponent = true;
            if (i + 1 < text.size() && (text[i + 1] == u'+' || text[i + 1] == u'-')) {
                gathered += static_cast<char>(text[++i]);
            }
        } else {
            break;
        }
    }
    double parsed = 0.0;
    const char* end = gathered.data() + gathered.size();
    auto result = std::from_chars(gathered.data(), end, parsed, std::chars_format::general);
    // The end test catches a half-written exponent: for "1em" the gathered "1e" is converted only
    // up to the "1", so the call fails. A value out of range, such as "1e999", fails through the
    // error code. Either way the caller's value remains 0.
    if (result.ec != std::errc() || result.ptr != end) return false;
    value = parsed;
    return true;
}

// Empty pieces are kept: "a;;b" split at ";" gives "a", "" and "b", and a separator at the end
// adds an empty last piece. An empty text gives one empty piece, so the result always has at least
// one element.
std::vector<std::string> dtpVORNStringUtils::split(const std::string& text, const std::string& separator) {
    if (separator.empty()) return {text};
    std::vector<std::string> pieces;
    size_t start = 0;
    // The search resumes behind the whole separator, so matches do not overlap: "aaa" split at
    // "aa" gives "" and "a".
    for (size_t found; (found = text.find(separator, start)) != std::string::npos; start = found + separator.size()) {
        pieces.push_back(text.substr(start, found - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}
