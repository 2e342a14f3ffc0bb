// SIGPIPE held off the calling thread while a kept connection is written to or closed.
#include "dtpSigPipeBlock.h"

#include <pthread.h>

#include <csignal>
#include <ctime>

namespace {
bool isSignalPending(int signal) {
    sigset_t pending;
    sigemptyset(&pending);
    return sigpending(&pending) == 0 && sigismember(&pending, signal) == 1;
}

// The thread's blocks that live now; they nest, as scopes do.
thread_local int depth = 0;

sigset_t sigPipeSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}
}  // namespace

dtpSigPipeBlock::dtpSigPipeBlock() : outermost(depth++ == 0) {
    if (!outermost) return;
    wasPending = isSignalPending(SIGPIPE);
    const sigset_t block = sigPipeSet();
    sigset_t previous;
    sigemptyset(&previous);
    pthread_sigmask(SIG_BLOCK, &block, &previous);
    wasBlocked = sigismember(&previous, SIGPIPE) == 1;
}

dtpSigPipeBlock::~dtpSigPipeBlock() {
    --depth;
    if (!outermost) return;
    const sigset_t block = sigPipeSet();
    if (!wasPending && isSignalPending(SIGPIPE)) {
        const timespec now{};
        sigtimedwait(&block, nullptr, &now);
    }
    if (!wasBlocked) pthread_sigmask(SIG_UNBLOCK, &block, nullptr);
}
