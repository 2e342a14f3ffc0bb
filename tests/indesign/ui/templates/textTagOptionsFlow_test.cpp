// The text tag options dialog through the host program with both plug-ins, logged in through the
// connect dialog over https, on a copy of the product template with the description's reference
// selected: a repeat tag with a separator, two styles and a node filter of the server, and a
// condition tag, each laid over the range on OK and listed by `vornhost text` of the saved file;
// each kind's dialog written as a page and a picture a person can open.
#include "HttpsFlowTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class TextTagOptionsFlow : public HttpsFlowTest {
protected:
    struct Outcome {
        ProgramOutcome run;
        std::string text;  // `vornhost text` of the saved file
    };
    // Opens dialog 3180 for the kind over the description's reference, answers it with the lines
    // and saves the document as NAME.vdoc, its dialog drawn as NAME.html and NAME.png.
    Outcome tag(const std::string& name, bool repeat, const std::string& answers) {
        const std::string document = home + "/" + name + "-template.vdoc";
        std::filesystem::copy_file(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc", document);
        const std::string flow = logInAsDemo() + "front \"" + document + "\"\nselect text 20 0 27\n" +
                                 "on dialog 3180\n" + answers + "snapshot " + home + "/" + name + ".html\n" +
                                 "snapshot " + home + "/" + name + ".png\nok\nend\njob\nsave " + home + "/" + name +
                                 ".vdoc\n";
        Outcome outcome;
        outcome.run = play(flow, std::string("dialog 3180 --title ") +
                                     (repeat ? "0xa7b00kinVORNTPInsertRepeatKey --value 1"
                                             : "0xa7b00kinVORNTPInsertCondKey --value 0"));
        outcome.text = RunProgram(std::string(VORNHOST_PROGRAM) + " --plugins " + PLUGINS_DIR + " text " + home + "/" +
                                  name + ".vdoc")
                           .output;
        return outcome;
    }
    // The picture's width and height from its header.
    static std::pair<int, int> pictureSize(const std::string& png) {
        const auto at = [&png](size_t i) { return (uint8_t(png[i]) << 8) | uint8_t(png[i + 1]); };
        return png.size() > 24 && png.substr(1, 3) == "PNG" ? std::pair(at(18), at(22)) : std::pair(0, 0);
    }
};

TEST_F(TextTagOptionsFlow, ARepeatTagWithTheServersNodeFilterIsLaidOverTheRange) {
    const Outcome repeat = tag("repeat", true,
                               "type 0xa7b30 \", \"\nchoose 0xa7b3e Body\nchoose 0xa7b40 ProductName\n"
                               "choose 0xa7be7 nf-products\n");
    ASSERT_EQ(repeat.run.status, 0) << repeat.run.output;
    EXPECT_NE(repeat.run.output.find("dialog 3180 confirmed"), std::string::npos) << repeat.run.output;
    EXPECT_NE(repeat.text.find("text \"<VORNREPEAT L1S=\"Body\" NF=\"nf-products\" OLS=\"ProductName\" RS=\", \" >"
                               "<VORNREF A=\"description\" /></VORNREPEAT>\\r\""),
              std::string::npos)
        << repeat.text;
    const std::string page = ReadFile(home + "/repeat.html");
    EXPECT_NE(page.find("Insert Repeat Tag"), std::string::npos) << page;
    EXPECT_NE(page.find("Node filter"), std::string::npos);
    EXPECT_NE(page.find("nf-products"), std::string::npos);
    EXPECT_EQ(page.find("Only when every reference"), std::string::npos) << "the condition row is hidden";
    EXPECT_EQ(pictureSize(ReadFile(home + "/repeat.png")), std::pair(505, 298));
}

TEST_F(TextTagOptionsFlow, AConditionTagInASmallerDialog) {
    const Outcome condition = tag("condition", false, "tick 0xa7b36 on\ntype 0xa7b2a 1\n");
    ASSERT_EQ(condition.run.status, 0) << condition.run.output;
    EXPECT_NE(condition.text.find("text \"<VORNCOND "), std::string::npos) << condition.text;
    EXPECT_NE(condition.text.find("RA=\"1\""), std::string::npos) << condition.text;
    EXPECT_NE(condition.text.find("<VORNREF A=\"description\" /></VORNCOND>"), std::string::npos) << condition.text;
    const std::string page = ReadFile(home + "/condition.html");
    EXPECT_NE(page.find("Insert Condition Tag"), std::string::npos) << page;
    EXPECT_NE(page.find("Only when every reference"), std::string::npos);
    EXPECT_EQ(pictureSize(ReadFile(home + "/condition.png")), std::pair(505, 136));
}

}  // namespace
