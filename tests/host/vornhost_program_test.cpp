// The host program: its help text and the create, save and reopen jobs.
#include "TestFolder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status;
    std::string output;
};

Outcome run(const std::string& arguments) {
    std::string command = std::string(VORNHOST_PROGRAM) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 512> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(VornHostProgram, HelpListsTheJobsAndOptions) {
    Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"new FILE", "info FILE", "resave IN OUT", "plugins", "--plugins DIR", "--workspace FILE",
                             "--server", "--answer N"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
}

TEST(VornHostProgram, AWrongCommandLineSaysWhyAndRunsNothing) {
    struct Case {
        const char* arguments;
        const char* why;
    };
    const Case cases[] = {
        {"", "no job given"},
        {"--no-plugins frobnicate", "unknown job frobnicate"},
        {"--bogus info x", "unknown option --bogus"},
        {"--instance", "--instance needs a value"},
        {"--instance abc plugins", "--instance needs a whole number from 0 to 2147483647, not \"abc\""},
        {"--instance 3x plugins", "not \"3x\""},
        {"--instance -1 plugins", "not \"-1\""},
        {"--instance 99999999999 plugins", "not \"99999999999\""},
        {"--answer 1.5 plugins", "--answer needs a whole number from 0 to 32767, not \"1.5\""},
        {"--answer 40000 plugins", "not \"40000\""},
        {"info", "the job info needs 1 file name(s)"},
        {"info a b", "the job info takes no argument b"},
        {"resave a", "the job resave needs 2 file name(s)"},
        {"new x.vdoc --pages x", "--pages needs a whole number from 1 to 9999, not \"x\""},
        {"new x.vdoc --pages 0", "not \"0\""},
        {"new x.vdoc --pages 2.5", "not \"2.5\""},
        {"new x.vdoc --width -3", "--width needs a number of points above 0 and up to 15552, not \"-3\""},
        {"new x.vdoc --height nan", "not \"nan\""},
        {"new x.vdoc --columns", "--columns needs a value"},
        {"new x.vdoc --bleed 3", "the job new has no option --bleed"},
    };
    for (const Case& c : cases) {
        Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_NE(outcome.output.find(c.why), std::string::npos) << c.arguments << ": " << outcome.output;
        EXPECT_EQ(outcome.output.find("loaded"), std::string::npos) << c.arguments;
    }
    EXPECT_FALSE(std::filesystem::exists("x.vdoc"));
}

TEST(VornHostProgram, CreatesSavesAndReopensADocument) {
    std::filesystem::path dir = TestFolder();
    std::string a = (dir / "a.vdoc").string(), b = (dir / "b.vdoc").string();
    Outcome created = run("--no-plugins new " + a + " --pages 2 --width 300 --height 400");
    ASSERT_EQ(created.status, 0) << created.output;
    Outcome info = run("--no-plugins info " + a);
    ASSERT_EQ(info.status, 0) << info.output;
    EXPECT_NE(info.output.find("document a:"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("spread 2"), std::string::npos);
    EXPECT_NE(info.output.find("bounds 0 0 300 400"), std::string::npos);
    EXPECT_NE(info.output.find("layer Layer 1"), std::string::npos);
    Outcome resaved = run("--no-plugins resave " + a + " " + b);
    ASSERT_EQ(resaved.status, 0) << resaved.output;
    EXPECT_EQ(ReadFile(a), ReadFile(b));
    EXPECT_EQ(run("--no-plugins info " + (dir / "missing.vdoc").string()).status, 1);
}

TEST(VornHostProgram, LoadsPlugInsAndKeepsTheWorkspace) {
    std::filesystem::path dir = TestFolder();
    std::string workspace = (dir / "workspace.vdoc").string();
    std::filesystem::remove(workspace);
    Outcome listed = run(std::string("--plugins ") + FIXTURE_PLUGIN_DIR + " --workspace " + workspace + " plugins");
    ASSERT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("plug-in Fixture (0x98000)"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("implementation 0x98002 FixtureStartup"), std::string::npos);
    EXPECT_NE(ReadFile(workspace).find("vorndocument"), std::string::npos);
}

}  // namespace
