// Lenient UTF-8 at the host's edges.
#include "HostText.h"

#include "dtpConvertUTF.h"

namespace HostText {

// Converts text between UTF-8 and UTF-16, sizing each result for the worst case and trimming it to
// what was written. Malformed UTF-8 doesn't fail the call, as the loop resumes after each bad
// byte.
std::u16string FromUTF8(const std::string& utf8) {
    std::u16string out(utf8.size(), u'\0');
    const auto* source = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* sourceEnd = source + utf8.size();
    char16_t* target = out.data();
    while (source < sourceEnd) {
        dtpConversionResult result =
            convertUTF8toUTF16(&source, sourceEnd, &target, out.data() + out.size(), dtpLenientConversion);
        if (result == conversionOK) break;
        // An illegal or cut-off sequence: one replacement character for its first byte.
        *target++ = u'\uFFFD';
        // Skipping one byte guarantees progress, and one unit per byte never outgrows the buffer:
        // 41 FF 42 gives A, U+FFFD, B.
        ++source;
    }
    out.resize(static_cast<size_t>(target - out.data()));
    return out;
}

std::string ToUTF8(const std::u16string& text) {
    // A UTF-16 unit needs at most three bytes; a surrogate pair takes four of its six.
    std::string out(text.size() * 3, '\0');
    const char16_t* source = text.data();
    auto* target = reinterpret_cast<unsigned char*>(out.data());
    convertUTF16toUTF8(&source, text.data() + text.size(), &target,
                       reinterpret_cast<unsigned char*>(out.data()) + out.size(), dtpLenientConversion);
    out.resize(static_cast<size_t>(target - reinterpret_cast<unsigned char*>(out.data())));
    return out;
}

}  // namespace HostText
