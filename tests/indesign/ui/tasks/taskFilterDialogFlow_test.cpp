// The task filter dialog 4710 end to end in the host program: opened on a workspace whose settings
// hide two stages, it lists both unticked; ticking one and pressing OK keeps the other hidden in
// "TKF", Cancel keeps the setting as it was. Its rows against a golden text, and pictures for a person.
#include "../HttpsFlowTest.h"

#include <cairo.h>

#include <cstdlib>
#include <filesystem>

namespace {

class TaskFilterDialogFlow : public HttpsFlowTest {
protected:
    std::string golden() const { return std::string(VORN_TEST_DIR) + "/golden/taskFilterRows.txt"; }
    // The dialog's steps played as the job opens it, then its outcome checked.
    ProgramOutcome playDialog(const std::string& steps, const std::string& outcome) {
        return play("on dialog 4710\n" + steps + "end\njob\nexpect dialog 4710 " + outcome + "\n", "dialog 4710");
    }
    // The settings' "TKF" as kept in the workspace.
    std::string keptFilter() {
        const std::string settings = kept();
        const size_t at = settings.find(" TKF=\"");
        if (at == std::string::npos) return "(none)";
        const size_t from = at + 6;
        return settings.substr(from, settings.find('"', from) - from);
    }
};

TEST_F(TaskFilterDialogFlow, BothHiddenStagesAreListedAndTickingOneKeepsTheOtherHidden) {
    freshWorkspaceWith("TKF", "Review|Approve");
    if (std::getenv("VORN_UPDATE_GOLDEN")) {
        const ProgramOutcome printed = playDialog("  rows 0xa7b2c\n  cancel\n", "cancelled");
        const size_t from = printed.output.find("tree 0xa7b2c:");
        size_t to = printed.output.find('\n', from);
        while (to != std::string::npos && printed.output.compare(to + 1, 4, "row ") == 0)
            to = printed.output.find('\n', to + 1);
        ASSERT_NE(from, std::string::npos) << printed.output;
        std::ofstream(golden(), std::ios::binary) << printed.output.substr(from, to - from + 1);
    }
    const std::string html = home + "/taskFilter.html", png = home + "/taskFilter.png";
    const ProgramOutcome run = playDialog("  rows 0xa7b2c " + golden() + "\n"
                                          "  expect 0xa7b2b@0xa7b2c:0 off\n"
                                          "  expect 0xa7b2b@0xa7b2c:1 off\n"
                                          "  tick 0xa7b2b@0xa7b2c:1 on\n"
                                          "  expect 0xa7b2b@0xa7b2c:1 on\n"
                                          "  snapshot " + html + "\n"
                                          "  snapshot " + png + "\n"
                                          "  ok\n",
                                          "ok");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(keptFilter(), "Approve");

    // The rows' check boxes carry the stage names, in code-unit order.
    const std::string page = ReadFile(html);
    ASSERT_NE(page.find("Approve"), std::string::npos) << page;
    EXPECT_LT(page.find("Approve"), page.find("Review")) << page;
    EXPECT_NE(page.find("Show the tasks of these stages"), std::string::npos) << page;
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 380);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 230);
    cairo_surface_destroy(picture);
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(TaskFilterDialogFlow, CancelKeepsTheSettingAsItWasAndOKWithoutChangesWritesItInOrder) {
    struct Case {
        const char* steps;
        const char* outcome;
        const char* kept;
    };
    const Case cases[] = {
        {"  tick 0xa7b2b@0xa7b2c:0 on\n  cancel\n", "cancelled", "Review|Approve"},
        {"  ok\n", "ok", "Approve|Review"},
        // Nothing hidden: the setting is left out.
        {"  tick 0xa7b2b@0xa7b2c:0 on\n  tick 0xa7b2b@0xa7b2c:1 on\n  ok\n", "ok", "(none)"},
    };
    for (const Case& c : cases) {
        freshWorkspaceWith("TKF", "Review|Approve");
        const ProgramOutcome run = playDialog(c.steps, c.outcome);
        EXPECT_EQ(run.status, 0) << c.steps << run.output;
        EXPECT_EQ(keptFilter(), c.kept) << c.steps;
    }
}

}  // namespace
