// The pool of kept-alive gSOAP contexts of the current server connection.

#include "dtpSoapConnectionPool.h"

#include "vornSoap.h"

#include <pthread.h>

#include <csignal>
#include <ctime>

namespace {
bool isPending(int signal) {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, signal) == 1;
}

sigset_t sigPipeSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}
}  // namespace

dtpSigPipeBlock::dtpSigPipeBlock() : wasPending(isPending(SIGPIPE)) {
    const sigset_t block = sigPipeSet();
    sigset_t previous;
    sigemptyset(&previous);
    pthread_sigmask(SIG_BLOCK, &block, &previous);
    wasBlocked = sigismember(&previous, SIGPIPE) == 1;
}

dtpSigPipeBlock::~dtpSigPipeBlock() {
    const sigset_t block = sigPipeSet();
    if (!wasPending && isPending(SIGPIPE)) {
        const timespec now{};
        sigtimedwait(&block, nullptr, &now);
    }
    if (!wasBlocked) pthread_sigmask(SIG_UNBLOCK, &block, nullptr);
}

void dtpSoapContextDeleter::operator()(struct soap* soap) const {
    const dtpSigPipeBlock quiet;
    soap_destroy(soap);
    soap_end(soap);
    soap_free(soap);  // closes its connection
}

dtpSoapConnectionPool& dtpSoapConnectionPool::getInstance() {
    // Never destroyed: contexts may still come back while other statics are torn down.
    static dtpSoapConnectionPool* pool = new dtpSoapConnectionPool;
    return *pool;
}

dtpSoapContext dtpSoapConnectionPool::acquire(const dtpConnectionData& connection) {
    std::vector<dtpSoapContext> dropped;  // closed outside the lock
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!(connection == served_)) {
            dropped.swap(idle_);
            served_ = connection;
        } else if (!idle_.empty()) {
            dtpSoapContext context = std::move(idle_.back());
            idle_.pop_back();
            return context;
        }
    }
    return dtpSoapContext(soap_new());
}

void dtpSoapConnectionPool::release(dtpSoapContext context, const dtpConnectionData& connection) {
    if (!context) return;
    struct soap* soap = context.get();
    const bool succeeded = soap->error == SOAP_OK;
    // The call's data goes; the connection, the TLS context and session and the settings stay.
    soap_destroy(soap);
    soap_end(soap);
    soap->user = nullptr;
    soap->bearer = nullptr;
    soap->proxy_passwd = nullptr;
    if (!succeeded) return;  // a failed call's connection is never trusted again
    std::lock_guard<std::mutex> lock(mutex_);
    if (connection == served_ && idle_.size() < kMaxIdle) idle_.push_back(std::move(context));
}

void dtpSoapConnectionPool::clear() {
    std::vector<dtpSoapContext> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    dropped.swap(idle_);
}

size_t dtpSoapConnectionPool::idleCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return idle_.size();
}
