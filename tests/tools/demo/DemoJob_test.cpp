// The demo job end to end, as `./run demo` runs it: every step against the test server, the saved
// document and the log byte for byte against golden files, and a log-in failure with exit status
// 1 when the server is stopped.
#include "FileContent.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    // The PDF has the document's pages.
    std::smatch built, pdf;
    ASSERT_TRUE(std::regex_search(outcome.output, built, std::regex("built \"TC24_12\" with ([0-9]+) page")))
        << outcome.output;
    ASSERT_TRUE(std::regex_search(outcome.output, pdf, std::regex("PDF catalogue.pdf: ([0-9]+) page\\(s\\), 595.276 x 841.89")))
        << outcome.output;
    EXPECT_EQ(built[1], pdf[1]);
}

// What differs from run to run, made fixed: the run's folder and ports, the log's times, and the
// source lines of the log's locations (which move with every edit).
std::string normalised(std::string text) {
    static const std::vector<std::pair<std::regex, std::string>> rules = {
        {std::regex("/tmp/vorn-demo-[A-Za-z0-9]+"), "<work>"},
        {std::regex("127\\.0\\.0\\.1:[0-9]+"), "127.0.0.1:<port>"},
        {std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}[ T][0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]+)?(Z|[+-][0-9:]+)?"), "<time>"},
        {std::regex("(\\.(cpp|h)\\()[0-9]+:"), "$1<line>:"},
    };
    for (const auto& [pattern, replacement] : rules) text = std::regex_replace(text, pattern, replacement);
    return text;
}

// Where two texts first differ: the line number and both lines; empty when they are equal.
std::string firstDifference(const std::string& made, const std::string& expected) {
    if (made == expected) return {};
    std::istringstream a(made), b(expected);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "the same lines, other line ends";
        if (!moreA || !moreB || lineA != lineB)
            return "line " + std::to_string(line) + "\n  made:     " + (moreA ? lineA : "<end>") +
                   "\n  expected: " + (moreB ? lineB : "<end>");
    }
}

// The files of a folder by name.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The demo's saved documents (as the server stored them, with the server's list of documents) and
// its log are what they were; VORN_UPDATE_GOLDEN=1 writes what the run made as the new golden files
// instead, for a change of the demo's output made on purpose.
TEST(DemoJob, TheSavedDocumentAndTheLogMatchTheGoldenFiles) {
    namespace fs = std::filesystem;
    const fs::path kept = fs::temp_directory_path() / ("vorn-demo-golden-" + std::to_string(::getpid()));
    fs::remove_all(kept);
    const ProgramOutcome outcome = demo("--keep " + kept.string());
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    const std::vector<std::string> made = filesIn(kept);
    for (const char* expected : {"documents.xml", "inVORN.0.log"})
        EXPECT_NE(std::find(made.begin(), made.end(), expected), made.end()) << expected << "\n" << outcome.output;
    const fs::path golden = fs::path(VORN_TEST_DIR) / "golden";
    const char* update = std::getenv("VORN_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        fs::remove_all(golden);
        fs::create_directories(golden);
        for (const std::string& name : made) std::ofstream(golden / name, std::ios::binary) << normalised(ReadFile(kept / name));
    } else {
        EXPECT_EQ(made, filesIn(golden)) << "(VORN_UPDATE_GOLDEN=1 writes the new golden files)";
        for (const std::string& name : made)
            EXPECT_EQ(firstDifference(normalised(ReadFile(kept / name)), ReadFile(golden / name)), "")
                << name << " (VORN_UPDATE_GOLDEN=1 writes the new golden files)";
    }
    fs::remove_all(kept);
}

TEST(DemoJob, FailsAtLogInWhenTheServerIsStopped) {
    const ProgramOutcome outcome = demo("--no-server");
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("log-in to https://127.0.0.1:"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("== Document from"), std::string::npos) << outcome.output;
}

}  // namespace
