// The demo job end to end, as `./run demo` runs it: every step against the test server, the short
// summary it prints and the results it keeps (the catalogue PDF with its pictures, prices and
// tables, the job's and the plug-ins' logs, the saved documents), the saved documents and the log
// byte for byte against golden files, a log-in failure with exit status 1 when the server is
// stopped, and the password taken from the environment.
#include "FileContent.h"
#include "PdfInfo.h"
#include "PdfWords.h"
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

namespace fs = std::filesystem;

// The summary a person reads: the demo's details go to its files.
constexpr size_t kMaxSummaryLines = 60;

// One run of the demo into a results folder of its own, removed afterwards.
class DemoRun {
public:
    explicit DemoRun(const std::string& options = "", const std::string& environment = "")
        : out(fs::temp_directory_path() /
              ("vorn-demo-out-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        fs::remove_all(out);
        outcome = RunProgram(environment + " " + VORN_SOURCE_DIR + "/tools/demo.sh " + VORN_BINARY_DIR + " --out " +
                             out.string() + " " + options);
    }
    ~DemoRun() { fs::remove_all(out); }
    DemoRun(const DemoRun&) = delete;
    DemoRun& operator=(const DemoRun&) = delete;

    std::string file(const char* name) const { return ReadFile(out / name); }

    const fs::path out;
    ProgramOutcome outcome;
};

size_t lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

// The summary, the job's log and the catalogue PDF with its pictures, prices and tables.
void expectSummaryAndCatalogue(const DemoRun& run) {
    const std::string& summary = run.outcome.output;
    EXPECT_LE(lines(summary), kMaxSummaryLines) << summary;
    for (const std::string& line : std::vector<std::string>{"logged in to https://127.0.0.1:", "result: done",
                                                            "  document DOC-12 \"TC24_12\", 2 page(s)\n",
                                                            "Results in " + run.out.string()})
        EXPECT_NE(summary.find(line), std::string::npos) << line << "\n" << summary;
    // The event handler's lines are in the job's log, not in the summary.
    EXPECT_EQ(summary.find("event: "), std::string::npos) << summary;
    EXPECT_TRUE(std::regex_search(summary, std::regex("\\([0-9]+ logic events went to the event-handler script")))
        << summary;
    const std::string job = run.file("job.log");
    EXPECT_TRUE(std::regex_search(job, std::regex("== Saved to the server\n(event: [A-Za-z]+\n)*OK\n"))) << job;
    EXPECT_NE(job.find("event: beforeDocumentWrite\n"), std::string::npos) << job;
    EXPECT_FALSE(run.file("inVORN.0.log").empty());

    // Both products are placed (the plan's page is full: they go on to a page of their own); the
    // catalogue has the plan's pages, then the paginated range's.
    std::smatch built, placed, pdf;
    ASSERT_TRUE(std::regex_search(job, built, std::regex("built \"TC24_12\" with ([0-9]+) page"))) << job;
    ASSERT_TRUE(std::regex_search(job, placed, std::regex("P-100 and P-200 placed; the document has ([0-9]+) page")))
        << job;
    EXPECT_EQ(std::stoi(placed[1]), std::stoi(built[1]) + 1);
    ASSERT_TRUE(std::regex_search(summary, pdf, std::regex("PDF catalogue.pdf: ([0-9]+) page\\(s\\), 595.276 x 841.89")))
        << summary;
    const PdfInfo info = ReadPdfInfo((run.out / "catalogue.pdf").string());
    ASSERT_TRUE(info.read) << info.output;
    EXPECT_EQ(std::to_string(info.pages), pdf[1].str());
    EXPECT_GE(info.pages, std::stoi(placed[1]) + 6) << "sixty products take several pages";

    // The range's pictures are images of the PDF, its prices and technical data tables text.
    const ProgramOutcome images = RunProgram("pdfimages -list '" + (run.out / "catalogue.pdf").string() + "'");
    ASSERT_EQ(images.status, 0) << images.output;
    EXPECT_GE(lines(images.output), 2 + 60u) << images.output;  // two header lines, an image per product
    const std::string text = RunProgram("pdftotext '" + (run.out / "catalogue.pdf").string() + "' -").output;
    for (const char* shown : {"Claw hammer 450 g", "EUR 18.90", "Technical data", "Head weight", "Feeler gauge set"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;

    // Every word stands on its page, and the plan's notes are for the team, not for print.
    const PdfWords words = ReadPdfWords((run.out / "catalogue.pdf").string());
    ASSERT_TRUE(words.read) << words.output;
    PdfFrames wholePages;
    for (size_t page = 0; page < words.pages.size(); ++page) wholePages[static_cast<int>(page + 1)] = {words.pages[page]};
    EXPECT_EQ(WordsOutside(words, wholePages), std::vector<std::string>{});
    for (const char* note : {"Check the prices", "New photo from the studio"})
        EXPECT_EQ(words.Text().find(note), std::string::npos) << note;
}

// What differs from run to run or checkout to checkout, made fixed: the run's folder and ports, the
// log's times, the source folder, the source lines of the log's locations (which move with every
// edit) and the saved documents' sizes.
std::string normalised(std::string text) {
    static const std::vector<std::pair<std::regex, std::string>> rules = [] {
        std::vector<std::pair<std::regex, std::string>> made;
        std::error_code error;
        for (const std::string& source :
             std::vector<std::string>{fs::weakly_canonical(VORN_SOURCE_DIR, error).string(), VORN_SOURCE_DIR})
            made.emplace_back(std::regex(std::regex_replace(source, std::regex("[.^$|()\\[\\]{}*+?\\\\]"), "\\$&")),
                              "<source>");
        made.emplace_back(std::regex("/tmp/vorn-demo-[A-Za-z0-9]+"), "<work>");
        made.emplace_back(std::regex("127\\.0\\.0\\.1:[0-9]+"), "127.0.0.1:<port>");
        made.emplace_back(std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}[ T][0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]+)?(Z|[+-][0-9:]+)?"),
                          "<time>");
        made.emplace_back(std::regex("(\\.(cpp|h)\\()[0-9]+:"), "$1<line>:");
        // A saved document's size: it holds its images' links, paths into the checkout.
        made.emplace_back(std::regex("fileSize=\"[0-9]+\""), "fileSize=\"<size>\"");
        return made;
    }();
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
            return "line " + std::to_string(line) + "\n  made:     " + (moreA ? lineA.substr(0, 300) : "<end>") +
                   "\n  expected: " + (moreB ? lineB.substr(0, 300) : "<end>");
    }
}

// The results compared with golden files: the server's document list, the documents it stored and
// the plug-ins' log (the PDF and the job's log are looked at above).
std::vector<std::string> goldenFilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename();
            if (name == "documents.xml" || name == "inVORN.0.log" || entry.path().extension() == ".vdoc")
                names.push_back(name);
        }
    std::sort(names.begin(), names.end());
    return names;
}

// The demo's saved documents (as the server stored them, with the server's list of documents) and
// its log are what they were; VORN_UPDATE_GOLDEN=1 writes what the run made as the new golden files
// instead, for a change of the demo's output made on purpose.
void expectGoldenFiles(const DemoRun& run) {
    const std::vector<std::string> made = goldenFilesIn(run.out);
    for (const char* expected : {"documents.xml", "inVORN.0.log"})
        EXPECT_NE(std::find(made.begin(), made.end(), expected), made.end()) << expected << "\n" << run.outcome.output;
    const fs::path golden = fs::path(VORN_TEST_DIR) / "golden";
    const char* update = std::getenv("VORN_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        fs::remove_all(golden);
        fs::create_directories(golden);
        for (const std::string& name : made) std::ofstream(golden / name, std::ios::binary) << normalised(ReadFile(run.out / name));
    } else {
        EXPECT_EQ(made, goldenFilesIn(golden)) << "(VORN_UPDATE_GOLDEN=1 writes the new golden files)";
        for (const std::string& name : made)
            EXPECT_EQ(firstDifference(normalised(ReadFile(run.out / name)), ReadFile(golden / name)), "")
                << name << " (VORN_UPDATE_GOLDEN=1 writes the new golden files)";
    }
}

// One run of the whole demo, the longest of the tests, is looked at both ways.
TEST(DemoJob, RunsEveryStepKeepsTheCatalogueAndMatchesTheGoldenFiles) {
    const DemoRun run;
    ASSERT_EQ(run.outcome.status, 0) << run.outcome.output << run.file("job.log");
    expectSummaryAndCatalogue(run);
    expectGoldenFiles(run);
}

TEST(DemoJob, FailsAtLogInWhenTheServerIsStopped) {
    const DemoRun run("--no-server");
    EXPECT_EQ(run.outcome.status, 1) << run.outcome.output;
    EXPECT_NE(run.outcome.output.find("log-in to https://127.0.0.1:"), std::string::npos) << run.outcome.output;
    EXPECT_EQ(run.outcome.output.find("== Document from"), std::string::npos) << run.outcome.output;
    EXPECT_FALSE(fs::exists(run.out / "catalogue.pdf"));
}

// The password comes from VORN_DB_PASSWORD (handed to the job in a file, never on a command line):
// a wrong one fails the log-in, and it is written nowhere.
TEST(DemoJob, TakesThePasswordFromTheEnvironmentAndWritesItNowhere) {
    const std::string secret = "wrong-pw-5ecret-marker";
    const DemoRun run("", "VORN_DB_PASSWORD=" + secret);
    EXPECT_EQ(run.outcome.status, 1) << run.outcome.output;
    EXPECT_NE(run.outcome.output.find("log-in to https://127.0.0.1:"), std::string::npos) << run.outcome.output;
    EXPECT_EQ(run.outcome.output.find(secret), std::string::npos) << run.outcome.output;
    for (const auto& entry : fs::directory_iterator(run.out))
        EXPECT_EQ(ReadFile(entry.path()).find(secret), std::string::npos) << entry.path();
}

}  // namespace
