// The logic plug-in's questions in the alert dialog: the buttons the question names, the answer of
// the button pressed, the questioned item selected with the tool that suits it, and the default
// answer when no dialog can be shown.
#include "FrontDocument.h"
#include "HostApp.h"
#include "HostUI.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "ITextModel.h"
#include "ITool.h"
#include "IinVORNUIServices.h"
#include "PlugInRegistration.h"
#include "TableData.h"
#include "Tables.h"
#include "TextFrames.h"
#include "UIFlow.h"
#include "dtpLog.h"
#include "dtpLogTestSupport.h"
#include "inVORNUIShellID.h"
#include "inVORNUIResources.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>

namespace {

// The plug-in's resources without the alert dialog's view: a question it cannot show.
const PlugInResources& withoutAlertView() {
    // Built on the first call and kept until the process ends, so the reference returned stays
    // valid for the host that start() creates from it.
    static const PlugInResources resources = [] {
        PlugInResources all = inVORNUIResources();
        // Works on a copy: views with this number are dropped, while the classes and other
        // resources stay as the plug-in has them.
        std::erase_if(all.views, [](const ViewResource& view) { return view.number == kinVORNUIAlertDialogView; });
        return all;
    }();
    return resources;
}

// Stands on dtpLogTest rather than on the shared HostTest, so that start() can take the set of
// resources a test wants and no logic plug-in is loaded. Tests put their question through ask(),
// then look at the answer, at played and failed, and at the selection.
class AlertDialog : public dtpLogTest {
protected:
    void SetUp() override { start(inVORNUIResources()); }
    // Undoes start() in reverse: the host is shut down, then destroyed, and the log's own
    // tear-down comes last.
    void TearDown() override {
        app->Shutdown();
        app.reset();
        dtpLogTest::TearDown();
    }
    // Does the whole set-up, the base's part included, so that a test may call TearDown() and then
    // start() again with other resources. The resources are added before Startup(), and the front
    // document is made in the running host.
    void start(const PlugInResources& resources) {
        dtpLogTest::SetUp();
        app = std::make_unique<HostApp>();
        app->AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), resources);
        app->Startup();
        db = NewFrontDocument();
    }
    // Plays the flow's answers around the question; the answer, with the flow's failures in failed.
    int32_t ask(const std::string& answers, const char* message, const char* b1, const char* b2, const char* b3,
                const UIDRef& item, int32_t defaultAnswer = 0) {
        UIFlow flow;
        std::string error;
        // The job (the question) comes after the dialog's answers, before the checks of its outcome.
        EXPECT_TRUE(flow.Parse(answers.find("job\n") == std::string::npos ? answers + "job\n" : answers, error)) << error;
        // The dialog's answers have to be in place before showAlert(), which comes back with the
        // answer already given.
        flow.RunUntilJob();
        // Set before each question, as this is what showAlert() returns when no button answers it:
        // 7 in the table of cases below for a dialog closed without a button.
        services()->setAlertResult(defaultAnswer);
        const int32_t answer = services()->showAlert(message, b1, b2, b3, item);
        flow.RunRest();
        // Kept apart from the answer and not asserted here, since two of the cases expect the flow
        // to fail.
        played = flow.Finish();
        failed.clear();
        for (const std::string& line : app->UI().User().Failures()) failed += line + "\n";
        return answer;
    }
    InterfacePtr<IinVORNUIServices> services() { return {app->UtilsBoss(), IID_IINVORNUISERVICES}; }
    ISelectionManager* selection() { return Utils<ISelectionUtils>()->GetActiveSelection(); }
    // Names the tool by the class of its boss. Without an active tool it gives kInvalidClass, so a
    // comparison fails instead of reading through a null pointer.
    ClassID activeTool() {
        InterfacePtr<ITool> tool(Utils<IToolUtils>()->QueryActiveTool(kToolGroup));
        return tool ? GetBoss(tool.get())->GetClass() : kInvalidClass;
    }
    // Returns the UID of the item on the spread, not that of the text frame inside it. Both name
    // the same story, but the alert selects them differently, so a test that means the text frame
    // has to fetch it with GetTextFrame().
    UID frame(const std::u16string& text) {
        const UID spread = DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 0, 0));
        const UID item = TextFrames::CreateTextFrame(db, spread, {0, 0, 200, 100});
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL)->Insert(0, text);
        return item;
    }
    std::unique_ptr<HostApp> app;
    IDataBase* db = nullptr;
    bool played = false;
    std::string failed;
};

TEST_F(AlertDialog, TheButtonPressedIsTheAnswerAndButtonsWithoutAKeyAreHidden) {
    struct Case {
        const char* what;
        std::string answers;
        const char* b2;
        const char* b3;
        int32_t answer;
        bool played;
    };
    // The first button answers 1, 0xa7b2a answers 2 and 0xa7b2b answers 3. A null or an empty
    // label hides its button: with b3 empty the press of 0xa7b2b fails, so played is false and the
    // default 7 comes back.
    const Case cases[] = {
        {"one button, pressed", "on dialog 2350\n  expect 0x602 \"Yes\"\n  ok\nend\n", nullptr, nullptr, 1, true},
        {"the second", "on dialog 2350\n  press 0xa7b2a\nend\njob\nexpect dialog 2350 cancelled\n", "No", "Skip", 2, true},
        {"the third closes the dialog", "on dialog 2350\n  press 0xa7b2b\nend\njob\nexpect dialog 2350 cancelled\n", "No", "Skip", 3, true},
        {"a hidden button cannot be pressed", "on dialog 2350\n  press 0xa7b2b\nend\n", "No", "", 7, false},
        {"closed without a button", "on dialog 2350\nend\n", "No", "Skip", 7, false},
    };
    for (const Case& c : cases) {
        // A fresh user for each case, so that failures of an earlier case don't turn up in the
        // text of a later one.
        app->UI().User() = ScriptedUser();
        EXPECT_EQ(ask(c.answers, "Replace the table?", "Yes", c.b2, c.b3, UIDRef(), 7), c.answer) << c.what << failed;
        EXPECT_EQ(played, c.played) << c.what << failed;
        EXPECT_EQ(services()->getAlertText(0), nullptr) << "the texts live while the question is asked";
    }
    EXPECT_EQ(services()->getAlertText(4), nullptr);
    EXPECT_EQ(services()->getAlertText(-1), nullptr);
}

TEST_F(AlertDialog, TheQuestionedItemIsSelectedWithTheToolThatSuitsIt) {
    const UID text = frame(u"Hello frame");
    InterfacePtr<ITextModel> story(db, TextFrames::GetStory(db, frame(u"abc")), IID_ITEXTMODEL);
    // The table goes in at index 2 of "abc", after "ab", which is the position the last part of
    // the test looks for.
    const UID table = Tables::InsertTable(db, GetUID(story.get()), 2, TableData(1, 2));
    // The same frame as text, one level further in: this UID leads to a text selection, the item's
    // own UID to a layout selection.
    const UID textFrame = TextFrames::GetTextFrame(db, text);

    ask("on dialog 2350\n  ok\nend\n", "Q", "OK", nullptr, nullptr, UIDRef(db, textFrame));
    EXPECT_EQ(activeTool(), kTextToolBoss);
    EXPECT_EQ(selection()->GetTextStory(), UIDRef(db, TextFrames::GetStory(db, text)));
    // "Hello frame" has 5 + 1 + 5 = 11 characters.
    EXPECT_EQ(selection()->GetTextEnd() - selection()->GetTextStart(), 11) << "the frame's text without the story's end";

    ask("on dialog 2350\n  ok\nend\n", "Q", "OK", nullptr, nullptr, UIDRef(db, text));
    EXPECT_EQ(activeTool(), kSelectionToolBoss) << "the spline item is a layout item";
    // Stops the test when the count is wrong, because the next line reads element 0.
    ASSERT_EQ(selection()->GetSelectedItems().Length(), 1);
    EXPECT_EQ(selection()->GetSelectedItems()[0], text);

    ask("on dialog 2350\n  ok\nend\n", "Q", "OK", nullptr, nullptr, UIDRef(db, table));
    EXPECT_EQ(activeTool(), kTextToolBoss);
    EXPECT_EQ(selection()->GetTextStory(), UIDRef(db, GetUID(story.get())));
    EXPECT_EQ(selection()->GetTextStart(), 2) << "the table's anchor";

    // The null item: nothing selected, the selection tool, and the question still asked.
    EXPECT_EQ(ask("on dialog 2350\n  ok\nend\n", "Q", "OK", nullptr, nullptr, UIDRef()), 1);
    // The question before left the text tool and a text selection behind, so these checks also
    // show that the null item clears both.
    EXPECT_EQ(activeTool(), kSelectionToolBoss);
    EXPECT_TRUE(selection()->GetSelectedItems().IsEmpty());
    EXPECT_EQ(selection()->GetTextStory(), UIDRef());
}

// A question of the log (as the logic plug-in asks them) goes to the dialog; the answer comes back.
TEST_F(AlertDialog, ALogQuestionIsAskedInTheDialogAndDrawnForAPerson) {
    const std::string html = root + "/alert.html", png = root + "/alert.png";
    UIFlow flow;
    std::string error;
    // Both snapshots are taken before the press, while the dialog is still open. The page serves
    // to look for the label's text, the picture to check what was drawn.
    ASSERT_TRUE(flow.Parse("on dialog 2350\n  expect 0xa7b2a \"Update table\"\n  snapshot " + html + "\n  snapshot " + png +
                               "\n  press 0xa7b2a\nend\njob\n", error)) << error;
    // The flow is driven by hand here, as ask() would call showAlert() itself and the question has
    // to come through the log's macro.
    flow.RunUntilJob();
    const int32_t answer = DTP_USER_QUESTION("0xa7a00kVORNTableStructErrKey", "Keep", "Update table", "Skip", nullptr, 3, false);
    flow.RunRest();
    EXPECT_TRUE(flow.Finish());
    EXPECT_EQ(answer, 2);
    std::ifstream page(html);
    const std::string shown((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_NE(shown.find("Update table"), std::string::npos);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    // Cairo hands back a surface in an error state, not a null pointer, when the file can't be
    // read, so the status is checked before the width.
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), 600);
    cairo_surface_destroy(picture);
    // With this variable set to a file path, the picture is copied there and replaces an older
    // one; otherwise nothing is kept.
    if (const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS"))
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing);
}

// Without the dialog the caller's default answer stands; the failure is logged.
TEST_F(AlertDialog, AQuestionThatCannotBeShownAnswersTheDefault) {
    // SetUp() has already started a host with the full resources. It has to go before start()
    // makes the second one, which the regular TearDown() then ends.
    TearDown();
    start(withoutAlertView());
    // The default is 2 because that differs both from the first button's 1 and from the 0 that
    // ask() uses when no default is given. The flow consists of the job alone, so it still counts
    // as played.
    EXPECT_EQ(ask("", "Q", "OK", "No", nullptr, UIDRef(), 2), 2);
    EXPECT_TRUE(played);
}

}  // namespace
