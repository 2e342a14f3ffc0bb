#pragma once
// Hosts with the logic plug-in started and a script runner: each test's JavaScript runs as a job
// file, as the server edition runs it. LogicScriptTest has no server; ServerScriptTest logs in to
// the suite's test server first.

#include "LogicTestSupport.h"
#include "clientTestSupport.h"

#include "ScriptManager.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "inVORNLogicScriptUtils.h"

#include <fstream>

// The plug-in's codes of failed script calls.
using ScriptCodes = inVORNLogicScriptUtils;

// Runs the source as the job file "job.jsx" of the folder.
inline ScriptResult runScriptIn(HostApp& app, const std::filesystem::path& folder, const std::string& source) {
    const std::filesystem::path job = folder / "job.jsx";
    std::ofstream(job) << source;
    RunScriptParams params;
    params.showErrorAlert = false;
    return app.Scripting().RunFile(job.string(), params);
}

// The error code the statements end with: 0 when they end without an error, -1 for an error
// without a code.
inline int64_t scriptErrorCode(HostApp& app, const std::filesystem::path& folder, const std::string& statements) {
    ScriptResult result =
        runScriptIn(app, folder, "try { " + statements + "; 0 } catch (e) { e.number === undefined ? -1 : e.number }");
    EXPECT_TRUE(result.succeeded) << result.error;
    return result.succeeded ? std::stoll(std::string(result.value.begin(), result.value.end())) : -1;
}

class LogicScriptTest : public LogicHost {
protected:
    LogicScriptTest() {
        app.SetServerEdition(true);
        app.Startup();
    }

    ScriptResult runScript(const std::string& source) { return runScriptIn(app, home, source); }
    // The script's result text; a failed run fails the test.
    std::u16string runValue(const std::string& source) {
        ScriptResult result = runScript(source);
        EXPECT_TRUE(result.succeeded) << result.error;
        return result.value;
    }
    int64_t errorCode(const std::string& statements) { return scriptErrorCode(app, home, statements); }
};

class ServerScriptTest : public clienttest::ClientTest {
protected:
    // Everything a script call, a log-in and its traffic log is written, so that a test sees what
    // reaches the log.
    explicit ServerScriptTest(const dbtest::Settings& dynamicValues = {}, dbtest::Settings moreRules = {})
        : ClientTest(dynamicValues, withScriptRules(std::move(moreRules))) {
        app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
        app.SetServerEdition(true);
    }
    void SetUp() override {
        ClientTest::SetUp();
        app.Startup();
        // The start-up took the session's settings: the data folder (and the log) are the test's again.
        data.changeSettings([this](dtpVORNAppDataHolder& held) { held.PF = dtpVORNStringUtils::fromUTF8(data.path); });
    }
    void TearDown() override {
        app.Shutdown();
        // A log-in monitors the process-wide log from then on, and a job may load other settings:
        // the tests after this one get both back as they were.
        dtpLog::getInstance().stopMonitoring(true);
        dtpVORNUtils::setVORNAppDataHolder(settings);
        ClientTest::TearDown();
    }

    ScriptResult runScript(const std::string& source) { return runScriptIn(app, data.path, source); }
    std::u16string runValue(const std::string& source) {
        ScriptResult result = runScript(source);
        EXPECT_TRUE(result.succeeded) << result.error;
        return result.value;
    }
    int64_t errorCode(const std::string& statements) { return scriptErrorCode(app, data.path, statements); }
    // The statement that logs in to the test server as the sample user, with the password given.
    std::string connect(const std::string& password = "demo") const {
        return "app.vornLogicPlugin.connectToDatabase('" + dtpVORNStringUtils::toUTF8(server->http()) + "', 'demo', '" +
               password + "')";
    }

    static dbtest::Settings withScriptRules(dbtest::Settings rules) {
        rules.insert(rules.begin(), {{"script", "finest"}, {"serverLog", "finest"}, {"trace", "finest"},
                                     {"soap:sent", "finest"}, {"soap:received", "finest"},
                                     {"dtpXMLActionHandler", "finest"}, {"writePlaceScript", "debug"}});
        return rules;
    }

    const dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
    HostApp app;
};
