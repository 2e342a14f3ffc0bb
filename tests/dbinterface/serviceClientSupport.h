#pragma once
// Fixture of the tests of the smaller service clients: one test server per suite, started afresh
// for each test (so that no test sees what an earlier one wrote), a data folder with the suite's
// log rules per test, a fresh connection as "demo" per test (so every client's
// connection-dependent state starts empty), retry pauses that only count, the server's journal
// and the alerts shown.

#include "ScopedInstall.h"
#include "SoapRetryCounter.h"
#include "dtpDBInterface.h"
#include "dtpUserMessageHandler.h"
#include "testServerSupport.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace servicetest {

using dbtest::kDraft;
using dbtest::kEnglish;
using dbtest::kGerman;
using dbtest::kMain;

class ServiceClientTest : public testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<dbtest::RunningServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    explicit ServiceClientTest(const dbtest::Settings& logRules = {}) : data(logRules) {}

    void SetUp() override {
        // The server keeps the documents and values written to it for its run.
        ASSERT_TRUE(server->restart());
        ASSERT_TRUE(login());
        server->server->clearJournal();
        dtpUserMessageRecorder::getInstance().clear();
    }
    void TearDown() override {
        disconnect();
        server->server->clearInjections();
    }

    bool login() { return db.authenticate(server->http(), u"demo", "demo", u"", 0, u"", ""); }
    // Ends the connection; every observer is told.
    void disconnect() { db.updateAccessToken(""); }
    // A new connection, as after a log-in to another server.
    void reconnect() {
        disconnect();
        ASSERT_TRUE(login());
        server->server->clearJournal();
    }

    static std::vector<vorntest::JournalEntry> journal() { return server->server->journal(); }
    // Requests whose path or body names the operation or endpoint.
    static size_t calls(const std::string& operation) {
        size_t n = 0;
        for (const vorntest::JournalEntry& entry : journal())
            n += entry.path.find(operation) != std::string::npos || entry.body.find(operation) != std::string::npos;
        return n;
    }
    static void inject(vorntest::Injection injection) { server->server->inject(std::move(injection)); }
    static vorntest::Injection httpStatus(const std::string& path, int status, int count) {
        const vorntest::Injection injection = vorntest::Injection::HttpStatus(status, path, count);
        return injection;
    }
    static vorntest::Injection serverFault(const std::string& path, int count) {
        vorntest::Injection injection;
        injection.kind = vorntest::Injection::Kind::Fault;
        injection.path = path;
        injection.code = "Server";
        injection.text = "database gone";
        injection.count = count;
        return injection;
    }
    // A whole HTTP reply with the SOAP body, sent instead of the service's answer.
    static vorntest::Injection rawReply(const std::string& path, const std::string& namespaces, const std::string& body) {
        return dbtest::soapReply(path, namespaces, body);
    }

    static std::vector<dtpUserMessageRecorder::Message> alerts() {
        return dtpUserMessageRecorder::getInstance().messages();
    }

    static inline std::unique_ptr<dbtest::RunningServer> server;
    dbtest::DataFolder data;
    dtpDBInterface& db = dtpDBInterface::getInstance();
    std::vector<std::chrono::milliseconds> retryPauses;
    ScopedSetting<SoapRetryCounter::Sleeper> retrySleeper{
        SoapRetryCounter::setSleeper, [this](std::chrono::milliseconds pause) { retryPauses.push_back(pause); }};
};

}  // namespace servicetest
