// SIGPIPE blocks: nested blocks keep the signal off until the outermost ends, a SIGPIPE raised in
// any of them is taken, not delivered, and the thread's mask is what it was before.

#include "dtpSigPipeBlock.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <csignal>

namespace {

bool blocked() {
    sigset_t mask;
    sigemptyset(&mask);
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, SIGPIPE) == 1;
}

bool pending() {
    sigset_t set;
    sigemptyset(&set);
    return sigpending(&set) == 0 && sigismember(&set, SIGPIPE) == 1;
}

}  // namespace

TEST(dtpSigPipeBlock, NestedBlocksHoldTheSignalOffUntilTheOutermostEndsAndTakeWhatWasRaised) {
    ASSERT_FALSE(blocked());
    {
        const dtpSigPipeBlock outer;
        {
            const dtpSigPipeBlock inner;
            EXPECT_TRUE(blocked());
            pthread_kill(pthread_self(), SIGPIPE);  // would end the test program if delivered
        }
        EXPECT_TRUE(blocked());
        EXPECT_TRUE(pending());
        {
            const dtpSigPipeBlock second;  // a later block inside the same outer one
        }
        EXPECT_TRUE(blocked());
    }
    EXPECT_FALSE(blocked());
    EXPECT_FALSE(pending());
}

TEST(dtpSigPipeBlock, AThreadThatBlockedTheSignalItselfKeepsItBlocked) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    {
        const dtpSigPipeBlock outer;
        const dtpSigPipeBlock inner;
    }
    EXPECT_TRUE(blocked());
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}
