// Reuse of kept connections by the REST requests against the test server: downloads of one log-in
// share one connection over http and https, a connection the server closed is opened again, and a
// change of user or of the trusted authorities never reuses a connection of the one before.

#include "clientTestSupport.h"
#include "dtpCurlHandlePool.h"
#include "dtpInterfaceUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using namespace clienttest;

namespace {

const dtpVORNObjectRef kHammer(u"A-R-hammer-1", u"Asset");

class dtpCurlHandlePoolTest : public ClientTest {
protected:
    static bool download() {
        const dtpFetchResult<std::vector<uint8_t>> picture =
            dtpObjectDetailAdaptor::downloadAssetDetail(kEnglish, kMain, kHammer, 0);
        return !picture.failed && picture.value.size() > 8 && picture.value[1] == 'P';  // "\x89PNG"
    }
    // The connection numbers of the downloads that reached the server, in order.
    static std::vector<int> downloadConnections() {
        std::vector<int> numbers;
        for (const vorntest::JournalEntry& entry : journal())
            if (entry.path == "/IntegrationAPI/assetdownload") numbers.push_back(entry.connection);
        return numbers;
    }
    bool loginOverHttps() {
        server->trustAuthority(data);
        return db.authenticate(server->https(), u"demo", "demo", u"", 0, u"", "");
    }
};

}  // namespace

TEST_F(dtpCurlHandlePoolTest, DownloadsShareOneKeptConnection) {
    for (const bool https : {false, true}) {
        if (https) {
            ASSERT_TRUE(loginOverHttps());
        }
        server->server->clearJournal();
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(download()) << https;
        const std::vector<int> used = downloadConnections();
        ASSERT_EQ(used.size(), 5u);
        EXPECT_EQ(std::set<int>(used.begin(), used.end()).size(), 1u) << (https ? "over https" : "over http");
        EXPECT_EQ(dtpCurlHandlePool::getInstance().idleCount(), 1u);
    }
}

TEST_F(dtpCurlHandlePoolTest, ConnectionClosedByTheServerIsOpenedAgain) {
    ASSERT_TRUE(download());
    // Closed while idle: the next download connects anew.
    server->server->dropConnections();
    ASSERT_TRUE(download());
    // Closed after a failed answer: the failure is the download's only.
    inject(vorntest::Injection::HttpStatus(503, "/IntegrationAPI/assetdownload", 1));
    EXPECT_FALSE(download());
    ASSERT_TRUE(download());
    ASSERT_TRUE(download());
    const std::vector<int> used = downloadConnections();
    ASSERT_EQ(used.size(), 5u);
    EXPECT_LT(used[0], used[1]);
    EXPECT_EQ(used[1], used[2]);
    EXPECT_LT(used[2], used[3]);
    EXPECT_EQ(used[3], used[4]);
    EXPECT_TRUE(dtpUserMessageRecorder::getInstance().messages().empty());
}

TEST_F(dtpCurlHandlePoolTest, ChangeOfUserOrAuthoritiesNeverReusesAConnection) {
    ASSERT_TRUE(loginOverHttps());
    const std::string authority = ReadFile(server->certificates.caFile);
    const std::string local = data.path + "cacerts.local.pem";
    const struct {
        const char* what;
        std::function<bool()> change;
    } cases[] = {
        {"another user", [&] { return db.authenticate(server->https(), u"jürgen", "p&<\"w >", u"", 0, u"", ""); }},
        {"the first user again", [&] { return db.authenticate(server->https(), u"demo", "demo", u"", 0, u"", ""); }},
        // Still trusted, but not what the kept connection was verified against.
        {"one authority more",
         [&] {
             dbtest::writeFile(local, authority + dtpInterfaceUtils::getBuiltInCertificates());
             return true;
         }},
        {"the one authority again",
         [&] {
             dbtest::writeFile(local, authority);
             return true;
         }},
    };
    for (const auto& c : cases) {
        server->server->clearJournal();
        ASSERT_TRUE(download()) << c.what;
        ASSERT_TRUE(c.change()) << c.what;
        ASSERT_TRUE(download()) << c.what;
        const std::vector<int> used = downloadConnections();
        ASSERT_EQ(used.size(), 2u) << c.what;
        EXPECT_LT(used[0], used[1]) << c.what;
    }
}
