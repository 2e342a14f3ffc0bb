// Owners of descriptors and thread locales, and the write loop every descriptor shares.
#include "dtpOwners.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

// Closes descriptors, writes whole buffers through them and switches the calling thread's locale
// for a scope. Both owners mark holding nothing by a sentinel, -1 or a zero locale, and test it
// before they close, restore or free.
void dtpDescriptor::reset(int replacement) {
    const int previous = std::exchange(descriptor, replacement);
    if (previous >= 0) ::close(previous);
}

bool dtpDescriptor::writeAll(const void* data, size_t size) const {
    const auto* bytes = static_cast<const char*>(data);
    bool socket = true;
    size_t written = 0;
    while (written < size) {
        // send goes first because its flag suppresses SIGPIPE; the first ENOTSOCK switches the
        // loop to write, with no byte sent yet.
        ssize_t n = socket ? ::send(descriptor, bytes + written, size - written, MSG_NOSIGNAL) : -1;
        if (n < 0 && socket && errno == ENOTSOCK) {
            socket = false;
            continue;
        }
        if (!socket) n = ::write(descriptor, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<size_t>(n);
    }
    return true;
}

dtpScopedLocale::dtpScopedLocale(locale_t locale) {
    // uselocale with a zero handle merely queries, which would set previous and make active()
    // true.
    if (locale != static_cast<locale_t>(0)) previous = ::uselocale(locale);
}

dtpScopedLocale::dtpScopedLocale(int categoryMask, const char* name)
    : owned(::newlocale(categoryMask, name, static_cast<locale_t>(0))) {
    if (owned != static_cast<locale_t>(0)) previous = ::uselocale(owned);
}

dtpScopedLocale::~dtpScopedLocale() {
    // Restoring precedes freeing, since a locale still current must not be freed.
    if (active()) ::uselocale(previous);
    if (owned != static_cast<locale_t>(0)) ::freelocale(owned);
}

locale_t dtpScopedLocale::classicNumeric() {
    static const locale_t classic = ::newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
    return classic;
}
