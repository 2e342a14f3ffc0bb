// Every file the host program and its flow steps write for the user, with both plug-ins loaded,
// tried on paths that are no file to write: a device node, a pipe, a folder, a link to a file and a
// file in a missing folder. Each is refused at once with the path and the reason, or written through
// the link; nothing but a regular file is ever replaced, and no run waits on a pipe or a device.
#include "FileContent.h"
#include "ProgramRun.h"
#include "TestHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// A run stopped by this bound waited on its target: timeout(1) then exits 124.
constexpr const char* kBound = "timeout -k 5 60 ";
constexpr int kTimedOut = 124;

// What a writer takes at its path.
enum class Takes {
    kFile,      // writes a file there
    kFolder,    // writes files into the folder there
    kReadFile,  // reads a file there (the rows a tree is checked against)
};

// One file-writing path of the host program: the run that writes (or reads) the target.
struct Writer {
    const char* name;
    Takes takes;
    // The host's options and job after --plugins, and the flow's lines, for the target.
    std::function<std::string(const std::string& document, const std::string& target)> options;
    std::function<std::string(const std::string& document, const std::string& target)> flow;
};

void PrintTo(const Writer& writer, std::ostream* out) { *out << writer.name; }

std::string quoted(const std::string& path) { return "\"" + path + "\""; }
std::string none(const std::string&, const std::string&) { return ""; }

// The object tree's rows with nobody logged in, as the rows step compares them.
const char* kEmptyTreeRows = "tree 0xa7b01: 0 rows\n";

const Writer kWriters[] = {
    {"save", Takes::kFile, [](auto&, auto&) { return std::string("plugins"); },
     [](auto& document, auto& target) { return "front " + quoted(document) + "\nsave " + quoted(target) + "\n"; }},
    {"snapshot", Takes::kFile, [](auto&, auto& target) { return "snapshot panel 0xa7b00 " + target; }, none},
    {"preview", Takes::kFile, [](auto&, auto&) { return std::string("plugins"); },
     [](auto& document, auto& target) { return "front " + quoted(document) + "\npreview 1 " + quoted(target) + "\n"; }},
    // The preferences dialog's export, through the save chooser (an existing file replaced after
    // its question is answered).
    {"export", Takes::kFile, [](auto&, auto&) { return std::string("dialog 2320"); },
     [](auto&, auto& target) {
         return "answer chooser " + quoted(target) + "\n" + (fs::is_regular_file(target) ? "answer alert 1\n" : "") +
                "on dialog 2320\n  press 0xa7b38\n  cancel\nend\n";
     }},
    {"render", Takes::kFolder, [](auto& document, auto& target) { return "render " + document + " --png " + target; },
     none},
    {"pdf", Takes::kFile, [](auto& document, auto& target) { return "render " + document + " " + target; }, none},
    {"rows", Takes::kReadFile, [](auto&, auto&) { return std::string("plugins"); },
     [](auto&, auto& target) { return "show panel 0xa7b00\nrows 0xa7b01 " + quoted(target) + "\n"; }},
    {"workspace", Takes::kFile, [](auto&, auto& target) { return "--workspace " + target + " plugins"; }, none},
};

class SafeWrites : public ::testing::TestWithParam<Writer> {
protected:
    void SetUp() override {
        document = home.path + "/document.vdoc";
        ASSERT_EQ(host("--no-plugins new " + document).status, 0);
        fs::create_directory(home.path + "/targets");
    }
    ProgramOutcome host(const std::string& arguments, const std::string& flow = "") const {
        std::string flowOption;
        if (!flow.empty()) {
            std::ofstream(home.path + "/flow.txt", std::ios::trunc) << flow;
            flowOption = " --ui-flow " + home.path + "/flow.txt";
        }
        return RunProgram(kBound + ("env HOME=" + home.path + " ") + VORNHOST_PROGRAM + " --plugins " + PLUGINS_DIR +
                          flowOption + " " + arguments);
    }
    ProgramOutcome write(const std::string& target) const {
        const Writer& writer = GetParam();
        return host(writer.options(document, target), writer.flow(document, target));
    }
    // What a link's file holds before the run: the host's bare workspace where the writer reads one
    // first (the plug-ins add their settings), the rows to compare where it reads rows, else a plain
    // file's old bytes.
    void seed(const std::string& path) const {
        const std::string name = GetParam().name;
        if (name == "workspace")
            ASSERT_EQ(host("--no-plugins --workspace " + path + " plugins").status, 0);
        else
            std::ofstream(path) << (name == "rows" ? kEmptyTreeRows : "old\n");
    }

    Home home;
    std::string document;
};

TEST_P(SafeWrites, OnlyARegularFileIsWrittenOrReplacedAndNothingWaits) {
    const Writer& writer = GetParam();
    const std::string targets = home.path + "/targets/";
    // A device node of the test's own (as /dev/null: what is written to it is lost without a
    // word); where none may be made, a second pipe stands for it.
    std::string device = targets + "device";
    const bool madeDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (!madeDevice) {
        ASSERT_EQ(::mkfifo(device.c_str(), 0600), 0);
    }
    ASSERT_EQ(::mkfifo((targets + "pipe").c_str(), 0600), 0);
    fs::create_directory(targets + "folder");
    seed(targets + "linked");
    const std::string linkedBefore = ReadFile(targets + "linked");
    fs::create_symlink(targets + "linked", targets + "link");

    const bool reads = writer.takes == Takes::kReadFile, intoFolder = writer.takes == Takes::kFolder;
    const char* notAFile = reads ? "is not a regular file" : nullptr;
    struct Case {
        std::string path;
        const char* said;  // the reason given when refused; null when written (or read)
        std::function<bool()> left;
    };
    const Case cases[] = {
        {device, notAFile ? notAFile : madeDevice ? "it is a device" : "it is a pipe",
         [&] { return madeDevice ? fs::is_character_file(device) : fs::is_fifo(device); }},
        {targets + "pipe", notAFile ? notAFile : "it is a pipe", [&] { return fs::is_fifo(targets + "pipe"); }},
        {targets + "folder", notAFile ? notAFile : intoFolder ? nullptr : "it is a folder",
         [&] {
             return fs::is_directory(targets + "folder") &&
                    (intoFolder ? fs::is_regular_file(targets + "folder/page-1.png") : fs::is_empty(targets + "folder"));
         }},
        {targets + "link", intoFolder ? "it is a symbolic link to a file" : nullptr,
         [&] {
             const bool changed = ReadFile(targets + "linked") != linkedBefore;
             return fs::is_symlink(targets + "link") && fs::read_symlink(targets + "link") == targets + "linked" &&
                    fs::is_regular_file(targets + "linked") && changed == !(reads || intoFolder);
         }},
        {targets + "missing/out", "No such file or directory", [&] { return !fs::exists(targets + "missing"); }},
    };
    for (const Case& c : cases) {
        const ProgramOutcome run = write(c.path);
        ASSERT_NE(run.status, kTimedOut) << writer.name << " waited on " << c.path << ":\n" << run.output;
        EXPECT_EQ(run.status, c.said ? 1 : 0) << writer.name << " " << c.path << ":\n" << run.output;
        if (c.said) {
            // Said with the path it is about.
            const size_t reason = run.output.find(c.said);
            EXPECT_NE(reason, std::string::npos) << writer.name << " " << c.path << ":\n" << run.output;
            const size_t line = run.output.rfind('\n', reason) + 1;
            EXPECT_NE(run.output.substr(line, reason - line).find(c.path), std::string::npos)
                << writer.name << " " << c.path << ":\n" << run.output;
        }
        EXPECT_TRUE(c.left()) << writer.name << " " << c.path << ":\n" << run.output;
    }
    // No temporary file is left beside any target.
    std::string left;
    for (const auto& entry : fs::recursive_directory_iterator(targets))
        if (entry.path().extension() == ".tmp") left += entry.path().string() + " ";
    EXPECT_EQ(left, "");
}

INSTANTIATE_TEST_SUITE_P(EveryWriter, SafeWrites, ::testing::ValuesIn(kWriters),
                         [](const ::testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

}  // namespace
