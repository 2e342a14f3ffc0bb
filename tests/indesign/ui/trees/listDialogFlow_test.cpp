// End to end: a list dialog of five rows on inVORNUIListTreeDialogController, answered by a flow
// played in process: its rows against a golden text, a box ticked inside one row, snapshots for a
// person, and a double click on row 3 that closes it.
#include "HostApp.h"
#include "HostUI.h"
#include "IDialogMgr.h"
#include "ListTreeFixture.h"
#include "PlugInRegistration.h"
#include "UIFlow.h"
#include "dtpLogTestSupport.h"
#include "inVORNUIID.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using namespace ListTreeFixture;

// Plays written flows against a real list dialog and checks what the user would see and cause. A
// flow has two parts split by its "job" line: the first prepares the answers to the dialog, the
// second checks the outcome, and play() opens the dialog between them. Failed steps collect in the
// host's scripted user, and the fixture's counters record what reached the row widgets, so both
// need resetting when one test plays several flows.
class ListDialogFlow : public HostTest {
protected:
    // Plays the flow around opening the list dialog; whether every step passed.
    bool play(const std::string& text) {
        UIFlow flow;
        std::string error;
        EXPECT_TRUE(flow.Parse(text, error)) << error;
        // If a step fails here the dialog is never created, so no modal wait starts without
        // answers prepared for it.
        bool played = flow.RunUntilJob();
        if (played) {
            InterfacePtr<IDialogMgr> dialogs(app->ApplicationBoss(), IID_IDIALOGMGR);
            IDialog* dialog = dialogs->CreateNewDialog({0, kinVORNUIPluginID, kViewRsrcType, kListDialogView},
                                                       IDialog::kMovableModal);
            dialog->Open();
            // The steps after "job" ask how the dialog ended, so they can run only once this wait
            // is over.
            dialog->WaitForDialog();
            played = flow.RunRest();
        }
        // Finish() stands first so that it runs even when a step has failed; with the operands
        // swapped, && would skip it.
        return flow.Finish() && played;
    }
    std::string failures() {
        std::string all;
        for (const std::string& line : app->UI().User().Failures()) all += line + "\n";
        return all;
    }
};

TEST_F(ListDialogFlow, RowThreeIsSelectedTickedAndDoubleClickedAndTheDialogDrawnForAPerson) {
    const std::string golden = std::string(VORN_TEST_DIR) + "/golden/listDialogRows.txt";
    const std::string html = root + "/list.html", png = root + "/list.png";
    // With the variable set, "rows" without a file name prints the rows, and the captured output
    // becomes the golden text. The scripted user is then replaced so that this cancelled run
    // leaves nothing behind for the real one.
    if (std::getenv("VORN_UPDATE_GOLDEN")) {
        testing::internal::CaptureStdout();
        play("on dialog 7000\n  rows 0x98c01\n  cancel\nend\n");
        std::ofstream(golden, std::ios::binary) << testing::internal::GetCapturedStdout();
        app->UI().User() = ScriptedUser();
    }
    // A target reads widget@tree:row with rows counted from 0, so :2 is the third row. Row 1 is
    // expected to stay off, which shows that the tick reached one row only. Both snapshots come
    // before the double click because that closes the dialog.
    const std::string flow = "on dialog 7000\n"
                             "  rows 0x98c01 " + golden + "\n"
                             "  select 0x98c01 2\n"
                             "  tick 0x98c03@0x98c01:2 on\n"
                             "  expect 0x98c03@0x98c01:2 on\n"
                             "  expect 0x98c03@0x98c01:1 off\n"
                             "  snapshot " + html + "\n"
                             "  snapshot " + png + "\n"
                             "  dblclick 0x98c02@0x98c01:2\n"
                             "end\n"
                             "job\n"
                             "expect dialog 7000 ok\n";
    ASSERT_TRUE(play(flow)) << failures();
    EXPECT_EQ(counts().doubleClickedRows, std::vector<std::u16string>{u"Lamp"});
    EXPECT_EQ(counts().delegatedEvents, 1);  // the double click passed on once

    EXPECT_NE(ReadFile(html).find("Lamp"), std::string::npos);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    // Cairo returns a surface in an error state, not null, when the file can't be read, so the
    // status must be checked before the size.
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 260);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 170);
    cairo_surface_destroy(picture);
    // Copies the picture to the path named by the variable, replacing one kept from an earlier
    // run.
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS")) std::filesystem::copy_file(png, keep,
        std::filesystem::copy_options::overwrite_existing);
}

TEST_F(ListDialogFlow, ARowNotShownOrWithoutTheWidgetFailsNamingBothAndTheDialogIsCancelled) {
    struct Case {
        const char* target;
        const char* failure;
    };
    // Five rows are numbered 0 to 4, so row 7 does not exist. In the second case row 2 is there,
    // but 0x98c04 is the ID of the composite tree, which no list row contains.
    const Case cases[] = {
        {"0x98c03@0x98c01:7", "the row 7 of the tree 0x98c01 is not shown"},
        {"0x98c04@0x98c01:2", "the row 2 of the tree 0x98c01 holds no widget 0x98c04"},
    };
    for (const Case& c : cases) {
        // A fresh user and fresh counters make the failures found below belong to this case alone.
        app->UI().User() = ScriptedUser();
        counts() = Counts();
        // The flow would confirm with "ok", but the failed tick comes first and the dialog ends
        // unconfirmed.
        const std::string flow = std::string("on dialog 7000\n  tick ") + c.target + " on\n  ok\nend\njob\n";
        EXPECT_FALSE(play(flow)) << c.target;
        EXPECT_NE(failures().find(c.failure), std::string::npos) << failures();
        // Stops the test here if no dialog was recorded, since back() on an empty list is
        // undefined.
        ASSERT_FALSE(app->UI().Dialogs().empty());
        EXPECT_TRUE(app->UI().Dialogs().back().closed) << c.target;
        EXPECT_FALSE(app->UI().Dialogs().back().confirmed) << c.target;  // cancelled: nothing applied
    }
}

}  // namespace
