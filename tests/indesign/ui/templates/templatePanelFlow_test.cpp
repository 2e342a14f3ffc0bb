// End to end: both plug-ins in the host program against the test server over https, logged in
// through the connect dialog, the template panel shown on a copy of the product template whose
// description holds a condition and a repeat tag: a text selection in the name tag shows the
// attribute rows with the name selected in the tree, a delete count rewrites the tag once in one
// undo step; a "*" typed as the transformation offers every transformation of the server in the
// select dialog and the one chosen goes into the tag, as does the chooser button's; the condition
// and repeat tags show their rows, also when the panel's menu inserted them; an attribute chosen
// while a frame is selected becomes the frame's; the template type set through the panel's menu;
// the search button's dialog selecting the attribute found; and a server answering 503 leaving
// the tree and the document as they were. Each panel and dialog is drawn for a person.
#include "HttpsFlowTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kTemplatePanelShown = "show panel 0xa7c03\n";
// The description story with a condition tag over "if" and a repeat tag over "each" before it.
constexpr const char* kFlowDescriptionStory = "20";
constexpr const char* kFlowNameStory = "16";
constexpr const char* kFlowPriceStory = "25";

class TemplatePanelFlow : public HttpsFlowTest {
protected:
    void SetUp() override {
        HttpsFlowTest::SetUp();
        std::string text = ReadFile(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc");
        replace(text, "text=\"&lt;VORNREF A=&quot;description&quot; />",
                "text=\"&lt;VORNCOND RA=&quot;1&quot; >if&lt;/VORNCOND>&lt;VORNREPEAT >each&lt;/VORNREPEAT>"
                "&lt;VORNREF A=&quot;description&quot; />");
        replace(text, "<charRun length=\"28\"", "<charRun length=\"89\"");
        replace(text, "<paraRun length=\"28\"", "<paraRun length=\"89\"");
        document = home + "/product.vdoc";
        std::ofstream(document) << text;
    }
    std::string snapshot(const std::string& name) const {
        return "snapshot panel 0xa7c03 " + home + "/" + name + ".html\nsnapshot panel 0xa7c03 " + home + "/" + name +
               ".png\n";
    }
    void keepPicture(const std::string& name) const {
        if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
            std::filesystem::copy_file(home + "/" + name + ".png", std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // Whether the flow's last row dump shows the row of that label selected.
    static bool rowSelected(const std::string& output, const std::string& label) {
        const size_t dump = output.rfind("\ntree ");
        const size_t row = output.find("\"" + label + "\"", dump == std::string::npos ? 0 : dump);
        return row != std::string::npos && output.substr(row, output.find('\n', row) - row).find(" selected") != std::string::npos;
    }
    // `vornhost text` of a saved document.
    static std::string textOf(const std::string& saved) {
        return RunProgram(std::string(VORNHOST_PROGRAM) + " --plugins " + PLUGINS_DIR + " text " + saved).output;
    }
    std::string document;
};

TEST_F(TemplatePanelFlow, TheNameTagShowsItsRowsAndADeleteCountRewritesItOnce) {
    const std::string saved = home + "/saved.vdoc";
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n" + kTemplatePanelShown +
                                    "select text " + kFlowNameStory + " 2 4\n"
                                    "expect 0xa7be8 \"Product template\"\n"
                                    "expect 0xa7b2a 0\n"
                                    "rows 0xa7b33\n" + snapshot("attribute") +
                                    "type 0xa7b2a 2\n"
                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The tree shows the name selected.
    EXPECT_TRUE(rowSelected(run.output, "Name")) << run.output;
    // The story's text as `vornhost text` lists it: the one tag, rewritten.
    const std::string text = textOf(saved);
    EXPECT_EQ(count(text, "text \"<VORNREF A=\"name\" DB=\"2\" />\\r\""), 1u) << text;
    EXPECT_EQ(count(text, "text \"<VORNREF A=\"name\""), 1u) << text;
    const std::string html = ReadFile(home + "/attribute.html");
    EXPECT_NE(html.find("Price number"), std::string::npos) << html;
    EXPECT_NE(html.find("Transformation"), std::string::npos) << html;
    keepPicture("attribute");
}

// Text selected inside a tag with a transformation and inside one with a price number, each after
// the other, and nothing edited: the panel shows the name's transformation and the saved document
// is the one opened, byte for byte.
TEST_F(TemplatePanelFlow, SelectingTextInsideTagsRewritesNothing) {
    std::string text = ReadFile(document);
    replace(text, "text=\"&lt;VORNREF A=&quot;name&quot; />", "text=\"&lt;VORNREF A=&quot;name&quot; TN=&quot;upper&quot; />");
    replace(text, "<charRun length=\"21\"", "<charRun length=\"32\"");
    replace(text, "<paraRun length=\"21\"", "<paraRun length=\"32\"");
    replace(text, "PN=&quot;1&quot;", "PN=&quot;2&quot;");
    std::ofstream(document, std::ios::trunc) << text;
    const std::string opened = home + "/opened.vdoc", looked = home + "/looked.vdoc";
    ASSERT_EQ(play(logInAsDemo() + "front \"" + document + "\"\nsave \"" + opened + "\"\n").status, 0);
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n" + kTemplatePanelShown +
                                    "select text " + kFlowNameStory + " 2 4\n"
                                    "expect 0xa7b32 \"Upper case\"\n"
                                    "select text " + kFlowPriceStory + " 2 4\n"
                                    "select text " + kFlowNameStory + " 20 22\n"
                                    "expect 0xa7b32 \"Upper case\"\n"
                                    "save \"" + looked + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadFile(looked), ReadFile(opened)) << textOf(looked);
}

TEST_F(TemplatePanelFlow, AConditionTagAndARepeatTagShowTheirRows) {
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n" + kTemplatePanelShown + "select text " +
                                    kFlowDescriptionStory + " 18 19\n" + snapshot("condition") + "select text " +
                                    kFlowDescriptionStory + " 45 47\n" + snapshot("repeat"));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string condition = ReadFile(home + "/condition.html"), repeat = ReadFile(home + "/repeat.html");
    EXPECT_NE(condition.find("Only when every reference inside has content"), std::string::npos) << condition;
    EXPECT_EQ(condition.find("First line style"), std::string::npos) << condition;
    EXPECT_EQ(condition.find("Price number"), std::string::npos) << condition;
    EXPECT_NE(repeat.find("First line style"), std::string::npos) << repeat;
    EXPECT_NE(repeat.find("Node filter"), std::string::npos) << repeat;
    EXPECT_EQ(repeat.find("Only when every reference inside has content"), std::string::npos) << repeat;
    EXPECT_EQ(repeat.find("Price number"), std::string::npos) << repeat;
    keepPicture("condition");
    keepPicture("repeat");
}

TEST_F(TemplatePanelFlow, AStarOffersEveryTransformationAndTheOneChosenGoesIntoTheTag) {
    const std::string saved = home + "/saved.vdoc", chosen = home + "/chosen.vdoc";
    // Rows: 0 the name's transformations, 1 Upper case, 2 all of the server's, 3 Thumbnail, 4 Upper case.
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n" + kTemplatePanelShown +
                                    "select text " + kFlowNameStory + " 2 4\n"
                                    "on dialog 2400\n"
                                    "  snapshot " + home + "/transformations.html\n"
                                    "  snapshot " + home + "/transformations.png\n"
                                    "  rows 0xa7bd8\n"
                                    "  select 0xa7bd8 3\n"
                                    "  ok\n"
                                    "end\n"
                                    "type 0xa7b32 *\n"
                                    "expect 0xa7b32 Thumbnail\n"
                                    "save \"" + saved + "\"\n"
                                    // The chooser button offers the same lists; the name's own is taken.
                                    "on dialog 2400\n"
                                    "  select 0xa7bd8 1\n"
                                    "  ok\n"
                                    "end\n"
                                    "press 0xa7c02\n"
                                    "expect 0xa7b32 \"Upper case\"\n"
                                    "save \"" + chosen + "\"\n"
                                    // The description's tag, whose attribute also takes upper case,
                                    // is only shown: no choice is offered.
                                    "select text " + kFlowDescriptionStory + " 63 65\n"
                                    "expect 0xa7b32 \"\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(count(run.output, "dialog 2400 confirmed"), 2u) << run.output;
    EXPECT_EQ(count(run.output, "dialog 2400 opened"), 2u) << run.output;
    EXPECT_NE(textOf(chosen).find("<VORNREF A=\"name\" TN=\"upper\" />"), std::string::npos) << textOf(chosen);
    const std::string html = ReadFile(home + "/transformations.html");
    EXPECT_EQ(count(html, "Upper case"), 2u) << html;
    EXPECT_EQ(count(html, "Thumbnail"), 1u) << html;
    const std::string text = textOf(saved);
    EXPECT_NE(text.find("<VORNREF A=\"name\" TN=\"thumb\" />"), std::string::npos) << text;
    keepPicture("transformations");
}

TEST_F(TemplatePanelFlow, TagsInsertedFromThePanelsMenuShowTheirOwnRows) {
    const struct {
        const char* name;
        const char* action;
        const char* answers;  // in dialog 3180
        const char* setting;  // in the tag that `vornhost text` shows over the reference
        const char* closed;
        std::vector<const char*> shown, hidden;
    } cases[] = {
        {"inserted-condition", "0xa7b2a", "  tick 0xa7b36 on\n", "RA=\"1\"", "<VORNREF A=\"description\" /></VORNCOND>",
         {"Only when every reference inside has content", "Delete before", "Delete after", "Default text"},
         {"Price number", "Transformation", "First line style", "Separator", "Context"}},
        {"inserted-repeat", "0xa7b2b", "  type 0xa7b30 \", \"\n",
         "RS=\", \"", "<VORNREF A=\"description\" /></VORNREPEAT>",
         {"Separator", "First line style", "Last even line style", "Node filter", "Default text"},
         {"Only when every reference inside has content", "Price number", "Transformation", "Context"}},
    };
    for (const auto& c : cases) {
        const std::string saved = home + "/" + c.name + ".vdoc";
        const ProgramOutcome run =
            play(logInAsDemo() + "front \"" + document + "\"\n" + kTemplatePanelShown + "select text " +
                 kFlowDescriptionStory + " 61 88\n"
                 "on dialog 3180\n" + c.answers + "  ok\nend\n"
                 "action " + c.action + "\n"
                 "select text " + kFlowDescriptionStory + " 63 65\n" + snapshot(c.name) +
                 "save \"" + saved + "\"\n");
        ASSERT_EQ(run.status, 0) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find("dialog 3180 confirmed"), std::string::npos) << c.name << "\n" << run.output;
        const std::string text = textOf(saved);
        EXPECT_NE(text.find(c.setting), std::string::npos) << c.name << "\n" << text;
        EXPECT_NE(text.find(c.closed), std::string::npos) << c.name << "\n" << text;
        const std::string html = ReadFile(home + "/" + c.name + ".html");
        for (const char* row : c.shown) EXPECT_NE(html.find(row), std::string::npos) << c.name << ": " << row << "\n" << html;
        for (const char* row : c.hidden) EXPECT_EQ(html.find(row), std::string::npos) << c.name << ": " << row;
        keepPicture(c.name);
    }
}

TEST_F(TemplatePanelFlow, AnAttributeChosenWhileAFrameIsSelectedBecomesTheFramesAttribute) {
    const std::string saved = home + "/saved.vdoc";
    // The name's frame places the name: selecting it shows the name in the tree and leaves the
    // frame's data alone.
    const std::string nameFrame = "<VORNPAGEDATA A=\"name\" AS=\"100\" ASO=\"4\" FT=\"6\" KWN=\"1\" />";
    std::string template_ = ReadFile(document);
    replace(template_, "<VORNPAGEDATA AS=\"100\" ASO=\"4\" FT=\"6\" KWN=\"1\" />", nameFrame);
    std::ofstream(document, std::ios::trunc) << template_;
    // Then the description's frame, which has no attribute yet; rows: 0 Attributes, 1 Media, 2
    // Product data; opened: 3 Technical data, 4 Description, 5 Features, 6 Name.
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n" + kTemplatePanelShown +
                                    "select items 17\n"
                                    "rows 0xa7b33\n"
                                    "select items 21\n"
                                    "expand 0xa7b33 0\n"
                                    "expand 0xa7b33 2\n"
                                    "select 0xa7b33 5\n"
                                    "rows 0xa7b33\n"
                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(rowSelected(run.output.substr(0, run.output.rfind("\ntree 0xa7b33")), "Name")) << run.output;
    EXPECT_TRUE(rowSelected(run.output, "Features")) << run.output;
    const std::string text = ReadFile(saved);
    EXPECT_NE(text.find(nameFrame), std::string::npos) << text;
    EXPECT_NE(text.find("<VORNPAGEDATA A=\"features\" AS=\"100\" ASO=\"4\" CS=\"1\" FH=\"1\" FT=\"6\" />"),
              std::string::npos)
        << text;
    EXPECT_EQ(count(text, "VORNPAGEDATA A="), count(template_, "VORNPAGEDATA A=") + 1);
}

TEST_F(TemplatePanelFlow, TheTemplateTypeIsSetFromNoneWithoutAQuestionAndACancelledChangeKeepsIt) {
    std::string text = ReadFile(document);
    replace(text, "VORNDOCDATA DL=&quot;1&quot;", "VORNDOCDATA DL=&quot;0&quot;");
    std::ofstream(document, std::ios::trunc) << text;
    const std::string saved = home + "/saved.vdoc";
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n" + kTemplatePanelShown +
                                    "expect 0xa7be8 \"\"\n"
                                    "action 0xa7b6f\n"
                                    "expect 0xa7be8 \"Page template\"\n"
                                    "answer alert 2\n"
                                    "action 0xa7b70\n"
                                    "expect 0xa7be8 \"Page template\"\n"
                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(ReadFile(saved).find("VORNDOCDATA DL=&quot;4&quot;"), std::string::npos);
    EXPECT_EQ(count(run.output, "question alert: Change the document's template type?"), 1u) << run.output;
}

TEST_F(TemplatePanelFlow, TheSearchButtonsDialogSelectsTheAttributeFound) {
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n" + kTemplatePanelShown +
                                    "on dialog 251\n"
                                    "  tick 0xa7b30 on\n"  // attributes
                                    "  type 0xa7be0 Wid\n"
                                    "  select 0xa7b2a 0\n"
                                    "  ok\n"
                                    "end\n"
                                    "press 0xa7be5\n"
                                    "rows 0xa7b33\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("dialog 251 opened"), std::string::npos) << run.output;
    EXPECT_TRUE(rowSelected(run.output, "Width")) << run.output;
}

TEST_F(TemplatePanelFlow, AServerAnswering503LeavesTheTreeAndTheDocumentAsTheyWere) {
    const std::string before = home + "/before.vdoc", after = home + "/after.vdoc";
    const std::string log = logWithoutRetries();
    const std::string shown = logInAsDemo() + "front \"" + document + "\"\n" + kTemplatePanelShown + "select text " +
                              kFlowNameStory + " 2 4\n";
    const ProgramOutcome first = play(shown + "rows 0xa7b33\nsave \"" + before + "\"\n");
    ASSERT_EQ(first.status, 0) << first.output;
    // The same run again gets its attribute groups; every later group request is answered 503.
    vorntest::Injection unavailable = vorntest::Injection::HttpStatus(503, "AttributeGroupWS", 0);
    unavailable.skip = static_cast<int>(server.requests("AttributeGroupWS"));
    server.server->inject(unavailable);
    const ProgramOutcome run = play(shown + "expand 0xa7b33 1\nselect text " + kFlowDescriptionStory +
                                    " 63 65\nselect text " + kFlowNameStory + " 2 4\nrows 0xa7b33\nsave \"" + after + "\"\n");
    // The failed group request is an error of the log, which fails the run; every step ran.
    EXPECT_NE(run.output.find("SOAP FAULT"), std::string::npos) << run.output;
    EXPECT_EQ(ReadFile(before), ReadFile(after));
    // The tree shows what it had loaded (only the expander clicked differs).
    const auto rowsOf = [](const std::string& output) {
        std::string rows = output.substr(output.rfind("tree 0xa7b33"));
        rows = rows.substr(0, rows.find("user:"));
        for (const char* state : {"expander open", "expander closed"})
            for (size_t at = rows.find(state); at != std::string::npos; at = rows.find(state)) rows.erase(at, strlen(state));
        return rows;
    };
    EXPECT_EQ(rowsOf(run.output), rowsOf(first.output)) << run.output;
    EXPECT_EQ(errorAlerts(run.output), 0u) << run.output;
}

}  // namespace
