// The characters an HTTP header value may hold.
#include "dtpHeaderValue.h"

bool dtpHeaderValue::isAllowed(std::string_view value) {
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) return false;
    }
    return true;
}
