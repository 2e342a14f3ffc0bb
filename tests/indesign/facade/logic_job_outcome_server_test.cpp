// The host program's account of a job against the test server: every kind of failing step (a
// refused log-in with its reason, a failed façade call, an error alert, an error of the plug-in's
// log) ends the job with exit status 1 and a line naming it; warnings alone keep exit status 0.
#include "clientTestSupport.h"
#include "LogicTestSupport.h"

#include "ProgramRun.h"
#include "dtpPlaceData.h"
#include "dtpVORNStringUtils.h"

#include <cstdlib>
#include <fstream>
#include <regex>

using namespace clienttest;

namespace {

class JobOutcomeServer : public ClientTest {
protected:
    // The job run with the password, or with none when it is null.
    static ProgramOutcome runJob(const std::string& serverAndUser, const char* password, const std::string& job) {
        if (password)
            setenv("VORN_DB_PASSWORD", password, 1);
        else
            unsetenv("VORN_DB_PASSWORD");
        ProgramOutcome outcome = RunProgram(logicProgram() + serverAndUser + job);
        unsetenv("VORN_DB_PASSWORD");
        return outcome;
    }
    static std::string onServer(const std::u16string& url, const char* user = "demo") {
        return "--db-server " + dtpVORNStringUtils::toUTF8(url) + " --db-user " + user + " ";
    }
};

TEST_F(JobOutcomeServer, EachFailingStepKindFailsTheJobAndSaysWhich) {
    const std::filesystem::path folder(data.path);
    const std::string shelf = (folder / "shelf.vdoc").string(), request = (folder / "request.xml").string();
    ASSERT_EQ(RunProgram(std::string(VORNHOST_PROGRAM) + " --no-plugins new " + shelf).status, 0);
    // A product to place with no version: nothing can be mounted.
    dtpPlaceData place;
    place.addObjectPlace(dtpVORNObjectRef(u"P-100", u"Product"));
    dtpXMLElement element;
    place.toXML(element);
    std::ofstream(request) << dtpVORNStringUtils::toUTF8(element.toString(dtpXMLElement::kTree));

    const std::string http = onServer(server->http());
    struct Case {
        const char* kind;
        std::string serverAndUser;
        const char* password;
        std::string job;
        int status;
        std::string line;  // a whole line of the output
    };
    const Case cases[] = {
        {"accepted", http, "demo", "logic getContextDetail", 0, "result: done"},
        {"wrong password", http, "wrong", "logic getContextDetail", 1,
         "failed: Log-in to " + dtpVORNStringUtils::toUTF8(server->http()) +
             " as demo refused: the server refused the log-in: Login failed: wrong password for user demo"},
        {"unknown user", onServer(server->http(), "nobody"), "demo", "logic getContextDetail", 1,
         "log-in to " + dtpVORNStringUtils::toUTF8(server->http()) +
             " as nobody failed: the server refused the log-in: Login failed: unknown user nobody"},
        {"no password", http, nullptr, "logic getContextDetail", 1,
         "REGEX:log-in to " + dtpVORNStringUtils::toUTF8(server->http()) +
             " as demo failed: no password was given, and the server refused the log-in without one \\(the server "
             "refused the log-in: Login failed: wrong password for user demo\\); .* supplies one \\(set the "
             "environment variable VORN_DB_PASSWORD to the user's password\\)"},
        {"refused connection", onServer(u"http://127.0.0.1:1"), "demo", "logic getContextDetail", 1,
         "REGEX:log-in to http://127.0.0.1:1 as demo failed: the server refused the connection \\(.*\\)"},
        {"certificate not trusted", onServer(server->https()), "demo", "logic getContextDetail", 1,
         "REGEX:log-in to https://.* as demo failed: the server's certificate was not accepted \\(.*\\)"},
        {"failed façade call", http, "demo", "logic getVersionDetail V-NONE", 1,
         "failed: the logic operation getVersionDetail"},
        {"error in the log", http, "demo", "logic openDBDocument DOC-12 Document ctx-en", 1,
         "failed: error in the log: The server object DOC-12:Document in context ctx-en is no document: it holds 0 "
         "document files, not one"},
        {"error alert", http, "demo", "doc " + shelf + " place " + request, 1,
         "failed: error alert: Nothing was placed: no version is mounted in this document"},
    };
    for (const Case& c : cases) {
        const ProgramOutcome outcome = runJob(c.serverAndUser, c.password, c.job);
        EXPECT_EQ(outcome.status, c.status) << c.kind << "\n" << outcome.output;
        const bool pattern = c.line.rfind("REGEX:", 0) == 0;
        const bool found = pattern ? std::regex_search(outcome.output, std::regex("(^|\n)" + c.line.substr(6) + "\n"))
                                   : outcome.output.find(c.line + "\n") != std::string::npos;
        EXPECT_TRUE(found) << c.kind << ": no line " << c.line << "\n" << outcome.output;
        // A failed job never ends as done, and says so last; texts, never keys.
        const size_t last = outcome.output.rfind("result: ");
        ASSERT_NE(last, std::string::npos) << c.kind << "\n" << outcome.output;
        EXPECT_EQ(outcome.output.compare(last, 14, "result: failed") == 0, c.status != 0) << c.kind;
        EXPECT_FALSE(std::regex_search(outcome.output, std::regex("k[A-Z][A-Za-z]+Key|0xa7a00k")))
            << c.kind << "\n" << outcome.output;
    }
    // The place entry that raised the alert answers false.
    const ProgramOutcome placed = runJob(http, "demo", "doc " + shelf + " place " + request);
    EXPECT_NE(placed.output.find("place: false\n"), std::string::npos) << placed.output;
}

// The reason of a refused log-in reaches the plug-in's log as well.
TEST_F(JobOutcomeServer, ARefusedLogInIsLoggedWithItsReason) {
    const ProgramOutcome refused = runJob(onServer(server->http()), "wrong", "logic getContextDetail");
    ASSERT_EQ(refused.status, 1) << refused.output;
    std::string log;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path))
        if (entry.path().extension() == ".log") log += ReadFile(entry.path().string());
    EXPECT_NE(log.find("as demo refused: the server refused the log-in: Login failed: wrong password for user demo"),
              std::string::npos)
        << log;
    // Where the client made the call, not line 0.
    EXPECT_EQ(log.find(".cpp(0:"), std::string::npos) << log;
}

}  // namespace
