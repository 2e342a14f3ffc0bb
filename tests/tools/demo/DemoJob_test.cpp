// The demo job end to end, as `./run demo` runs it: every step against the test server, and a
// log-in failure with exit status 1 when the server is stopped.
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

ProgramOutcome demo(const std::string& options = "") {
    return RunProgram(std::string(VORN_SOURCE_DIR) + "/tools/demo.sh " + VORN_BINARY_DIR + " " + options);
}

TEST(DemoJob, LogsInBuildsSavesAndWritesThePDF) {
    const ProgramOutcome outcome = demo();
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    // The handler script prints the events it saw; the save's events come before its reply.
    EXPECT_TRUE(std::regex_search(outcome.output, std::regex("== Saved to the server\n(event: [A-Za-z]+\n)*OK\n")))
        << outcome.output;
    for (const char* line : {"logged in to https://127.0.0.1:", "event: beforeDocumentWrite\n", "result: done",
                             "    page detail: version \"V-TC24\", planned page \"PP-12\", preview "})
        EXPECT_NE(outcome.output.find(line), std::string::npos) << line << "\n" << outcome.output;
    // Both products are placed (the plan's page is full: they go on to a page of their own), and
    // the PDF has the document's pages.
    std::smatch built, placed, pdf;
    ASSERT_TRUE(std::regex_search(outcome.output, built, std::regex("built \"TC24_12\" with ([0-9]+) page")))
        << outcome.output;
    ASSERT_TRUE(std::regex_search(outcome.output, placed,
                                  std::regex("P-100 and P-200 placed; the document has ([0-9]+) page")))
        << outcome.output;
    ASSERT_TRUE(std::regex_search(outcome.output, pdf, std::regex("PDF catalogue.pdf: ([0-9]+) page\\(s\\), 595.276 x 841.89")))
        << outcome.output;
    EXPECT_EQ(std::stoi(placed[1]), std::stoi(built[1]) + 1);
    EXPECT_EQ(placed[1], pdf[1]);
}

TEST(DemoJob, FailsAtLogInWhenTheServerIsStopped) {
    const ProgramOutcome outcome = demo("--no-server");
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("log-in to https://127.0.0.1:"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("== Document from"), std::string::npos) << outcome.output;
}

}  // namespace
