// The test server's command line: its help, and the exit statuses of what it cannot serve.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the built test server program once for each row of a table of arguments and compares its
// exit status and a piece of its output. Status 0 goes with help, 2 with options or values that
// are refused, and 1 with a data folder that cannot be used. Help wins over a port given before
// it.
TEST(TestServerCommandLine, HelpAndEveryRefusalSayWhy) {
    const std::string program = std::string(VORN_BINARY_DIR) + "/tools/testserver/vorntestserver";
    struct Case {
        const char* arguments;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {"--help", 0, "--data DIR"},
        {"--port 0 --help", 0, "Exit status"},
        {"--bogus", 2, "unknown option --bogus"},
        {"--port", 2, "--port needs a value"},
        {"--port 70000", 2, "--port needs a port from -1 to 65535, not \"70000\""},
        {"--https-port x", 2, "not \"x\""},
        {"--https-port 0", 2, "--https-port needs --tls-dir"},
        {"--data /nonexistent", 1, "the data folder /nonexistent is not a folder"},
        {"--data /dev/null", 1, "the data folder /dev/null is not a folder"},
    };
    for (const Case& c : cases) {
        const ProgramOutcome outcome = RunProgram(program + " " + c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.said), std::string::npos) << c.arguments << ": " << outcome.output;
        // A refused start must not print "ready" either, so that nobody waiting for that word
        // takes it for running.
        if (c.status != 0) { EXPECT_EQ(outcome.output.find("ready"), std::string::npos) << c.arguments; }
    }
}

}  // namespace
