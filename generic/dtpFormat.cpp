// The project's printf-style formatter: "%ls" takes UTF-16 text, numbers use the "C" locale.
#include "dtpFormat.h"

#include "dtpConvertUTF.h"
#include "dtpOwners.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Collects the output either into a fixed buffer (cut at its end) or into a growing string.
class Sink {
public:
    Sink(char* target, size_t size) : buffer(target), capacity(size) {}
    explicit Sink(std::string* target) : text(target) {}

    void put(const char* s, size_t n) {
        if (text) {
            text->append(s, n);
        } else if (capacity > 0 && length < capacity - 1) {
            size_t room = capacity - 1 - length;
            std::memcpy(buffer + length, s, n < room ? n : room);
        }
        length += n;
    }
    size_t finish() {
        if (!text && capacity > 0) buffer[length < capacity ? length : capacity - 1] = '\0';
        return length;
    }

private:
    char* buffer = nullptr;
    size_t capacity = 0;
    std::string* text = nullptr;
    size_t length = 0;  // of the whole output, also beyond the capacity
};

// snprintf of a single conversion, in the locale the caller made current.
template <typename T>
void putOne(Sink& sink, const char* spec, T value) {
    char small[128];
    int n = std::snprintf(small, sizeof small, spec, value);
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        sink.put(small, static_cast<size_t>(n));
    } else if (n > 0) {
        std::string big(static_cast<size_t>(n) + 1, '\0');
        std::snprintf(big.data(), big.size(), spec, value);
        sink.put(big.data(), static_cast<size_t>(n));
    }
}

std::string utf16ToUtf8Lenient(const char16_t* text, size_t length) {
    std::string out(length * 3 + 1, '\0');
    const char16_t* src = text;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    convertUTF16toUTF8(&src, text + length, &dst, dst + out.size() - 1, dtpLenientConversion);
    out.resize(static_cast<size_t>(dst - reinterpret_cast<unsigned char*>(out.data())));
    return out;
}

void putWide(Sink& sink, const std::string& spec, const char16_t* text) {
    static const char16_t nullText[] = u"(null)";
    if (!text) text = nullText;
    size_t n = 0;
    while (text[n]) ++n;
    std::string utf8 = utf16ToUtf8Lenient(text, n);
    // Width and precision count bytes, as they do for "%s".
    std::string narrowSpec = spec;
    narrowSpec.erase(narrowSpec.find('l'), 1);
    putOne(sink, narrowSpec.c_str(), utf8.c_str());
}

// One conversion of a format string: "%" flags width precision length conversion.
struct Conversion {
    std::string spec;    // as snprintf takes it; a "*" width or precision is replaced by its value
    std::string length;  // "", "h", "l", "ll", ...
    char conv = 0;       // 0 for a lone "%" at the end of the format
    const char* end = nullptr;  // the first character after the conversion
};

void appendDigitsOrStar(Conversion& c, const char*& p, va_list* args) {
    if (*p == '*') {
        c.spec += std::to_string(va_arg(*args, int));
        ++p;
        return;
    }
    while (*p >= '0' && *p <= '9') c.spec += *p++;
}

// Reads the conversion that starts at pct, a "%" that is not "%%".
Conversion parseConversion(const char* pct, va_list* args) {
    Conversion c;
    c.spec = "%";
    const char* p = pct + 1;
    while (*p && std::strchr("-+ #0'", *p)) c.spec += *p++;
    appendDigitsOrStar(c, p, args);
    if (*p == '.') {
        c.spec += *p++;
        appendDigitsOrStar(c, p, args);
    }
    while (*p && std::strchr("hljztLq", *p)) c.length += *p++;
    c.conv = *p;
    if (!c.conv) return c;
    c.spec += c.length;
    c.spec += c.conv;
    c.end = p + 1;
    return c;
}

// Takes the conversion's argument and writes it.
void putArgument(Sink& sink, const Conversion& c, const char* pct, va_list* args) {
    const std::string& length = c.length;
    const char* spec = c.spec.c_str();
    switch (c.conv) {
    case 'd': case 'i':
        if (length == "ll" || length == "q") putOne(sink, spec, va_arg(*args, long long));
        else if (length == "l") putOne(sink, spec, va_arg(*args, long));
        else if (length == "j") putOne(sink, spec, va_arg(*args, intmax_t));
        else if (length == "z" || length == "t") putOne(sink, spec, va_arg(*args, ptrdiff_t));
        else putOne(sink, spec, va_arg(*args, int));
        break;
    case 'u': case 'x': case 'X': case 'o':
        if (length == "ll" || length == "q") putOne(sink, spec, va_arg(*args, unsigned long long));
        else if (length == "l") putOne(sink, spec, va_arg(*args, unsigned long));
        else if (length == "j") putOne(sink, spec, va_arg(*args, uintmax_t));
        else if (length == "z" || length == "t") putOne(sink, spec, va_arg(*args, size_t));
        else putOne(sink, spec, va_arg(*args, unsigned));
        break;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        if (length == "L") putOne(sink, spec, va_arg(*args, long double));
        else putOne(sink, spec, va_arg(*args, double));
        break;
    case 'c':
        if (length == "l") {
            const char16_t unit[2] = {static_cast<char16_t>(va_arg(*args, int)), 0};
            putWide(sink, c.spec.substr(0, c.spec.size() - 1) + "s", unit);
        } else {
            putOne(sink, spec, va_arg(*args, int));
        }
        break;
    case 's':
        if (length == "l") {
            putWide(sink, c.spec, va_arg(*args, const char16_t*));
        } else {
            const char* s = va_arg(*args, const char*);
            putOne(sink, spec, s ? s : "(null)");
        }
        break;
    case 'p':
        putOne(sink, spec, va_arg(*args, void*));
        break;
    case 'n':  // writing through a pointer taken from the arguments is never allowed
        (void)va_arg(*args, void*);
        break;
    default:  // an unknown conversion is written as it stands and takes no argument
        sink.put(pct, static_cast<size_t>(c.end - pct));
        break;
    }
}

void format(Sink& sink, const char* f, va_list args) {
    // Numbers are written as in the "C" locale, whatever locale the process or thread uses.
    const dtpScopedLocale classic(dtpScopedLocale::classicNumeric());
    va_list remaining;
    va_copy(remaining, args);
    while (*f) {
        const char* pct = std::strchr(f, '%');
        if (!pct) {
            sink.put(f, std::strlen(f));
            break;
        }
        sink.put(f, static_cast<size_t>(pct - f));
        if (pct[1] == '%') {
            sink.put("%", 1);
            f = pct + 2;
            continue;
        }
        const Conversion conversion = parseConversion(pct, &remaining);
        if (!conversion.conv) {  // a lone trailing "%" is written as it stands
            sink.put(pct, std::strlen(pct));
            break;
        }
        putArgument(sink, conversion, pct, &remaining);
        f = conversion.end;
    }
    va_end(remaining);
}

}  // namespace

size_t dtpFormatInto(char* buf, size_t size, const char* fmt, va_list args) {
    Sink sink(buf, size);
    if (fmt) format(sink, fmt, args);
    return sink.finish();
}

std::string dtpFormatV(const char* fmt, va_list args) {
    std::string out;
    Sink sink(&out);
    if (fmt) format(sink, fmt, args);
    return out;
}

std::string dtpFormat(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = dtpFormatV(fmt, args);
    va_end(args);
    return out;
}
