// The pool of kept libcurl handles of the current server connection.
#include "dtpCurlHandlePool.h"

#include "dtpSigPipeBlock.h"
#include "dtpTrustStore.h"

void dtpCurlHandleCleanup::operator()(CURL* handle) const {
    const dtpSigPipeBlock quiet;
    curl_easy_cleanup(handle);
}

dtpCurlHandlePool& dtpCurlHandlePool::getInstance() {
    // Never destroyed: handles may still come back while other statics are torn down.
    static dtpCurlHandlePool* pool = new dtpCurlHandlePool;
    return *pool;
}

dtpCurlHandlePool::Lease dtpCurlHandlePool::acquire(const dtpConnectionData& record) {
    const uint64_t trusted = dtpTrustStore::getInstance().refresh();
    std::vector<dtpCurlHandle> dropped;  // closed outside the lock
    Lease lease;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!(record == connection) || trusted != trust) {
            dropped.swap(idle);
            connection = record;
            trust = trusted;
            ++served;
        }
        lease.served = served;
        if (!idle.empty()) {
            lease.handle = std::move(idle.back());
            idle.pop_back();
            return lease;
        }
    }
    lease.handle.reset(curl_easy_init());
    return lease;
}

void dtpCurlHandlePool::release(Lease lease) {
    if (!lease.handle) return;
    curl_easy_reset(lease.handle.get());
    // As while it was in use: libcurl then leaves the process's signal handlers alone.
    curl_easy_setopt(lease.handle.get(), CURLOPT_NOSIGNAL, 1L);
    std::lock_guard<std::mutex> lock(mutex);
    if (lease.served == served && idle.size() < kMaxIdle) idle.push_back(std::move(lease.handle));
    // else the lease's handle is cleaned up when it goes, after the lock
}

void dtpCurlHandlePool::clear() {
    std::vector<dtpCurlHandle> dropped;
    std::lock_guard<std::mutex> lock(mutex);
    dropped.swap(idle);
}

size_t dtpCurlHandlePool::idleCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return idle.size();
}
