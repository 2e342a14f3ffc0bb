// The project's printf-style formatter: "%ls" takes UTF-16 text, numbers use the "C" locale.
#include "dtpFormat.h"

#include "dtpConvertUTF.h"

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Collects the output either into a fixed buffer (cut at its end) or into a growing string.
class Sink {
public:
    // Formats printf-style text into a fixed buffer or a string through one shared path. The
    // public functions set up a Sink and pass it to format, which copies literal text and rebuilds
    // each conversion as a small spec of its own. putOne runs that spec through snprintf, and
    // putWide first turns UTF-16 into UTF-8. Arguments are taken strictly in order, so each
    // conversion must fetch exactly the type its length modifier promises.
    Sink(char* buf, size_t cap) : buf_(buf), cap_(cap) {}
    explicit Sink(std::string* out) : out_(out) {}

    // In buffer mode len_ goes on counting what no longer fits, so it may exceed cap_. With a
    // capacity of 4, "abcdef" stores "abc" and counts 6.
    void put(const char* s, size_t n) {
        if (out_) {
            out_->append(s, n);
        } else if (cap_ > 0 && len_ < cap_ - 1) {
            size_t room = cap_ - 1 - len_;
            std::memcpy(buf_ + len_, s, n < room ? n : room);
        }
        // Counted in full even when cut, which lets the caller learn the size needed.
        len_ += n;
    }
    size_t finish() {
        // A capacity of 0 leaves the buffer untouched, not even a terminator is written.
        if (!out_ && cap_ > 0) buf_[len_ < cap_ ? len_ : cap_ - 1] = '\0';
        return len_;
    }

private:
    char* buf_ = nullptr;
    size_t cap_ = 0;
    std::string* out_ = nullptr;
    size_t len_ = 0;
};

// snprintf of a single conversion; the decimal point must be "." whatever the process locale.
template <typename T>
void putOne(Sink& sink, const char* spec, T value) {
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    // uselocale switches the calling thread only, so other threads keep their locale.
    locale_t old = c ? uselocale(c) : static_cast<locale_t>(0);
    char small[128];
    int n = std::snprintf(small, sizeof small, spec, value);
    // n leaves out the terminator, so at most 127 characters fit here; longer output is formatted
    // a second time at its exact size.
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        sink.put(small, static_cast<size_t>(n));
    } else if (n > 0) {
        std::string big(static_cast<size_t>(n) + 1, '\0');
        std::snprintf(big.data(), big.size(), spec, value);
        sink.put(big.data(), static_cast<size_t>(n));
    }
    if (c) {
        // The old locale must be back in place before the temporary one is freed, as a locale in
        // use must not be freed.
        uselocale(old);
        freelocale(c);
    }
}

std::string utf16ToUtf8Lenient(const char16_t* text, size_t length) {
    // Three bytes per unit is the worst case, since a surrogate pair needs four for two units. The
    // target can't run out, and lenient mode accepts any surrogate, so the result needs no check.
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
    // The text is UTF-8 by now, so "%5ls" becomes "%5s"; a two-byte character is then padded with
    // three spaces.
    narrowSpec.erase(narrowSpec.find('l'), 1);
    putOne(sink, narrowSpec.c_str(), utf8.c_str());
}

void format(Sink& sink, const char* f, va_list args) {
    while (*f) {
        const char* pct = std::strchr(f, '%');
        if (!pct) {
            sink.put(f, std::strlen(f));
            break;
        }
        sink.put(f, static_cast<size_t>(pct - f));
        const char* p = pct + 1;
        if (*p == '%') {
            sink.put("%", 1);
            f = p + 1;
            continue;
        }
        std::string spec = "%";
        while (*p && std::strchr("-+ #0'", *p)) spec += *p++;
        if (*p == '*') {
            // The number is written into the spec, so putOne has a single value to pass: width 6
            // turns "%*d" into "%6d", and -6 gives "%-6d", left-aligned.
            spec += std::to_string(va_arg(args, int));
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') spec += *p++;
        }
        if (*p == '.') {
            spec += *p++;
            if (*p == '*') {
                spec += std::to_string(va_arg(args, int));
                ++p;
            } else {
                while (*p >= '0' && *p <= '9') spec += *p++;
            }
        }
        std::string length;
        while (*p && std::strchr("hljztLq", *p)) length += *p++;
        const char conv = *p;
        if (!conv) {  // a lone trailing "%" is written as it stands
            sink.put(pct, std::strlen(pct));
            break;
        }
        spec += length;
        spec += conv;
        f = p + 1;
        switch (conv) {
        case 'd': case 'i':
            // Arguments shorter than int arrive promoted, so "h" and "hh" take the plain int
            // branch; the modifier stays in the spec and snprintf narrows the value, printing 300
            // under "%hhd" as 44.
            if (length == "ll" || length == "q") putOne(sink, spec.c_str(), va_arg(args, long long));
            else if (length == "l") putOne(sink, spec.c_str(), va_arg(args, long));
            else if (length == "j") putOne(sink, spec.c_str(), va_arg(args, intmax_t));
            else if (length == "z" || length == "t") putOne(sink, spec.c_str(), va_arg(args, ptrdiff_t));
            else putOne(sink, spec.c_str(), va_arg(args, int));
            break;
        case 'u': case 'x': case 'X': case 'o':
            if (length == "ll" || length == "q") putOne(sink, spec.c_str(), va_arg(args, unsigned long long));
            else if (length == "l") putOne(sink, spec.c_str(), va_arg(args, unsigned long));
            else if (length == "j") putOne(sink, spec.c_str(), va_arg(args, uintmax_t));
            else if (length == "z" || length == "t") putOne(sink, spec.c_str(), va_arg(args, size_t));
            else putOne(sink, spec.c_str(), va_arg(args, unsigned));
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            // A float arrives as double, so only "L" needs a different type.
            if (length == "L") putOne(sink, spec.c_str(), va_arg(args, long double));
            else putOne(sink, spec.c_str(), va_arg(args, double));
            break;
        case 'c':
            if (length == "l") {
                // One unit becomes a terminated string and goes the way of "%ls"; a zero unit
                // therefore prints as empty text.
                const char16_t unit[2] = {static_cast<char16_t>(va_arg(args, int)), 0};
                putWide(sink, spec.substr(0, spec.size() - 1) + "s", unit);
            } else {
                putOne(sink, spec.c_str(), va_arg(args, int));
            }
            break;
        case 's':
            if (length == "l") {
                putWide(sink, spec, va_arg(args, const char16_t*));
            } else {
                const char* s = va_arg(args, const char*);
                // Passing null to snprintf for "%s" is undefined, so a visible text replaces it.
                putOne(sink, spec.c_str(), s ? s : "(null)");
            }
            break;
        case 'p':
            putOne(sink, spec.c_str(), va_arg(args, void*));
            break;
        // The argument is still consumed, or the conversions after it would read the wrong ones.
        case 'n':  // writing through a pointer taken from the arguments is never allowed
            (void)va_arg(args, void*);
            break;
        default:  // an unknown conversion is written as it stands and takes no argument
            sink.put(pct, static_cast<size_t>(f - pct));
            break;
        }
    }
}

}  // namespace

// Returns the uncut length, as snprintf does, so a result of size or more means the text was cut.
// A null format yields an empty text.
size_t dtpFormatInto(char* buf, size_t size, const char* fmt, va_list args) {
    Sink sink(buf, size);
    if (fmt) format(sink, fmt, args);
    return sink.finish();
}

// The list is used up by this call; the caller still has to end it and must not read from it
// again.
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
