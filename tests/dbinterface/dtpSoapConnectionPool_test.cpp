// Reuse of kept-alive SOAP connections against the test server: calls share one connection over
// http and https, a connection the server closed is opened again without the caller noticing,
// and a change of server or user never reuses a connection of the one before.

#include "clientTestSupport.h"
#include "dtpSoapConnectionPool.h"

#include <gtest/gtest.h>

#include <set>

using namespace clienttest;

namespace {

class dtpSoapConnectionPoolTest : public ClientTest {
protected:
    bool fetchBolt() {
        const dtpFetchResult<dtpObjectDetail> detail = client.fetchSingleObjectDetail(request(kBolt), true);
        return !detail.failed && detail.value.name == u"Hex bolt M8x40";
    }
    // The connection numbers of the requests that reached the server, in order.
    static std::vector<int> connections() {
        std::vector<int> numbers;
        for (const vorntest::JournalEntry& entry : journal()) numbers.push_back(entry.connection);
        return numbers;
    }
    static vorntest::Injection closeWithoutAnswer() {
        vorntest::Injection injection;
        injection.kind = vorntest::Injection::Kind::Raw;  // an empty raw reply: the connection just closes
        injection.path = "ObjectRetrievalWS";
        return injection;
    }
};

}  // namespace

TEST_F(dtpSoapConnectionPoolTest, CallsShareOneKeptAliveConnection) {
    server->trustAuthority(data);
    for (const std::u16string& url : {server->http(), server->https()}) {
        ASSERT_TRUE(db.authenticate(url, u"demo", "demo", u"", 0, u"", ""));
        server->server->clearJournal();
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(fetchBolt());
        const std::vector<int> used = connections();
        ASSERT_EQ(used.size(), 5u);
        EXPECT_EQ(std::set<int>(used.begin(), used.end()).size(), 1u) << "over " << dtpVORNStringUtils::toUTF8(url);
    }
}

TEST_F(dtpSoapConnectionPoolTest, ConnectionClosedByTheServerIsOpenedAgain) {
    ASSERT_TRUE(fetchBolt());
    // Closed while idle: the next call sees it and connects anew.
    server->server->dropConnections();
    ASSERT_TRUE(fetchBolt());
    // Closed after the request arrived, before any answer: sent once more on a new connection,
    // without a retry pause or an alert.
    inject(closeWithoutAnswer());
    ASSERT_TRUE(fetchBolt());
    const std::vector<int> used = connections();
    ASSERT_EQ(used.size(), 4u);
    EXPECT_LT(used[0], used[1]);
    EXPECT_EQ(used[1], used[2]);
    EXPECT_LT(used[2], used[3]);
    EXPECT_TRUE(retryPauses.empty());
    EXPECT_TRUE(dtpUserMessageRecorder::getInstance().messages().empty());
}

TEST_F(dtpSoapConnectionPoolTest, NewConnectionClosedWithoutAnswerStillFails) {
    dtpSoapConnectionPool::getInstance().clear();
    inject(closeWithoutAnswer());
    EXPECT_FALSE(fetchBolt());
    EXPECT_EQ(calls("getObjectList"), 1u);
    EXPECT_EQ(dtpUserMessageRecorder::getInstance().messages().size(), 1u);
    // A failed call's context is not kept; the next call works on a new connection.
    ASSERT_TRUE(fetchBolt());
    EXPECT_EQ(connections().size(), 2u);
    EXPECT_LT(connections()[0], connections()[1]);
}

TEST_F(dtpSoapConnectionPoolTest, ChangeOfUserOrServerNeverReusesAConnection) {
    ASSERT_TRUE(fetchBolt());
    ASSERT_TRUE(db.authenticate(server->http(), u"jürgen", "p&<\"w >", u"", 0, u"", ""));
    ASSERT_TRUE(fetchBolt());
    const std::vector<int> used = connections();
    ASSERT_GE(used.size(), 3u);  // fetch, log-in, fetch
    EXPECT_LT(used.front(), used[1]);
    EXPECT_LT(used.front(), used.back());

    dbtest::RunningServer other;
    ASSERT_TRUE(db.authenticate(other.http(), u"demo", "demo", u"", 0, u"", ""));
    server->server->clearJournal();
    ASSERT_TRUE(fetchBolt());
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(other.requests("ObjectRetrievalWS"), 1u);
}
