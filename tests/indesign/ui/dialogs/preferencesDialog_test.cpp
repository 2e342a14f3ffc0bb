// The preferences dialog in the host, answered by the scripted user: what it shows of the settings,
// what OK stores and which refreshes a change sets off, the refused time-outs, the folder choosers
// and the export of the settings as UTF-8 text.
#include "UIStartupFixture.h"

#include "HostUI.h"
#include "IControlView.h"
#include "IDialog.h"
#include "IDialogMgr.h"
#include "Observer.h"
#include "UIWidgets.h"
#include "dtpProcessFolderChange.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIPreferencesID.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

namespace {

using namespace UIStartupFixture;

// The number of the view resource from which open() creates the dialog.
constexpr int32_t kPreferences = 2320;
constexpr WidgetID kPF{0xa7b3f}, kTP{0xa7b2f}, kNL{0xa7b35}, kSA{0xa7b2a}, kST{0xa7b3e}, kSI{0xa7b2b},
    kSIDAN{0xa7b41}, kNC{0xa7b37}, kCTO{0xa7bff}, kSTO{0xa7bfe}, kCTOLabel{0xa7c00}, kDataFolderButton{0xa7b40},
    kTemplateButton{0xa7b30}, kExportButton{0xa7b38};

// Counts the notifications of the folder change subject from its own construction on. A test makes
// a new one for each case, so each count starts at 0.
class FolderChanges : public Observer {
public:
    FolderChanges() { attach(&dtpProcessFolderChange::instance()); }
    void update(Subject*) override { ++count; }
    int count = 0;
};

// Starts the host over a faked logic session. Tests prepare the settings with store(), work the
// dialog through open() and act(), and compare what shown() reads from the widgets with what
// stored() reads from the settings.
class PreferencesDialog : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app->Startup();
    }
    // Changes a copy and writes it back whole, so settings the callback leaves alone keep their
    // values. A failed assertion here ends this helper, not the test that called it.
    void store(const std::function<void(dtpVORNAppDataHolder&)>& change) {
        dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
        change(settings);
        ASSERT_TRUE(inVORNRecordAccess::setVORNAppDataHolder(settings));
    }
    IDialog* open() {
        InterfacePtr<IDialogMgr> dialogs(app->ApplicationBoss(), IID_IDIALOGMGR);
        IDialog* dialog = dialogs->CreateNewDialog({0, kinVORNUIPluginID, kViewRsrcType, kPreferences},
                                                   IDialog::kMovableModal);
        // Null is passed on when no dialog could be created, and the caller has to check for it.
        if (dialog) dialog->Open();
        return dialog;
    }
    // Tells whether the user could carry out the action, not what the dialog made of it: OK gives
    // true even when the dialog refuses a value and stays open.
    bool act(UserAction::Verb verb, WidgetID widget = {}, std::u16string value = {}) {
        return app->UI().User().Act({verb, widget, std::move(value)});
    }
    std::u16string shown(WidgetID id) { return UIWidgets::ValueText(app->UI().FindWidget(id)); }
    // A reference to the current settings, not a snapshot; a test that compares before and after
    // has to take a copy.
    const dtpVORNAppDataHolder& stored() { return inVORNRecordAccess::getVORNAppDataHolder(); }

    FakeLogicSession logic;
    // Declared after logic on purpose: members are built in this order and destroyed in reverse,
    // so the session exists for as long as it is installed.
    FakeLogicSession::Installation installed{logic};
};

TEST_F(PreferencesDialog, ShowsTheSettingsAndStoresThemAsShown) {
    // 7 is a value the dialog doesn't show as such: it shows the entry with index 1, and OK then
    // stores 1. The emptied folder likewise comes back as the path of the default folder.
    store([](dtpVORNAppDataHolder& s) {
        s.SA = 7;
        s.NC = u"Green";
        s.PF.clear();
    });
    IDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(shown(kSA), u"Standard");  // index 1
    EXPECT_EQ(shown(kNC), u"Green");
    EXPECT_EQ(shown(kPF), stored().getDataFolder());
    EXPECT_EQ(shown(kCTO), u"900");
    EXPECT_TRUE(app->UI().FindWidget(kCTOLabel)->IsVisible());
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_TRUE(dialog->WasConfirmed());
    EXPECT_EQ(stored().SA, 1);
    EXPECT_EQ(stored().NC, u"Green");
    EXPECT_EQ(stored().PF, stored().getDataFolder());  // the default folder's path, as shown
    // Needed beside the comparison above, which two empty strings would pass as well.
    EXPECT_FALSE(stored().PF.empty());
}

TEST_F(PreferencesDialog, OnlyTheRefreshesOfChangedSettingsRun) {
    // A data folder not made yet, so that it may become one; each run of the test has its own.
    const std::u16string elsewhere = u"/tmp/vorn-prefs-elsewhere-" + dtpVORNStringUtils::fromUTF8(std::to_string(::getpid()));
    // Each case opens the dialog on what the case before stored, so its own change is the one
    // difference and the counts belong to it alone.
    const struct {
        const char* what;
        std::function<bool()> change;
        int reloads, folderChanges;
    } cases[] = {
        {"note layer", [this] { return act(UserAction::kType, kNL, u"Remarks"); }, 0, 0},
        {"SIDAN", [this] { return act(UserAction::kTick, kSIDAN, u"on"); }, 1, 0},
        {"ST", [this] { return act(UserAction::kTick, kST, u"off"); }, 0, 0},
        {"data folder", [this, &elsewhere] { return act(UserAction::kType, kPF, elsewhere); }, 0, 1},
    };
    for (const auto& c : cases) {
        // Attached before the dialog opens, so a notification sent at any point of the case would
        // be counted.
        FolderChanges folderChanges;
        // The session lives for the whole test and its counter keeps growing, so the case is
        // judged by the difference.
        const int reloads = logic.reloads;
        IDialog* dialog = open();
        ASSERT_TRUE(c.change()) << c.what;
        ASSERT_TRUE(act(UserAction::kOK)) << c.what;
        EXPECT_FALSE(dialog->IsOpen()) << c.what;
        EXPECT_EQ(logic.reloads - reloads, c.reloads) << c.what;
        EXPECT_EQ(folderChanges.count, c.folderChanges) << c.what;
    }
    EXPECT_EQ(stored().NL, u"Remarks");
    EXPECT_TRUE(stored().SIDAN);
    EXPECT_FALSE(stored().ST);
    // Takes the folder of this test out of the settings again.
    store([](dtpVORNAppDataHolder& s) { s.PF.clear(); });
}

TEST_F(PreferencesDialog, TimeOutsBelowASecondAreRefusedAtTheirField) {
    IDialog* dialog = open();
    ASSERT_TRUE(act(UserAction::kType, kCTO, u"0"));
    // The dialog is the same one from here to the end of the test: after each refusal the user
    // corrects the field and presses OK again.
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_TRUE(app->UI().FindWidget(kCTO)->GetHighlight());
    // The default of 900 still stands, as the refused 0 was not stored.
    EXPECT_EQ(stored().CTO, 900);
    ASSERT_TRUE(act(UserAction::kType, kCTO, u"60"));
    ASSERT_TRUE(act(UserAction::kType, kSTO, u"0.5"));
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_TRUE(app->UI().FindWidget(kSTO)->GetHighlight());
    // A time-out of a second or more may have a fraction, which is dropped on storing: 30.9
    // becomes 30.
    ASSERT_TRUE(act(UserAction::kType, kSTO, u"30.9"));
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(stored().CTO, 60);
    EXPECT_EQ(stored().STO, 30);
}

// What a field's setting cannot hold is refused at the field, and nothing is stored.
TEST_F(PreferencesDialog, NumbersTheirSettingsCannotHoldAreRefusedAtTheirField) {
    // 1e12 and -3e9 lie outside the range of a 32-bit integer, -2147483648 to 2147483647. inf is
    // not finite, and nan makes every less-than or greater-than comparison false, so a check that
    // looks for values below or above a bound would let it through.
    const struct {
        WidgetID field;
        const char16_t* typed;
    } cases[] = {
        {kinVORNPrefsMDCCWidgetID, u"1e12"}, {kinVORNPrefsCSWidgetID, u"-3e9"}, {kCTO, u"1e12"},
        {kSTO, u"inf"},                      {kinVORNPrefsMGWidgetID, u"nan"},
    };
    for (const auto& c : cases) {
        const std::string field = UIWidgets::Name(c.field);
        // A copy, because stored() gives a reference that would follow any change and make the
        // comparison below meaningless.
        const dtpVORNAppDataHolder before = stored();
        IDialog* dialog = open();
        ASSERT_TRUE(act(UserAction::kType, c.field, c.typed)) << field;
        ASSERT_TRUE(act(UserAction::kOK)) << field;
        EXPECT_TRUE(dialog->IsOpen()) << field;
        EXPECT_TRUE(app->UI().FindWidget(c.field)->GetHighlight()) << field;
        // Closes the refused dialog without storing, so the next case starts with a new one.
        ASSERT_TRUE(act(UserAction::kCancel)) << field;
        EXPECT_EQ(stored(), before) << field;
    }
}

TEST_F(PreferencesDialog, AChosenFolderFillsItsFieldAndACancelLeavesIt) {
    IDialog* dialog = open();
    const std::u16string before = shown(kTP);
    // An empty answer plays a cancelled chooser. Answers are queued before the press, because the
    // chooser is opened and answered within it.
    app->UI().QueueChooserAnswer(std::nullopt);
    ASSERT_TRUE(act(UserAction::kPress, kTemplateButton));
    EXPECT_EQ(shown(kTP), before);
    // A chosen folder must exist (the data folder may be made later).
    std::filesystem::create_directories("/tmp/vorn-templates");
    app->UI().QueueChooserAnswer(u"/tmp/vorn-templates");
    ASSERT_TRUE(act(UserAction::kPress, kTemplateButton));
    EXPECT_EQ(shown(kTP), u"/tmp/vorn-templates");
    // Unlike the template folder above, this path is not created first, and the field takes it all
    // the same.
    app->UI().QueueChooserAnswer(u"/tmp/vorn-data");
    ASSERT_TRUE(act(UserAction::kPress, kDataFolderButton));
    EXPECT_EQ(shown(kPF), u"/tmp/vorn-data");
    dialog->Close(false);
    EXPECT_EQ(stored().TP, u"");  // nothing stored without OK
}

TEST_F(PreferencesDialog, AnExportHoldsTheDefaultsOfTheUnlistedFieldsAndTextAsUTF8) {
    IDialog* dialog = open();
    // These two ticks differ from the defaults, so the export can show that it takes the defaults
    // for them and not the state of the dialog. The text typed below is exported as typed.
    ASSERT_TRUE(act(UserAction::kTick, kST, u"off"));
    ASSERT_TRUE(act(UserAction::kTick, kSIDAN, u"on"));
    ASSERT_TRUE(act(UserAction::kChoose, kSA, u"0xa7b00kinVORNPrefsSAAllKey"));
    ASSERT_TRUE(act(UserAction::kType, kNL, u"N\u00e9e \u0141"));
    const std::string file = root + "/prefs.txt";
    app->UI().QueueChooserAnswer(dtpVORNStringUtils::fromUTF8(file));
    ASSERT_TRUE(act(UserAction::kPress, kExportButton));
    EXPECT_TRUE(dialog->IsOpen());
    const std::string text = ReadFile(file);
    // Read back through the settings' own parser, so the values are checked without relying on the
    // layout of the file.
    const dtpVORNAppDataHolder exported(dtpVORNStringUtils::fromUTF8(text));
    EXPECT_EQ(exported.SA, 1);
    EXPECT_TRUE(exported.ST);
    EXPECT_TRUE(exported.SI);
    EXPECT_FALSE(exported.SIDAN);
    EXPECT_EQ(exported.NL, u"N\u00e9e \u0141");
    // In UTF-8, U+00E9 is C3 A9 and U+0141 is C5 81. The literal is split before the "e" because
    // that letter is a hex digit and would be read as part of the escape.
    EXPECT_NE(text.find("N\xc3\xa9" "e \xc5\x81"), std::string::npos) << text;

    // A file that cannot be written: an error, the dialog stays open.
    app->UI().QueueChooserAnswer(dtpVORNStringUtils::fromUTF8(root + "/missing/prefs.txt"));
    // The folder "missing" doesn't exist, so the file can't be opened. The press itself still
    // succeeds; the failure shows in the log.
    ASSERT_TRUE(act(UserAction::kPress, kExportButton));
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_NE(ReadFile(mainLog()).find("Couldn't write to"), std::string::npos);
    dialog->Close(false);
}

}  // namespace
