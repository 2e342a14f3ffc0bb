// End to end: the browser log-in of the connect dialog with both plug-ins in the host program, the
// test browser logging in as the demo user at the test server's provider: discovery, the browser's
// log-in, the code exchanged for tokens and SOAP calls with the access token; renewals with
// two-second lifetimes on the host's manual clock; the provider's refusals and a stopped server; an
// http server declined; and no code, verifier, state or token left in the data folder, the output
// or the journal.
#include "HttpsFlowTest.h"
#include "OpenIDProvider.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class OpenIDFlow : public HttpsFlowTest {
protected:
    // Runs the host with the test browser, which logs in as demo with the password file.
    ProgramOutcome playWithBrowser(const std::string& flow, const std::string& options = "") {
        return play(flow, "plugins",
                    "VORN_TEST_BROWSER_CA=" + server.certificates.caFile + " VORN_TEST_BROWSER_PASSWORD_FILE=" + home +
                        "/demo.pw",
                    options + " --browser " + TESTBROWSER_PROGRAM);
    }
    std::string serverOnly() const { return "type 0xa7b18 \"" + url() + "\"\nok\n"; }
    // A browser log-in the dialog refuses on the server's field: the flow (after the server is
    // typed and OK pressed) ends with the dialog cancelled, exit 1, and no step of it failed.
    ProgramOutcome refusedLogIn(const std::string& steps) {
        const ProgramOutcome run = playWithBrowser(serverOnly() + steps + "cancel\nexpect dialog 2100 cancelled\n");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("user: validation refused 0xa7b18"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("the user flow failed"), std::string::npos) << run.output;
        return run;
    }
    void configure(int expiresIn, int refreshExpiresIn, vorntest::OpenIDSettings::Fault fault, int honouredSeconds = 0) {
        vorntest::OpenIDSettings settings;
        settings.expiresIn = expiresIn;
        settings.refreshExpiresIn = refreshExpiresIn;
        settings.fault = fault;
        settings.honouredSeconds = honouredSeconds;
        server.server->openID().configure(settings);
    }
    // The journal's paths in order, without their queries.
    std::vector<std::string> paths() const {
        std::vector<std::string> result;
        for (const vorntest::JournalEntry& entry : server.server->journal())
            result.push_back(entry.method + " " + entry.path.substr(0, entry.path.find('?')));
        return result;
    }
    // Every file below the home, and the journal, free of the provider's secrets.
    void expectNoSecretsLeft(const std::string& output) const {
        std::string everything = output;
        for (const auto& file : std::filesystem::recursive_directory_iterator(home))
            if (file.is_regular_file()) everything += ReadFile(file.path().string());
        for (const vorntest::JournalEntry& entry : server.server->journal())
            everything += entry.path + entry.bearer + entry.body;
        const std::vector<std::string> secrets = server.server->openID().secretsSeen();
        EXPECT_FALSE(secrets.empty());
        for (const std::string& secret : secrets) EXPECT_EQ(everything.find(secret), std::string::npos) << secret;
    }
};

TEST_F(OpenIDFlow, OnlyTheServerTypedLogsInThroughTheBrowser) {
    const ProgramOutcome run = playWithBrowser(versionAnswer() + serverOnly() + "expect dialog 2100 ok\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("vorntestbrowser: the listener answered 200"), std::string::npos) << run.output;
    const std::vector<std::string> order = paths();
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(order[0], "GET /auth/openid-configuration");
    EXPECT_EQ(order[1], "GET /auth/authorize");
    EXPECT_EQ(order[2], "POST /auth/authorize");
    EXPECT_EQ(order[3], "POST /auth/token");
    // Then the services, with the issued access token.
    size_t soap = 0;
    for (const vorntest::JournalEntry& entry : server.server->journal()) {
        if (entry.path.rfind("/auth/", 0) == 0) continue;
        ++soap;
        EXPECT_EQ(entry.bearer, "issued-access-1") << entry.path;
    }
    EXPECT_GE(soap, 1u);
    // An empty user name, which the settings leave out.
    EXPECT_EQ(kept().find(" UN=\""), std::string::npos) << kept();
    EXPECT_NE(kept().find("S=\"" + url() + "\""), std::string::npos) << kept();
    expectNoSecretsLeft(run.output);
}

// On the manual clock the six idle seconds take no real time, so that the renewals are exact
// whatever the machine's load; the provider announces two-second lifetimes but honours its tokens
// for minutes of real time, which a loaded machine may take between two renewals.
TEST_F(OpenIDFlow, WithTwoSecondLifetimesTheTokenIsRenewedEverySecondOfTheHostClock) {
    configure(2, 2, vorntest::OpenIDSettings::Fault::kNone, 600);
    const ProgramOutcome run = playWithBrowser(
        versionAnswer() + serverOnly() + "expect dialog 2100 ok\nidle 6\nui-planned-page PP-13\n", "--clock manual");
    ASSERT_EQ(run.status, 0) << run.output;
    // The code's exchange, then a renewal at each of the first five seconds: the planned page's
    // calls after the six go with the sixth token.
    const std::vector<vorntest::JournalEntry> journal = server.server->journal();
    const auto lastCall = std::find_if(journal.rbegin(), journal.rend(), [](const vorntest::JournalEntry& entry) {
        return entry.path.rfind("/auth/", 0) != 0;
    });
    ASSERT_NE(lastCall, journal.rend());
    EXPECT_EQ(lastCall->bearer, "issued-access-6");
    const auto tokenRequest = [](const vorntest::JournalEntry& entry) { return entry.path == "/auth/token"; };
    EXPECT_EQ(std::count_if(journal.begin(), lastCall.base(), tokenRequest), 6);
    expectNoSecretsLeft(run.output);
}

TEST_F(OpenIDFlow, RefusalsOfTheProviderOrItsTokenEndpointKeepTheDialogOpenOnTheServer) {
    std::string outputs;
    // A denial, which brings the provider's reason, below.
    for (const auto fault : {vorntest::OpenIDSettings::Fault::kNoCode, vorntest::OpenIDSettings::Fault::kOtherSession}) {
        configure(300, 1800, fault);
        const ProgramOutcome run = refusedLogIn("expect alert 0xa7b00kinVORNCDBConnectionFailed\n");
        EXPECT_EQ(kept().find("S=\"" + url()), std::string::npos);
        outputs += run.output;
    }
    // The token endpoint's HTTP refusal is logged, not alerted: the dialog's alert is the only one.
    configure(300, 1800, vorntest::OpenIDSettings::Fault::kNone);
    server.server->inject(vorntest::Injection::HttpStatus(401, "/auth/token", 1, "{\"error\":\"unauthorized_client\"}"));
    const ProgramOutcome refused = refusedLogIn("expect alert 0xa7b00kinVORNCDBConnectionFailed\n");
    EXPECT_EQ(refused.output.find("gave no access token"), std::string::npos) << refused.output;
    EXPECT_NE(ReadFile(dataFolder + "logs/inVORN.0.log").find("Error getting token. HTTP 401: {\"error\":\"unauthorized_client\"}"),
              std::string::npos);
    expectNoSecretsLeft(outputs + refused.output);
}

// Local processes that connect to the listener ahead of the browser, sixteen silent and six that
// send the start of a request and stop, hold up neither the browser's redirect (the test browser
// gives up after 30 seconds, as a real one does) nor the log-in.
TEST_F(OpenIDFlow, ConnectionsAheadOfTheBrowserDoNotHoldUpTheLogIn) {
    const std::string browser = home + "/crowded-browser";
    std::ofstream(browser) << "#!/bin/bash\n"
                              "port=$(printf '%s' \"$1\" | sed -n 's/.*redirect_uri=http%3A%2F%2Flocalhost%3A\\([0-9]*\\).*/\\1/p')\n"
                              "for i in $(seq 16); do exec {fd}<>/dev/tcp/127.0.0.1/$port; done\n"
                              "for i in $(seq 6); do exec {fd}<>/dev/tcp/127.0.0.1/$port; printf 'GET /?st' >&$fd; done\n"
                              "exec " TESTBROWSER_PROGRAM " \"$1\"\n";
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    const ProgramOutcome run = play(versionAnswer() + serverOnly() + "expect dialog 2100 ok\n", "plugins",
                                    "VORN_TEST_BROWSER_CA=" + server.certificates.caFile +
                                        " VORN_TEST_BROWSER_PASSWORD_FILE=" + home + "/demo.pw",
                                    "--browser " + browser);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("vorntestbrowser: the listener answered 200"), std::string::npos) << run.output;
    EXPECT_NE(kept().find("S=\"" + url() + "\""), std::string::npos) << kept();
    EXPECT_NE(ReadFile(dataFolder + "logs/inVORN.0.log").find("the one idle longest is closed"), std::string::npos)
        << "more connections came than the listener serves at once";
}

// The provider's reason for a denial is the detail of the dialog's alert, on one line, its controls dropped.
TEST_F(OpenIDFlow, TheProvidersReasonForADenialIsShownWithTheAlert) {
    vorntest::OpenIDSettings settings;
    settings.fault = vorntest::OpenIDSettings::Fault::kDeny;
    for (const std::string description : {"", "Account locked\r\n\x1b[31m until Monday\a"}) {
        settings.denyDescription = description;
        server.server->openID().configure(settings);
        const ProgramOutcome run = refusedLogIn("");
        const std::string reason = description.empty() ? "access_denied" : "access_denied: Account locked [31m until Monday";
        EXPECT_NE(run.output.find("error alert: The log-in was refused: check the server, the user name and the password\n" +
                                  reason + " (answer 1)"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find_first_of("\x1b\a"), std::string::npos);
        EXPECT_EQ(kept().find("S=\"" + url()), std::string::npos);
    }
}

// The discovery's authorisation endpoint: its own query is kept and the request's parameters
// follow it; one with a control byte or a space is not given to the browser.
TEST_F(OpenIDFlow, TheAuthorizationEndpointsQueryIsKeptAndAnEndpointThatIsNoAddressRefused) {
    vorntest::OpenIDSettings settings;
    settings.authorizationSuffix = "?prompt=login";
    server.server->openID().configure(settings);
    const ProgramOutcome run = playWithBrowser(versionAnswer() + serverOnly() + "expect dialog 2100 ok\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<vorntest::JournalEntry> journal = server.server->journal();
    ASSERT_GE(journal.size(), 2u);
    EXPECT_EQ(journal[1].path.rfind("/auth/authorize?prompt=login&response_type=code&", 0), 0u) << journal[1].path;

    for (const char* suffix : {"\\u0007", " x", "\\r\\nX-Injected: yes"}) {
        SCOPED_TRACE(suffix);
        settings.authorizationSuffix = suffix;
        server.server->openID().configure(settings);
        server.server->clearJournal();
        const ProgramOutcome refused = refusedLogIn("expect alert 0xa7b00kinVORNCDBOAuthBadEndpoint\n");
        EXPECT_EQ(refused.output.find("vorntestbrowser"), std::string::npos) << refused.output;
        EXPECT_EQ(paths(), std::vector<std::string>{"GET /auth/openid-configuration"});
    }
}

TEST_F(OpenIDFlow, AStoppedServerOrAnHttpServerIsNoLogIn) {
    const std::string address = url();
    server.server->stop();
    // The transport's alert names what failed; the dialog's says the log-in was refused.
    const ProgramOutcome stopped = refusedLogIn("expect alert 0xa7b00kinVORNCDBConnectionFailed\n");
    EXPECT_NE(stopped.output.find("The server's log-in service could not be reached"), std::string::npos) << stopped.output;

    std::string http = address;
    http.replace(0, 5, "http");
    const ProgramOutcome plain = playWithBrowser("type 0xa7b18 \"" + http + "\"\nok\n"
                                                 "expect alert 0xa7b00kinVORNCDBInvalidUser\n"
                                                 "cancel\nexpect dialog 2100 cancelled\n");
    EXPECT_EQ(plain.status, 1) << plain.output;
    EXPECT_NE(plain.output.find("user: validation refused 0xa7b16"), std::string::npos) << plain.output;
    EXPECT_EQ(plain.output.find("vorntestbrowser"), std::string::npos) << plain.output;
}

TEST_F(OpenIDFlow, CancellingTheProgressBarEndsTheWaitForTheBrowser) {
    // A browser that never comes back: the wait ends with the cancel, not with the time limit.
    const auto start = std::chrono::steady_clock::now();
    const ProgramOutcome run = play("answer progress 2\n" + serverOnly() +
                                        "expect alert 0xa7b00kinVORNCDBConnectionFailed\n"
                                        "cancel\nexpect dialog 2100 cancelled\n",
                                    "plugins", "", "--browser true");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("user: validation refused 0xa7b18"), std::string::npos) << run.output;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(OpenIDFlow, TheDialogWithOnlyTheServerTypedIsDrawnForAPerson) {
    const std::string picture = home + "/openid";
    const ProgramOutcome run = playWithBrowser("type 0xa7b18 \"" + url() + "\"\n"
                                               "snapshot dialog " + picture + ".html\n"
                                               "snapshot dialog " + picture + ".png\n" +
                                               versionAnswer() + "ok\nexpect dialog 2100 ok\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(ReadFile(picture + ".html").find(url()), std::string::npos);
    EXPECT_GT(ReadFile(picture + ".png").size(), 1000u);
}

}  // namespace
