// The host program: its help text, the account of a job's outcome, and the create, save and reopen
// jobs.
#include "JobOutcome.h"
#include "ProgramRun.h"
#include "TestFolder.h"
#include "TextTestSupport.h"

#include "ISpreadList.h"
#include "TextFrames.h"
#include "XMLStructure.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using Outcome = ProgramOutcome;

// The arguments are appended as they stand, without quoting, so each space between them separates
// two arguments.
Outcome run(const std::string& arguments) { return RunProgram(std::string(VORNHOST_PROGRAM) + " " + arguments); }

TEST(VornHostProgram, HelpListsTheJobsAndOptions) {
    Outcome help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"new FILE", "info FILE", "resave IN OUT", "text FILE", "plugins",
                             "run JOB.jsx [name=value ...] [--timeout S]", "--plugins DIR", "--workspace FILE",
                             "--scripts DIR", "--server", "--answer N"})
        EXPECT_NE(help.output.find(word), std::string::npos) << word;
}

// JOB --help: that job's lines of the help, and nothing run.
TEST(VornHostProgram, HelpAfterAJobShowsThatJobsUsage) {
    // usage must stand at the very start of the output, while notShown is a piece of another job's
    // help that must not appear.
    struct Case {
        const char* arguments;
        const char* usage;
        const char* notShown;
    };
    // The pair plan and mount-plan shows that a job is found by its whole name, since one name
    // ends with the other. The last case puts an option before the job, which must not hide the
    // job from --help.
    const Case cases[] = {
        {"render --help", "usage: vornhost [options] render FILE OUT.pdf | render FILE --png DIR\n", "info FILE"},
        {"new x.vdoc --help", "usage: vornhost [options] new FILE [--pages N]", "render FILE"},
        {"plan --help", "usage: vornhost [options] plan PLAN CONTEXT WORKSPACE", "mount-plan FILE"},
        {"mount-plan --help", "usage: vornhost [options] mount-plan FILE PLAN", "plan PLAN CONTEXT"},
        {"xmlaction --help", "usage: vornhost [options] xmlaction TEXT", "autopage"},
        {"--no-plugins doc --help", "usage: vornhost [options] doc FILE OPERATION", "logic OPERATION"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 0) << c.arguments;
        // rfind with position 0 can match only at the start, so this asks whether the output
        // begins with the usage line.
        EXPECT_EQ(outcome.output.rfind(c.usage, 0), 0u) << c.arguments << ": " << outcome.output;
        EXPECT_EQ(outcome.output.find(c.notShown), std::string::npos) << c.arguments << ": " << outcome.output;
        EXPECT_EQ(outcome.output.find("loaded"), std::string::npos) << c.arguments;
    }
    // The case "new x.vdoc --help" names a file in the working directory, which would exist now if
    // the job had run.
    EXPECT_FALSE(std::filesystem::exists("x.vdoc"));
    // Asking for help does not excuse an unknown job: the status is 2, as for other wrong command
    // lines, and not the 0 of a help text.
    const Outcome unknown = run("frobnicate --help");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.output.find("unknown job frobnicate"), std::string::npos) << unknown.output;
}

// The last lines of a job: one "failed:" line per failed step, the warnings summed up, and
// "result:" with the job's answer only when nothing failed.
TEST(JobOutcome, FailedStepsWarningsAndTheResult) {
    using JobOutcome::Account;
    // An account of what happened in a job goes in; the verdict and the exact closing lines, in
    // their order, are expected back.
    struct Case {
        const char* name;
        Account account;
        bool failed;
        std::vector<std::string> lines;
    };
    // Gives an account in which nothing has gone wrong and the job has an answer.
    const auto withResult = [](const char* result) {
        Account account;
        account.result = result;
        return account;
    };
    Account step, alert, logged, many, refused, warned, listedOnce;
    step.failedSteps = {"cannot save the document to /no/such.vdoc"};
    alert.errorAlerts = {"Nothing was placed: no version is mounted in this document"};
    logged.loggedErrors = 1;
    // Logged texts end with a line break, which must be gone from the "failed:" line made of them.
    logged.loggedErrorTexts = {"Cannot mount cell C-2 of plan PP-12\n"};
    // The log counts 25 errors but keeps the text of two. The two are listed and the other 25 - 2
    // = 23 share one line, so the result speaks of 3 failed steps, one for each "failed:" line,
    // and not of 25.
    many.loggedErrors = 25;
    many.loggedErrorTexts = {"first", "second"};
    refused.failedSteps = {"Log-in to https://vorn.invalid as demo refused: the server refused the log-in: Login "
                           "failed: wrong password for user demo"};
    // The logged error repeats the failed step apart from its line break, so it must add neither a
    // line nor a step to the count.
    refused.loggedErrors = 1;
    refused.loggedErrorTexts = {"Log-in to https://vorn.invalid as demo refused: the server refused the log-in: "
                                "Login failed: wrong password for user demo\n"};
    // Warnings do not fail a job. One alert and three logged warnings are summed up as 4, the
    // alert is quoted as the first, and the job's answer is still given.
    warned = withResult("answer 2");
    warned.warningAlerts = {"The table row was left out"};
    warned.loggedWarnings = 3;
    warned.loggedWarningTexts = {"a", "b", "c"};
    listedOnce.errorAlerts = {"The page could not be saved to the VORN server"};
    // Of the two logged errors the first repeats the alert and is dropped, while the second is
    // news. One alert and one logged error remain, which makes 2 failed steps.
    listedOnce.loggedErrors = 2;
    listedOnce.loggedErrorTexts = {"The page could not be saved to the VORN server\n", "The upload failed: 500\n"};
    // An account with neither a failure nor a result ends with "result: done", so a job that has
    // no answer of its own still closes with a result line.
    const Case cases[] = {
        {"nothing failed", Account(), false, {"result: done"}},
        {"a script's result", withResult("answer 2"), false, {"result: answer 2"}},
        {"a failed step", step, true,
         {"failed: cannot save the document to /no/such.vdoc", "result: failed (1 failed step)"}},
        {"an error alert", alert, true,
         {"failed: error alert: Nothing was placed: no version is mounted in this document",
          "result: failed (1 failed step)"}},
        {"an error in the log", logged, true,
         {"failed: error in the log: Cannot mount cell C-2 of plan PP-12", "result: failed (1 failed step)"}},
        {"more errors than texts", many, true,
         {"failed: error in the log: first", "failed: error in the log: second",
          "failed: 23 more errors in the log (see the log file)", "result: failed (3 failed steps)"}},
        {"a refused log-in, logged as well", refused, true,
         {"failed: " + refused.failedSteps[0], "result: failed (1 failed step)"}},
        {"warnings only", warned, false,
         {"warnings: 4 (1 alert, 3 in the log), the first: alert: The table row was left out", "result: answer 2"}},
        {"an alert's error logged as well", listedOnce, true,
         {"failed: error alert: The page could not be saved to the VORN server",
          "failed: error in the log: The upload failed: 500", "result: failed (2 failed steps)"}},
    };
    for (const Case& c : cases) {
        const JobOutcome::Report report = JobOutcome::Summarise(c.account);
        EXPECT_EQ(report.failed, c.failed) << c.name;
        // The whole list is compared, so an extra line or a changed order fails the case too.
        EXPECT_EQ(report.lines, c.lines) << c.name;
    }
}

// Status 2 is kept for a command line that cannot be understood; a job that was started and failed
// ends with 1. A caller can tell the two apart by the status alone.
TEST(VornHostProgram, AWrongCommandLineSaysWhyAndRunsNothing) {
    struct Case {
        const char* arguments;
        const char* why;
    };
    // Where a full message has been checked once, the later cases for that option look only for
    // the refused value. The number cases cover text, trailing characters as in 3x, fractions,
    // negative values and values past the limit, such as 40000 against 32767 and 1e9 seconds
    // against 86400.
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
        {"render a", "the job render needs 2 file name(s)"},
        {"render a --png", "--png needs a folder"},
        {"render a b c", "the job render takes no argument c"},
        {"new x.vdoc --pages x", "--pages needs a whole number from 1 to 9999, not \"x\""},
        {"new x.vdoc --pages 0", "not \"0\""},
        {"new x.vdoc --pages 2.5", "not \"2.5\""},
        {"new x.vdoc --width -3", "--width needs a number of points above 0 and up to 15552, not \"-3\""},
        {"new x.vdoc --height nan", "not \"nan\""},
        {"new x.vdoc --columns", "--columns needs a value"},
        {"new x.vdoc --bleed 3", "the job new has no option --bleed"},
        {"new --pages 2", "the job new needs 1 file name(s)"},
        {"new x.vdoc y.vdoc", "the job new takes no argument y.vdoc"},
        {"run", "the job run needs 1 file name(s)"},
        {"run x.jsx a=1 bogus", "the job run takes arguments name=value, not bogus"},
        {"run x.jsx =1", "not =1"},
        {"run x.jsx --timeout", "--timeout needs a value"},
        {"run x.jsx --timeout 0", "--timeout needs a number of seconds above 0 and up to 86400"},
        {"--scripts", "--scripts needs a value"},
        {"--timeout 0 plugins", "--timeout needs a number of seconds above 0 and up to 86400, not \"0\""},
        {"--timeout 1e9 plugins", "not \"1e9\""},
        {"--timeout", "--timeout needs a value"},
        {"--clock", "--clock needs a value"},
        {"--clock fast plugins", "--clock takes system or manual, not \"fast\""},
    };
    for (const Case& c : cases) {
        Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.arguments;
        EXPECT_NE(outcome.output.find(c.why), std::string::npos) << c.arguments << ": " << outcome.output;
        // The word "loaded" in the output would show that the program had gone on to the plug-ins
        // before it refused the command line.
        EXPECT_EQ(outcome.output.find("loaded"), std::string::npos) << c.arguments;
    }
    // Many of the cases are for the job new with the name x.vdoc, and none of them may have
    // created it.
    EXPECT_FALSE(std::filesystem::exists("x.vdoc"));
}

// Each job runs in a process of its own, so what info and resave see has passed through the saved
// file and not through memory.
TEST(VornHostProgram, CreatesSavesAndReopensADocument) {
    std::filesystem::path dir = TestFolder();
    std::string a = (dir / "a.vdoc").string(), b = (dir / "b.vdoc").string();
    Outcome created = run("--no-plugins new " + a + " --pages 2 --width 300 --height 400");
    ASSERT_EQ(created.status, 0) << created.output;
    Outcome info = run("--no-plugins info " + a);
    ASSERT_EQ(info.status, 0) << info.output;
    // The sizes given to the job new must come back: a page 300 wide with margins of 36 on both
    // sides leaves 300 - 72 = 228 for the column, hence "columns 0-228".
    for (const char* line : {"document \"a\"\n", "layer \"Layer 1\"\n", "master spread A-Master\n", "spread 2\n",
                             "number \"1\" single master A-Master at 0 0 300 400 margins 36 36 36 36 columns 0-228\n",
                             "section \"\" from page index 0 numbered from 1"})
        EXPECT_NE(info.output.find(line), std::string::npos) << line << info.output;
    Outcome resaved = run("--no-plugins resave " + a + " " + b);
    ASSERT_EQ(resaved.status, 0) << resaved.output;
    // Opening and saving must give back the same bytes, so nothing that depends on the file's own
    // name, a.vdoc or b.vdoc, may get into the content.
    EXPECT_EQ(ReadFile(a), ReadFile(b));
    // A missing file is a failure of the job, status 1, since the command line itself is in order.
    EXPECT_EQ(run("--no-plugins info " + (dir / "missing.vdoc").string()).status, 1);

    // With facing pages: a right-hand first page, then pairs of a left and a right page. The options
    // of the job new may stand before its file as well.
    ASSERT_EQ(run("--no-plugins new --pages 3 " + a + " --facing").status, 0);
    // The document with facing pages was saved over the first a.vdoc, so this info must show the
    // three new pages and no longer the two single ones.
    info = run("--no-plugins info " + a);
    for (const char* side : {"number \"1\" right", "number \"2\" left", "number \"3\" right"})
        EXPECT_NE(info.output.find(side), std::string::npos) << side << info.output;
}

// A PDF's page count as its page tree states it; -1 when it states none.
int pdfPageCount(const std::string& pdf) {
    // The first page tree node in the file is taken, and the first count after it. A single page,
    // "/Type /Page" without the s, does not match.
    const size_t tree = pdf.find("/Type /Pages");
    const size_t count = tree == std::string::npos ? tree : pdf.find("/Count ", tree);
    // The 7 steps over the characters of "/Count ", and atoi stops at the first character that is
    // no digit: "/Count 3 " gives 3.
    return count == std::string::npos ? -1 : std::atoi(pdf.c_str() + count + 7);
}

// A PNG's width and height from its header.
std::pair<uint32_t, uint32_t> pngSize(const std::string& png) {
    // Reads four bytes, the highest first. The cast to unsigned char matters from 128 up: 400 is
    // stored as 0, 0, 1, 144, and a signed 144 would turn negative and spoil the upper bits.
    // Reading stops at the end of the content, so a missing or empty file gives 0 and fails the
    // comparison instead of reading past the string.
    const auto word = [&png](size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4 && i < png.size(); ++i) value = value << 8 | static_cast<unsigned char>(png[i]);
        return value;
    };
    // A PNG starts with 8 bytes of signature, then the length and the name of the IHDR chunk with
    // 4 bytes each. The width therefore stands at byte 16 and the height at 20.
    return {word(16), word(20)};
}

// The same three-page document goes through both forms of the job, one PDF for all pages and one
// image for each page.
TEST(VornHostProgram, RendersEachPageIntoThePDFOrAnImage) {
    const std::filesystem::path dir = TestFolder();
    const std::string doc = (dir / "three.vdoc").string(), pdf = (dir / "three.pdf").string();
    ASSERT_EQ(run("--no-plugins new " + doc + " --pages 3 --width 300 --height 400").status, 0);
    const Outcome rendered = run("--no-plugins render " + doc + " " + pdf);
    ASSERT_EQ(rendered.status, 0) << rendered.output;
    EXPECT_NE(rendered.output.find("rendered 3 page(s)"), std::string::npos) << rendered.output;
    const std::string content = ReadFile(pdf);
    // The signature must stand at the very start, and the page count is read from the file itself,
    // not taken from the program's message.
    EXPECT_EQ(content.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(pdfPageCount(content), 3);

    const Outcome images = run("--no-plugins render " + doc + " --png " + dir.string());
    ASSERT_EQ(images.status, 0) << images.output;
    // A page of 300 by 400 points gives an image of 300 by 400 pixels, so one pixel stands for one
    // point.
    for (const char* page : {"page-1.png", "page-2.png", "page-3.png"})
        EXPECT_EQ(pngSize(ReadFile((dir / page).string())), std::make_pair(300u, 400u)) << page;
    // The images are numbered from 1 to the page count; a fourth one would mean a page too many.
    EXPECT_FALSE(std::filesystem::exists(dir / "page-4.png"));

    // Nothing to open, or nowhere to write: a failure, said so.
    EXPECT_EQ(run("--no-plugins render " + (dir / "missing.vdoc").string() + " " + pdf).status, 1);
    // The folder "no" does not exist, so creating the output file is what fails, while the
    // document can be opened as before.
    const Outcome unwritable = run("--no-plugins render " + doc + " " + (dir / "no" / "such.pdf").string());
    EXPECT_EQ(unwritable.status, 1);
    // Said once, on a line of its own, and named as the failed step.
    const std::string pdfPath = (dir / "no" / "such.pdf").string();
    // The message must carry the whole chain: the file that was wanted, the folder where a file
    // could not be created, and the system's own reason.
    EXPECT_NE(unwritable.output.find("vornhost error: cannot write the PDF " + pdfPath + ": cannot create a file in the folder " +
                                     (dir / "no").string() + ": No such file or directory\n"),
              std::string::npos)
        << unwritable.output;
    // The first and the last occurrence are the same one, so the message is not repeated. The
    // "failed:" line below says "cannot draw" and therefore does not count as a second one.
    EXPECT_EQ(unwritable.output.find("cannot write"), unwritable.output.rfind("cannot write")) << unwritable.output;
    EXPECT_TRUE(unwritable.output.ends_with("failed: cannot draw the pages into " + pdfPath + "\nresult: failed (1 failed step)\n"))
        << unwritable.output;
    // The folder for the images has to exist beforehand: naming a missing one fails the job.
    EXPECT_EQ(run("--no-plugins render " + doc + " --png " + (dir / "none").string()).status, 1);
}

// The document is built in this process, saved, and then listed by the program in another one.
TEST(VornHostProgram, ListsStoriesFramesLinesAndElements) {
    std::string file = TestFile("text.vdoc");
    {
        // The block ends the host application of the test before the program is started on the
        // saved file.
        HostApp app;
        IDataBase* db = DocumentModel::NewDocument();
        UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        // The frame is 20 high and a line takes 14.4, so only the first line fits and the rest of
        // the story is overset.
        UID item = TextFrames::CreateTextFrame(db, spread, {0, 0, 60, 20});
        InterfacePtr<ITextModel> model(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL);
        model->Insert(0, u"Hello\rWorld wide");
        // Marking puts one marker before and one after "Hello". The markers take positions of
        // their own, 0 and 6, and move the text behind them: the paragraph end is now at 7 and
        // "World wide" starts at 8.
        UID element = XMLStructure::MarkRange(db, GetUID(model.get()), 0, 5, u"Greeting");
        InterfacePtr<IXMLElement>(db, element, IID_IXMLELEMENT)->SetAttribute(u"O", u"P-100");
        // The value holds a return, a tab, a quote, a backslash and the character 1, each of which
        // could break up or blur a line of the listing if it were printed as it is.
        InterfacePtr<IXMLElement>(db, element, IID_IXMLELEMENT)->SetAttribute(u"N", u"a\rb\tc\"d\\e\x01");
        ASSERT_TRUE(DocumentModel::SaveAs(db, file));
    }
    Outcome listed = run("--no-plugins text " + file);
    EXPECT_EQ(listed.status, 0) << listed.output;
    for (const char* line : {"text \"[m]Hello[m]\\rWorld wide\\r\"",
                             "paragraphs 0-19 style [Default Paragraph]",
                             "column 1: 0-8",
                             "line 0-8 baseline 11.1387 left 0 height 14.4 \"[m]Hello[m]\\r\"",
                             "overset from 8",
                             "Greeting (uid", "O=\"P-100\"", "markers 0-6",
                             // Control characters, quotes and backslashes in values are escaped.
                             "N=\"a\\rb\\tc\\\"d\\\\e\\x01\""})
        EXPECT_NE(listed.output.find(line), std::string::npos) << line << "\n" << listed.output;
    EXPECT_EQ(run("--no-plugins text " + TestFile("missing.vdoc")).status, 1);
}

// Each kind of thing a path can name is set up first, then the job new tries to save to each, and
// the status, the message and what the path holds afterwards are checked.
TEST(VornHostProgram, SavesOnlyOverARegularFileAndFollowsLinksToOne) {
    namespace fs = std::filesystem;
    const fs::path dir = TestFolder();
    const std::string old = "old content\n";
    auto oldFile = [&](const fs::path& path) { std::ofstream(path) << old; };
    // A device node of the test's own (as /dev/full); where none can be made, /dev/full itself,
    // which a user that cannot make one cannot replace either.
    fs::path device = dir / "full";
    // On Linux major 1 and minor 7 are the numbers of /dev/full, a device that refuses every write
    // for lack of space. Creating a node usually needs the superuser, so an ordinary user takes
    // the other way here.
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) device = "/dev/full";
    fs::create_directory(dir / "folder");
    oldFile(dir / "target.vdoc");
    // Mode 640 is set explicitly so that it can be recognised at the end: a save that puts a new
    // file in the old one's place has to carry the mode over.
    const fs::perms targetPermissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(dir / "target.vdoc", targetPermissions);
    // Opening a pipe for writing waits until somebody reads from it. The program has to look at
    // the kind of file before it opens it, or this case would hang.
    mkfifo((dir / "pipe").c_str(), 0666);
    fs::create_symlink(dir / "target.vdoc", dir / "link.vdoc");
    fs::create_symlink(dir / "folder", dir / "link-to-folder");
    // The target nothing.vdoc is left out on purpose: the save must neither replace the link nor
    // create the file it points to.
    fs::create_symlink(dir / "nothing.vdoc", dir / "dangling.vdoc");
    fs::create_directory(dir / "read-only");
    // The old file has to go in before the next statement takes the write permission from the
    // folder, mode 555, after which nothing can be created there.
    oldFile(dir / "read-only" / "kept.vdoc");
    fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // Permissions do not hold back the superuser: the read-only folder is tried by another user, who
    // must reach the program and the folder (a checkout in a folder of mode 700 keeps it out).
    const std::string asOtherUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    // Tried beforehand with test, so that a program or folder out of that user's reach is not
    // mistaken for a save refused as expected. An empty prefix needs no such trial.
    const bool otherUserReaches =
        asOtherUser.empty() ||
        RunProgram(asOtherUser + "test -x " + VORNHOST_PROGRAM + " -a -x " + dir.string())
                .status == 0;

    const auto isDocument = [](const fs::path& path) { return ReadFile(path).find("<vorndocument") != std::string::npos; };
    // One save: the path to save to, the command put before the program, if any, and the status
    // and message to expect.
    struct Case {
        fs::path path;
        std::string prefix;
        int status;
        const char* said;
        std::function<bool()> left;  // what the path holds afterwards
    };
    // Regular files, new or old, and a link to one succeed; other kinds of target must be refused
    // and stay what they were. After a save through link.vdoc the link must still be a link, with
    // the document in its target.
    const Case cases[] = {
        {dir / "new.vdoc", "", 0, "saved to", [&] { return fs::is_regular_file(dir / "new.vdoc") && isDocument(dir / "new.vdoc"); }},
        {dir / "target.vdoc", "", 0, "saved to", [&] { return isDocument(dir / "target.vdoc"); }},
        {dir / "folder", "", 1, "it is a folder", [&] { return fs::is_directory(dir / "folder"); }},
        {device, "", 1, "it is a device", [&] { return fs::is_character_file(device); }},
        {dir / "pipe", "", 1, "it is a pipe", [&] { return fs::is_fifo(dir / "pipe"); }},
        {dir / "link.vdoc", "", 0, "saved to",
         [&] { return fs::is_symlink(dir / "link.vdoc") && isDocument(dir / "target.vdoc"); }},
        {dir / "link-to-folder", "", 1, "it is a symbolic link to a folder",
         [&] { return fs::is_symlink(dir / "link-to-folder") && fs::is_directory(dir / "folder"); }},
        {dir / "dangling.vdoc", "", 1, "it is a symbolic link to nothing",
         [&] { return fs::is_symlink(dir / "dangling.vdoc") && !fs::exists(dir / "nothing.vdoc"); }},
        {dir / "read-only" / "kept.vdoc", asOtherUser, 1, "cannot create a file in the folder",
         [&] { return ReadFile(dir / "read-only" / "kept.vdoc") == old; }},
        {dir / "read-only" / "new.vdoc", asOtherUser, 1, "Permission denied",
         [&] { return !fs::exists(dir / "read-only" / "new.vdoc"); }},
    };
    for (const Case& c : cases) {
        // Only the cases of the read-only folder have a prefix, so the others run whether or not
        // the other user gets through.
        if (!c.prefix.empty() && !otherUserReaches) continue;
        const Outcome outcome = RunProgram(c.prefix + VORNHOST_PROGRAM + " --no-plugins new " + c.path.string());
        EXPECT_EQ(outcome.status, c.status) << c.path << ": " << outcome.output;
        EXPECT_NE(outcome.output.find(c.said), std::string::npos) << c.path << ": " << outcome.output;
        // Checked right after its own run, because some cases share a file: target.vdoc is written
        // directly and then again through its link.
        EXPECT_TRUE(c.left()) << c.path;
    }
    // The old file's permissions stay; no temporary file is left anywhere.
    EXPECT_EQ(fs::status(dir / "target.vdoc").permissions(), targetPermissions);
    // The names are gathered into one string, so that a failure shows which files were left. The
    // iterator does not go into subfolders, hence the read-only folder is listed separately.
    std::string left;
    for (const fs::path& folder : {dir, dir / "read-only"})
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".tmp") left += entry.path().string() + " ";
    EXPECT_EQ(left, "");
    // Without write permission on the folder an ordinary user could not delete the files in it,
    // and a later clean-up of the test folder would fail.
    fs::permissions(dir / "read-only", fs::perms::owner_write, std::filesystem::perm_options::add);
    // The skip comes last, so the checks above have been made by then and only the cases left out
    // are reported.
    if (!otherUserReaches)
        GTEST_SKIP() << "the read-only folder's cases were left out: user 65534 cannot reach " << VORNHOST_PROGRAM
                     << " or " << dir << " (a checkout inside a folder other users cannot enter)";
}

// The command line is well formed, so an unreadable folder counts as a failed run with status 1
// and not as a wrong command line with status 2.
TEST(VornHostProgram, APlugInFolderThatCannotBeReadFails) {
    Outcome outcome = run("--plugins /nonexistent plugins");
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("cannot read the plug-in folder /nonexistent"), std::string::npos) << outcome.output;
}

TEST(VornHostProgram, LoadsPlugInsAndKeepsTheWorkspace) {
    std::filesystem::path dir = TestFolder();
    std::string workspace = (dir / "workspace.vdoc").string();
    // A workspace left by an earlier run is removed, so that the one read below must have been
    // written by this run.
    std::filesystem::remove(workspace);
    Outcome listed = run(std::string("--plugins ") + FIXTURE_PLUGIN_DIR + " --workspace " + workspace + " plugins");
    ASSERT_EQ(listed.status, 0) << listed.output;
    EXPECT_NE(listed.output.find("plug-in Fixture (0x98000)"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("implementation 0x98002 FixtureStartup"), std::string::npos);
    // The job plugins only lists, yet the workspace file must exist afterwards and hold a
    // document: it is saved even when no job asks for it.
    EXPECT_NE(ReadFile(workspace).find("vorndocument"), std::string::npos);
}

TEST(VornHostProgram, RunsAJobAndReportsItsResultAlertsAndErrors) {
    std::filesystem::path dir = TestFolder();
    std::string job = (dir / "job.jsx").string();
    // The script touches each thing that is reported: it prints an argument from the command line,
    // leaves a changed document open at its end, raises an alert, and finishes with an expression
    // whose value would be its result.
    std::ofstream(job) << "#target indesign\n"
                          "$.writeln('argument a is ' + app.scriptArgs.getValue('a'));\n"
                          "var doc = app.fixture.newDocument(1);\n"
                          "doc.pages.add();\n"
                          "'answer ' + app.fixture.ask(2);\n";
    std::string plugins = std::string("--plugins ") + FIXTURE_PLUGIN_DIR;
    // The error alert fails the job: its result is not given as the job's.
    Outcome ran = run(plugins + " run " + job + " a=1");
    EXPECT_EQ(ran.status, 1) << ran.output;
    // The argument a=1 reaches the script as the text 1, the document left open is closed without
    // saving, and the alert appears twice: when it is raised with the answer given, and as a
    // failed step at the end.
    for (const char* line : {"argument a is 1\n", "closed Untitled-1 without saving its changes\n",
                             "error alert: Replace the page? (answer 1)\n", "failed: error alert: Replace the page?\n"})
        EXPECT_NE(ran.output.find(line), std::string::npos) << line << ran.output;
    EXPECT_EQ(ran.output.find("result: answer"), std::string::npos) << ran.output;
    EXPECT_TRUE(ran.output.ends_with("result: failed (1 failed step)\n")) << ran.output;

    // The same ending without an alert: the value of the last expression, 'answer ' + 2, becomes
    // the result of the job.
    std::string quiet = (dir / "quiet.jsx").string();
    std::ofstream(quiet) << "var doc = app.fixture.newDocument(1);\n'answer ' + 2;\n";
    Outcome answered = run(plugins + " run " + quiet);
    EXPECT_EQ(answered.status, 0) << answered.output;
    EXPECT_TRUE(answered.output.ends_with("result: answer 2\n")) << answered.output;

    std::string failing = (dir / "failing.jsx").string();
    std::ofstream(failing) << "#target indesign\nvar x = 1;\nthrow new Error('the job failed');\n";
    Outcome failed = run(plugins + " run " + failing);
    EXPECT_EQ(failed.status, 1) << failed.output;
    EXPECT_NE(failed.output.find("failed: the script: " + failing + ", line 3: Error: the job failed\n"),
              std::string::npos)
        << failed.output;

    std::string endless = (dir / "endless.jsx").string();
    std::ofstream(endless) << "while (true) {}";
    // The deadline is given after the file, as an option of the job run, and may be a fraction of
    // a second.
    Outcome stopped = run("--no-plugins run " + endless + " --timeout 0.2");
    EXPECT_EQ(stopped.status, 1);
    EXPECT_NE(stopped.output.find("ran past its deadline of 0.2 s"), std::string::npos) << stopped.output;
}

// The job script's own --timeout bounds the program as the host's does: a script that keeps the
// engine collecting at its memory cap, catching every failure, stops at its deadline or is ended
// once the grace after it has passed (the outer time-out only catches a program that never ends).
TEST(VornHostProgram, TheJobScriptsOwnTimeLimitEndsAScriptThatDoesNotStop) {
    const std::filesystem::path dir = TestFolder();
    const std::string filling = (dir / "filling.jsx").string();
    // Memory fills up with objects that stay reachable through kept, so collecting frees little,
    // and the catch swallows each failed push. The script itself never comes to an end.
    std::ofstream(filling) << "var kept = [];\nwhile (true) { try { kept.push({n: kept.length, a: [kept.length]}); } "
                              "catch (e) {} }\n";
    // In the second command line the host has a limit of 30 s as well. The message must still name
    // 2 s, so the job's own shorter limit is the one that takes effect.
    for (const std::string& arguments : {"--no-plugins run " + filling + " --timeout 2",
                                         "--no-plugins --timeout 30 run " + filling + " --timeout 2"}) {
        const Outcome outcome = RunProgram("timeout 60 " + std::string(VORNHOST_PROGRAM) + " " + arguments);
        // The timeout command ends with 124 when it has to step in, so status 1 shows that the
        // program came to its end by itself.
        EXPECT_EQ(outcome.status, 1) << arguments << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find("ran past its deadline of 2 s"), std::string::npos) << outcome.output;
        // Even when the script has to be ended, the closing account must still be written as the
        // last line of the output.
        EXPECT_TRUE(outcome.output.ends_with("result: failed (1 failed step)\n")) << outcome.output;
    }
}

}  // namespace
