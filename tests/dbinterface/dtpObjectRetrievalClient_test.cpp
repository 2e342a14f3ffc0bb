// The object-retrieval client against the test server: the call frame with its retries, prefetch
// in batches, answers from the caches, failures that are never cached as values, the connection
// change that empties the caches, exports, and the service's other operations.

#include "SoapRetryCounter.h"
#include "clientTestSupport.h"
#include "dtpContextInterface.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace clienttest;
using namespace std::chrono_literals;
using vorntest::Injection;

namespace {

// A count above zero limits how many matching requests get the status: 2 means two failures, then
// the real answer. A count of 0 keeps failing every matching request until clearInjections, which
// the tests of exhausted retries depend on.
Injection status(int code, int count) {
    const Injection injection = Injection::HttpStatus(code, "ObjectRetrievalWS", count);
    return injection;
}

// Makes the server answer with a SOAP fault instead of a bare HTTP status. The text "database
// gone" matters to TableMountStepsAndAFailedStep, which looks for it in the reply's state.
Injection serverFault() {
    Injection injection;
    injection.kind = Injection::Kind::Fault;
    injection.path = "ObjectRetrievalWS";
    injection.code = "Server";
    injection.text = "database gone";
    // Zero keeps the fault in place for later requests too, so a caller has to clear the
    // injections before it expects a good answer.
    injection.count = 0;
    return injection;
}

// A 200 reply that is no SOAP message at all.
Injection notSoap() {
    // Well-formed markup under a 200 status: neither the HTTP status nor broken tags give it away,
    // only the absence of a SOAP envelope.
    const std::string body = "<html><body>maintenance</body></html>";
    Injection injection;
    injection.kind = Injection::Kind::Raw;
    injection.path = "ObjectRetrievalWS";
    // A Raw injection supplies the whole HTTP response, headers included. Content-Length is
    // therefore computed from the body; a wrong length would make the client see a transport
    // problem instead of an unreadable reply.
    injection.body = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    return injection;
}

size_t countOf(const std::string& text, const std::string& part) { return dbtest::countOf(text, part); }

// The retrievers in each getObjectList request, in order.
std::vector<size_t> batchSizes(const std::vector<vorntest::JournalEntry>& entries) {
    // Each requested object is counted by its <objectID> element. Entries of other operations,
    // such as asset downloads, are skipped, so four objects sent as three and then one give {3,
    // 1}.
    std::vector<size_t> sizes;
    for (const vorntest::JournalEntry& entry : entries)
        if (entry.body.find("getObjectList") != std::string::npos) sizes.push_back(countOf(entry.body, "<objectID>"));
    return sizes;
}

// An answer of obj:getObjectList with these details instead of the server's.
vorntest::Injection objectList(const std::string& details) {
    // Wraps the given details in the operation's response element. An empty string yields a valid
    // answer with an empty result, which AnErrorStatusIsAFailureNotNoValue uses as its "no detail"
    // case.
    return dbtest::soapReply("ObjectRetrievalWS", "xmlns:obj=\"urn:ObjectRetrievalWS\"",
                             "<obj:getObjectListResponse><result>" + details + "</result></obj:getObjectListResponse>");
}

// Builds one answered detail. The object type, context and workspace are fixed and have to match
// what the tests read with (Product, kEnglish, kMain). It carries a status but no attribute
// values, so even an "OK" detail gives a selected name no value.
std::string detail(const dtpVORNObjectRef& object, const std::string& status) {
    return "<value objectType=\"Product\"><status>" + status + "</status><contextID>ctx-en</contextID><objectID>" +
           dtpVORNStringUtils::toUTF8(object.objectID) +
           "</objectID><workspaceID>ws-main</workspaceID><defaultTemplate xsi:nil=\"true\"/></value>";
}

// Adds nothing to ClientTest; it gives these tests a suite name of their own.
class dtpObjectRetrievalClientTest : public ClientTest {};

// The setting goes in through the base constructor, so it is in place before the test body runs,
// unlike the settings other tests alter midway with changeSettings.
class PrefetchDisabled : public ClientTest {
protected:
    PrefetchDisabled() : ClientTest({{"disablePrefetch", "yes"}}) {}
};

}  // namespace

// Two failures are followed by the real answer, so one fetch makes 1 + 2 = 3 calls with one
// recorded pause of 10 seconds before each retry. Since the call succeeds in the end, the failures
// show up in the log but give the user no message.
TEST_F(dtpObjectRetrievalClientTest, ServerErrorsAreRetriedWithPauses) {
    inject(status(503, 2));
    const auto details = client.fetchObjectDetails({request(kBolt)}, {});
    EXPECT_FALSE(details.failed);
    ASSERT_EQ(details.value.size(), 1u);
    EXPECT_EQ(details.value[0].name, u"Hex bolt M8x40");
    EXPECT_EQ(calls("getObjectList"), 3u);
    EXPECT_EQ(retryPauses, (std::vector<std::chrono::milliseconds>{10s, 10s}));
    const std::string log = data.log();
    EXPECT_NE(log.find("Retrying (1/5) in 10 seconds."), std::string::npos);
    EXPECT_NE(log.find("Retrying (2/5) in 10 seconds."), std::string::npos);
    EXPECT_TRUE(dtpUserMessageRecorder::getInstance().messages().empty());
}

// Covers the three ways a call ends in failure: the retries run out, retrying is switched off by
// the setting, or the status is one that is not retried.
TEST_F(dtpObjectRetrievalClientTest, RetriesAreBoundedAndTheFaultIsReported) {
    inject(status(503, 0));
    EXPECT_TRUE(client.fetchObjectDetails({request(kBolt)}, {}).failed);
    // One first attempt plus five retries. The six attempts together produce a single user
    // message, because only the final outcome is reported.
    EXPECT_EQ(calls("getObjectList"), 6u);
    const std::string log = data.log();
    EXPECT_EQ(dbtest::countOf(log, "Retrying ("), 5u);
    EXPECT_NE(log.find("Retrying (5/5)"), std::string::npos);
    EXPECT_EQ(dtpUserMessageRecorder::getInstance().messages().size(), 1u);

    // The journal accumulates over the whole test, so it is emptied before each new count. The 503
    // injection has count 0 and is still active here.
    server->server->clearJournal();
    // With MSR at -1 a call gets one attempt and no retry. Other tests use this to get a failure
    // from exactly one request.
    data.changeSettings([](dtpVORNAppDataHolder& s) { s.MSR = -1; });
    EXPECT_TRUE(client.fetchObjectDetails({request(kBolt)}, {}).failed);
    EXPECT_EQ(calls("getObjectList"), 1u);

    // Neither status is retried. 599 shows that being in the 5xx range is not enough to earn a
    // retry.
    for (int code : {404, 599}) {
        server->server->clearInjections();
        server->server->clearJournal();
        // Sets the limit back to 5 after the -1 above; otherwise the single call would prove
        // nothing about the status code.
        data.changeSettings([](dtpVORNAppDataHolder& s) { s.MSR = 5; });
        inject(status(code, 0));
        EXPECT_TRUE(client.fetchObjectDetails({request(kBolt)}, {}).failed) << code;
        EXPECT_EQ(calls("getObjectList"), 1u) << code;
    }
}

// A prefetch has to match details to requests by object, not by position. A request left without a
// detail counts as "no value" if all the details were good, but stays open if a bad one came
// along, since that one may have been meant for it.
TEST_F(dtpObjectRetrievalClientTest, PrefetchFilesDetailsInAnyOrderAndUnansweredRequestsByStatus) {
    const dtpVORNObjectRef stranger(u"P-999", u"Product");
    const struct {
        const char* what;
        std::string details;
        std::vector<std::string> logged;
        size_t callsForReading;  // of the three objects, after the prefetch
    } cases[] = {
        // Out of order and one missing: the missing one has no value, nothing is asked again.
        {"reordered", detail(kLongBolt, "OK") + detail(kBolt, "OK"), {"No result for object P-400\n"}, 0},
        // A rejected detail that answers nothing: reported once per unanswered request, and
        // those two are asked for again when read.
        {"rejected",
         detail(kLongBolt, "OK") + detail(stranger, "Object locked"),
         {"Status is <Object locked>", "Status is <Object locked>",
          "Received bad status replies, no information cached for 2 requests\n"},
         2},
    };
    for (const auto& c : cases) {
        // Each case starts with empty caches, an empty journal and a marked position in the log,
        // so nothing filed or logged by the previous case can satisfy this one.
        client.clearCaches(false);
        server->server->clearJournal();
        const size_t logStart = data.log().size();
        std::vector<dtpObjectDetailRequest> batch;
        for (const dtpVORNObjectRef& object : {kBolt, kLongBolt, kNut}) {
            batch.push_back(request(object));
            // The name is selected so that the reads further down ask for exactly what the
            // prefetch requested; an attribute that was not selected would be a cache miss in any
            // case.
            batch.back().getOrCreateSelector().attributes = {dtpAttribID(u"name")};
        }
        inject(objectList(c.details));
        client.prefetchData(batch, true);
        const std::string log = data.log().substr(logStart);
        // The expected lines have to appear in this order. Moving one past each match forces a
        // repeated line to be found a second time, so the two "Status is <Object locked>" entries
        // need two separate occurrences.
        size_t at = 0;
        for (const std::string& line : c.logged) {
            at = log.find(line, at);
            ASSERT_NE(at, std::string::npos) << c.what << ": " << line << "\n" << log;
            ++at;
        }
        // The search above would accept surplus reports, so the total is compared too: 0 for the
        // reordered case and 2 for the rejected one.
        EXPECT_EQ(countOf(log, "Status is"), static_cast<size_t>(std::count(c.logged.begin(), c.logged.end(),
                                                                            "Status is <Object locked>")))
            << c.what;

        // From here the journal holds just the calls caused by reading. In the rejected case the
        // long bolt was answered, so the bolt and the nut account for the 2 calls.
        server->server->clearJournal();
        for (const dtpVORNObjectRef& object : {kBolt, kLongBolt, kNut})
            EXPECT_FALSE(client.fetchAttributeValue(kEnglish, kMain, object, dtpAttribID(u"name"), u"", u"").failed);
        EXPECT_EQ(calls("getObjectList"), c.callsForReading) << c.what;
    }
}

// Within one run, a call that used up its retries makes the following calls fail without being
// sent, so a dead server costs the five pauses once instead of once per call.
TEST_F(dtpObjectRetrievalClientTest, OnceACallOfARunGaveUpItsLaterCallsFailAtOnce) {
    Injection fromTheSecond = status(503, 0);
    // Lets the first matching request through to the server and fails those after it, so the run
    // has one success before it gives up.
    fromTheSecond.skip = 1;
    inject(fromTheSecond);
    {
        // The give-up state belongs to the outermost scope, which is why the block has to close
        // before the next run is opened below.
        SoapRetryCounter::RunScope run;
        EXPECT_FALSE(client.fetchObjectDetails({request(kLongBolt)}, {}).failed) << "the first request goes through";
        server->server->clearJournal();
        EXPECT_TRUE(client.fetchObjectDetails({request(kBolt)}, {}).failed);
        EXPECT_EQ(calls("getObjectList"), 6u);
        EXPECT_EQ(retryPauses.size(), 5u);
        server->server->clearJournal();
        {
            // Entering an inner scope does not reset the state, and leaving it does not either:
            // the fetch after this block still fails without a call.
            SoapRetryCounter::RunScope nested;  // part of the same run
            const auto later = client.fetchObjectDetails({request(kNut)}, {});
            EXPECT_TRUE(later.failed);
            // The reason is taken over from the call that gave up, although this request never
            // reached the server.
            EXPECT_EQ(later.reason.text(), "HTTP status 503");
        }
        // This object was fetched successfully at the start of the run. It fails now because
        // fetchObjectDetails is refused like any other call and does not fall back on the earlier
        // answer.
        EXPECT_TRUE(client.fetchObjectDetails({request(kLongBolt)}, {}).failed);
        EXPECT_EQ(calls("getObjectList"), 0u) << "not sent";
        EXPECT_EQ(retryPauses.size(), 5u);
        // One log entry for each refused call: the one in the nested scope and the one after it.
        EXPECT_EQ(dbtest::countOf(data.log(), "an earlier call of this run gave up on the server (HTTP status 503)"),
                  2u);
    }
    // The next run tries again, and gets through once the server answers.
    server->server->clearInjections();
    // The outer scope has ended, so this one starts a new run with no memory of the failure. The
    // injection also has to be gone, or the fetch would exhaust its retries again.
    SoapRetryCounter::RunScope next;
    EXPECT_FALSE(client.fetchObjectDetails({request(kNut)}, {}).failed);
    EXPECT_EQ(calls("getObjectList"), 1u);
}

// The status text decides. "ERROR: ..." makes the read a failure, while "Object not found: ..." or
// a missing detail means the object has no such value. Both leave the value empty, so the failed
// flag is the one thing that tells a caller them apart.
TEST_F(dtpObjectRetrievalClientTest, AnErrorStatusIsAFailureNotNoValue) {
    const struct {
        const char* what;
        std::string details;
        bool prefetched;  // answered in a prefetch, else on a cache miss
        bool failed;
    } cases[] = {
        {"error status on a miss", detail(kBolt, "ERROR: database gone"), false, true},
        {"error status in a prefetch", detail(kBolt, "ERROR: database gone"), true, true},
        {"unknown object on a miss", detail(kBolt, "Object not found: P-100"), false, false},
        {"no detail on a miss", "", false, false},
    };
    for (const auto& c : cases) {
        // Failures are remembered as well as values, so the outcome of one case would answer the
        // next without this.
        client.clearCaches(false);
        inject(objectList(c.details));
        // The same answer can arrive by two routes: here it comes during a prefetch, otherwise
        // during the read's own call. That is why the read is expected to make 0 calls in the
        // first situation and 1 in the second.
        if (c.prefetched) {
            dtpObjectDetailRequest bolt = request(kBolt);
            bolt.getOrCreateSelector().attributes = {dtpAttribID(u"name")};
            client.prefetchData({bolt}, true);
        }
        server->server->clearJournal();
        const auto name = client.fetchAttributeValue(kEnglish, kMain, kBolt, dtpAttribID(u"name"), u"", u"");
        EXPECT_EQ(name.failed, c.failed) << c.what;
        EXPECT_TRUE(name.value.values.empty()) << c.what;
        EXPECT_EQ(calls("getObjectList"), c.prefetched ? 0u : 1u) << c.what;
        // A failure is remembered: asking again makes no call.
        if (c.failed) {
            server->server->clearJournal();
            EXPECT_TRUE(client.fetchAttributeValue(kEnglish, kMain, kBolt, dtpAttribID(u"name"), u"", u"").failed);
            EXPECT_EQ(calls("getObjectList"), 0u) << c.what;
        }
    }
}

// One prefetch selects something of every kind, then each getter is asked for its part. The
// journal is emptied in between, so the later check that it is still empty proves that all those
// answers came from the caches.
TEST_F(dtpObjectRetrievalClientTest, PrefetchSendsBatchesAndGettersAnswerFromTheCaches) {
    dtpObjectDetailRequest bolt = request(kBolt);
    dtpObjectDetailSelector& selector = bolt.getOrCreateSelector();
    selector.assetForm = client.getAssetPathMode();
    selector.attributes = {dtpAttribID(u"name"), dtpAttribID(u"features")};
    selector.tables = {dtpAttribID(u"specs")};
    selector.attributeGroups = {dtpAttribGroupSelector{u"G-tech", {}}};
    selector.assets = {dtpAssetSelector{dtpAttribID(u"mainImage"), {}, u""}};
    // A nested selector applies to the objects reached through the reference, here the names of
    // the bolt's accessories rather than a second name of the bolt.
    selector.getSubSelectorByID(dtpAttribID::SourceRefID(u"accessory")).attributes = {dtpAttribID(u"name")};
    dtpObjectDetailRequest longBolt = request(kLongBolt);
    longBolt.getOrCreateSelector().attributes = {dtpAttribID(u"length")};
    // The washer's request needs a call of its own after the batch before it; it has no drawing.
    dtpObjectDetailRequest washer = request(kWasher);
    washer.getOrCreateSelector().assetForm = 3;
    washer.getOrCreateSelector().assets = {dtpAssetSelector{dtpAttribID(u"drawing"), {}, u""}};
    dtpObjectDetailRequest nut = request(kNut);
    nut.getOrCreateSelector().attributes = {dtpAttribID(u"note"), dtpAttribID(u"thread")};

    client.prefetchData({bolt, longBolt, washer, nut}, true);
    // Four requests travel in two calls, three objects in the first and one in the second.
    EXPECT_EQ(batchSizes(journal()), (std::vector<size_t>{3, 1}));
    EXPECT_EQ(calls("assetdownload"), 1u);  // the bolt's image is downloaded while it is converted
    server->server->clearJournal();

    // The fetch... getters return a failed flag with the value; the get... getters return the
    // value alone, so a failure cannot be told from "no value" through them.
    const auto name = client.fetchAttributeValue(kEnglish, kMain, kBolt, dtpAttribID(u"name"), u"", u"");
    EXPECT_FALSE(name.failed);
    EXPECT_EQ(name.value.values, std::vector<std::u16string>{u"Hex bolt M8x40"});
    EXPECT_EQ(client.getAttributeValue(kEnglish, kMain, kBolt, dtpAttribID(u"features"), u"", u"").values.size(), 3u);
    EXPECT_EQ(client.getAttributeValue(kEnglish, kMain, kLongBolt, dtpAttribID(u"length"), u"", u"").values,
              std::vector<std::u16string>{u"60 mm"});
    // The long bolt's selector named just the length. Its name is still cached, because it comes
    // with the object's detail and needs no selection.
    EXPECT_EQ(client.getAttributeValue(kEnglish, kMain, kLongBolt, dtpAttribID::pseudoObjectNameID(), u"", u"").values,
              std::vector<std::u16string>{u"Hex bolt M8x60"});
    // Selected and empty on the server: "no value", answered from the cache.
    const auto note = client.fetchAttributeValue(kEnglish, kMain, kNut, dtpAttribID(u"note"), u"", u"");
    EXPECT_FALSE(note.failed);
    EXPECT_TRUE(note.value.values.empty());
    EXPECT_EQ(client.getTableValue(kEnglish, kMain, kBolt, dtpAttribID(u"specs"), u"", u"").fRows.size(), 4u);
    EXPECT_EQ(client.getAttributeGroupValue(kEnglish, kMain, kBolt, dtpAttribID(u"G-tech"), u"").values.size(), 3u);
    const std::vector<dtpObjectDetail> accessories =
        client.getRefObjects(kEnglish, kMain, kBolt, u"", dtpAttribID::SourceRefID(u"accessory"), u"");
    ASSERT_EQ(accessories.size(), 2u);
    EXPECT_EQ(accessories[1].objectRef, kNut);
    // An attribute with a source reference is read from the objects behind that reference. The
    // result is one value per accessory, in the same order as getRefObjects lists them: washer,
    // then nut.
    dtpAttribID throughAccessory(u"name");
    throughAccessory.sourceRef = dtpAttribID::SourceRefID(u"accessory");
    EXPECT_EQ(client.getAttributeValue(kEnglish, kMain, kBolt, throughAccessory, u"", u"").values,
              (std::vector<std::u16string>{u"Washer M8", u"Hex nut M8"}));
    const std::vector<dtpAssetDetail> image =
        client.getAssetDetail(kEnglish, kMain, kBolt, dtpAttribID(u"mainImage"), {}, u"");
    ASSERT_EQ(image.size(), 1u);
    const std::string file = ReadFile(server->folder + "/data/assets/hexbolt-m8.png");
    // Guards the comparison below: if the file could not be read, two empty strings would compare
    // equal.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(std::string(image[0].content.begin(), image[0].content.end()), file);
    // The drawing was requested and the washer has none. That absence is cached as an empty
    // answer, so no call follows.
    EXPECT_TRUE(client.getAssetDetail(kEnglish, kMain, kWasher, dtpAttribID(u"drawing"), {}, u"").empty());
    EXPECT_EQ(client.getCachedObjectText(kBolt), u"Product");
    EXPECT_TRUE(journal().empty());

    // The values of a group are readable one by one.
    EXPECT_EQ(client.getAttributeValue(kEnglish, kMain, kBolt, dtpAttribID(u"weight"), u"", u"").values,
              std::vector<std::u16string>{u"17.6 g"});
    EXPECT_TRUE(journal().empty());

    // A miss asks the server once per call and files nothing.
    for (size_t n = 1; n <= 2; ++n) {
        // The thread was selected for the nut but not for the long bolt. The journal is not
        // cleared between rounds, so the count reaching n shows that the first answer was not
        // filed for the second.
        EXPECT_EQ(client.getAttributeValue(kEnglish, kMain, kLongBolt, dtpAttribID(u"thread"), u"", u"").values,
                  std::vector<std::u16string>{u"M8"});
        EXPECT_EQ(calls("getObjectList"), n);
    }
    // The logged key names context, workspace, object, type and attribute, which makes a missing
    // selection traceable from the log.
    EXPECT_NE(data.log().find("getAttributeValue cache miss key ctx-en;ws-main;P-200;Product;(1)thread"), std::string::npos);
}

// An image frame asks for its image through the asset reference type, as a nested selector for
// all assets of the media it reaches; the prefetch files the media's file under that type.
TEST_F(dtpObjectRetrievalClientTest, AnImageReachedThroughItsAssetReferenceIsAnsweredFromThePrefetch) {
    // The selector holds no asset entry for mainImage itself; the image is requested on the
    // referenced object. The read below still uses the plain attribute and must find it.
    dtpObjectDetailRequest bolt = request(kBolt);
    dtpObjectDetailSelector& image = bolt.getOrCreateSelector().getSubSelectorByID(dtpAttribID::SourceRefID(u"mainImage"));
    image.assetForm = client.getAssetPathMode();
    image.getAllAsset = true;
    client.prefetchData({bolt}, true);
    server->server->clearJournal();

    const auto assets = client.fetchAssetDetail(kEnglish, kMain, kBolt, dtpAttribID(u"mainImage"), {}, u"");
    ASSERT_FALSE(assets.failed);
    ASSERT_EQ(assets.value.size(), 1u);
    // The detail refers to the media object that was reached, not to the bolt it was asked for.
    EXPECT_EQ(assets.value[0].assetRef.objectID, u"A-1");
    const std::string file = ReadFile(server->folder + "/data/assets/hexbolt-m8.png");
    EXPECT_EQ(std::string(assets.value[0].content.begin(), assets.value[0].content.end()), file);
    EXPECT_TRUE(journal().empty());
}

TEST_F(dtpObjectRetrievalClientTest, ConnectionChangeEmptiesTheCaches) {
    dtpObjectDetailRequest bolt = request(kBolt);
    bolt.getOrCreateSelector().attributes = {dtpAttribID(u"name")};
    client.prefetchData({bolt}, true);
    // Without these preconditions the emptiness checked after the change could simply mean that
    // nothing had ever been cached.
    ASSERT_FALSE(client.getCache().attributeValues().empty());
    ASSERT_TRUE(client.isObjectTextCached(kBolt));

    // The test does not touch the client here: a change on the connection alone has to empty its
    // caches, since data read under one login must not be served under another.
    ASSERT_TRUE(db.authenticateWithToken(server->http(), "demo-access-token"));
    EXPECT_TRUE(client.getCache().attributeValues().empty());
    EXPECT_FALSE(client.isObjectTextCached(kBolt));

    // Refills the cache under the new connection, so that the second kind of change has something
    // to remove.
    client.prefetchData({bolt}, true);
    ASSERT_FALSE(client.getCache().attributeValues().empty());
    // Dropping the token counts as a change too, even though no new connection replaces the old
    // one.
    db.updateAccessToken("");
    EXPECT_TRUE(client.getCache().attributeValues().empty());
}

TEST_F(dtpObjectRetrievalClientTest, FailedFetchIsNotCachedAndAnswersFailedWithoutCalls) {
    // One attempt per call, so the call counts below equal the number of requests the client
    // decided to make.
    data.changeSettings([](dtpVORNAppDataHolder& s) { s.MSR = -1; });
    inject(serverFault());
    dtpObjectDetailRequest bolt = request(kBolt);
    bolt.getOrCreateSelector().attributes = {dtpAttribID(u"name")};
    bolt.getOrCreateSelector().tables = {dtpAttribID(u"specs")};
    client.prefetchData({bolt}, true);
    EXPECT_EQ(calls("getObjectList"), 1u);
    EXPECT_TRUE(client.getCache().attributeValues().empty());

    EXPECT_TRUE(client.fetchAttributeValue(kEnglish, kMain, kBolt, dtpAttribID(u"name"), u"", u"").failed);
    EXPECT_TRUE(client.fetchTableValue(kEnglish, kMain, kBolt, dtpAttribID(u"specs"), u"", u"").failed);
    // The accessories and the image were not part of the prefetch's selector, yet they fail
    // without a call as well: the failure is remembered for the object, not just for what was
    // selected.
    EXPECT_TRUE(client.fetchRefObjects(kEnglish, kMain, kBolt, u"", dtpAttribID::SourceRefID(u"accessory"), u"").failed);
    EXPECT_TRUE(client.fetchAssetDetail(kEnglish, kMain, kBolt, dtpAttribID(u"mainImage"), {}, u"").failed);
    EXPECT_EQ(calls("getObjectList"), 1u);

    // Another object's miss still asks, and its failure is remembered too.
    EXPECT_TRUE(client.fetchAttributeGroupValue(kEnglish, kMain, kNut, dtpAttribID(u"G-tech"), u"").failed);
    EXPECT_EQ(calls("getObjectList"), 2u);

    server->server->clearInjections();
    // Clearing the injection alone would not help, because the remembered failure would still
    // answer. The caches have to be emptied before the object is asked for again.
    client.clearCaches(false);
    const auto name = client.fetchAttributeValue(kEnglish, kMain, kBolt, dtpAttribID(u"name"), u"", u"");
    EXPECT_FALSE(name.failed);
    EXPECT_EQ(name.value.values, std::vector<std::u16string>{u"Hex bolt M8x40"});
}

TEST_F(dtpObjectRetrievalClientTest, FailuresSayWhy) {
    // Each failure carries a code for the program and a text for people. The three cases differ in
    // how far the exchange got: an HTTP error, a SOAP fault, and a 200 reply that cannot be read.
    const struct {
        const char* what;
        Injection injection;
        dtpFetchReason::Code code;
        const char* text;
    } cases[] = {
        {"error status", status(404, 0), dtpFetchReason::kHttpStatus, "HTTP status 404"},
        {"fault left after the retries", serverFault(), dtpFetchReason::kServerFault, "server fault"},
        {"reply that is no SOAP message", notSoap(), dtpFetchReason::kReplyUnreadable, "reply unreadable"},
    };
    for (const auto& c : cases) {
        // The earlier injections with count 0 are still active and have to go before the next one
        // is set.
        server->server->clearInjections();
        inject(c.injection);
        const auto details = client.fetchObjectDetails({request(kBolt)}, {});
        EXPECT_TRUE(details.failed) << c.what;
        EXPECT_EQ(details.reason.code, c.code) << c.what;
        EXPECT_EQ(details.reason.text(), c.text) << c.what;
    }

    // A failure the prefetch met is remembered with its reason.
    server->server->clearInjections();
    inject(status(503, 0));
    data.changeSettings([](dtpVORNAppDataHolder& s) { s.MSR = -1; });
    dtpObjectDetailRequest bolt = request(kBolt);
    bolt.getOrCreateSelector().attributes = {dtpAttribID(u"name")};
    client.prefetchData({bolt}, true);
    EXPECT_NE(data.log().find("Fetch failed (HTTP status 503), 1 requests left unanswered"), std::string::npos);
    // The server would answer properly from here on. That the read still fails with "HTTP status
    // 503" shows it was answered from the remembered failure and not by a new call.
    server->server->clearInjections();
    const auto name = client.fetchAttributeValue(kEnglish, kMain, kBolt, dtpAttribID(u"name"), u"", u"");
    EXPECT_TRUE(name.failed);
    EXPECT_EQ(name.reason.text(), "HTTP status 503");

    // With an empty token the client counts as not connected, which has a reason code of its own,
    // separate from the transport failures above.
    db.updateAccessToken("");
    const auto unconnected = client.search(dtpSearchParameters());
    EXPECT_TRUE(unconnected.failed);
    EXPECT_EQ(unconnected.reason.code, dtpFetchReason::kNotConnected);
}

// Without a connection nothing is sent and nothing is shown to the user, but each operation still
// reports failure, so callers cannot mistake the state for an empty result.
TEST_F(dtpObjectRetrievalClientTest, NotConnectedIsAFailureWithoutMessages) {
    db.updateAccessToken("");
    dtpObjectDetailRequest bolt = request(kBolt);
    bolt.getOrCreateSelector().attributes = {dtpAttribID(u"name")};
    client.prefetchData({bolt}, true);
    EXPECT_TRUE(client.fetchAttributeValue(kEnglish, kMain, kBolt, dtpAttribID(u"name"), u"", u"").failed);
    EXPECT_TRUE(client.search(dtpSearchParameters()).failed);
    EXPECT_TRUE(client.getMountSettings(dtpMount::Request(), {}, false).failed);
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(dtpUserMessageRecorder::getInstance().messages().empty());
}

TEST_F(dtpObjectRetrievalClientTest, AnswersWithoutTheObjectMeanNoValue) {
    // An unknown object comes back with a bad status: reported, and answered as empty from now on.
    const dtpVORNObjectRef missing(u"P-999", u"Product");
    dtpObjectDetailRequest unknown = request(missing);
    unknown.getOrCreateSelector().attributes = {dtpAttribID(u"name")};
    client.prefetchData({unknown}, true);
    // One message for the prefetch. The read that follows adds no call: unlike an unreachable
    // server, an object the server does not know is a settled answer and is cached as empty.
    EXPECT_EQ(dtpUserMessageRecorder::getInstance().messages().size(), 1u);
    const auto name = client.fetchAttributeValue(kEnglish, kMain, missing, dtpAttribID(u"name"), u"", u"");
    EXPECT_FALSE(name.failed);
    EXPECT_TRUE(name.value.values.empty());
    EXPECT_EQ(calls("getObjectList"), 1u);

    // The content of an asset belongs to asset objects only: a product's is empty without a call.
    const auto content = client.fetchAssetDetail(kEnglish, kMain, kBolt, dtpAttribID::assetContentID(), {}, u"");
    EXPECT_FALSE(content.failed);
    EXPECT_TRUE(content.value.empty());
    EXPECT_EQ(calls("getObjectList"), 1u);
}

TEST_F(PrefetchDisabled, PrefetchMakesNoCall) {
    // The prefetch returns normally and logs its entry and end as usual; the empty journal is what
    // shows that it was skipped.
    client.prefetchData({request(kBolt)}, true);
    EXPECT_TRUE(journal().empty());
    const std::string log = data.log();
    EXPECT_NE(log.find("enter with 1 requests"), std::string::npos);
    EXPECT_NE(log.find("done with 1 requests"), std::string::npos);
}

TEST_F(dtpObjectRetrievalClientTest, CachesKeptAcrossPrefetchesWhenSwitchedOff) {
    dtpObjectDetailRequest bolt = request(kBolt);
    bolt.getOrCreateSelector().attributes = {dtpAttribID(u"name")};
    dtpObjectDetailRequest nut = request(kNut);
    nut.getOrCreateSelector().attributes = {dtpAttribID(u"name")};
    // The setter returns the previous value, so this line also checks that clearing is on by
    // default, and the call further down that it had been switched off. A caller can use the
    // result to restore the setting.
    EXPECT_TRUE(client.setClearCachesOnPrefetch(false));
    client.prefetchData({bolt}, true);
    client.prefetchData({nut}, true);
    EXPECT_FALSE(client.setClearCachesOnPrefetch(true));
    server->server->clearJournal();
    // The bolt came with the first prefetch and survived the second. With clearing on, the nut's
    // prefetch would have dropped it and this read would have made a call.
    EXPECT_EQ(client.getAttributeValue(kEnglish, kMain, kBolt, dtpAttribID(u"name"), u"", u"").values.size(), 1u);
    EXPECT_TRUE(journal().empty());

    client.prefetchData({nut}, true);  // now the caches start empty
    EXPECT_FALSE(client.isObjectTextCached(kBolt));
    // The argument decides about the object texts: true empties the caches but keeps the texts,
    // false drops them as well.
    client.clearCaches(true);
    EXPECT_TRUE(client.isObjectTextCached(kNut));
    client.clearCaches(false);
    EXPECT_FALSE(client.isObjectTextCached(kNut));
    EXPECT_EQ(client.getCachedObjectText(kNut), u"Product");  // its own type
}

// makeAssetDetailMap files assets in the cache and returns just the entries it added itself. The
// returned map is what releaseAssetDetailMap needs to take those entries out again, so the caller
// has to keep it.
TEST_F(dtpObjectRetrievalClientTest, AssetDetailMapsTakeOutWhatTheyAdded) {
    dtpAssetDetail asset;
    asset.name = u"bolt.png";
    asset.assetRef = dtpVORNObjectRef(u"A-1", u"Asset");
    auto first = client.makeAssetDetailMap(kEnglish, kMain, kBolt, {asset, asset});
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.begin()->second.size(), 1u);  // offered twice, listed once
    EXPECT_EQ(first.begin()->first.attribute.id, u"zorva.asset.content");
    // The asset is already filed, so this call adds nothing and returns an empty map. The entry
    // still belongs to the first map; releasing the second would not remove it.
    auto second = client.makeAssetDetailMap(kEnglish, kMain, kBolt, {asset});
    EXPECT_TRUE(second.empty());
    server->server->clearJournal();
    // The bolt is a product, whose asset content is otherwise empty. The one result is therefore
    // the entry filed above, read without a call.
    EXPECT_EQ(client.getAssetDetail(kEnglish, kMain, kBolt, dtpAttribID::assetContentID(), {}, u"").size(), 1u);
    EXPECT_TRUE(journal().empty());
    client.releaseAssetDetailMap(first);
    EXPECT_TRUE(client.getAssetDetail(kEnglish, kMain, kBolt, dtpAttribID::assetContentID(), {}, u"").empty());
    // After the release the same asset counts as new again, which shows that the entry is really
    // gone and not merely hidden.
    EXPECT_EQ(client.makeAssetDetailMap(kEnglish, kMain, kBolt, {asset}).size(), 1u);
}

TEST_F(dtpObjectRetrievalClientTest, ExportRunsOnceAndIsCached) {
    dtpObjectDetailRequest bolt = request(kBolt);
    // Selecting this pseudo attribute is what starts an export during the prefetch; the ordinary
    // name beside it still goes to the server in the normal request.
    bolt.getOrCreateSelector().attributes = {dtpAttribID::pseudoExportDataID(), dtpAttribID(u"name")};
    client.prefetchData({bolt}, true);
    EXPECT_EQ(calls("/restapi/backgroundprocesses/Exporter"), 1u);
    // The status is asked until the export is finished, with a 3 second pause between two
    // questions: three questions give two pauses. The output file is fetched once, after that.
    EXPECT_EQ(calls("/status"), 3u);
    EXPECT_EQ(calls("/attachment/OUTPUTFILE"), 1u);
    EXPECT_EQ(pollPauses, (std::vector<std::chrono::milliseconds>{3s, 3s}));
    // The pseudo attribute itself is never sent.
    for (const vorntest::JournalEntry& entry : journal())
        EXPECT_EQ(entry.body.find("zorva.pseudoExportData"), std::string::npos);

    server->server->clearJournal();
    // The same object, context and workspace as in the prefetch, so the finished export is
    // returned from the cache and no second one is started.
    const auto exported = client.runExport(kBolt, kEnglish, kMain);
    EXPECT_FALSE(exported.failed);
    EXPECT_NE(exported.value.find(u"Hex bolt M8x40"), std::u16string::npos);
    EXPECT_TRUE(journal().empty());
}

TEST_F(dtpObjectRetrievalClientTest, MountSettingsOfAProductInASection) {
    dtpMount::Request mount;
    mount.objectID = u"P-100";
    mount.objectTypeID = u"Product";
    mount.sectionID = u"S-1";
    mount.pageNumber = 3;
    const auto answer = client.getMountSettings(mount, {}, true);
    ASSERT_FALSE(answer.failed);
    const dtpMount::Response& r = answer.value;
    EXPECT_EQ(r.status, u"OK");
    EXPECT_EQ(r.rightSpread, 1);
    EXPECT_EQ(r.continuationNotesSpread, 2);
    EXPECT_EQ(r.continuationNotesPosition, 1);
    EXPECT_EQ(r.justify, 1);
    EXPECT_EQ(r.endSectionSide, 2);
    EXPECT_EQ(r.documentSectionID, u"DS-S-1");
    ASSERT_EQ(r.infos.size(), 1u);
    // Compares the printed form, which covers many fields of the info in one check. A change to
    // toString breaks this line even when the reply was read correctly.
    EXPECT_EQ(r.infos[0].toString(),
              u"O=P-100/Product Mo=Product block Mt=1 Pos=2 Gap=4 Cal=0 Ovr=0 Chm=2 Bgp=2 split=20/15 "
              u"script:afterProductMount.jsx");
    // The request's printable form is the call's timing information.
    EXPECT_EQ(mount.toString(), u"Req: O=P-100 OT=Product P=3 Pn=0 C=0 Cn=0 S=S-1 Sn=0 pID=");
}

TEST_F(dtpObjectRetrievalClientTest, TableMountStepsAndAFailedStep) {
    dtpObjectDetailRequest table = request(kBolt);
    table.getOrCreateSelector().tables = {dtpAttribID(u"variants")};
    dtpTableMount::Request step;
    step.frameHeight = 50;
    // The heights add up to 7 + 7 x 6 = 49 of the 50 available, so another row of 6 would not fit.
    // Seven body rows are placed, which agrees with the state "next=7" in the reply.
    step.rowHeights = {7, 6, 6, 6, 6, 6, 6, 6};  // the first part shows the header and seven rows
    dtpTableMount::Response reply = client.tableMounted(table, step);
    EXPECT_EQ(reply.status, u"OK");
    EXPECT_EQ(reply.fPaginationReply, dtpTableMount::Response::kContinueInNewColumn);
    EXPECT_EQ(reply.fState, u"next=7");
    EXPECT_EQ(reply.fTable.fRows.size(), 18u);  // the header and the seventeen rows left

    // A failed step is an error whose state says why, as the server or the transport told it.
    data.changeSettings([](dtpVORNAppDataHolder& s) { s.MSR = -1; });
    struct Case {
        Injection failure;
        const char16_t* why;
    };
    for (const Case& c : {Case{serverFault(), u"database gone"}, Case{status(503, 1), u"503"}}) {
        inject(c.failure);
        // The reply object still holds the 18 rows of the good step. The check for no rows shows
        // that a failed step returns a fresh reply and does not leave the old table in place.
        reply = client.tableMounted(table, step);
        EXPECT_EQ(reply.fPaginationReply, dtpTableMount::Response::kError);
        EXPECT_FALSE(reply.status.empty());
        EXPECT_NE(reply.fState.find(c.why), std::u16string::npos) << dtpVORNStringUtils::toUTF8(reply.fState);
        EXPECT_TRUE(reply.fTable.fRows.empty());
        // The fault has count 0 and would otherwise still be there in the next case.
        server->server->clearInjections();
    }
}

TEST_F(dtpObjectRetrievalClientTest, PlanStatesPathsFiltersAndSearches) {
    std::vector<dtpPagePlanState> asked(2);
    asked[0].planID = u"PP-1";
    asked[1].planID = u"PP-2";
    // The answers are read by position, so they have to come back in the order in which the plans
    // were asked for.
    const auto states = client.getPagePlanState(dtpVORNObjectRef(u"S-1", u"PublicationSection"), u"doc-1", asked);
    ASSERT_FALSE(states.failed);
    ASSERT_EQ(states.value.size(), 2u);
    EXPECT_EQ(states.value[0].state, 1);  // the wire's 2
    EXPECT_EQ(states.value[1].state, 0);  // the wire's 1: mounted
    EXPECT_NE(journal().back().body.find("<sectionID>S-1</sectionID>"), std::string::npos);

    const auto checked = client.checkPlansForPublication(dtpVORNObjectRef(u"PUB-1", u"Publication"), {u"PP-2", u"PP-9"});
    ASSERT_EQ(checked.value.size(), 2u);
    EXPECT_EQ(checked.value[0].state, 0);
    EXPECT_EQ(checked.value[1].state, 1);
    const std::string sent = journal().back().body;
    // This operation is given plan IDs alone. The request still has a page number for each plan,
    // sent as -1, and no state at all.
    EXPECT_EQ(dbtest::countOf(sent, "<pageNumber>-1</pageNumber>"), 2u);
    EXPECT_EQ(sent.find("state="), std::string::npos);

    const auto paths = client.getPathsToObject(request(kBolt));
    ASSERT_EQ(paths.value.size(), 2u);
    // A path runs from the root down to the object and includes the object itself as its last
    // entry.
    EXPECT_EQ(paths.value[0].back().objectRef, kBolt);
    EXPECT_EQ(paths.value[1].size(), 3u);  // root, "New this season", the bolt

    EXPECT_EQ(client.getNodeFilters().value.size(), 3u);

    dtpSearchParameters search;
    search.context = kEnglish;
    search.workspace = kMain;
    search.searchString = u"hex";
    search.searchTypes = {1};
    const auto found = client.search(search);
    ASSERT_FALSE(found.failed);
    EXPECT_EQ(found.value.size(), 3u);

    dtpTypeAheadParams typeAhead;
    typeAhead.context = kEnglish;
    typeAhead.workspace = kMain;
    typeAhead.searchString = u"washer";
    typeAhead.filterObjectTypeIDs = {u"Product"};  // not the group "Nuts and washers"
    const auto matches = client.typeAheadSearch(typeAhead);
    ASSERT_EQ(matches.value.size(), 1u);
    EXPECT_EQ(matches.value[0].name, u"Washer M8");
    // A match's path ends with the matched object, as the paths above do, though here the entries
    // are plain object references.
    EXPECT_EQ(matches.value[0].path.back(), kWasher);
}

TEST_F(dtpObjectRetrievalClientTest, ContextList) {
    // The context list needs the connection data but no retrieval client, so it can be fetched on
    // its own.
    const auto contexts = dtpContextInterface::fetchContextList(db.getConnectionData());
    ASSERT_FALSE(contexts.failed);
    ASSERT_EQ(contexts.value.size(), 2u);
    EXPECT_EQ(contexts.value[1].toString(), u"dtpContextDetail(OK, ctx-en, English)");
    EXPECT_NE(journal().back().body.find("<userName>demo</userName>"), std::string::npos);

    // With an access token the credentials go as the Bearer header only.
    ASSERT_TRUE(db.authenticateWithToken(server->http(), "demo-access-token"));
    // Removes whatever the login left in the journal, so that the entry checked below is the one
    // for the context list.
    server->server->clearJournal();
    // The get... form returns the bare list, without the failed flag that fetchContextList adds.
    EXPECT_EQ(dtpContextInterface::getContextList(db.getConnectionData()).size(), 2u);
    const vorntest::JournalEntry sent = journal().back();
    EXPECT_EQ(sent.bearer, "demo-access-token");
    EXPECT_EQ(sent.body.find("userName"), std::string::npos);
    EXPECT_EQ(sent.body.find("password"), std::string::npos);
}

// The paths of an answer are identified by position. Skipping the nil entry would give two paths
// and move F-new from index 2 to index 1.
TEST_F(dtpObjectRetrievalClientTest, ANilPathEntryIsKeptAsAnEmptyPath) {
    // Written out in full because a nil entry between two real paths is needed. The xsi prefix has
    // to be declared here for xsi:nil to be recognised.
    const std::string envelope =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
        "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:obj=\"urn:ObjectRetrievalWS\"><SOAP-ENV:Body>"
        "<obj:getPathsToObjectResponse><result>"
        "<value><objects><status>OK</status><objectID>F-root</objectID></objects></value>"
        "<value xsi:nil=\"true\"/>"
        "<value><objects><status>OK</status><objectID>F-new</objectID></objects></value>"
        "</result></obj:getPathsToObjectResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    Injection reply;
    reply.kind = Injection::Kind::Raw;
    reply.path = "ObjectRetrievalWS";
    reply.body = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                 std::to_string(envelope.size()) + "\r\nConnection: close\r\n\r\n" + envelope;
    inject(reply);
    const auto paths = client.getPathsToObject(request(kBolt));
    ASSERT_FALSE(paths.failed);
    ASSERT_EQ(paths.value.size(), 3u);
    ASSERT_EQ(paths.value[0].size(), 1u);
    EXPECT_EQ(paths.value[0][0].objectRef.objectID, u"F-root");
    EXPECT_TRUE(paths.value[1].empty());
    ASSERT_EQ(paths.value[2].size(), 1u);
    EXPECT_EQ(paths.value[2][0].objectRef.objectID, u"F-new");
}
