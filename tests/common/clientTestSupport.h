#pragma once
// Fixture of the service-client tests: one test server per suite, started afresh on the sample
// data for each test (so that no test sees what an earlier one wrote), a fresh data folder and log
// per test, a log-in as "demo", retry pauses and export polls that only count, and the server's
// journal to count the calls that reached it.

#include "ScopedInstall.h"
#include "SoapRetryCounter.h"
#include "dtpDBInterface.h"
#include "dtpObjectDetailAdaptor.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpPlaceData.h"
#include "dtpUserMessageHandler.h"
#include "testServerSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace clienttest {

using dbtest::kEnglish;
using dbtest::kMain;
const dtpVORNObjectRef kBolt(u"P-100", u"Product");
const dtpVORNObjectRef kLongBolt(u"P-200", u"Product");
const dtpVORNObjectRef kWasher(u"P-300", u"Product");
const dtpVORNObjectRef kNut(u"P-400", u"Product");

// A place request of the bolt's name at (40, 40) on the layer, in the version.
inline dtpPlaceData boltNameRequest(const std::u16string& layer, const std::u16string& version) {
    dtpPlaceData request;
    request.addAttribPlace(kBolt, dtpAttribID(u"name"), 1);
    request.setPosition(40, 40);
    request.layer = layer;
    request.addVersionID(version);
    return request;
}

inline const dbtest::Settings& clientLog() {
    static const dbtest::Settings rules{{"Prefetch", "debug"},
                                        {"dtpObjectRetrievalInterface", "debug"},
                                        {"BGProcess", "debug"},
                                        {"generic/dbinterface/SoapRetryCounter.cpp", "info"},
                                        {"generic/dbinterface/dtpObjectRetrievalClient.cpp", "debug"},
                                        {"generic/dbinterface/dtpObjectRetrievalCache.cpp", "debug"},
                                        {"generic/dbinterface/dtpObjectDetailAdaptorRest.cpp", "debug"},
                                        {"generic/dbinterface/dtpSoapClientCall.cpp", "debug"}};
    return rules;
}

class ClientTest : public testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<dbtest::RunningServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    explicit ClientTest(const dbtest::Settings& dynamicValues = {}, const dbtest::Settings& moreRules = {})
        : data(withRules(moreRules), dynamicValues) {
        // A plug-in started here takes its data folder from the session's settings, below HOME: a
        // home inside the test's folder keeps its files (handler scripts among them) from the user's.
        setenv("HOME", data.path.c_str(), 1);
    }

    void SetUp() override {
        // The server keeps the documents and values written to it for its run.
        ASSERT_TRUE(server->restart());
        ASSERT_TRUE(login());
        dtpUserMessageRecorder::getInstance().clear();
        client.setClearCachesOnPrefetch(true);
        client.clearCaches(false);
        server->server->clearJournal();
    }
    void TearDown() override {
        // The next test's server reads the sample data again.
        if (samplesChanged)
            std::filesystem::copy(VORN_TESTSERVER_DATA, server->folder + "/data",
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        db.updateAccessToken("");
        server->server->clearInjections();
    }

    static dbtest::Settings withRules(const dbtest::Settings& moreRules) {
        dbtest::Settings rules = clientLog();
        rules.insert(rules.end(), moreRules.begin(), moreRules.end());
        return rules;
    }
    bool login() { return db.authenticate(server->http(), u"demo", "demo", u"", 0, u"", ""); }

    // Requests whose path or SOAP body names the operation.
    static size_t calls(const std::string& operation) {
        size_t n = 0;
        for (const vorntest::JournalEntry& entry : server->server->journal())
            n += entry.path.find(operation) != std::string::npos || entry.body.find(operation) != std::string::npos;
        return n;
    }
    static std::vector<vorntest::JournalEntry> journal() { return server->server->journal(); }
    static void inject(vorntest::Injection injection) { server->server->inject(std::move(injection)); }
    // A file of the server's copy of the sample data.
    static std::string sample(const std::string& name) { return server->folder + "/data/" + name; }
    // Edits the first occurrence of from in a data file of the server's copy; restartServer makes
    // the server read it.
    void changeData(const std::string& file, const std::string& from, const std::string& to) {
        samplesChanged = true;
        const std::string path = sample(file);
        std::string text = ReadFile(path);
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        dbtest::writeFile(path, text.replace(at, from.size(), to));
    }
    void restartServer() {
        ASSERT_TRUE(server->restart());
        ASSERT_TRUE(login());
        client.clearCaches(false);
    }
    void stopServer() {
        server->server->stop();
    }
    // The server answers 503 to every request until the injections are cleared.
    static void answerUnavailable() {
        const vorntest::Injection unavailable = vorntest::Injection::HttpStatus(503, {}, 0);
        inject(unavailable);
    }

    static inline std::unique_ptr<dbtest::RunningServer> server;
    dbtest::DataFolder data;
    dtpDBInterface& db = dtpDBInterface::getInstance();
    dtpObjectRetrievalClient& client = dtpObjectRetrievalClient::getInstance();
    std::vector<std::chrono::milliseconds> retryPauses;
    std::vector<std::chrono::milliseconds> pollPauses;
    // Retries and export polls note their pauses instead of waiting.
    ScopedSetting<SoapRetryCounter::Sleeper> retrySleeper{
        SoapRetryCounter::setSleeper, [this](std::chrono::milliseconds pause) { retryPauses.push_back(pause); }};
    ScopedSetting<dtpObjectDetailAdaptor::ExportWait> exportWait{dtpObjectDetailAdaptor::setExportWait, notedPolls()};
    // The test changed the server's copy of the sample data: it is copied anew after the test.
    bool samplesChanged = false;

private:
    dtpObjectDetailAdaptor::ExportWait notedPolls() {
        dtpObjectDetailAdaptor::ExportWait wait;
        wait.sleeper = [this](std::chrono::milliseconds pause) { pollPauses.push_back(pause); };
        return wait;
    }
};

// The bytes of the form part "data" of a multipart body (an upload's file).
inline std::string uploadedBytes(const std::string& body) {
    const size_t part = body.find("name=\"data\"");
    const size_t start = body.find("\r\n\r\n", part);
    const size_t end = body.rfind("\r\n--");
    if (part == std::string::npos || start == std::string::npos || end == std::string::npos || end < start) return {};
    return body.substr(start + 4, end - start - 4);
}

// A request for an object of the sample catalogue in English, with a selector to fill.
inline dtpObjectDetailRequest request(const dtpVORNObjectRef& object) {
    dtpObjectDetailRequest r(kMain, kEnglish, object, kEnglish, u"", u"");
    r.getOrCreateSelector();
    return r;
}

}  // namespace clienttest
