#pragma once
// Shared pieces of the server transports (SOAP and HTTP): the CA file written from the built-in
// root certificates, the optional local authority file, and the check for credentials that
// would travel in the clear.

#include <string>

struct dtpConnectionData;
typedef struct ssl_ctx_st SSL_CTX;

class dtpInterfaceUtils {
public:
    // UTF-8 path of "cacerts.pem" in the data folder. The file always holds the built-in set:
    // a missing file is written, and so is one whose content differs (the differing file is
    // kept as "cacerts.pem.old" when no backup exists yet). With rewrite, a file is moved to
    // the backup and written anew, unless a backup already exists.
    static std::string getCertificatesFile(bool rewrite);
    // Deletes "cacerts.pem.old" after a TLS set-up that succeeded with the current file.
    static void removeOldCertificatesFile();

    // The built-in root certificates as the text of "cacerts.pem".
    static const std::string& getBuiltInCertificates();

    // A site's own authority (a company CA, the test authority) is trusted in addition to the
    // built-in set when its certificates are in "cacerts.local.pem" in the data folder. The
    // file is never written by the plug-in. Loads it into the context's trust store; true when
    // there is no such file or it was loaded.
    static bool addLocalCertificates(SSL_CTX* context);
    static bool hasLocalCertificates();

    // Logs a warning when a request carrying credentials goes over plain http to a host other
    // than loopback.
    static void warnIfCredentialsInClear(const std::string& url, const dtpConnectionData& connection);
    // The host of a URL ("scheme://user@host:port/path"), without brackets for IPv6.
    static std::string hostOfURL(const std::string& url);
    static bool isLoopbackHost(const std::string& host);
};
