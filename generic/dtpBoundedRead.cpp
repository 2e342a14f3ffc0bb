// Regular files only, read to a limit checked before and while reading.
#include "dtpBoundedRead.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Opens and reads files under a size limit. Both readFile overloads go through readWhole, which
// takes a descriptor from openRegular and hands it to readAll to collect the bytes in chunks. The
// size is tested once on opening and again for every chunk, and both refusals get their wording
// here.
std::string dtpBoundedRead::tooLarge(const std::string& path, const dtpFileLimit& limit) {
    return "'" + path + "' is larger than " + std::to_string(limit.bytes) + " bytes, the limit for " + limit.what;
}

dtpDescriptor dtpBoundedRead::openRegular(const std::string& path, const dtpFileLimit& limit, std::string& error) {
    // Non-blocking, so that opening a FIFO with no writer returns at once and is refused below.
    dtpDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.valid()) {
        error = "cannot open '" + path + "': " + std::strerror(errno);
        return {};
    }
    struct stat st;
    // Asks the open descriptor, not the path, so the checks hold for the very file that is read
    // even if the name is pointed elsewhere meanwhile.
    if (::fstat(file.get(), &st) != 0) {
        error = "cannot read '" + path + "': " + std::strerror(errno);
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        error = "'" + path + "' is not a regular file";
        return {};
    }
    // A file of exactly the limit passes.
    if (static_cast<unsigned long long>(st.st_size) > limit.bytes) {
        error = tooLarge(path, limit);
        return {};
    }
    // Only the open had to be non-blocking; callers get a descriptor with ordinary blocking reads.
    // If the flags can't be fetched, the file is returned as it is.
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags != -1) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
    return file;
}

namespace {

// What is left of the open file, at most the limit.
template <class Bytes>
bool readAll(const dtpDescriptor& file, const std::string& path, const dtpFileLimit& limit, Bytes& bytes,
             std::string& error) {
    bytes.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        // A signal interrupted the read before any data came; nothing is lost by trying again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = "cannot read '" + path + "': " + std::strerror(errno);
            return false;
        }
        if (got == 0) return true;
        // The subtraction can't wrap, because bytes never holds more than the limit. With a limit
        // of 100000 and 65536 bytes held, a chunk of up to 34464 is still accepted.
        if (static_cast<size_t>(got) > limit.bytes - bytes.size()) {  // the file grew while read
            bytes.clear();
            error = dtpBoundedRead::tooLarge(path, limit);
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

template <class Bytes>
bool readWhole(const std::string& path, const dtpFileLimit& limit, Bytes& bytes, std::string& error) {
    const dtpDescriptor file = dtpBoundedRead::openRegular(path, limit, error);
    // If opening fails, readAll is not reached and bytes keeps its former content.
    return file.valid() && readAll(file, path, limit, bytes, error);
}

}  // namespace

bool dtpBoundedRead::readFile(const std::string& path, const dtpFileLimit& limit, std::string& bytes,
                              std::string& error) {
    return readWhole(path, limit, bytes, error);
}

bool dtpBoundedRead::readFile(const std::string& path, const dtpFileLimit& limit, std::vector<uint8_t>& bytes,
                              std::string& error) {
    return readWhole(path, limit, bytes, error);
}
