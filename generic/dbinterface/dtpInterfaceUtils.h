#pragma once
// Shared pieces of the server transports (SOAP and HTTP): the CA file written from the built-in
// root certificates, the optional local authority file, the server's URL, and the refusal of
// credentials that would travel in the clear.

#include <sys/types.h>

#include <cstdint>
#include <string>

struct dtpConnectionData;
typedef struct ssl_ctx_st SSL_CTX;

class dtpInterfaceUtils {
public:
    // UTF-8 path of "cacerts.pem" in the data folder. The file always holds the built-in set:
    // a missing file is written, and so is one whose content differs (the differing file is
    // kept as "cacerts.pem.old" when no backup exists yet). With rewrite, a file is moved to
    // the backup and written anew, unless a backup already exists. A file found to hold the
    // set is read again only once it changed (FileStamp).
    static std::string getCertificatesFile(bool rewrite);
    // Deletes "cacerts.pem.old" after a TLS set-up that succeeded with the current file.
    static void removeOldCertificatesFile();

    // The built-in root certificates as the text of "cacerts.pem".
    static const std::string& getBuiltInCertificates();

    // A site's own authority (a company CA, the test authority) is trusted in addition to the
    // built-in set when its certificates are in "cacerts.local.pem" in the data folder
    // (dtpTrustStore reads it). Adds them to the context's trust store; true when there is no
    // such file, it was ignored or it was loaded.
    static bool addLocalCertificates(SSL_CTX* context);
    // UTF-8 path of "cacerts.local.pem" in the data folder.
    static std::string getLocalCertificatesFile();

    // What stat says of a file (lstat with noFollow), to tell whether it changed since it was
    // read. A file changed shortly before it was looked at may change again within the same tick
    // of the file system's clock without a trace: its stamp is not settled, and the file is read
    // again the next time.
    struct FileStamp {
        // Changes older than this are settled: more than the coarsest tick of a file system's time
        // stamps (one second) and the skew between its clock and the real-time clock.
        static constexpr int64_t kSettledAfterNanoseconds = 2'000'000'000;

        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        mode_t mode = 0;
        uid_t owner = 0;
        off_t size = 0;
        int64_t modified = 0;  // nanoseconds
        int64_t changed = 0;
        bool settled = false;

        // seenAt: the real-time clock's reading (nanoseconds) to judge by; 0 for now.
        static FileStamp of(const std::string& path, bool noFollow = false, int64_t seenAt = 0);
        // True when this stamp of a file read before tells that the file is still as read.
        bool stillHolds(const FileStamp& now) const;
    };

    enum class GuardedFile { kAbsent, kRefused, kRead };
    // Reads a file that decides over access (a password, trusted authorities) without following
    // a link: refused unless it is a regular file of this user whose permission bits have none
    // of forbiddenModes.
    static GuardedFile readGuardedFile(const std::string& path, mode_t forbiddenModes, std::string& bytes);

    // The log options' dynamic value that lets credentials go over plain http to another host.
    static constexpr const char* kAllowCredentialsOverHttp = "allowCredentialsOverHttp";

    // No reply is read without limit, so that a broken or hostile server cannot exhaust memory.
    // The limits are the log options' dynamic values of these names (sizes as "16M"), or the
    // defaults: replies such as SOAP messages, build stamps and process states; downloads of
    // assets, documents and export results.
    static constexpr const char* kMaxReplySize = "maxReplySize";
    static constexpr const char* kMaxDownloadSize = "maxDownloadSize";
    static constexpr uint64_t kDefaultMaxReplyBytes = 16ull << 20;
    static constexpr uint64_t kDefaultMaxDownloadBytes = 1ull << 30;
    static uint64_t getMaxReplyBytes();
    static uint64_t getMaxDownloadBytes();
    // Cells (rows times columns) of one server table, so that a small reply describing a huge
    // empty grid cannot exhaust memory: the dynamic value "maxTableCells" ("4M"), or the default.
    static constexpr const char* kMaxTableCells = "maxTableCells";
    static constexpr uint64_t kDefaultMaxTableCells = 1ull << 20;
    static uint64_t getMaxTableCells();

    // The server as a URL: a server without a scheme is reached over https.
    static std::string serverURL(const std::u16string& server);
    // True, after an error that names the setting allowing it, when a request carrying a
    // password or token would go over plain http to a host other than loopback. Where the
    // setting allows it, the request goes with a warning.
    static bool refuseCredentialsInClear(const std::string& url, const dtpConnectionData& connection);
    // The host of a URL ("scheme://user@host:port/path"), without brackets for IPv6.
    static std::string hostOfURL(const std::string& url);
    static bool isLoopbackHost(const std::string& host);
};
