// End to end: both plug-ins in the host program against the test server over https, logged in
// through the connect dialog, the template frame palette shown on a copy of the product template.
// A text frame's rows and a graphic frame's, their edits saved; two frames edited at once keep
// their own records; with the server stopped the data filter's list is empty and nothing changes.
#include "HttpsFlowTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The product template's frames: the name, the description, the main image and the price.
constexpr const char* kNameFrame = "17";
constexpr const char* kDescriptionFrame = "21";
constexpr const char* kImageFrame = "24";
constexpr const char* kPaletteShown = "show panel 0xa7bdb\n";

class TemplateFramePaletteFlow : public HttpsFlowTest {
protected:
    // The page-item data of the object with the UID in a saved document, as written there.
    static std::string pageDataOf(const std::string& document, const std::string& uid) {
        const std::string text = ReadFile(document);
        const size_t object = text.find("<object uid=\"" + uid + "\"");
        if (object == std::string::npos) return "(no object " + uid + ")";
        const size_t next = text.find("<object uid=", object + 1);
        const size_t data = text.find("<VORNPAGEDATA ", object);
        if (data == std::string::npos || data > next) return "(no data)";
        return text.substr(data, text.find("/>", data) + 2 - data);
    }
    std::string snapshot(const std::string& name) const {
        return "snapshot panel 0xa7bdb " + home + "/" + name + ".html\nsnapshot panel 0xa7bdb " + home + "/" + name +
               ".png\n";
    }
    // Copies the snapshot's picture where VORN_KEEP_SNAPSHOTS names a folder.
    void keepPicture(const std::string& name) const {
        if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
            std::filesystem::copy_file(home + "/" + name + ".png", std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(TemplateFramePaletteFlow, ATextFrameAndAGraphicFrameShowTheirRowsAndTheirEditsAreSaved) {
    const std::string document = home + "/product.vdoc";
    std::filesystem::copy_file(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc", document);
    const std::string saved = home + "/saved.vdoc";
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n" + kPaletteShown +
                                    "select items " + kNameFrame + "\n" +
                                    "expect 0xa7be0 \"Product template\"\n"
                                    "expect 0xa7b34 on\n" + snapshot("text") +
                                    "tick 0xa7b34 off\n"
                                    "select items " + kImageFrame + "\n" + snapshot("image") +
                                    "choose 0xa7b38 0xa7b00kinVORNTPAssetScaleOptionKey\n"
                                    "type 0xa7b3a 150\n"
                                    "choose 0xa7b38 0xa7b00kinVORNTPAssetFitProportionallyKey\n"
                                    "save \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // Keep with next cleared on the name; the image scaled to 150 per cent, then fitted
    // proportionally with 150 per cent as its largest scale (the scale was the size value), the
    // frame still fitted to the asset as the template has it.
    EXPECT_EQ(pageDataOf(saved, kNameFrame), "<VORNPAGEDATA AS=\"100\" ASO=\"4\" FT=\"6\" />");
    EXPECT_EQ(pageDataOf(saved, kDescriptionFrame), "<VORNPAGEDATA AS=\"100\" ASO=\"4\" CS=\"1\" FH=\"1\" FT=\"6\" />");
    EXPECT_EQ(pageDataOf(saved, kImageFrame),
              "<VORNPAGEDATA A=\"mainImage\" AMS=\"150\" AS=\"150\" ASO=\"8\" FT=\"4\" />");

    // The text frame's palette: its rows and the title; the graphic frame's: the asset rows.
    const std::string text = ReadFile(home + "/text.html"), image = ReadFile(home + "/image.html");
    EXPECT_NE(text.find("Product template"), std::string::npos) << text;
    EXPECT_NE(text.find("Keep with next"), std::string::npos) << text;
    EXPECT_NE(text.find("Fit height to content"), std::string::npos) << text;
    EXPECT_EQ(text.find("Fit frame to asset"), std::string::npos) << text;
    EXPECT_NE(image.find("Fit frame to asset"), std::string::npos) << image;
    EXPECT_NE(image.find("Asset size"), std::string::npos) << image;
    EXPECT_EQ(image.find("Fit height to content"), std::string::npos) << image;
    keepPicture("text");
    keepPicture("image");
}

TEST_F(TemplateFramePaletteFlow, ATickOnTwoFramesWithTheirOwnFrameIDsChangesThatFlagAndNothingElse) {
    std::string copy = ReadFile(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc");
    replace(copy, "FT=\"6\" KWN=\"1\"", "FID=\"name\" FT=\"6\" KWN=\"1\"");
    replace(copy, "CS=\"1\" FH=\"1\" FT=\"6\"", "CS=\"1\" FH=\"1\" FID=\"description\" FT=\"6\"");
    const std::string document = home + "/ids.vdoc", saved = home + "/saved.vdoc";
    std::ofstream(document) << copy;
    const ProgramOutcome run =
        play(logInAsDemo() + "front \"" + document + "\"\n" + kPaletteShown + "select items " + kNameFrame + " " +
             kDescriptionFrame + "\ntick 0xa7b33 on\nsave \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(pageDataOf(saved, kNameFrame),
              "<VORNPAGEDATA AS=\"100\" ASO=\"4\" D=\"1\" FID=\"name\" FT=\"6\" KWN=\"1\" />");
    EXPECT_EQ(pageDataOf(saved, kDescriptionFrame),
              "<VORNPAGEDATA AS=\"100\" ASO=\"4\" CS=\"1\" D=\"1\" FH=\"1\" FID=\"description\" FT=\"6\" />");
    EXPECT_EQ(pageDataOf(saved, kImageFrame), pageDataOf(document, kImageFrame));
}

// A frame order the record cannot hold, typed into a page template's frame: refused at its field,
// which shows the frame's order again; the order typed next is taken.
TEST_F(TemplateFramePaletteFlow, AFrameOrderOutsideWholeNumbersIsRefusedAtItsField) {
    const std::string document = home + "/page.vdoc", before = home + "/before.vdoc", refused = home + "/refused.vdoc",
                      taken = home + "/taken.vdoc";
    std::filesystem::copy_file(std::string(VORN_TESTSERVER_DATA) + "/templates/page-2col.vdoc", document);
    // The palette gives the page template's frames their IDs as it shows it: saved once before.
    const ProgramOutcome run = play(logInAsDemo() + "front \"" + document + "\"\n" + kPaletteShown +
                                    "select items 17\n"
                                    "expect 0xa7b2c 2\n"
                                    "save \"" + before + "\"\n"
                                    "type 0xa7b2c 1e12\n"
                                    "expect 0xa7b2c 2\n" + snapshot("refused") +
                                    "save \"" + refused + "\"\n"
                                    "type 0xa7b2c nan\n"
                                    "expect 0xa7b2c 2\n"
                                    "type 0xa7b2c 7\n"
                                    "save \"" + taken + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(ReadFile(refused), ReadFile(before));
    EXPECT_EQ(pageDataOf(taken, "17"), "<VORNPAGEDATA AS=\"100\" ASO=\"4\" FID=\"17\" FO=\"7\" FT=\"1\" />");
    EXPECT_EQ(dbtest::countOf(run.output, "warning alert: "), 2u) << run.output;
    // The refused field is marked.
    const std::string page = ReadFile(home + "/refused.html");
    const size_t field = page.find("data-id=\"0xa7b2c\"");
    ASSERT_NE(field, std::string::npos) << page;
    const size_t element = page.rfind("<div", field);
    EXPECT_NE(page.substr(element, field - element).find(" selected"), std::string::npos) << page;
}

TEST_F(TemplateFramePaletteFlow, WithTheServerStoppedTheDataFilterListIsEmptyAndTheFramesKeepTheirData) {
    std::string copy = ReadFile(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc");
    replace(copy, "CS=\"1\" FH=\"1\" FT=\"6\"",
            "CS=\"1\" DS=\"zorva.pseudoChildrenAttribID\" FH=\"1\" FT=\"6\" NF=\"nf-products\"");
    const std::string document = home + "/children.vdoc", saved = home + "/saved.vdoc";
    std::ofstream(document) << copy;
    server.server->stop();
    const ProgramOutcome run = play("cancel\nfront \"" + document + "\"\n" + kPaletteShown + "select items " +
                                    kDescriptionFrame + "\nexpect 0xa7b41 \"\"\nsave \"" + saved + "\"\n");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const char* frame : {kNameFrame, kDescriptionFrame, kImageFrame})
        EXPECT_EQ(pageDataOf(saved, frame), pageDataOf(document, frame)) << frame;
    const std::string log = ReadFile(dataFolder + "logs/inVORN.0.log");
    EXPECT_EQ(dbtest::countOf(log, "node filters could not be read"), 1u) << log;
}

}  // namespace
