#pragma once
// Owners of the C resources the system acquires: an open descriptor (file or socket), a C
// stream, and a temporary change of the calling thread's locale. Each releases or restores what
// it holds when it goes out of scope, also when the code under it returns early or throws. (The
// gSOAP context has its own owner, SoapContext.)
//
// @code
//   dtpDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
//   if (!socket.valid()) return false;
//   return socket.writeAll(bytes.data(), bytes.size());
//
//   dtpFile file(std::fopen(path, "wb"));
//   const bool closed = std::fclose(file.release()) == 0;  // where the outcome of closing matters
//
//   dtpScopedLocale classic(dtpScopedLocale::classicNumeric());  // "." as decimal point here
// @endcode

#include <clocale>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <utility>

// One open POSIX descriptor, closed by its owner.
class dtpDescriptor {
public:
    dtpDescriptor() = default;
    explicit dtpDescriptor(int fd) : descriptor(fd) {}
    ~dtpDescriptor() { reset(); }
    dtpDescriptor(dtpDescriptor&& other) noexcept : descriptor(other.release()) {}
    dtpDescriptor& operator=(dtpDescriptor&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    dtpDescriptor(const dtpDescriptor&) = delete;
    dtpDescriptor& operator=(const dtpDescriptor&) = delete;

    int get() const { return descriptor; }
    bool valid() const { return descriptor >= 0; }
    int release() { return std::exchange(descriptor, -1); }
    void reset(int replacement = -1);

    // Writes all size bytes, going on after partial writes and interruptions. True only when
    // every byte went out: a peer that closes early, a send time-out or a full disk give false.
    // A socket whose peer is gone never raises SIGPIPE.
    [[nodiscard]] bool writeAll(const void* data, size_t size) const;

private:
    int descriptor = -1;
};

struct dtpFileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
// One open C stream, closed by its owner.
using dtpFile = std::unique_ptr<FILE, dtpFileCloser>;

// Makes a locale current for the calling thread (uselocale) and restores the one before.
class dtpScopedLocale {
public:
    // The given locale, which the caller keeps owning.
    explicit dtpScopedLocale(locale_t locale);
    // The named locale for the categories of categoryMask (LC_NUMERIC_MASK, ...), made here and
    // freed again; changes nothing where the system has no such locale.
    dtpScopedLocale(int categoryMask, const char* name);
    ~dtpScopedLocale();
    dtpScopedLocale(const dtpScopedLocale&) = delete;
    dtpScopedLocale& operator=(const dtpScopedLocale&) = delete;

    // Whether the locale was made current.
    bool active() const { return previous != static_cast<locale_t>(0); }

    // The classic "C" locale for numbers: made on first use, kept for the life of the process.
    static locale_t classicNumeric();

private:
    locale_t owned = static_cast<locale_t>(0);
    locale_t previous = static_cast<locale_t>(0);
};
