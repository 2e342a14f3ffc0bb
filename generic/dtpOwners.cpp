// Owners of descriptors and thread locales, and the write loop every descriptor shares.
#include "dtpOwners.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

void dtpDescriptor::reset(int descriptor) {
    const int previous = std::exchange(fd_, descriptor);
    if (previous >= 0) ::close(previous);
}

bool dtpDescriptor::writeAll(const void* data, size_t size) const {
    const auto* bytes = static_cast<const char*>(data);
    bool socket = true;
    size_t written = 0;
    while (written < size) {
        ssize_t n = socket ? ::send(fd_, bytes + written, size - written, MSG_NOSIGNAL) : -1;
        if (n < 0 && socket && errno == ENOTSOCK) {
            socket = false;
            continue;
        }
        if (!socket) n = ::write(fd_, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

dtpScopedLocale::dtpScopedLocale(locale_t locale) {
    if (locale != static_cast<locale_t>(0)) previous_ = ::uselocale(locale);
}

dtpScopedLocale::dtpScopedLocale(int categoryMask, const char* name)
    : owned_(::newlocale(categoryMask, name, static_cast<locale_t>(0))) {
    if (owned_ != static_cast<locale_t>(0)) previous_ = ::uselocale(owned_);
}

dtpScopedLocale::~dtpScopedLocale() {
    if (active()) ::uselocale(previous_);
    if (owned_ != static_cast<locale_t>(0)) ::freelocale(owned_);
}

locale_t dtpScopedLocale::classicNumeric() {
    static const locale_t classic = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return classic;
}
