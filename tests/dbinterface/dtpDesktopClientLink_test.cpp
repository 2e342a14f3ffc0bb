// Tests of the desktop client link: the link's form, its delivery on the socket and refusals.
#include "dbTestSupport.h"
#include "dtpDesktopClientLink.h"
#include "dtpVORNPageItemDataHolder.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <future>

using dbtest::DataFolder;
using dbtest::Settings;

namespace {
// The desktop client's side: one socket at the path, reading one link per connection.
class DesktopClient {
public:
    // Binds and listens before returning, so a connection made before receive() runs waits in the
    // queue of up to four instead of being refused.
    explicit DesktopClient(const std::string& socketPath) : path(socketPath) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address starts zeroed and the copy stops one byte short, so sun_path always ends in
        // a zero byte.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::listen(fd, 4);
    }
    // Closing a Unix socket leaves its file behind, and a later bind to the same path would fail
    // while that file exists.
    ~DesktopClient() {
        ::close(fd);
        ::unlink(path.c_str());
    }
    // Accepts one connection on another thread and reads until the sender closes it, so get() also
    // waits for that close. The thread uses this object's socket, so the client must outlive the
    // future.
    std::future<std::string> receive() {
        return std::async(std::launch::async, [this] {
            const int peer = ::accept(fd, nullptr, nullptr);
            std::string bytes;
            char buffer[256];
            ssize_t n;
            while ((n = ::read(peer, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<size_t>(n));
            ::close(peer);
            return bytes;
        });
    }

private:
    std::string path;
    int fd = -1;
};

class dtpDesktopClientLinkTest : public testing::Test {
protected:
    void SetUp() override {
        // An empty string stands for an unset variable, which is how TearDown knows to remove it
        // again.
        previous = std::getenv("XDG_RUNTIME_DIR") ? std::getenv("XDG_RUNTIME_DIR") : "";
        ::setenv("XDG_RUNTIME_DIR", data.path.c_str(), 1);
    }
    void TearDown() override {
        if (previous.empty())
            ::unsetenv("XDG_RUNTIME_DIR");
        else
            ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    }
    DataFolder data;
    std::string previous;
};
}  // namespace

// A link that already has a parameter is joined with "&", and an empty value adds nothing, not
// even the name. Non-ASCII text is encoded byte by byte from UTF-8: U+00E4 becomes C3 A4, hence
// %C3%A4.
TEST_F(dtpDesktopClientLinkTest, ParametersArePercentEncoded) {
    const struct {
        const char16_t* link;
        const char16_t* name;
        const char16_t* value;
        const char16_t* result;
    } cases[] = {
        {u"vorn://product?", u"contextid=", u"Print DE", u"vorn://product?contextid=Print%20DE"},
        {u"vorn://product?a=1", u"id=", u"P&1=2", u"vorn://product?a=1&id=P%261%3D2"},
        {u"vorn://product?a=1", u"editor=", u"", u"vorn://product?a=1"},
        {u"", u"id=", u"\u00e4", u"id=%C3%A4"},
    };
    for (const auto& c : cases) {
        std::u16string link = c.link;
        appendURLParameter(link, c.name, c.value);
        EXPECT_EQ(link, c.result);
    }
}

TEST_F(dtpDesktopClientLinkTest, LinkArrivesOnTheSocket) {
    // The folder path already ends in a slash, so the name is appended directly.
    EXPECT_EQ(getDesktopClientSocketPath(), data.path + "VornRemoteURLConnection");
    DesktopClient client(getDesktopClientSocketPath());
    dtpVORNPageItemDataHolder record;
    record.object = dtpVORNObjectRef(u"P 1", u"Product");
    record.setContextID(dtpContextID(u"Print DE"));
    record.setWorkspaceID(dtpWorkspaceID(u"Main"));
    std::future<std::string> received = client.receive();
    EXPECT_TRUE(openInDesktopClient(record));
    EXPECT_EQ(received.get(), "vorn://product?contextid=Print%20DE&workspaceid=Main&editor=Product&id=P%201");

    // One receive() serves one connection, so the second link needs a new call.
    received = client.receive();
    EXPECT_TRUE(sendRemoteURL(u"vorn://asset?id=\u00e4"));
    // sendRemoteURL converts the link to UTF-8 but adds no percent encoding; that happens when
    // parameters are appended.
    EXPECT_EQ(received.get(), "vorn://asset?id=\xC3\xA4");
}

TEST_F(dtpDesktopClientLinkTest, NothingIsSentWithoutObjectOrListener) {
    dtpVORNPageItemDataHolder record;
    // The record has no object yet, so the call fails before a listener matters.
    EXPECT_FALSE(openInDesktopClient(record));
    record.object = dtpVORNObjectRef(u"A7", u"Asset");
    EXPECT_FALSE(openInDesktopClient(record));  // no desktop client listening
}

// Runs without the fixture, since a socket path given in the options is returned as it stands,
// with no folder put before it.
TEST(dtpDesktopClientLink, SocketPathFromTheLogOptions) {
    DataFolder data(Settings{}, Settings{{"desktopClientSocket", "/run/vorn/link.sock"}});
    EXPECT_EQ(getDesktopClientSocketPath(), "/run/vorn/link.sock");
}
