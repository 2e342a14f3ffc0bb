// The pool of kept-alive gSOAP contexts of the current server connection.

#include "dtpSoapConnectionPool.h"

#include "vornSoap.h"

dtpSoapConnectionPool& dtpSoapConnectionPool::getInstance() {
    // Never destroyed: contexts may still come back while other statics are torn down.
    static dtpSoapConnectionPool* pool = new dtpSoapConnectionPool;
    return *pool;
}

SoapContext dtpSoapConnectionPool::acquire(const dtpConnectionData& connection) {
    const dtpSigPipeBlock quiet;       // for closing the dropped contexts' connections
    std::vector<SoapContext> dropped;  // closed outside the lock
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!(connection == served)) {
            dropped.swap(idle);
            served = connection;
        } else if (!idle.empty()) {
            SoapContext context = std::move(idle.back());
            idle.pop_back();
            return context;
        }
    }
    return SoapContext(SOAP_IO_DEFAULT);
}

void dtpSoapConnectionPool::release(SoapContext context, const dtpConnectionData& connection) {
    if (!context) return;
    const dtpSigPipeBlock quiet;  // for closing the connection of a context that is not kept
    struct soap* soap = context.get();
    const bool succeeded = soap->error == SOAP_OK;
    // The call's data goes; the connection, the TLS context and session and the settings stay.
    context.clear();
    soap->user = nullptr;
    soap->bearer = nullptr;
    soap->proxy_passwd = nullptr;
    // A failed call's connection is never trusted again.
    if (succeeded) {
        std::lock_guard<std::mutex> lock(mutex);
        if (connection == served && idle.size() < kMaxIdle) {
            idle.push_back(std::move(context));
            return;
        }
    }
    context.reset();
}

void dtpSoapConnectionPool::clear() {
    const dtpSigPipeBlock quiet;  // for closing the kept connections
    std::vector<SoapContext> dropped;
    std::lock_guard<std::mutex> lock(mutex);
    dropped.swap(idle);
}

size_t dtpSoapConnectionPool::idleCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return idle.size();
}
