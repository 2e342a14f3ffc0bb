// UI flows and snapshots: flows played in process and by the host program over the fixture's demo
// dialog, the HTML a person opens, and (when Chromium is installed) its picture.
#include "UITestSupport.h"

#include "ProgramRun.h"

#include "UIFlow.h"
#include "UISnapshot.h"
#include "UITreeFixture.h"
#include "UIWidgets.h"
#include "DocumentModel.h"
#include "IGeometry.h"
#include "ISpread.h"
#include "ITextModel.h"
#include "TextFrames.h"
#include "TransformUtils.h"

#include <cairo.h>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <sys/stat.h>

namespace {

using Flows = UITest;

// Reads the file byte for byte, as a picture needs. A file that cannot be opened gives an empty
// string, not an error.
std::string readAll(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Replaces a file that exists. The stream ends with the statement, so the text is written out
// before a program started next reads it.
void writeFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

using Outcome = ProgramOutcome;

// The arguments are joined to the program as one command line and nothing is quoted here, so a
// path with a space must bring its own quotes.
Outcome runProgram(const std::string& arguments) { return RunProgram(std::string(VORNHOST_PROGRAM) + " " + arguments); }

// Parses a flow and plays it in this host around a job.
bool play(const std::string& text, const std::function<void()>& job = [] {}) {
    UIFlow flow;
    std::string error;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a wrong flow is reported
    // here and the function goes on.
    EXPECT_TRUE(flow.Parse(text, error)) << error;
    // The steps before the "job" line come first, then the job, then the rest. A failed step skips
    // what follows it, the job included.
    bool played = flow.RunUntilJob();
    if (played) job();
    if (played) played = flow.RunRest();
    // Finish stands on the left so that it is called even after a failed step; the other way
    // round, && would skip it.
    return flow.Finish() && played;
}

TEST(FlowSyntax, AWrongLineIsNamedAndNothingRuns) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"type 0x98102 \"open", "flow line 1: a quoted text is not closed"},
        {"\nfly away", "flow line 2: unknown step fly"},
        {"on dialog 100\n  ok\n", "flow line 2: on dialog 100 has no end"},
        {"type banana x", "flow line 1: not a widget ID: banana"},
        {"press", "flow line 1: press takes a widget"},
        {"answer alert 4", "flow line 1: answer takes alert N [KEY], chooser VALUE|cancel, progress N or shift down|up"},
        {"job\njob", "flow line 2: a second job line"},
        {"type 0x98102 env:VORN_SURELY_NOT_SET", "flow line 1: the environment has no VORN_SURELY_NOT_SET"},
        {"expect dialog 100 maybe", "flow line 1: expect dialog N ok|cancelled"},
        {"select text 12 0", "flow line 1: select text takes a story's UID, a start and an end"},
        {"select items", "flow line 1: select items takes page-item UIDs"},
        {"tool hammer", "flow line 1: tool takes text or selection"},
        {"drag 0x98300 0x98301 1,x to 2 100 200",
         "flow line 1: drag takes a panel, a tree, rows (\"1,2\" or -), to, a page number, x, y and shift when held"},
        {"drag 0x98300 0x98301 1 onto 2 100 200",
         "flow line 1: drag takes a panel, a tree, rows (\"1,2\" or -), to, a page number, x, y and shift when held"},
        {"preview 0 out.jpg", "flow line 1: preview takes a page number and a file"},
        {"type 0x98102 file:/dev/zero", "flow line 1: '/dev/zero' is not a regular file"},
    };
    for (const Case& c : cases) {
        UIFlow flow;
        std::string error;
        EXPECT_FALSE(flow.Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(Flows, TypingIntoAHiddenWidgetFailsNamingItAndEndsTheFlow) {
    // Modeless, so the dialog stays open and the steps act on it directly, without an "on dialog"
    // block.
    NewDemoDialog(IDialog::kModeless)->Open();
    EXPECT_FALSE(play("type 0x98102 Ada\ntype 0x9810b \"x\"\ntype 0x98102 Bo\n"));
    EXPECT_EQ(app.UI().User().Failures(), std::vector<std::string>{"line 2: type: the widget 0x9810b is hidden"});
    EXPECT_EQ(UIWidgets::ValueText(app.UI().FindWidget(UIFixture::kName)), u"Ada");  // line 3 never ran
}

TEST_F(Flows, AnUnansweredModalDialogFailsAtOnce) {
    bool after = false;
    // The flow has no "on dialog 100" block, so nobody would ever close the dialog; WaitForDialog
    // must return all the same, or the test would hang.
    EXPECT_FALSE(play("job\nshow panel 0x98200\n", [&] {
        IDialog* dialog = NewDemoDialog();
        dialog->Open();
        dialog->WaitForDialog();
        after = true;
    }));
    EXPECT_TRUE(after);  // the job went on with the dialog cancelled
    // The cancelled dialog counts as a failure of the flow, so the step after the job is not
    // played.
    EXPECT_FALSE(app.UI().IsPanelShown(UIFixture::kPanel));
    EXPECT_EQ(app.UI().User().Failures()[0], "dialog 100 opened with no answers: cancelled");
}

TEST_F(Flows, AnswersAreUsedInOrderAndRecordedAndUnusedOnesFail) {
    // Two blocks for the same dialog serve its first and second opening. The alert and chooser
    // answers are there to be left over. The last line looks at the latest opening: cancelled,
    // although the first was confirmed.
    const char* flow =
        "on dialog 100\n  type 0x98102 \"first\"\n  ok\nend\n"
        "on dialog 100\n  type 0x98102 \"second\"\n  cancel\nend\n"
        "answer alert 2 kSomeKey\n"
        "answer chooser cancel\n"
        "job\n"
        "expect dialog 100 cancelled\n";
    // Every step succeeds; the flow fails only for the two answers that nothing asked for.
    EXPECT_FALSE(play(flow, [&] {
        for (int i = 0; i < 2; ++i) {
            IDialog* dialog = NewDemoDialog();
            dialog->Open();
            dialog->WaitForDialog();
        }
    }));
    // The first opening is validated and applied with the typed name and the port's initial 8080.
    // The second starts again with Initialize and, being cancelled, is neither validated nor
    // applied.
    EXPECT_EQ(Events(), u"started;Initialize;AutoAttach;Validate modal;Apply first:8080;AutoDetach;Initialize;AutoAttach;"
                        u"UserCancelled;AutoDetach");
    EXPECT_EQ(app.UI().User().Failures(),
              (std::vector<std::string>{"1 alert answer(s) unused", "1 chooser answer(s) unused"}));
    const auto& log = app.UI().User().Log();
    std::vector<std::string> expected = {"dialog 100 opened", "line 2: type 0x98102 \"first\"", "line 3: ok 0x602",
                                         "dialog 100 confirmed", "dialog 100 opened", "line 6: type 0x98102 \"second\"",
                                         "line 7: cancel 0x603", "dialog 100 cancelled"};
    // Only the first eight entries are compared; what the log holds after the second dialog is
    // left open.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(Flows, ExpectationsCheckWhatAPersonSees) {
    NewDemoDialog(IDialog::kModeless)->Open();
    // The steps set the box and the colour, while 8080 is what the port field shows without being
    // touched.
    EXPECT_TRUE(play("tick 0x98104\nchoose 0x98105 Blue\nexpect 0x98104 on\nexpect 0x98105 Blue\nexpect 0x98106 8080\n"));
    EXPECT_FALSE(play("type 0x98103 \"s3cret\"\nexpect 0x98103 \"other\"\n"));
    // The comparison uses the real texts and finds them different, but the message hides both, so
    // a failed check does not give the password away.
    EXPECT_EQ(app.UI().User().Failures().back(),
              "line 2: expected the widget 0x98103 to show (secret), it shows (secret)");
}

// The fixture's tree dialog answered by the flow, opened as the job.
bool playTreeDialog(HostApp& host, const std::string& flow) {
    // The job blocks in WaitForDialog until the flow's block for dialog 302 has closed the dialog,
    // so the steps of that block run inside this call.
    return play(flow, [&host] {
        InterfacePtr<IDialogMgr> dialogs(host.ApplicationBoss(), IID_IDIALOGMGR);
        IDialog* dialog = dialogs->CreateNewDialog({0, PluginID(0x98000), kViewRsrcType, UITreeFixture::kTreeDialogView},
                                                   IDialog::kMovableModal);
        dialog->Open();
        dialog->WaitForDialog();
    });
}

// Inside a dialog's answers: tree rows opened, dumped, selected; a box ticked and checked inside
// one row only; the dialog drawn as a picture of its size.
TEST_F(Flows, InsideADialogTreeStepsActAndCheckAndAWidgetIsReachedInsideItsRow) {
    const std::string golden = std::string(VORN_TEST_DIR) + "/fixtures/tree_dialog_rows.txt";
    const std::filesystem::path png = TestFolder() / "tree.png";
    const std::string open = "on dialog 302\n  expand 0x98305 0\n  expand 0x98305 1\n";
    // With the variable set, the checked-in text is first written anew from the present rows, and
    // the flow below then reads that new text. Look over the changed file before keeping it.
    if (std::getenv("VORN_UPDATE_GOLDEN")) {
        testing::internal::CaptureStdout();
        // Without a file the rows step prints the dump to standard output, where the capture picks
        // it up. The dialog is cancelled because only its rows are wanted.
        playTreeDialog(app, open + "  rows 0x98305\n  cancel\nend\njob\n");
        std::ofstream(golden, std::ios::binary) << testing::internal::GetCapturedStdout();
        // A new user drops the log and failures of the first play, so the checks below see only
        // their own flow.
        app.UI().User() = ScriptedUser();
    }
    // WIDGET@TREE:ROW names a widget inside one row, since the rows repeat the same widget IDs.
    // Row 3's box is made mixed and row 2's box, with the same ID, must still be on. The snapshot
    // comes before "ok" because it needs the dialog open.
    const std::string flow = open + "  rows 0x98305 " + golden + "\n  select 0x98305 3\n"
                             "  tick 0x98313@0x98305:3 mixed\n  expect 0x98313@0x98305:3 mixed\n"
                             "  expect 0x98313@0x98305:2 on\n  snapshot " + png.string() + "\n  ok\nend\n"
                             "job\nexpect dialog 302 ok\n";
    ASSERT_TRUE(playTreeDialog(app, flow)) << ::testing::PrintToString(app.UI().User().Failures());
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    // Cairo returns a surface with an error status, never a null pointer, when the file cannot be
    // read, so the status is checked before the size.
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), UITreeFixture::kTreeDialogFrame.Width());
    EXPECT_EQ(cairo_image_surface_get_height(picture), UITreeFixture::kTreeDialogFrame.Height());
    cairo_surface_destroy(picture);
}

TEST_F(Flows, ARowNotShownFailsTheStepNamingRowAndTreeAndTheDialogIsCancelled) {
    EXPECT_FALSE(playTreeDialog(app, "on dialog 302\n  tick 0x98313@0x98305:9 on\n  ok\nend\njob\n"));
    EXPECT_EQ(app.UI().User().Failures().front(),
              "line 2: tick 0x98313@0x98305:9: the row 9 of the tree 0x98305 is not shown");
    ASSERT_FALSE(app.UI().Dialogs().empty());
    // The "ok" after the failed step is not reached: a failure inside a dialog's block cancels the
    // dialog.
    EXPECT_FALSE(app.UI().Dialogs().back().confirmed);
    // Failures pile up in the user, and the check below takes the first one, so the second flow
    // needs a new user.
    app.UI().User() = ScriptedUser();
    // Here the row is shown but holds no such widget, which must give a message different from
    // that of a missing row.
    EXPECT_FALSE(playTreeDialog(app, "on dialog 302\n  expect 0x98399@0x98305:0 on\n  ok\nend\njob\n"));
    EXPECT_NE(app.UI().User().Failures().front().find("the row 0 of the tree 0x98305 holds no widget 0x98399"),
              std::string::npos);
}

// The snapshot shows each kind from its state and leaves hidden widgets out; text is escaped and the
// same state gives the same bytes.
TEST_F(Flows, TheSnapshotDrawsEachKindFromItsState) {
    std::filesystem::path folder = TestFolder();
    std::filesystem::path png = folder / "red.png";
    // A small red picture made on the spot, so the test needs no image file of its own.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 3);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, png.c_str());
    cairo_surface_destroy(surface);
    // The variable is set only while the dialog is made and opened, so that dialogs of later tests
    // do not show the picture.
    setenv(UIFixture::kImageVariable, png.c_str(), 1);
    IDialog* dialog = NewDemoDialog(IDialog::kModeless);
    dialog->Open();
    unsetenv(UIFixture::kImageVariable);
    // The typed name holds markup characters on purpose: put into the page as they are, they would
    // open a tag and break the parse below.
    ASSERT_TRUE(play("type 0x98103 \"pw-marker\"\ntick 0x98104\nchoose 0x98105 Green\ntype 0x98102 \"<b>&\"\n"));
    std::string html = UISnapshot::HTML(dialog->GetDialogPanel());
    EXPECT_EQ(html, UISnapshot::HTML(dialog->GetDialogPanel()));
    EXPECT_NE(html.find("<title>Demo &lt;dialog&gt; &amp; more</title>"), std::string::npos);
    EXPECT_NE(html.find("&lt;b&gt;&amp;"), std::string::npos);
    // The password must not appear in any form. The page shows a bullet for each of its nine
    // characters instead.
    EXPECT_EQ(html.find("pw-marker"), std::string::npos);
    EXPECT_NE(html.find("&#8226;&#8226;&#8226;&#8226;&#8226;&#8226;&#8226;&#8226;&#8226;</div>"), std::string::npos);
    EXPECT_NE(html.find("<span class=\"box\">&#10003;</span>Use a proxy"), std::string::npos);
    EXPECT_NE(html.find("Green<span class=\"arrow\">"), std::string::npos);
    EXPECT_NE(html.find("class=\"w button disabled\" data-id=\"0x9810c\""), std::string::npos);
    EXPECT_EQ(html.find("0x9810b"), std::string::npos);  // hidden
    // The picture is embedded in the page itself. With no script and no "http" anywhere in it, the
    // page needs nothing but its own file to be drawn.
    EXPECT_NE(html.find("src=\"data:image/png;base64,iVBORw0KGgo"), std::string::npos);
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("http"), std::string::npos);
    // Parsing as XML is stricter than a browser: a tag left open or text not escaped makes it
    // fail.
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(html.c_str()));
    // The hidden widget is not among them. Adding a widget to the fixture's dialog changes this
    // number.
    EXPECT_EQ(document.select_nodes("//div").size(), 17u);  // every shown widget
}

// The demo as a person would run it: a field refused once and mended, OK applies, exit 0; the
// password (from the environment) appears nowhere.
// Flow files and the files of "file:" values: regular files within the limit, never waited on.
TEST(FlowFiles, ReadAtTheLimitRefusedPastItAndWhenNotRegular) {
    const std::filesystem::path folder = TestFolder();
    // The limit comes from the program's own constant, but the message below spells it out as
    // 1048576, so a new limit needs a new text there.
    const size_t limit = dtpLimits::kFlowFile.bytes;
    // One file exactly at the limit and one a single byte over it: the limit itself is still
    // allowed.
    writeFile(folder / "at.txt", std::string(limit, 'a'));
    writeFile(folder / "past.txt", std::string(limit + 1, 'a'));
    const std::string fifo = (folder / "fifo").string();
    // Nobody writes to this pipe, so opening it for reading in the usual way would wait for ever.
    // The kind of file must be settled before any waiting read, or the test hangs.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string past = (folder / "past.txt").string();
    const struct {
        std::string line;
        std::string error;  // empty: parsed
    } cases[] = {
        {"type 0x98102 file:" + (folder / "at.txt").string(), ""},
        {"type 0x98102 file:" + past, "flow line 1: '" + past + "' is larger than 1048576 bytes, the limit for a UI flow"},
        {"type 0x98102 file:" + fifo, "flow line 1: '" + fifo + "' is not a regular file"},
    };
    for (const auto& c : cases) {
        UIFlow flow;
        std::string error;
        // An empty error in the table means that the line must parse, and the error text must then
        // stay empty.
        EXPECT_EQ(flow.Parse(c.line, error), c.error.empty()) << c.line;
        EXPECT_EQ(error, c.error);
    }
    // The flow file itself is refused for the same reasons as a "file:" value, but the message has
    // no line to name and starts differently. A folder counts as not regular too.
    for (const std::string& path : {std::string("/dev/zero"), fifo, folder.string()}) {
        UIFlow flow;
        std::string error;
        EXPECT_FALSE(flow.Load(path, error));
        EXPECT_EQ(error, "cannot read the flow: '" + path + "' is not a regular file");
    }
    // The same refusal through the program: /dev/zero never ends, so reading it until its end
    // would never finish.
    const Outcome zero = runProgram(std::string("--plugins ") + FIXTURE_PLUGIN_DIR + " --ui-flow /dev/zero dialog 100");
    EXPECT_NE(zero.status, 0);
    EXPECT_NE(zero.output.find("'/dev/zero' is not a regular file"), std::string::npos) << zero.output;
}

TEST(FlowProgram, TheDemoFlowMendsTheRefusedFieldAndApplies) {
    std::filesystem::path folder = TestFolder();
    std::filesystem::path snapshot = folder / "demo.html", flow = folder / "demo.flow";
    // The first "ok" is refused because of 99999 and leaves the dialog open, so the block can go
    // on to type 8080 and confirm. The snapshot lies between the two, when the value is mended but
    // the dialog not yet confirmed.
    writeFile(flow, "on dialog 100\n"
                    "  type 0x98102 Ada\n"
                    "  type 0x98103 env:VORN_TEST_SECRET\n"
                    "  tick 0x98104\n"
                    "  choose 0x98105 Green\n"
                    "  type 0x98106 99999\n"
                    "  ok\n"
                    "  type 0x98106 8080\n"
                    "  snapshot \"" + snapshot.string() + "\"\n"
                    "  ok\n"
                    "end\n"
                    "job\n"
                    "expect dialog 100 ok\n");
    // The program inherits the variable, so the flow file holds only its name and the password
    // itself is never written to disk by the test.
    setenv("VORN_TEST_SECRET", "pw-5ecret-marker", 1);
    Outcome outcome =
        runProgram(std::string("--plugins ") + FIXTURE_PLUGIN_DIR + " --ui-flow " + flow.string() + " dialog 100");
    unsetenv("VORN_TEST_SECRET");
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    // Both lines are searched as one text, which proves that the refusal comes directly after the
    // first "ok".
    EXPECT_NE(outcome.output.find("user: line 7: ok 0x602\nuser: validation refused 0x98106\n"), std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("user: line 3: type 0x98103 (secret)"), std::string::npos);
    EXPECT_NE(outcome.output.find("dialog 100 confirmed"), std::string::npos);
    EXPECT_EQ(outcome.output.find("pw-5ecret-marker"), std::string::npos);
    std::string html = readAll(snapshot);
    EXPECT_EQ(html.find("pw-5ecret-marker"), std::string::npos);
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(html.c_str()));
    // The refusal selected the field at fault, and it is still selected when the snapshot is
    // taken.
    EXPECT_NE(html.find("class=\"w number selected\" data-id=\"0x98106\""), std::string::npos);

    // Without answers the dialog is cancelled and the run fails.
    Outcome unanswered = runProgram(std::string("--plugins ") + FIXTURE_PLUGIN_DIR + " dialog 100");
    // A flow is not needed to get here: a dialog that nobody answers makes the run end with 1 and
    // does not leave it waiting.
    EXPECT_EQ(unanswered.status, 1) << unanswered.output;
    EXPECT_NE(unanswered.output.find("the user flow failed: dialog 100 opened with no answers: cancelled"),
              std::string::npos);
}

TEST(FlowProgram, SnapshotJobsWriteADialogOrAPanel) {
    std::filesystem::path folder = TestFolder();
    for (const char* what : {"dialog 100", "panel 0x98200"}) {
        // Both rounds write to the same path, so the second also replaces a file that exists.
        std::filesystem::path out = folder / "snap.html";
        Outcome outcome =
            runProgram(std::string("--plugins ") + FIXTURE_PLUGIN_DIR + " snapshot " + what + " " + out.string());
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        pugi::xml_document document;
        EXPECT_TRUE(document.load_file(out.c_str())) << what;
    }
    Outcome missing = runProgram(std::string("--plugins ") + FIXTURE_PLUGIN_DIR + " snapshot panel 0x98fff x.html");
    EXPECT_EQ(missing.status, 1);
    // A run that fails, like the missing panel above, ends with 1; a command the program does not
    // accept ends with 2.
    EXPECT_EQ(runProgram("--no-plugins snapshot frame 1 x.html").status, 2);
}

// The snapshot in a real browser (chromium, which ./run installs): headless Chromium draws the
// HTML at the dialog's size, and draws something. A profile of the test's own and no network
// services keep it to a few seconds.
TEST(FlowProgram, ChromiumRendersTheSnapshotAtTheDialogsSize) {
    // A missing browser fails the test and does not skip it.
    ASSERT_EQ(std::system("command -v chromium > /dev/null 2>&1"), 0) << "chromium is not installed (./run installs it)";
    std::filesystem::path folder = TestFolder();
    std::filesystem::path html = folder / "demo.html", png = folder / "demo.png", profile = folder / "chromium-profile";
    ASSERT_EQ(runProgram(std::string("--plugins ") + FIXTURE_PLUGIN_DIR + " snapshot dialog 100 " + html.string()).status, 0);
    // The timeout ends a browser that hangs. The window size is the picture size checked below,
    // and hidden scroll bars keep them out of the picture.
    const std::string command =
        "timeout 60 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run "
        "--disable-background-networking --disable-component-update --disable-sync --hide-scrollbars "
        "--user-data-dir=" + profile.string() + " --window-size=320,300 --screenshot=" + png.string() + " file://" +
        html.string();
    const Outcome chromium = RunProgram(command);
    ASSERT_EQ(chromium.status, 0) << chromium.output;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS) << chromium.output;
    EXPECT_EQ(cairo_image_surface_get_width(picture), 320);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 300);
    // Not a blank page: the dialog's widgets give pixels of more than one colour.
    cairo_surface_flush(picture);
    const unsigned char* pixels = cairo_image_surface_get_data(picture);
    // Rows of pixels may be padded, so a row starts at y * stride, not at y * 320 * 4.
    const int stride = cairo_image_surface_get_stride(picture);
    // The first pixel is the measure: the loops stop at the first one that differs, and a picture
    // of one colour is read to the end.
    const uint32_t first = *reinterpret_cast<const uint32_t*>(pixels);
    bool varied = false;
    for (int y = 0; y < 300 && !varied; ++y)
        for (int x = 0; x < 320 && !varied; ++x)
            varied = *reinterpret_cast<const uint32_t*>(pixels + y * stride + 4 * x) != first;
    EXPECT_TRUE(varied) << "the picture is of one colour";
    cairo_surface_destroy(picture);
}

}  // namespace

// A person selects text, switches tools and drags two rows of the fixture panel's tree onto page 2;
// the fixture's layout helper places a frame with the rows at the drop point, the flow saves the
// document, writes page 2's preview, and the job lists the saved file.
TEST(FlowProgram, DraggingTreeRowsOntoAPagePlacesThemAtTheDropPoint) {
    std::filesystem::path folder = TestFolder();
    std::filesystem::path document = folder / "in.vdoc", saved = folder / "out.vdoc", preview = folder / "page2.jpg",
                          flow = folder / "drag.flow";
    UID story = kInvalidUID;
    {
        // This host only makes the document. It must be gone before the program opens the file and
        // before the second host is made below; the story's UID is a plain number and outlives it.
        HostApp app;
        IDataBase* db = DocumentModel::NewDocument({.pages = 3, .facingPages = true});
        UID spread = DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 0, 0));
        // The frame goes on the first spread, away from page 2, so it cannot be mistaken for the
        // dropped one.
        UID frame = TextFrames::CreateTextFrame(db, spread, {40, 40, 300, 100});
        story = TextFrames::GetStory(db, frame);
        InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->Insert(0, u"Hello world");
        ASSERT_TRUE(DocumentModel::SaveAs(db, document.string()));
    }
    // Opening row 0 puts its children 0.0 and 0.1 at rows 1 and 2, the two that are dragged. The
    // selection 0 to 5 covers "Hello". The panel must be shown before its tree can be opened, and
    // the save comes after the drop so that the file holds the new frame.
    writeFile(flow, "front \"" + document.string() + "\"\n"
                    "select text " + std::to_string(story) + " 0 5\n"
                    "tool text\n"
                    "tool selection\n"
                    "show panel 0x98300\n"
                    "expand 0x98301 0\n"
                    "drag 0x98300 0x98301 1,2 to 2 100 200\n"
                    "save \"" + saved.string() + "\"\n"
                    "preview 2 \"" + preview.string() + "\"\n");
    // The flow has no "job" line, so its steps are played before the job: "info" can list a file
    // that the flow has only just saved.
    Outcome outcome = runProgram(std::string("--plugins ") + FIXTURE_PLUGIN_DIR + " --ui-flow " + flow.string() +
                                 " info " + saved.string());
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("drag 0x98301: flavours 0x98400, accepted, at 100 200, result 0"), std::string::npos)
        << outcome.output;
    // Page 2 lies at 0, 877.89 on the pasteboard: the frame's top left is 100, 1077.89.
    EXPECT_NE(outcome.output.find("class 0x6201 on layer \"Layer 1\" at 100 1077.89 300 1117.89"), std::string::npos)
        << outcome.output;
    std::string jpeg = readAll(preview);
    // The length is checked first, so an empty or missing preview stops the test here. The bytes
    // compared next are those a JPEG file starts with.
    ASSERT_GT(jpeg.size(), 3u);
    EXPECT_EQ(jpeg.substr(0, 3), "\xFF\xD8\xFF");

    // The drop lands where the page's point lies: page 2 is the left page of the second spread.
    HostApp app;
    IDataBase* db = DocumentModel::Open(saved.string());
    ASSERT_TRUE(db);
    // The flow counts pages from 1 through the document, while this call takes a spread and a
    // place on it, both from 0: page 2 is the first page of spread 1.
    UID page = DocumentModel::GetPageUID(db, 1, 0);
    // The temporary InterfacePtr lives until the end of the statement, so the plain pointer is
    // good for the length of the call.
    PMRect pageBounds = PasteboardBounds(InterfacePtr<IGeometry>(db, page, IID_IGEOMETRY).get());
    UIDList onSpread =
        InterfacePtr<ISpread>(db, DocumentModel::GetSpread(db, page), IID_ISPREAD)->GetItemsOnPage(0);
    // Exactly one item: two rows dragged together make one frame, not one each.
    ASSERT_EQ(onSpread.Length(), 1);
    PMRect dropped = PasteboardBounds(InterfacePtr<IGeometry>(onSpread.GetRef(0), IID_IGEOMETRY).get());
    // Measured from the page's own corner, so the check holds wherever the spread lies on the
    // pasteboard.
    EXPECT_DOUBLE_EQ(dropped.left, pageBounds.left + 100);
    EXPECT_DOUBLE_EQ(dropped.top, pageBounds.top + 200);
    InterfacePtr<ITextModel> text(db, TextFrames::GetStory(db, onSpread[0]), IID_ITEXTMODEL);
    // The first 13 characters name both rows in the order dragged; what follows them in the story
    // is left open.
    EXPECT_EQ(text->GetContent().Text().substr(0, 13), u"rows: 0.0 0.1");
}
