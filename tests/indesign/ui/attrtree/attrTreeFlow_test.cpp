// End to end: the fixture panel with the attribute tree view, logged in to the test server, played
// by a flow in process: two groups opened, a group and two attributes ticked, the rows against a golden
// text, and the panel drawn for a person with checked, mixed and unchecked boxes.
#include "AttrTreeFixture.h"

#include "HostUI.h"
#include "InProcessFlow.h"
#include "dtpAttrTreeController.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace AttrTreeFixture;

class AttrTreeFlow : public ServerTest {
protected:
    static bool play(const std::string& text) { return PlayInProcess(text); }
    std::string failures() { return FlowFailures(*app); }
};

TEST_F(AttrTreeFlow, AGroupAndTwoAttributesAreTickedAndThePanelShowsTheThreeStates) {
    ASSERT_TRUE(logIn());
    const std::string golden = std::string(VORN_TEST_DIR) + "/golden/flowRows.txt";
    const std::string html = root + "/attributes.html", png = root + "/attributes.png";
    // Rows: 0 Attribute, 1 Media, 2 Produktdaten; opened: 3 Technische Daten, 4 Beschreibung,
    // 5 Hinweis, 6 Merkmale, 7 Name, 8 Preis.
    const std::string steps = "show panel 0x98d40\n"
                              "expand 0x98d41 0\n"
                              "expand 0x98d41 2\n"
                              "tick 0xa7b4d@0x98d41:3 on\n"
                              "tick 0xa7b4d@0x98d41:4 on\n"
                              "tick 0xa7b4d@0x98d41:6 on\n"
                              "expand 0x98d41 3\n";
    if (std::getenv("VORN_UPDATE_GOLDEN")) {
        testing::internal::CaptureStdout();
        play(steps + "rows 0x98d41\n");
        std::ofstream(golden, std::ios::binary) << testing::internal::GetCapturedStdout();
        GTEST_SKIP() << "golden written; run again to check it";
    }
    ASSERT_TRUE(play(steps + "expect 0xa7b4d@0x98d41:2 mixed\n"
                             "expect 0xa7b4d@0x98d41:1 off\n"
                             "rows 0x98d41 " + golden + "\n"
                             "snapshot panel 0x98d40 " + html + "\n"
                             "snapshot panel 0x98d40 " + png + "\n"))
        << failures();
    const dtpUpdateOptions& options = dtpAttrTreeController::getInstance().resetState();
    EXPECT_EQ(options.attributes.size(), 7u);  // description, features, and G-tech's five
    EXPECT_NE(ReadFile(html).find("Technische Daten"), std::string::npos);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 320);
    cairo_surface_destroy(picture);
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
