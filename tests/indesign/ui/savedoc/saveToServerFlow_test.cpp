// End to end: both plug-ins in the host program against the test server over https, logged in
// through the connect dialog, the front document saved to the server through the menu action and
// dialog 3240. Fixtures made from the sample data: the document of plan "12" saved to disk, a page
// template whose reference names a transformation the server does not have for its attribute, and
// the document of plan "12" with content of version V-2024. Last, a drop whose versions are chosen
// in dialog 4321.
#include "HttpsFlowTest.h"

#include "DocumentStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

// The menu action that saves the front document to the server.
const char kSaveAction[] = "action 0xa7b20\n";

class SaveToServerFlow : public HttpsFlowTest {
protected:
    void SetUp() override {
        HttpsFlowTest::SetUp();
        ASSERT_EQ(play(logInAsDemo()).status, 0);  // a workspace that keeps the log-in's settings
    }
    // A new document with plan "12" mounted (its layers carry the plan's version, it names no kind),
    // saved under the name in the test's home.
    std::string planDocument(const std::string& name = "plan-12.vdoc") {
        const std::string path = home + "/" + name;
        const std::string host = "HOME=" + home + " VORN_DB_PASSWORD=demo " + VORNHOST_PROGRAM + " --plugins " +
                                 PLUGINS_DIR + " ";
        const ProgramOutcome blank = RunProgram(host + "new " + path);
        EXPECT_EQ(blank.status, 0) << blank.output;
        const ProgramOutcome mounted = RunProgram(host + "--db-server " + url() + " --db-user demo mount-plan " + path +
                                                  " PP-12 --context ctx-de --save " + path);
        EXPECT_EQ(mounted.status, 0) << mounted.output;
        return path;
    }
    // The object write calls and uploads of the server's journal since the last look, in order.
    std::vector<std::string> writeCalls() {
        const std::vector<vorntest::JournalEntry> journal = server.server->journal();
        const std::vector<vorntest::JournalEntry> since(journal.begin() + static_cast<std::ptrdiff_t>(seen), journal.end());
        seen = journal.size();
        return dbtest::documentWriteCalls(since);
    }
    // The lines of a run's account that name failed steps.
    static std::vector<std::string> failedLines(const std::string& output) {
        std::vector<std::string> lines;
        for (size_t at = output.find("failed: "); at != std::string::npos; at = output.find("failed: ", at + 1))
            lines.push_back(output.substr(at, output.find('\n', at) - at));
        return lines;
    }
    // Snapshot lines of a dialog block: the page and the picture, kept for a person under VORN_KEEP_SNAPSHOTS.
    std::string snapshots(const std::string& name) const {
        return "  snapshot " + snapshotFolder() + name + ".html\n  snapshot " + snapshotFolder() + name + ".png\n";
    }
    std::string snapshotFolder() const {
        const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS");
        return (keep ? std::string(keep) : home) + "/";
    }

    // The product template as a page template (DL 4) whose name reference names the transformation
    // "thumb", which the server has for symbols and assets only, beside a valid "upper" on the
    // description; saved under the name in the test's home.
    std::string pageTemplate(const std::string& name) {
        const std::string path = productTemplate(name, "VORNDOCDATA DL=&quot;1&quot;", "VORNDOCDATA DL=&quot;4&quot;");
        std::string text = ReadFile(path);
        replace(text, "&lt;VORNREF A=&quot;name&quot; />", kThumbReference);
        replace(text, "&lt;VORNREF A=&quot;description&quot; />",
                "&lt;VORNREF A=&quot;description&quot; TN=&quot;upper&quot; O=&quot;P-100&quot; OT=&quot;Product&quot; "
                "C=&quot;ctx-en&quot; W=&quot;ws-main&quot; />");
        std::ofstream(path, std::ios::trunc) << text;
        return path;
    }
    static constexpr const char* kThumbReference =
        "&lt;VORNREF A=&quot;name&quot; TN=&quot;thumb&quot; O=&quot;P-100&quot; OT=&quot;Product&quot; "
        "C=&quot;ctx-en&quot; W=&quot;ws-main&quot; />";
    // The document of plan "12" with its content of version V-2024 instead of the plan's own.
    std::string versionedDocument(const std::string& name) {
        const std::string path = planDocument(name);
        std::string text = ReadFile(path);
        for (size_t at = text.find("V-TC24"); at != std::string::npos; at = text.find("V-TC24", at))
            text.replace(at, 6, "V-2024");
        std::ofstream(path, std::ios::trunc) << text;
        return path;
    }
    std::string front(const std::string& document) const { return logInAsDemo() + "front \"" + document + "\"\n"; }

    size_t seen = 0;
};

// Proposed: page data (the layers carry the plan's version) under "Fasteners", the section above
// plan "12". Saved as document and page data: the pre-write, the upload and the write, and the
// server lists the document below the section.
TEST_F(SaveToServerFlow, ThePlansDocumentIsProposedAsPageDataUnderItsPlansSectionAndSavedAsDocumentAndPageData) {
    const std::string document = planDocument();
    writeCalls();
    const ProgramOutcome run = play(front(document) +
                                    "on dialog 3240\n"
                                    "  expect 0xa7b2a \"Page data\"\n"
                                    "  rows 0xa7be0\n"
                                    "  choose 0xa7b2a \"Document as product template\"\n" +
                                    snapshots("save-to-server-product-template") +
                                    "  choose 0xa7b2a \"Document and page data\"\n" +
                                    snapshots("save-to-server-document-and-page-data") +
                                    "  ok\n"
                                    "end\n" +
                                    kSaveAction);
    ASSERT_EQ(run.status, 0) << run.output;
    // The dialog's tree is the object tree without the panel's preview and values: no widget is missed.
    const std::string log = ReadFile(dataFolder + "logs/inVORN.0.log");
    EXPECT_EQ(log.find("software assert"), std::string::npos) << log;
    EXPECT_NE(run.output.find("\"Fasteners\"  icon PublicationSection  expander closed  check -  selected"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(writeCalls(), (std::vector<std::string>{"preDocumentWrite", "upload", "documentWrite"}));
    const std::string stored = server.server->documents().toXml();
    EXPECT_NE(stored.find("name=\"plan-12\" type=\"zorva.InDesignDocument\" parent=\"S-1\""), std::string::npos)
        << stored;
    const std::string html = ReadFile(snapshotFolder() + "save-to-server-document-and-page-data.html");
    EXPECT_NE(html.find("Page plan states"), std::string::npos) << "choice 3 shows the plan states";
}

// Cancel writes nothing and the run succeeds. A minimum width above its maximum is refused with the
// range alert on the maximum, the dialog staying open until cancelled.
TEST_F(SaveToServerFlow, CancelWritesNothingAndASizeRangeAboveItsMaximumKeepsTheDialogOpen) {
    const std::string document = planDocument();
    writeCalls();
    const ProgramOutcome cancelled = play(front(document) + "on dialog 3240\n  cancel\nend\n" + kSaveAction);
    EXPECT_EQ(cancelled.status, 0) << cancelled.output;
    const ProgramOutcome refused = play(front(document) +
                                        "on dialog 3240\n"
                                        "  choose 0xa7b2a \"Document as product template\"\n"
                                        "  type 0xa7b2c 100\n"
                                        "  type 0xa7b2d 50\n"
                                        "  ok\n"
                                        "  expect 0xa7b2d 50\n"
                                        "  cancel\n"
                                        "end\n" +
                                        kSaveAction + "expect alert 0xa7b00kinVORNDoc2DBInvalidRangeKey\n");
    EXPECT_EQ(refused.status, 1) << refused.output;
    EXPECT_EQ(failedLines(refused.output),
              std::vector<std::string>{"failed: error alert: A minimum is greater than its maximum"})
        << "the error alert is the run's one failed step\n" << refused.output;
    EXPECT_NE(refused.output.find("validation refused 0xa7b2d"), std::string::npos) << refused.output;
    EXPECT_TRUE(writeCalls().empty());
}

// The page template's name reference names "thumb", which the server has for symbols and assets
// only: dialog 4900 lists that pair alone; ticked and confirmed, the reference loses it, and the
// document, unmodified before, is saved to disk and then to the server.
TEST_F(SaveToServerFlow, ATemplatesInvalidTransformationIsRemovedAndTheTemplateSavedToDiskThenToTheServer) {
    const std::string document = pageTemplate("page-template.vdoc");
    writeCalls();
    const ProgramOutcome run = play(front(document) +
                                    "on dialog 3240\n"
                                    "  expect 0xa7b2a \"Document as page template\"\n"
                                    "  expand 0xa7be0 0\n"
                                    "  rows 0xa7be0\n"
                                    "  select 0xa7be0 6\n"
                                    "  ok\n"
                                    "end\n"
                                    "on dialog 4900\n"
                                    "  rows 0xa7be0\n"
                                    "  tick 0xa7b2d@0xa7be0:0 on\n" +
                                    snapshots("invalid-transformations") +
                                    "  ok\n"
                                    "end\n" +
                                    kSaveAction);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("row 0  depth 0  indent 0  \"name\"  \"thumb\"  icon -  expander absent  check off"),
              std::string::npos)
        << "one row, the invalid pair only\n" << run.output;
    EXPECT_EQ(run.output.find("row 1  depth 0  indent 0  \"description\""), std::string::npos);
    const std::string saved = ReadFile(document);
    EXPECT_EQ(saved.find(kThumbReference), std::string::npos);
    EXPECT_NE(saved.find("TN=&quot;upper&quot;"), std::string::npos) << "a valid transformation stays";
    EXPECT_EQ(writeCalls(), (std::vector<std::string>{"preDocumentWrite", "upload", "documentWrite"}));
    // The file on disk was saved before the upload: the server holds it without the transformation.
    const std::string stored = server.server->documents().toXml();
    const size_t named = stored.find("name=\"page-template\"");
    ASSERT_NE(named, std::string::npos) << stored;
    const size_t at = stored.find("filePath=\"", named) + 10;
    const std::optional<std::string> uploaded =
        server.server->documents().uploadedFile(stored.substr(at, stored.find('"', at) - at));
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->find("TN=&quot;thumb&quot;"), std::string::npos);
    EXPECT_NE(uploaded->find("TN=&quot;upper&quot;"), std::string::npos);
}

// "Hand tools catalogue" holds V-AP and V-AP-en, not the V-2024 the layers use: the question; Cancel
// records nothing, OK saves below the chosen section.
TEST_F(SaveToServerFlow, ATargetWhosePublicationLacksTheLayersVersionAsksAndCancelRecordsNothingButOKSaves) {
    const std::string document = versionedDocument("v2024.vdoc");
    writeCalls();
    const std::string dialog = "on dialog 3240\n"
                               "  choose 0xa7b2a \"Document and page data\"\n"
                               "  expand 0xa7be0 7\n"
                               "  rows 0xa7be0\n"
                               "  select 0xa7be0 10\n"
                               "  ok\n"
                               "end\n";
    const ProgramOutcome declined = play(front(document) + dialog + "answer alert 2\n" + kSaveAction);
    EXPECT_EQ(declined.status, 0) << declined.output;
    EXPECT_NE(declined.output.find("question alert: The chosen publication does not hold every version"),
              std::string::npos)
        << declined.output;
    EXPECT_TRUE(writeCalls().empty());
    const ProgramOutcome accepted = play(front(document) + dialog + "answer alert 1\n" + kSaveAction);
    EXPECT_EQ(accepted.status, 0) << accepted.output;
    EXPECT_EQ(writeCalls(), (std::vector<std::string>{"preDocumentWrite", "upload", "documentWrite"}));
    EXPECT_NE(server.server->documents().toXml().find("name=\"v2024\" type=\"zorva.InDesignDocument\" parent=\"S-AP\""),
              std::string::npos)
        << server.server->documents().toXml();
}

// The target's page plan states, one row per page of the document: page 12 holds plan "12", the
// pages before it none. Its choose button opens the plan choice at plan "12"; plan "13" chosen,
// the row shows it as the user's choice.
TEST_F(SaveToServerFlow, APlanStateRowsChooseButtonOpensThePlanChoiceAtItsPlannedPageAndTheRowShowsTheChoice) {
    const std::string document = planDocument();
    const ProgramOutcome run = play(front(document) +
                                    "on dialog 3240\n"
                                    "  expect 0xa7b35@0xa7b34:0 1\n"
                                    "  expect 0xa7b37@0xa7b34:0 Wrong\n"
                                    "  scroll 0xa7b34 11\n"
                                    "  expect 0xa7b35@0xa7b34:11 12\n"
                                    "  expect 0xa7b37@0xa7b34:11 Correct\n"
                                    "  press 0xa7b38@0xa7b34:11\n"
                                    "  expect 0xa7b36@0xa7b34:11 \"Tools catalogue 2024/Fasteners/13\"\n"
                                    "  expect 0xa7b37@0xa7b34:11 \"Chosen by you\"\n"
                                    "  rows 0xa7b34\n"
                                    "  cancel\n"
                                    "end\n"
                                    "on dialog 4320\n"
                                    "  rows 0xa7bd1\n" +
                                    snapshots("choose-plan") +
                                    "  select 0xa7bd1 5\n"
                                    "  ok\n"
                                    "end\n" +
                                    kSaveAction);
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t plan12 = run.output.find("\"12 - OK\"");
    ASSERT_NE(plan12, std::string::npos) << run.output;
    EXPECT_NE(run.output.substr(plan12, run.output.find('\n', plan12) - plan12).find(" selected"), std::string::npos)
        << "the dialog opens at the row's planned page\n" << run.output;
    EXPECT_NE(run.output.find("\"13 - OK\""), std::string::npos);
}

// The object write service answers 503: the failed save is reported, nothing is stored, and the
// document's file stays as it was.
TEST_F(SaveToServerFlow, AServerAnswering503LeavesTheFileAsItWasAndReportsTheFailedSave) {
    const std::string document = planDocument();
    const std::string before = ReadFile(document);
    logWithoutRetries();
    server.server->inject(vorntest::Injection::HttpStatus(503, "/IntegrationAPI/ObjectWriteWS", 0));
    const ProgramOutcome run = play(front(document) + "on dialog 3240\n  ok\nend\n" + kSaveAction);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("error alert: The page could not be saved to the VORN server"), std::string::npos)
        << run.output;
    EXPECT_EQ(ReadFile(document), before) << "the file on disk is byte for byte as it was";
    EXPECT_TRUE(server.server->documents().toXml().find("name=\"plan-12\"") == std::string::npos);
}


// A drop that asks for its versions (Shift held) onto a document without any: dialog 4321 lists the
// publications with their versions; the two of "Hand tools catalogue" are chosen, and the value is
// placed with both: the request carries them and the document takes them as its versions.
TEST_F(SaveToServerFlow, ADropAskingForVersionsTakesTwoChosenInTheVersionDialog) {
    const std::string document = home + "/blank.vdoc";
    const ProgramOutcome blank = RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " --plugins " + PLUGINS_DIR +
                                            " new " + document);
    ASSERT_EQ(blank.status, 0) << blank.output;
    const ProgramOutcome run = play(front(document) +
                                    "show panel 0xa7b00\n"
                                    "expand 0xa7b01 0\n"
                                    "expand 0xa7b01 2\n"
                                    "expand 0xa7b01 3\n"
                                    "expand 0xa7b01 4\n"
                                    "on dialog 4321\n"
                                    "  expand 0xa7bd1 2\n"
                                    "  select 0xa7bd1 3\n"
                                    "  select 0xa7bd1 4 add\n"
                                    "  ok\n"
                                    "end\n"
                                    "drag 0xa7b00 0xa7b01 8 to 1 100 100 shift\n"
                                    "ui-drag-request\n"
                                    "save \"" + home + "/dropped.vdoc\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("<versionentry id=\"V-AP\" />\n\t<versionentry id=\"V-AP-en\" />"), std::string::npos)
        << run.output;
    const std::string placed = ReadFile(home + "/dropped.vdoc");
    // The value is placed, and both versions became the document's.
    EXPECT_NE(placed.find("Sechskantschraube M8x40"), std::string::npos);
    EXPECT_NE(placed.find("VERS DV=&quot;V-AP&quot; />\\u000a\\u0009&lt;VERS DV=&quot;V-AP-en&quot;"), std::string::npos)
        << placed;
}

}  // namespace
