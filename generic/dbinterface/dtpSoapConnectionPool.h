#pragma once
// Kept-alive gSOAP contexts of the current server connection, so that SOAP calls to the same
// endpoint reuse an open connection (and, over https, resume the TLS session) instead of
// connecting anew. The pool serves one connection record (server, user, password, token,
// proxy) at a time: a call with another one empties it first, closing every kept connection.
//
//     SoapContext context = pool.acquire(connection);  // an idle context, else a new one
//     ... calls on context.get() ...
//     pool.release(std::move(context), connection);       // kept when its last call succeeded

#include "SoapContext.h"
#include "dtpConnectionData.h"
#include "dtpSigPipeBlock.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

struct soap;

class dtpSoapConnectionPool {
public:
    // Idle contexts kept at most; calls made at the same time beyond it close theirs when done.
    static constexpr size_t kMaxIdle = 4;

    static dtpSoapConnectionPool& getInstance();

    // An idle context kept for this connection record, else a new one (null when none can be made).
    SoapContext acquire(const dtpConnectionData& connection);
    // Takes a context back after its call. The data of the call is freed; the context is kept
    // when the call succeeded, the pool still serves this connection record and has room.
    void release(SoapContext context, const dtpConnectionData& connection);
    // Closes and frees every kept context.
    void clear();

    // Idle contexts now kept (for tests).
    size_t idleCount() const;

private:
    dtpSoapConnectionPool() = default;

    mutable std::mutex mutex;
    dtpConnectionData served;
    std::vector<SoapContext> idle;
};
