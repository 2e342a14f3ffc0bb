// The names of the objects shown in plan cells: asked for once per object in one batch, plan notes
// and cell texts never, failures and unnamed objects keeping their identifiers until emptied.
#include "dtpVORNObjectNameCache.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

namespace {

// Names every object it is asked for "name of <ID>", but for "P-failed" (a failed detail) and
// "P-unnamed" (no name); counts its batches.
class NamingServer : public FakeLogicSession {
public:
    int batches = 0;
    std::vector<dtpObjectDetail> getObjectList(const std::vector<dtpObjectDetailRequest>& requests) override {
        ++batches;
        lastRequests = requests;
        std::vector<dtpObjectDetail> details;
        for (const dtpObjectDetailRequest& request : requests) {
            dtpObjectDetail& detail = details.emplace_back();
            detail.objectRef = request.objectRef;
            if (request.objectRef.objectID == u"P-failed") detail.status = u"Object not found";
            if (request.objectRef.objectID != u"P-unnamed") detail.name = u"name of " + request.objectRef.objectID;
        }
        return details;
    }
};

class ObjectNameCache : public testing::Test {
protected:
    void SetUp() override { cache.clear(); }
    void TearDown() override { cache.clear(); }

    NamingServer server;
    FakeLogicSession::Installation installed{server};
    dtpVORNObjectNameCache& cache = dtpVORNObjectNameCache::getInstance();
};

TEST_F(ObjectNameCache, NamesComeInOneBatchAndNotesAndCellTextsKeepTheirIdentifiers) {
    const dtpVORNObjectRef product(u"P-1", u"Product"), note(u"N-1", u"PlanNote"), text(u"T-1", u"CellText"),
        failed(u"P-failed", u"Product"), unnamed(u"P-unnamed", u"Product"), nameless(u"", u"Product");
    cache.cacheObjectNames({product, note, text, failed, unnamed, nameless});
    EXPECT_EQ(server.batches, 1);
    ASSERT_EQ(server.lastRequests.size(), 3u);
    for (const dtpObjectDetailRequest& request : server.lastRequests)
        EXPECT_EQ(request.objectRef.objectTypeID, u"Product") << "notes and cell texts are not asked for";
    const struct {
        dtpVORNObjectRef object;
        const char16_t* name;
    } cases[] = {
        {product, u"name of P-1"}, {note, u"N-1"}, {text, u"T-1"}, {failed, u"P-failed"}, {unnamed, u"P-unnamed"},
        {{u"P-never", u"Product"}, u"P-never"},  // not cached: its identifier
    };
    for (const auto& c : cases)
        EXPECT_EQ(cache.getObjectName(c.object), c.name) << testing::PrintToString(c.object.objectID);

    // Everything known, the failures included, is not asked for again; a new object is, alone.
    cache.cacheObjectNames({product, note, failed, unnamed});
    EXPECT_EQ(server.batches, 1);
    cache.cacheObjectNames({product, {u"P-2", u"Product"}});
    EXPECT_EQ(server.batches, 2);
    ASSERT_EQ(server.lastRequests.size(), 1u);
    EXPECT_EQ(server.lastRequests[0].objectRef.objectID, u"P-2");

    // Emptied (the view is built again), the failed one is asked for anew.
    cache.clear();
    EXPECT_EQ(cache.getObjectName(product), u"P-1");
    cache.cacheObjectNames({failed});
    EXPECT_EQ(server.batches, 3);
}

TEST_F(ObjectNameCache, WithoutAnAnswerEveryObjectKeepsItsIdentifier) {
    FakeLogicSession silent;
    FakeLogicSession::Installation none{silent};  // answers no details at all
    cache.cacheObjectNames({{u"P-1", u"Product"}});
    EXPECT_EQ(cache.getObjectName({u"P-1", u"Product"}), u"P-1");
}

}  // namespace
