// Looking changes nothing: one look-only flow per panel and dialog of the user-interface plug-in
// (shown or opened, rows and text selected, rows expanded and scrolled, tabs and modes switched,
// then cancelled, closed or declined), each a run of the host program against one test server, on
// four documents whose records carry every attribute their kinds have: a template, a placed
// product, a plan mounted for two variants and a placed table. After each run the document saved
// is byte for byte the one saved by a run that only opened it, and the server's journal holds no
// request that changes the server.
#include "HttpsFlowTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The template's stories (the product template's UIDs).
constexpr const char* kNameStory = "16";
constexpr const char* kDescriptionStory = "20";
constexpr const char* kPriceStory = "25";

// A story's text as the document file writes it.
std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '"' ? std::string("&quot;") : c == '<' ? std::string("&lt;") : std::string(1, c);
    return out;
}

// The requests among the journal's that change what the server holds: object writes and the
// document save's pre-writes, uploads, exports started, tasks taken or given back.
std::vector<std::string> writes(const std::vector<vorntest::JournalEntry>& journal) {
    std::vector<std::string> found;
    for (const vorntest::JournalEntry& entry : journal) {
        const bool write = entry.path.find("ObjectWriteWS") != std::string::npos ||
                           entry.path.find("upload") != std::string::npos ||
                           entry.path.find("backgroundprocesses") != std::string::npos ||
                           entry.body.find("<wfm:lockTask") != std::string::npos ||
                           entry.body.find("<wfm:releaseTask") != std::string::npos;
        if (write) found.push_back(entry.method + " " + entry.path);
    }
    return found;
}

// The line of the first text where it starts to differ from the second; empty when they are equal.
std::string firstDifference(const std::string& text, const std::string& expected) {
    if (text == expected) return "";
    const auto at = std::mismatch(text.begin(), text.end(), expected.begin(), expected.end()).first - text.begin();
    const size_t line = text.rfind('\n', at == 0 ? 0 : at - 1);
    const size_t from = line == std::string::npos ? 0 : line + 1;
    return text.empty() ? "(nothing saved)" : text.substr(from, text.find('\n', at) - from);
}

class LookOnlyFlow : public HttpsFlowTest {
protected:
    // The table document is looked at through the update job that compares tables, which opens and
    // saves it itself; the others in front of the flow.
    enum Document { kPlaced, kTemplate, kVariants, kTable, kDocuments };
    struct Row {
        const char* what;
        Document document;
        std::string steps;  // played after the log-in with the document in front
        const char* job = "plugins";  // of the documents in front
    };

    void SetUp() override {
        HttpsFlowTest::SetUp();
        std::filesystem::remove(workspace);
        ASSERT_EQ(play(logInAsDemo()).status, 0);
        keepSetting("PFV", "0");
        keepSetting("TN", "TPL-product");
        documents[kTemplate] = writeTemplate();
        documents[kPlaced] = writePlaced();
        documents[kVariants] = writeVariants();
        documents[kTable] = writeTable();
        // The server's description and first price term differ from the placed ones, so that the
        // update dialog has rows to show, and the facts table has a row more, another structure.
        const std::string catalogue = server.folder + "/data/catalogue.xml";
        std::string text = ReadFile(catalogue);
        replace(text, "Stahl verzinkt, ", "Stahl feuerverzinkt, ");
        replace(text, "<term number=\"1\" value=\"0.35\"/>", "<term number=\"1\" value=\"0.39\"/>");
        replace(text, "end=\"5\"/></cell></row>\n            </table>",
                "end=\"5\"/></cell></row>\n              <row><cell>17.6 g<reference attribute=\"weight\" "
                "object=\"P-100\" start=\"0\" end=\"6\"/></cell></row>\n            </table>");
        std::ofstream(catalogue, std::ios::trunc) << text;
        ASSERT_TRUE(server.restart());
        for (const Document document : {kPlaced, kTemplate, kVariants, kTable}) {
            baselines[document] = home + "/baseline-" + std::to_string(document) + ".vdoc";
            const ProgramOutcome opened =
                document == kTable ? RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " --plugins " + PLUGINS_DIR +
                                                " resave " + documents[document] + " " + baselines[document])
                                   : play(logInAsDemo() + "front \"" + documents[document] + "\"\nsave \"" +
                                          baselines[document] + "\"\n");
            ASSERT_EQ(opened.status, 0) << opened.output;
        }
    }

    // The product template with a reference of every kind: the name from P-100 in a version,
    // context and workspace with a transformation, a condition and a repeat tag before the
    // description, whose transformation the server does not offer for it, the price's second price
    // number; its frames with frame IDs, a frame order, an attribute's transformation and price
    // number.
    std::string writeTemplate() {
        std::string text = ReadFile(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc");
        const std::string name = "<VORNREF A=\"name\" O=\"P-100\" OT=\"Product\" C=\"ctx-de\" W=\"ws-main\" VO=\"V-AP\" "
                                 "TN=\"upper\" />";
        const std::string description = "<VORNCOND RA=\"1\" >if</VORNCOND><VORNREPEAT >each</VORNREPEAT>"
                                        "<VORNREF A=\"description\" TN=\"thumb\" O=\"P-100\" OT=\"Product\" "
                                        "C=\"ctx-en\" W=\"ws-main\" />";
        retag(text, "<VORNREF A=\"name\" />", name);
        retag(text, "<VORNREF A=\"description\" />", description);
        replace(text, "PN=&quot;1&quot;", "PN=&quot;2&quot;");
        replace(text, "<VORNPAGEDATA AS=\"100\" ASO=\"4\" FT=\"6\" KWN=\"1\" />",
                "<VORNPAGEDATA A=\"name\" AS=\"100\" ASO=\"4\" FID=\"F-name\" FO=\"3\" FT=\"6\" KWN=\"1\" TFM=\"upper\" />");
        replace(text, "<VORNPAGEDATA A=\"mainImage\" AS=\"100\" ASO=\"8\" FT=\"4\" />",
                "<VORNPAGEDATA A=\"mainImage\" AS=\"100\" ASO=\"8\" FID=\"F-image\" FT=\"4\" />");
        replace(text, "<VORNPAGEDATA AS=\"100\" ASO=\"4\" FT=\"12\" />",
                "<VORNPAGEDATA A=\"price\" AS=\"100\" ASO=\"4\" FID=\"F-price\" FT=\"12\" Nth=\"2\" />");
        const std::string path = home + "/template.vdoc";
        std::ofstream(path) << text;
        return path;
    }
    // Replaces a tag that alone fills its story's paragraph, the story's runs made as long.
    void retag(std::string& text, const std::string& from, const std::string& to) {
        const std::string length = "length=\"" + std::to_string(from.size() + 1) + "\"";
        const size_t story = text.find("text=\"" + escaped(from));
        ASSERT_NE(story, std::string::npos) << from;
        text.replace(story + 6, escaped(from).size(), escaped(to));
        for (const char* run : {"<charRun ", "<paraRun "}) {
            const size_t at = text.find(run + length, story);
            ASSERT_NE(at, std::string::npos) << from;
            text.replace(at + strlen(run), length.size(), "length=\"" + std::to_string(to.size() + 1) + "\"");
        }
    }
    // P-100 placed from the object tree through its template onto a new document, in the version
    // chosen at the drop; the document's record then names its object, context, workspace and
    // version, the frames carry frame IDs, a frame order, a price number and an asset
    // transformation, and the placed name is edited, so that write back has a value to offer.
    std::string writePlaced() {
        const std::string path = home + "/placed.vdoc";
        const ProgramOutcome made = RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " --plugins " + PLUGINS_DIR +
                                               " new " + path);
        EXPECT_EQ(made.status, 0) << made.output;
        const ProgramOutcome placing = play(logInAsDemo() +
                                            "show panel 0xa7b00\nexpand 0xa7b01 0\nexpand 0xa7b01 2\nexpand 0xa7b01 3\n"
                                            "front \"" + path + "\"\n"
                                            "on dialog 4321\n  expand 0xa7bd1 2\n  select 0xa7bd1 3\n  ok\nend\n"
                                            "drag 0xa7b00 0xa7b01 4 to 1 100 150\nsave \"" + path + "\"\n");
        EXPECT_EQ(placing.status, 0) << placing.output;
        std::string text = ReadFile(path);
        replace(text, "&lt;VORNDOCDATA >",
                "&lt;VORNDOCDATA C=&quot;ctx-de&quot; O=&quot;DOC-11&quot; OT=&quot;zorva.InDesignDocument&quot; "
                "V=&quot;2&quot; W=&quot;ws-main&quot; >");
        replace(text, "<VORNPAGEDATA AS=\"100\" ASO=\"4\" FT=\"6\" KWN=\"1\" MC=",
                "<VORNPAGEDATA A=\"name\" AS=\"100\" ASO=\"4\" FID=\"F-name\" FO=\"3\" FT=\"6\" KWN=\"1\" MC=");
        replace(text, "<VORNPAGEDATA AS=\"100\" ASO=\"4\" FT=\"12\" MC=\"ctx-de\"",
                "<VORNPAGEDATA A=\"price\" AS=\"100\" ASO=\"4\" FID=\"F-price\" FT=\"12\" MC=\"ctx-de\" Nth=\"1\"");
        replace(text, "RV=\"3\" W=\"ws-main\">", "RV=\"3\" TFM=\"thumb\" W=\"ws-main\">");
        replace(text, "Sechskantschraube M8x40\xef\xbb\xbf", "Sechskantschraube M8x45\xef\xbb\xbf");
        std::ofstream(path, std::ios::trunc) << text;
        return path;
    }

    // Plan "15" mounted onto a new document for its two variants, each on layers of its own.
    std::string writeVariants() {
        const std::string path = home + "/variants.vdoc", script = home + "/mount.jsx";
        const ProgramOutcome made = RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " --plugins " + PLUGINS_DIR +
                                               " new --pages 2 " + path);
        EXPECT_EQ(made.status, 0) << made.output;
        std::ofstream(script) << "var doc = app.activeDocument;\n"
                                 "doc.mountPlannedPage('ctx-de', 'Main', 'PP-15', 'Planned Page', 'V-STD');\n"
                                 "doc.mountPlannedPage('ctx-de', 'Main', 'PP-15', 'Planned Page', 'V-EXP');\n"
                                 "doc.save();\n";
        keepSetting("SD", "2");  // templates from the server's mount rules, as the plan's variants want them
        const ProgramOutcome mounted = play(logInAsDemo() + "front \"" + path + "\"\n", "run " + script);
        EXPECT_EQ(mounted.status, 0) << mounted.output;
        EXPECT_NE(ReadFile(path).find("V-EXP"), std::string::npos) << mounted.output;
        return path;
    }

    // The product template's description as P-100's facts table, placed by the update job; table
    // questions are asked (the setting "TMM" 3).
    std::string writeTable() {
        const std::string placed = home + "/table.vdoc";
        const std::string source = productTemplate("table-template.vdoc", "&lt;VORNREF A=&quot;description&quot; />",
                                                   "&lt;VORNTABLE TT=&quot;facts&quot; C=&quot;ctx-en&quot; "
                                                   "O=&quot;P-100&quot; OT=&quot;Product&quot; W=&quot;ws-main&quot; />");
        keepSetting("TMM", "3");
        const ProgramOutcome placing = play(logInAsDemo(), "doc " + source + " update --save " + placed);
        EXPECT_EQ(placing.status, 0) << placing.output;
        return placed;
    }

    std::string documents[kDocuments], baselines[kDocuments];
};

TEST_F(LookOnlyFlow, NoPanelOrDialogChangesTheDocumentOrTheServerWhenOnlyLookedAt) {
    const std::string nameText = std::string("select text ") + kNameStory + " 2 4\n";
    const std::string planFifteen = "show panel 0xa7bdf\nexpand 0xa7b2a 0\nexpand 0xa7b2a 1\nselect 0xa7b2a 7\n"
                                    "menu 0xa7b00kinVORNUIPublicationViewPopupMenuNameKey\n";
    const Row rows[] = {
        // Panels.
        {"object tree", kPlaced,
         "show panel 0xa7b00\nexpand 0xa7b01 0\nexpand 0xa7b01 2\nexpand 0xa7b01 3\nselect 0xa7b01 4\n"
         "select 0xa7b01 5 add\nscroll 0xa7b01 3\ncollapse 0xa7b01 3\nselect items 17\nhide panel 0xa7b00\n"},
        {"template panel", kTemplate,
         "show panel 0xa7c03\n" + nameText + "select text " + kPriceStory + " 2 4\nselect text " + kDescriptionStory +
             " 18 19\nselect text " + kDescriptionStory + " 45 47\nselect text " + kDescriptionStory + " 63 65\n" +
             nameText + "select items 17\nselect items 21\nselect items 24\nselect items 26\nexpand 0xa7b33 0\n"
             "expand 0xa7b33 2\nselect 0xa7b33 1\nhide panel 0xa7c03\n"},
        {"template frame palette", kTemplate,
         "show panel 0xa7bdb\nselect items 17\nselect items 24\nselect items 26\nselect items 17 21\n" + nameText +
             "hide panel 0xa7bdb\n"},
        // The plan's page as each of the menu's six layouts shows it, scrolled to and refreshed.
        {"publication view", kVariants,
         planFifteen + "action 0xa7b3f\naction 0xa7b40\naction 0xa7b41\naction 0xa7b42\naction 0xa7b43\naction 0xa7b3e\n"
                       "action 0xa7b45\naction 0xa7b4a\nselect 0xa7b2a 4\nrclick 0xa7bec\nselect 0xa7b2a 8\n"
                       "scroll 0xa7b2a 3\nui-publication-mode 1\nui-publication-mode 2\nexpand 0xa7b2a 0\n"
                       "ui-publication-mode 0\nhide panel 0xa7bdf\n"},
        {"task panel", kPlaced,
         "show panel 0xa7b87\naction 0xa7b31\nexpand 0xa7be0 0\nselect 0xa7be0 1\nselect 0xa7be0 2\n"
         "collapse 0xa7be0 0\nhide panel 0xa7b87\n"},
        {"image search", kPlaced,
         "show panel 0xa7b55\nsnapshot panel 0xa7b55 " + home + "/images.html\ntype 0xa7be0 \"Images\"\n"
         "press 0xa7b2a\nsnapshot panel 0xa7b55 " + home + "/images.html\nhide panel 0xa7b55\n"},
        {"diagnostics", kPlaced,
         "show panel 405\ndiagnostic enter Place\nrows 0xa7b2a\npress 0xa7b2c\ndiagnostic leave Place\nhide panel 405\n"},
        // Dialogs.
        {"connect 2100", kPlaced, "on dialog 2100\n  tick 0xa7be0 on\n  tick 0xa7be0 off\n  cancel\nend\naction 0xa7b05\n"},
        {"context and version 4320", kPlaced,
         "on dialog 4320\n  expand 0xa7bd1 0\n  select 0xa7bd1 1\n  cancel\nend\naction 0xa7b06\n"},
        {"update options 2140", kPlaced,
         "on dialog 2140\n  expand 0xa7b2a 0\n  expand 0xa7b2a 2\n  cancel\nend\naction 0xa7b07\n"},
        {"layer versions 2200", kPlaced,
         "on dialog 2200\n  rows 0xa7b2c\n  choose 0xa7b34@0xa7b2c:0 \"Hand tools, English edition\"\n  cancel\nend\n"
         "action 0xa7b08\n"},
        {"update 3200", kPlaced,
         "on dialog 3200\n  expand 0xa7be0 0\n  expand 0xa7be0 1\n  select 0xa7be0 1\n"
         "  choose 0xa7b2d \"0xa7b00kinVORNUIDBUByObjectKey\"\n  expand 0xa7be0 0\n  select 0xa7be0 0\n"
         "  tick 0xa7b33 on\n  cancel\nend\naction 0xa7b1c\n"},
        {"write back 3200", kPlaced,
         "on dialog 3200\n  expand 0xa7be0 0\n  select 0xa7be0 0\n  choose 0xa7b2d \"0xa7b00kinVORNUIDBUByObjectKey\"\n"
         "  expand 0xa7be0 0\n  select 0xa7be0 1\n  cancel\nend\naction 0xa7b3a\n"},
        {"save to server 3240", kTemplate,
         "on dialog 3240\n  expand 0xa7be0 0\n  select 0xa7be0 6\n  choose 0xa7b2a \"Document as product template\"\n"
         "  choose 0xa7b2a \"Document and page data\"\n  cancel\nend\naction 0xa7b20\n"},
        {"preferences 2320", kPlaced,
         "answer chooser cancel\non dialog 2320\n  press 0xa7b30\n  cancel\nend\naction 0xa7b21\n"},
        // A style added and edited in place, all cancelled.
        {"line styles 4200", kPlaced,
         "on dialog 4300\n  type 0xa7bf2 Thin\n  choose 0xa7bf3 Black\n  ok\nend\non dialog 4200\n  press 0xa7be0\n"
         "  choose 0xa7b2e@0xa7b2b:0 Red\n  type 0xa7b2f@0xa7b2b:0 0.5\n  cancel\nend\naction 0xa7b22\n"},
        {"new line style 4300", kPlaced,
         "on dialog 4300\n  cancel\nend\non dialog 4200\n  press 0xa7be0\n  cancel\nend\naction 0xa7b22\n"},
        {"unlock and remount 4725", kPlaced, "on dialog 4725\n  rows 0xa7be0\n  cancel\nend\naction 0xa7b60\n"},
        {"type-ahead search 251", kPlaced, "on dialog 251\n  type 0xa7be0 Sechs\n  cancel\nend\naction 0xa7b6d\n"},
        {"place version 4321", kTemplate,
         "show panel 0xa7b00\nexpand 0xa7b01 0\nexpand 0xa7b01 2\nexpand 0xa7b01 3\n"
         "on dialog 4321\n  expand 0xa7bd1 2\n  select 0xa7bd1 3\n  cancel\nend\ndrag 0xa7b00 0xa7b01 4 to 1 100 150\n"},
        {"text tag options 3180", kTemplate,
         "show panel 0xa7c03\nselect text " + std::string(kDescriptionStory) + " 61 145\n"
         "on dialog 3180\n  tick 0xa7b36 on\n  cancel\nend\naction 0xa7b2a\n"
         "on dialog 3180\n  cancel\nend\naction 0xa7b2b\n"},
        {"transformation select 2400", kTemplate,
         "show panel 0xa7c03\n" + nameText + "on dialog 2400\n  rows 0xa7bd8\n  select 0xa7bd8 3\n  cancel\nend\n"
         "press 0xa7c02\n"},
        {"convert to links 4730", kTemplate,
         "show panel 0xa7b00\nexpand 0xa7b01 0\nexpand 0xa7b01 2\nexpand 0xa7b01 3\nexpand 0xa7b01 4\n"
         "select 0xa7b01 8\nselect text " + std::string(kNameStory) + " 0 3\non dialog 4730\n  cancel\nend\n"
         "action 0xa7b34\n"},
        {"task link 4724", kPlaced,
         "show panel 0xa7b00\nui-object-tree reveal P-100 Product\non dialog 4724\n  cancel\nend\naction 0xa7b5e\n"},
        {"task detail 4150", kPlaced,
         "show panel 0xa7b87\naction 0xa7b31\nexpand 0xa7be0 0\nselect 0xa7be0 1\non dialog 4150\n  cancel\nend\n"
         "action 0xa7b30\n"},
        {"task filter 4710", kPlaced, "show panel 0xa7b87\naction 0xa7b31\non dialog 4710\n  cancel\nend\naction 0xa7b5a\n"},
        {"variants 4800", kVariants,
         planFifteen + "on dialog 4800\n  expand 0xa7be0 0\n  rows 0xa7be0\n  cancel\nend\naction 0xa7b62\n"
         "on dialog 4800\n  expand 0xa7be0 0\n  cancel\nend\naction 0xa7b63\n"},
        {"source and target variants 4802", kVariants,
         planFifteen + "on dialog 4802\n  rows 0xa7b2d\n  cancel\nend\naction 0xa7b66\n"},
        {"version mapping 4500", kVariants,
         "on dialog 4500\n  rows 0xa7bf0\n  choose 0xa7bf3@0xa7bf0:0 \"Hand tools range, English edition\"\n  cancel\n"
         "end\nui-version-mapping V-STD,V-EXP V-R,V-R-en\n"},
        {"alert 2350", kTable, "on dialog 2350\n  press 0xa7b2b\nend\n"},  // "Skip" the changed table
        // Dialogs no look reaches: 4310 and 4900 open only after a confirmed write, and nothing in
        // the plug-in opens 3150; the host's dialog job opens them alone.
        {"search results 3150", kPlaced, "on dialog 3150\n  cancel\nend\njob\n", "dialog 3150"},
        {"write results 4310", kPlaced, "on dialog 4310\n  cancel\nend\njob\n", "dialog 4310"},
        {"invalid transformations 4900", kTemplate, "on dialog 4900\n  cancel\nend\njob\n", "dialog 4900"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string looked = home + "/looked.vdoc";
        std::filesystem::remove(looked);
        server.server->clearJournal();
        const ProgramOutcome run =
            row.document == kTable
                ? play(logInAsDemo() + row.steps + "job\n",
                       "doc " + documents[kTable] + " update compare-tables --save " + looked)
                : play(logInAsDemo() + "front \"" + documents[row.document] + "\"\n" + row.steps + "save \"" + looked +
                           "\"\n",
                       row.job);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(firstDifference(ReadFile(looked), ReadFile(baselines[row.document])), "") << run.output;
        EXPECT_EQ(writes(server.server->journal()), std::vector<std::string>()) << run.output;
    }
}

}  // namespace
