// Form and query decoding of the test server.
#include "FormFields.h"

#include <algorithm>
#include <cctype>

namespace vorntest {

namespace {

// Decodes form bodies and query strings into a map and escapes text for markup. formFields splits
// the raw text first and decodes each name and value afterwards, so an encoded "&" or "=" stays
// part of its value. Each function makes a single pass, so its own output is not decoded or
// escaped again.
int hexValue(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                        : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

}  // namespace

std::string urlDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // "%2F" gives 2 * 16 + 15 = 47, a slash. A "%" without two hex digits after it is
            // kept.
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::map<std::string, std::string> formFields(const std::string& body) {
    std::map<std::string, std::string> fields;
    size_t start = 0;
    // The last pair ends at the text's size, which puts start one past it and ends the loop.
    while (start <= body.size()) {
        const size_t end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        const size_t equals = pair.find('=');
        // A name without "=" gets an empty value, and empty pairs, as in "a=1&&b=2", are skipped.
        if (!pair.empty()) fields[urlDecode(pair.substr(0, equals))] = equals == std::string::npos ? "" : urlDecode(pair.substr(equals + 1));
        start = end + 1;
    }
    return fields;
}

std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

}  // namespace vorntest
