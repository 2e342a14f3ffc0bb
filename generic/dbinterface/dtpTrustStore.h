#pragma once
// The authorities that servers are verified against: the built-in root certificates and a site's
// own authorities in "cacerts.local.pem" of the data folder, parsed into one OpenSSL store that
// every TLS set-up of the HTTP client shares. The built-in set is parsed once per process; the
// local file is looked at (stat) at each use and read and parsed again only when it changed.
//
// The local file is never written by the plug-in, and is taken only when it belongs to the user
// and nobody else may write it or the data folder; otherwise it is ignored with a warning. A file
// that is taken but holds no certificate makes every TLS set-up fail until it is mended.
//
//     curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, callback);  // which calls:
//     dtpTrustStore::getInstance().useIn(sslContext);              // false: refuse the set-up

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dtpInterfaceUtils.h"

typedef struct ssl_ctx_st SSL_CTX;
typedef struct x509_st X509;
typedef struct x509_store_st X509_STORE;

class dtpTrustStore {
public:
    static dtpTrustStore& getInstance();

    // Brings the store up to date with the local file of the current data folder. The
    // generation changes exactly when what is trusted changed, so that connections and TLS
    // sessions verified against an earlier store can be dropped.
    uint64_t refresh();
    // The context verifies against the shared store instead of its own. False, the context
    // unchanged, when the local file cannot be loaded.
    bool useIn(SSL_CTX* context);
    // Adds the local authorities to a store of its own (the SOAP transport's, which holds the
    // built-in set from "cacerts.pem"). False when the local file cannot be loaded.
    bool addLocalAuthorities(X509_STORE* store);

private:
    struct CertificateFree {
        void operator()(X509* certificate) const;
    };
    struct StoreFree {
        void operator()(X509_STORE* store) const;
    };
    using Certificate = std::unique_ptr<X509, CertificateFree>;
    using Store = std::unique_ptr<X509_STORE, StoreFree>;
    enum class Read { kAbsent, kIgnored, kTaken };

    dtpTrustStore();
    // Under the lock: reads the local file again unless its stamp says it is as read.
    void refreshLocked();
    static Read readLocal(const std::string& path, std::string& text);
    static std::vector<Certificate> parseCertificates(const std::string& text);
    void rebuild();

    std::mutex mutex;
    std::vector<Certificate> builtIn;
    std::string localPath;
    dtpInterfaceUtils::FileStamp localStamp;
    dtpInterfaceUtils::FileStamp folderStamp;
    Read localRead = Read::kAbsent;
    std::string localText;  // as last read; the store is built again only when it differs
    std::vector<Certificate> localCertificates;
    bool usable = true;  // false: a local file taken holds no certificate
    Store store;
    uint64_t generation = 0;
};
