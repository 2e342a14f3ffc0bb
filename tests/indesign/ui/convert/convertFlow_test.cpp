// End to end: both plug-ins in the host program against the test server over https, logged in
// through the connect dialog, the object tree shown, on a one-page document the test makes with
// typed text and a graphic frame: text turned into a reference of P-100's name with a default text
// holding a line separator (typed from a file) and a transformation chosen in the transformation
// select dialog; a graphic frame with an asset node; object mode with and without a colour; Cancel;
// and a conversion the logic refuses. Each dialog is drawn as a page and a picture.
#include "../HttpsFlowTest.h"

#include "DocumentModel.h"
#include "Graphics.h"
#include "HostApp.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "TextFrames.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kText = "Hex bolt and washer";

class ConvertFlow : public HttpsFlowTest {
protected:
    void SetUp() override {
        HttpsFlowTest::SetUp();
        document = home + "/convert.vdoc";
        writeDocument();
        // Logged in once, so that later log-ins ask no version.
        std::filesystem::remove(workspace);
        ASSERT_EQ(play(logInAsDemo()).status, 0);
        keepSetting("PFV", "0");
    }
    // One page with a text frame holding the text and a graphic frame.
    void writeDocument() {
        HostApp app;
        app.Startup();
        IDataBase* db = DocumentModel::NewDocument({.name = u"convert", .pages = 1});
        const UID spread = DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 0, 0));
        const UID frame = TextFrames::CreateTextFrame(db, spread, {36, 36, 300, 100});
        story = TextFrames::GetStory(db, frame);
        InterfacePtr<ITextModel>(db, story, IID_ITEXTMODEL)->Insert(0, u"Hex bolt and washer");
        picture = Graphics::CreateGraphicFrame(db, spread, {36, 150, 200, 300});
        ASSERT_TRUE(DocumentModel::SaveAs(db, document));
        app.Shutdown();
    }
    // Logged in, the object tree shown with P-100 open, the document in front.
    std::string ready() const {
        return logInAsDemo() + "show panel 0xa7b00\n"
                               "expand 0xa7b01 0\n"   // the catalogue
                               "expand 0xa7b01 2\n"   // F-products
                               "expand 0xa7b01 3\n"   // PG-bolts
                               "expand 0xa7b01 4\n"   // P-100
                               "front \"" + document + "\"\n";
    }
    std::string host(const std::string& job) const {
        return RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " --plugins " + PLUGINS_DIR + " " + job).output;
    }
    std::string documentKind(const std::string& file) const { return host("doc " + file + " getVORNDocData"); }

    // The rows of the object tree ready() shows.
    static constexpr int kProductRow = 4, kNameRow = 8, kImageRow = 19;

    std::string document;
    UID story = 0, picture = 0;
};

// The first word of the text becomes P-100's name, with a default text holding U+2028 (typed from
// a file) and the transformation chosen among every one of the server's in dialog 2400.
TEST_F(ConvertFlow, TextBecomesAReferenceWithTheDialogsOptions) {
    const std::string defaultText = home + "/default.txt", saved = home + "/text.vdoc";
    std::ofstream(defaultText, std::ios::binary) << "n/a\xe2\x80\xa8x";
    const std::string choice = home + "/choice", dialog = home + "/text";
    const ProgramOutcome run = play(ready() + "select 0xa7b01 " + std::to_string(kNameRow) + "\n" +
                                    "select text " + std::to_string(story) + " 0 3\n"
                                    "on dialog 2400\n"
                                    "  snapshot " + choice + ".html\n"
                                    "  snapshot " + choice + ".png\n"
                                    "  select 0xa7bd8 3\n"  // Thumbnail, of all transformations
                                    "  ok\n"
                                    "end\n"
                                    "on dialog 4730\n"
                                    "  type 0xa7b2e file:" + defaultText + "\n"
                                    "  type 0xa7b32 \"*\"\n"
                                    "  type 0xa7b30 \", \"\n"
                                    "  snapshot " + dialog + ".html\n"
                                    "  snapshot " + dialog + ".png\n"
                                    "  ok\n"
                                    "end\n"
                                    "action 0xa7b34\n"
                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("information alert: Convert to VORN Tags..."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Links created: 1"), std::string::npos) << run.output;
    const std::string text = host("text " + saved);
    EXPECT_NE(text.find("text \"<VORNREF A=\"name\" RS=\", \" TF=\"n/a\xe2\x80\xa8x\" TN=\"thumb\" /> bolt and washer\\r\""),
              std::string::npos)
        << text;
    // The select dialog listed the name's own transformation and every one of the server's.
    const std::string offered = ReadFile(choice + ".html");
    for (const char* entry : {"Transformations of the attribute", "All transformations", "Thumbnail", "Upper case"})
        EXPECT_NE(offered.find(entry), std::string::npos) << entry << "\n" << offered;
    EXPECT_FALSE(ReadFile(choice + ".png").empty());
    // Text shows the content rows only.
    const std::string page = ReadFile(dialog + ".html");
    EXPECT_NE(page.find("data-id=\"0xa7b32\""), std::string::npos) << page;
    EXPECT_EQ(page.find("data-id=\"0xa7b33\""), std::string::npos) << "no frame rows";
    EXPECT_FALSE(ReadFile(dialog + ".png").empty());
}

// A graphic frame with the main image: no split row, the asset rows; the frame's page-item data
// takes the options.
TEST_F(ConvertFlow, AGraphicFrameTakesTheFrameOptions) {
    const std::string dialog = home + "/frame", saved = home + "/frame.vdoc";
    const ProgramOutcome run = play(ready() + "select 0xa7b01 " + std::to_string(kImageRow) + "\n" +
                                    "select items " + std::to_string(picture) + "\n"
                                    "on dialog 4730\n"
                                    "  tick 0xa7b33 on\n"
                                    "  snapshot " + dialog + ".html\n"
                                    "  snapshot " + dialog + ".png\n"
                                    "  ok\n"
                                    "end\n"
                                    "action 0xa7b34\n"
                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string page = ReadFile(dialog + ".html");
    for (const char* shown : {"0xa7b38", "0xa7b3a", "0xa7b3c", "0xa7b3e"})
        EXPECT_NE(page.find(std::string("data-id=\"") + shown + "\""), std::string::npos) << shown << "\n" << page;
    for (const char* hidden : {"0xa7b35", "0xa7b2e", "0xa7c01"})
        EXPECT_EQ(page.find(std::string("data-id=\"") + hidden + "\""), std::string::npos) << hidden;
    EXPECT_NE(ReadFile(saved).find("<VORNPAGEDATA AS=\"100\" ASO=\"4\" D=\"1\" />"), std::string::npos);
    EXPECT_FALSE(ReadFile(dialog + ".png").empty());
}

// Object mode shows the colour row only; the chosen swatch goes with the request and the blank
// entry sends none. Without a version the logic refuses: the document kind is back, the text as
// it was, and no alert claims links. Cancel sends nothing.
TEST_F(ConvertFlow, ObjectModeSendsTheColourAndARefusalOrCancelLeavesTheDocument) {
    const struct {
        const char* name;
        const char* answers;
        const char* colour;  // in the request; null: none sent
    } cases[] = {
        {"red", "  choose 0xa7c01 Red\n", "bgColour=\"Red\""},
        {"blank", "  choose 0xa7c01 Red\n  choose 0xa7c01 \" \"\n", nullptr},
        {"cancelled", "", nullptr},
    };
    const std::string before = host("text " + document);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dialog = home + "/" + c.name, saved = home + "/" + c.name + ".vdoc";
        const bool sent = std::string(c.name) != "cancelled";
        const ProgramOutcome run = play(ready() + "select 0xa7b01 " + std::to_string(kProductRow) + "\n" +
                                        "on dialog 4730\n" + c.answers +
                                        "  snapshot " + dialog + ".html\n"
                                        "  snapshot " + dialog + ".png\n" + (sent ? "  ok\n" : "  cancel\n") +
                                        "end\n"
                                        "action 0xa7b34\n"
                                        "save \"" + saved + "\"\n");
        EXPECT_EQ(run.output.find("<convertToVORNLinks ") != std::string::npos, sent) << run.output;
        EXPECT_EQ(run.output.find("Invalid Version specified") != std::string::npos, sent) << run.output;
        if (c.colour) { EXPECT_NE(run.output.find(c.colour), std::string::npos) << run.output; }
        EXPECT_EQ(run.output.find("bgColour") != std::string::npos, c.colour != nullptr) << run.output;
        EXPECT_EQ(run.output.find("information alert"), std::string::npos) << run.output;
        EXPECT_EQ(documentKind(saved).find("DL="), std::string::npos) << documentKind(saved);
        EXPECT_EQ(host("text " + saved), before);
        // The colour row alone: the list's bottom + 5 + 23 high.
        const std::string page = ReadFile(dialog + ".html");
        EXPECT_NE(page.find("data-id=\"0xa7c01\""), std::string::npos) << page;
        EXPECT_EQ(page.find("data-id=\"0xa7b2a\""), std::string::npos);
        EXPECT_EQ(page.find("data-id=\"0xa7b33\""), std::string::npos);
        EXPECT_NE(page.find("height:55px"), std::string::npos) << page;
        EXPECT_FALSE(ReadFile(dialog + ".png").empty());
    }
}

}  // namespace
