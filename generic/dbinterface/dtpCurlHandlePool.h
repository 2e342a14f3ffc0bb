#pragma once
// Kept libcurl easy handles of the current server connection, so that REST requests (asset
// downloads, uploads, exports) reuse an open connection, or resume the TLS session of an earlier
// one, instead of connecting anew. A handle keeps its connections and TLS sessions and loses
// every option between requests. The pool serves one connection record and one generation of
// the trusted authorities (dtpTrustStore) at a time: a request with another record, or after
// the authorities changed, empties it first, so that nothing verified or authorised before
// outlives the change.
//
//     dtpCurlHandlePool::Lease lease = pool.acquire(connection);  // an idle handle, else a new one
//     ... options and curl_easy_perform on lease.handle.get() ...
//     pool.release(std::move(lease));                             // kept while still served

#include "dtpConnectionData.h"

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// Cleans a handle up with SIGPIPE held off: closing a connection the server dropped must not end
// the host.
struct dtpCurlHandleCleanup {
    void operator()(CURL* handle) const;
};
using dtpCurlHandle = std::unique_ptr<CURL, dtpCurlHandleCleanup>;

class dtpCurlHandlePool {
public:
    // Idle handles kept at most; requests made at the same time beyond it close theirs when done.
    static constexpr size_t kMaxIdle = 4;

    // A handle for one request, and what the pool served when it was handed out.
    struct Lease {
        dtpCurlHandle handle;
        uint64_t served = 0;
    };

    static dtpCurlHandlePool& getInstance();

    // An idle handle kept for this connection record and the current authorities, else a new
    // one (null when none can be made).
    Lease acquire(const dtpConnectionData& connection);
    // Takes a handle back after its request: its options are reset at once (they may point at
    // the request's data); it is kept while the pool still serves what it served at acquire and
    // has room.
    void release(Lease lease);
    // Closes every kept handle and its connections.
    void clear();

    // Idle handles now kept (for tests).
    size_t idleCount() const;

private:
    dtpCurlHandlePool() = default;

    mutable std::mutex mutex;
    dtpConnectionData connection;
    uint64_t trust = 0;   // the generation of the trusted authorities
    uint64_t served = 0;  // counts the changes of connection and trust
    std::vector<dtpCurlHandle> idle;
};
