// What the SOAP and HTTP transports share: the CA files and the warning about credentials in the clear.
#include "dtpInterfaceUtils.h"

#include "dtpConnectionData.h"
#include "dtpLog.h"
#include "dtpTrustStore.h"
#include "dtpTrustedRootCertificates.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sys/stat.h>
#include <time.h>

namespace {
// Maintains the certificate files of the data folder, reads files that decide over access, and
// settles size limits, server URLs and whether credentials may go over plain http.
// getCertificatesFile compares "cacerts.pem" with the text joined from the built-in array; a mutex
// guards the stamp of the last matching file, which spares reading it again.
// removeOldCertificatesFile deletes the backup and thereby makes a later forced rewrite possible.
// refuseCredentialsInClear judges the host that hostOfURL cuts out of the URL.
std::string dataFile(const char16_t* name) {
    const dtpVORNAppDataHolder& settings = dtpVORNUtils::getVORNAppDataHolder();
    return dtpVORNStringUtils::toUTF8(settings.getWorkingFile(dtpVORNAppDataHolder::kDataFolder, name));
}

bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Compares raw bytes, line ends included: the built-in text ends its entries with "\r\n", so the
// same certificates with other line ends count as different. A file that cannot be opened does not
// match either.
bool holdsBuiltInSet(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string current{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return in && current == dtpInterfaceUtils::getBuiltInCertificates();
}

// Written beside the target and renamed over it, so that a reader never sees half a file.
void writeCertificates(const std::string& path) {
    const std::string temporary = path + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) out << dtpInterfaceUtils::getBuiltInCertificates();
        // The flush brings buffered bytes out before the rename, so a full disk shows here and the
        // file at the target stays as it was.
        if (!out || !out.flush()) {
            DTP_LOG(dtpLog::kError, "Failed to open file '%s'", path.c_str());
            std::remove(temporary.c_str());
            return;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        DTP_LOG(dtpLog::kError, "Failed to open file '%s'", path.c_str());
        std::remove(temporary.c_str());
    }
}
}  // namespace

const std::string& dtpInterfaceUtils::getBuiltInCertificates() {
    // Joined on the first call and then shared; C++ runs the initialisation of a local static
    // once, even when several threads arrive together.
    static const std::string text = [] {
        std::string t;
        for (size_t i = 0; i < TrustedRootCertificatesCount; ++i) {
            t += TrustedRootCertificates[i];
            t += "\r\n";
        }
        return t;
    }();
    return text;
}

namespace {
// The last "cacerts.pem" found to hold the built-in set, and how it looked before it was read.
struct CheckedCertificates {
    std::string path;
    dtpInterfaceUtils::FileStamp stamp;
};
// Held by getCertificatesFile to its end, so it guards the remembered stamp and also keeps two
// threads from writing the same ".new" file at once.
std::mutex checkedCertificatesLock;
CheckedCertificates checkedCertificates;

int64_t nanoseconds(const timespec& time) { return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec; }
}  // namespace

dtpInterfaceUtils::FileStamp dtpInterfaceUtils::FileStamp::of(const std::string& path, bool noFollow, int64_t seenAt) {
    FileStamp stamp;
    // The clock is read before the file is looked at. A change made in between is then later than
    // seenAt and leaves the stamp unsettled.
    if (seenAt == 0) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        seenAt = nanoseconds(now);
    }
    struct stat st;
    if ((noFollow ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st)) != 0) return stamp;
    stamp.exists = true;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.mode = st.st_mode;
    stamp.owner = st.st_uid;
    stamp.size = st.st_size;
    stamp.modified = nanoseconds(st.st_mtim);
    stamp.changed = nanoseconds(st.st_ctim);
    // The later of the two times counts. Modified at 10.0 s and changed at 10.5 s, a file seen at
    // 12.0 s is 1.5 s old and not settled; seen at 13.0 s it is. A time in the future gives a
    // negative age, hence not settled.
    stamp.settled = seenAt - std::max(stamp.modified, stamp.changed) > kSettledAfterNanoseconds;
    return stamp;
}

// Whether it is settled is asked of the remembered stamp, since that is the moment the content was
// read; the new stamp need not be settled.
bool dtpInterfaceUtils::FileStamp::stillHolds(const FileStamp& now) const {
    return exists && settled && now.exists && device == now.device && inode == now.inode && mode == now.mode &&
           owner == now.owner && size == now.size && modified == now.modified && changed == now.changed;
}

std::string dtpInterfaceUtils::getCertificatesFile(bool rewrite) {
    const std::string path = dataFile(u"cacerts.pem");
    const std::string backup = path + ".old";
    std::lock_guard<std::mutex> lock(checkedCertificatesLock);
    // Taken before the content is read, so that a change during the reading shows as a difference
    // on the next call.
    const FileStamp stamp = FileStamp::of(path);
    if (!rewrite && checkedCertificates.path == path && checkedCertificates.stamp.stillHolds(stamp)) return path;
    // Forgotten before anything is written; a file written below is compared once on the next call
    // before its stamp is remembered.
    checkedCertificates = {};
    if (!stamp.exists) {
        writeCertificates(path);
        return path;
    }
    if (rewrite) {
        if (exists(backup)) return path;
    } else {
        if (holdsBuiltInSet(path)) {
            checkedCertificates = {path, stamp};
            return path;
        }
        // Only the built-in authorities are trusted through this file; a site's own authority
        // belongs in "cacerts.local.pem".
        DTP_LOG(dtpLog::kWarning, "'%s' is not the built-in certificate set and is written anew\n", path.c_str());
        // An earlier backup is not overwritten; the differing file is replaced without being kept.
        if (exists(backup)) {
            writeCertificates(path);
            return path;
        }
    }
    if (std::rename(path.c_str(), backup.c_str()) != 0)
        DTP_LOG(dtpLog::kWarning, "Could not keep '%s' as '%s'\n", path.c_str(), backup.c_str());
    writeCertificates(path);
    return path;
}

void dtpInterfaceUtils::removeOldCertificatesFile() {
    const std::string backup = dataFile(u"cacerts.pem.old");
    if (exists(backup)) std::remove(backup.c_str());
}

std::string dtpInterfaceUtils::getLocalCertificatesFile() { return dataFile(u"cacerts.local.pem"); }

dtpInterfaceUtils::GuardedFile dtpInterfaceUtils::readGuardedFile(const std::string& path, mode_t forbiddenModes,
                                                                  std::string& bytes) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT ? GuardedFile::kAbsent : GuardedFile::kRefused;
    struct stat st;
    // These checks ask the open descriptor, not the path, so the file judged is the one read below
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & forbiddenModes) != 0) {
        ::close(fd);
        return GuardedFile::kRefused;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    // After a read error bytes may hold the part read so far, so the result has to be looked at
    // before the bytes are used.
    return n < 0 ? GuardedFile::kRefused : GuardedFile::kRead;
}

bool dtpInterfaceUtils::addLocalCertificates(SSL_CTX* context) {
    return !context || dtpTrustStore::getInstance().addLocalAuthorities(SSL_CTX_get_cert_store(context));
}

std::string dtpInterfaceUtils::hostOfURL(const std::string& url) {
    size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority[0] == '[') {
        const size_t close = authority.find(']');
        return authority.substr(1, close == std::string::npos ? std::string::npos : close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool dtpInterfaceUtils::isLoopbackHost(const std::string& host) {
    std::string lower;
    for (char c : host) lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    if (lower == "localhost" || lower == "localhost.") return true;
    in_addr v4;
    if (inet_pton(AF_INET, lower.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6;
    if (inet_pton(AF_INET6, lower.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

namespace {
// A size that parses to zero or less gives the fallback, so a limit cannot be switched off by
// setting it to 0.
uint64_t configuredSize(const char* name, uint64_t fallback) {
    const int64_t size = dtpLog::parseSize(dtpLog::getInstance().getDynamicConfig(name));
    return size > 0 ? static_cast<uint64_t>(size) : fallback;
}
}  // namespace

uint64_t dtpInterfaceUtils::getMaxReplyBytes() { return configuredSize(kMaxReplySize, kDefaultMaxReplyBytes); }

uint64_t dtpInterfaceUtils::getMaxDownloadBytes() { return configuredSize(kMaxDownloadSize, kDefaultMaxDownloadBytes); }

uint64_t dtpInterfaceUtils::getMaxTableCells() { return configuredSize(kMaxTableCells, kDefaultMaxTableCells); }

std::string dtpInterfaceUtils::serverURL(const std::u16string& server) {
    const std::string text = dtpVORNStringUtils::toUTF8(server);
    return text.compare(0, 4, "http") == 0 ? text : "https://" + text;
}

// True tells the caller not to send. A user name alone is no credential here; a password or an
// access token is.
bool dtpInterfaceUtils::refuseCredentialsInClear(const std::string& url, const dtpConnectionData& connection) {
    const bool credentials = !connection.accessToken.empty() || !connection.password.empty();
    if (!credentials || url.compare(0, 7, "http://") != 0) return false;
    const std::string host = hostOfURL(url);
    if (isLoopbackHost(host)) return false;
    if (dtpLog::getInstance().getDynamicConfig(kAllowCredentialsOverHttp).empty()) {
        DTP_ERROR_MESSAGE("Credentials are not sent unencrypted over http to %s: use https, or allow it with the "
                          "dynamic value \"%s\" of the log options",
                          host.c_str(), kAllowCredentialsOverHttp);
        return true;
    }
    DTP_LOG(dtpLog::kWarning, "Credentials are sent unencrypted over http to %s; use https\n", host.c_str());
    return false;
}
