// Tests of the resource owners: whole writes to peers and files, closing, and locale restoring.
#include "dtpOwners.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <string>

namespace {

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

// Reads from the descriptor until end of file, or only `limit` bytes and then hangs up.
std::future<std::string> readThenHangUp(dtpDescriptor peer, size_t limit) {
    return std::async(std::launch::async, [peer = std::move(peer), limit]() mutable {
        const dtpDescriptor reader(std::move(peer));  // closed when this returns, not with the task
        std::string bytes;
        char buffer[4096];
        ssize_t n;
        while (bytes.size() < limit &&
               (n = ::read(reader.get(), buffer, std::min(sizeof buffer, limit - bytes.size()))) > 0)
            bytes.append(buffer, static_cast<size_t>(n));
        return bytes;
    });
}

}  // namespace

TEST(dtpDescriptor, WriteAllSaysWhetherThePeerTookEveryByte) {
    // Far more than a socket buffer holds: most of it goes out only while the peer reads.
    const std::string payload(4 * 1024 * 1024, 'x');
    const struct {
        const char* peer;
        size_t limit;
        bool complete;
    } cases[] = {
        {"reads to the end", std::string::npos, true},
        {"hangs up after 16 bytes", 16, false},
        {"hangs up at once", 0, false},
    };
    for (const auto& c : cases) {
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
        dtpDescriptor writer(pair[0]);
        const timeval timeout{5, 0};  // a fault here fails the case instead of hanging the suite
        ::setsockopt(writer.get(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        std::future<std::string> received = readThenHangUp(dtpDescriptor(pair[1]), c.limit);
        EXPECT_EQ(writer.writeAll(payload.data(), payload.size()), c.complete) << c.peer;
        writer.reset();  // the end of file a reading peer waits for
        EXPECT_EQ(received.get().size(), std::min(c.limit, payload.size())) << c.peer;
    }
}

TEST(dtpDescriptor, WriteAllToFiles) {
    char pattern[] = "/tmp/vorn-owners-XXXXXX";
    const dtpDescriptor file(::mkstemp(pattern));
    ASSERT_TRUE(file.valid());
    const std::string path = pattern;
    const std::string text(100000, 'y');
    EXPECT_TRUE(file.writeAll(text.data(), text.size()));
    EXPECT_TRUE(file.writeAll(text.data(), 0));

    const dtpDescriptor readOnly(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_FALSE(readOnly.writeAll("z", 1));
    char buffer[8];
    EXPECT_EQ(::pread(readOnly.get(), buffer, sizeof buffer, 99998), 2);
    ::unlink(path.c_str());
    EXPECT_FALSE(dtpDescriptor().writeAll("z", 1));
}

TEST(dtpDescriptor, ClosesWhatItOwnsOnceAndHandsItOver) {
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    {
        dtpDescriptor first(pair[0]);
        dtpDescriptor second(std::move(first));
        EXPECT_FALSE(first.valid());
        EXPECT_EQ(second.get(), pair[0]);
        second = dtpDescriptor(pair[1]);  // closes the one it had
        EXPECT_FALSE(isOpen(pair[0]));
        EXPECT_TRUE(isOpen(pair[1]));
        const int released = second.release();
        EXPECT_EQ(released, pair[1]);
    }
    EXPECT_TRUE(isOpen(pair[1]));  // released: no longer the owner's to close
    { const dtpDescriptor owner(pair[1]); }
    EXPECT_FALSE(isOpen(pair[1]));
}

TEST(dtpScopedLocale, RestoresTheThreadsLocaleWhenItEnds) {
    const locale_t before = ::uselocale(static_cast<locale_t>(0));
    {
        const dtpScopedLocale outer(LC_ALL_MASK, "C.UTF-8");
        ASSERT_TRUE(outer.active());
        const locale_t inOuter = ::uselocale(static_cast<locale_t>(0));
        EXPECT_NE(inOuter, before);
        {
            const dtpScopedLocale inner(dtpScopedLocale::classicNumeric());
            EXPECT_EQ(::uselocale(static_cast<locale_t>(0)), dtpScopedLocale::classicNumeric());
        }
        EXPECT_EQ(::uselocale(static_cast<locale_t>(0)), inOuter);
        const dtpScopedLocale missing(LC_ALL_MASK, "xx_NOWHERE.UTF-8");
        EXPECT_FALSE(missing.active());
        EXPECT_EQ(::uselocale(static_cast<locale_t>(0)), inOuter);
    }
    EXPECT_EQ(::uselocale(static_cast<locale_t>(0)), before);
    EXPECT_EQ(dtpScopedLocale::classicNumeric(), dtpScopedLocale::classicNumeric());  // made once
}
