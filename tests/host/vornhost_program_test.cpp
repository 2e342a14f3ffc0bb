// The host program: its help text and the create, save and reopen jobs.
#include "TestFolder.h"
#include "TextTestSupport.h"

#include "ISpreadList.h"
#include "TextFrames.h"
#include "XMLStructure.h"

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
    for (const char* word : {"new FILE", "info FILE", "resave IN OUT", "text FILE", "plugins",
                             "run JOB.jsx [name=value ...] [--timeout S]", "--plugins DIR", "--workspace FILE",
                             "--scripts DIR", "--server", "--answer N"})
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
        {"--cancel-progress 101 plugins", "--cancel-progress needs a whole number from 0 to 100, not \"101\""},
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
        {"run", "the job run needs 1 file name(s)"},
        {"run x.jsx a=1 bogus", "the job run takes arguments name=value, not bogus"},
        {"run x.jsx =1", "not =1"},
        {"run x.jsx --timeout", "--timeout needs a value"},
        {"run x.jsx --timeout 0", "--timeout needs a number of seconds above 0 and up to 86400"},
        {"--scripts", "--scripts needs a value"},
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
    for (const char* line : {"document \"a\"\n", "layer \"Layer 1\"\n", "master spread A-Master\n", "spread 2\n",
                             "number \"1\" single master A-Master at 0 0 300 400 margins 36 36 36 36 columns 0-228\n",
                             "section \"\" from page index 0 numbered from 1"})
        EXPECT_NE(info.output.find(line), std::string::npos) << line << info.output;
    Outcome resaved = run("--no-plugins resave " + a + " " + b);
    ASSERT_EQ(resaved.status, 0) << resaved.output;
    EXPECT_EQ(ReadFile(a), ReadFile(b));
    EXPECT_EQ(run("--no-plugins info " + (dir / "missing.vdoc").string()).status, 1);

    // With facing pages: a right-hand first page, then pairs of a left and a right page.
    ASSERT_EQ(run("--no-plugins new " + a + " --pages 3 --facing").status, 0);
    info = run("--no-plugins info " + a);
    for (const char* side : {"number \"1\" right", "number \"2\" left", "number \"3\" right"})
        EXPECT_NE(info.output.find(side), std::string::npos) << side << info.output;
}

TEST(VornHostProgram, ListsStoriesFramesLinesAndElements) {
    std::string file = TestFile("text.vdoc");
    {
        HostApp app;
        IDataBase* db = DocumentModel::NewDocument();
        UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        UID item = TextFrames::CreateTextFrame(db, spread, {0, 0, 60, 20});
        InterfacePtr<ITextModel> model(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL);
        model->Insert(0, u"Hello\rWorld wide");
        UID element = XMLStructure::MarkRange(db, GetUID(model.get()), 0, 5, u"Greeting");
        InterfacePtr<IXMLElement>(db, element, IID_IXMLELEMENT)->SetAttribute(u"O", u"P-100");
        ASSERT_TRUE(DocumentModel::SaveAs(db, file));
    }
    Outcome listed = run("--no-plugins text " + file);
    EXPECT_EQ(listed.status, 0) << listed.output;
    for (const char* line : {"text \"[m]Hello[m]\\rWorld wide\\r\"",
                             "paragraphs 0-19 style [Default Paragraph]",
                             "column 1: 0-8",
                             "line 0-8 baseline 9.6 left 0 height 14.4 \"[m]Hello[m]\\r\"",
                             "overset from 8",
                             "Greeting (uid", "O=\"P-100\"", "markers 0-6"})
        EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;
    EXPECT_EQ(run("--no-plugins text " + TestFile("missing.vdoc")).status, 1);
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

TEST(VornHostProgram, RunsAJobAndReportsItsResultAlertsAndErrors) {
    std::filesystem::path dir = TestFolder();
    std::string job = (dir / "job.jsx").string();
    std::ofstream(job) << "#target indesign\n"
                          "$.writeln('argument a is ' + app.scriptArgs.getValue('a'));\n"
                          "var doc = app.fixture.newDocument(1);\n"
                          "doc.pages.add();\n"
                          "'answer ' + app.fixture.ask(2);\n";
    std::string plugins = std::string("--plugins ") + FIXTURE_PLUGIN_DIR;
    Outcome ran = run(plugins + " run " + job + " a=1");
    EXPECT_EQ(ran.status, 0) << ran.output;
    for (const char* line : {"argument a is 1\n", "result: answer 2\n", "closed Untitled-1 without saving its changes\n",
                             "error alert: Replace the page? (answer 1)\n"})
        EXPECT_NE(ran.output.find(line), std::string::npos) << line << ran.output;

    std::string failing = (dir / "failing.jsx").string();
    std::ofstream(failing) << "#target indesign\nvar x = 1;\nthrow new Error('the job failed');\n";
    Outcome failed = run(plugins + " run " + failing);
    EXPECT_EQ(failed.status, 1) << failed.output;
    EXPECT_NE(failed.output.find("error: " + failing + ", line 3: Error: the job failed"), std::string::npos)
        << failed.output;

    std::string endless = (dir / "endless.jsx").string();
    std::ofstream(endless) << "while (true) {}";
    Outcome stopped = run("--no-plugins run " + endless + " --timeout 0.2");
    EXPECT_EQ(stopped.status, 1);
    EXPECT_NE(stopped.output.find("ran past its deadline of 0.2 s"), std::string::npos) << stopped.output;
}

}  // namespace
