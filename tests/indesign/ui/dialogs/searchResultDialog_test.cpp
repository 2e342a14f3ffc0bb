// The search results dialog in the host: the entries of the search state as rows with their count
// in the status line, the row the user confirms stored back into the state, and the dialog drawn
// for a person.
#include "UIStartupFixture.h"

#include "HostUI.h"
#include "IDialog.h"
#include "IDialogMgr.h"
#include "ITreeViewController.h"
#include "ITreeViewMgr.h"
#include "UIPainter.h"
#include "UISnapshot.h"
#include "UIWidgets.h"
#include "dtpSearchState.h"
#include "inVORNSearchResultController.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUISearchID.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace UIStartupFixture;

// The smallest entry the result list can show: it supplies only the text of its row.
class Entry : public dtpSearchResultEntry {
public:
    explicit Entry(std::u16string text) : text_(std::move(text)) {}
    std::u16string getText() const override { return text_; }

private:
    std::u16string text_;
};

// The search state is the link between test and dialog: fill() puts entries in, open() lets the
// dialog show them, and OK writes the selected row back. The list has to be filled before the
// dialog is opened.
class SearchResultDialog : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app->Startup();
    }
    // The search state is global, so entries left in it would turn up in the next test's dialog.
    void TearDown() override {
        getSearchState()->clearSearchResults();
        HostTest::TearDown();
    }
    // Replaces the earlier entries instead of adding to them, so the row numbers used by a test
    // start at 0. The state owns the new entries.
    void fill(std::initializer_list<const char16_t*> texts) {
        getSearchState()->clearSearchResults();
        for (const char16_t* text : texts) getSearchState()->searchResults.push_back(std::make_unique<Entry>(text));
    }
    // Hands back null when the dialog could not be made; the tests assert on it before they go on.
    IDialog* open() {
        InterfacePtr<IDialogMgr> dialogs(app->ApplicationBoss(), IID_IDIALOGMGR);
        IDialog* dialog = dialogs->CreateNewDialog({0, kinVORNUIPluginID, kViewRsrcType, kinVORNSearchResultDialogView},
                                                   IDialog::kMovableModal);
        if (dialog) dialog->Open();
        return dialog;
    }
    // Looks the list up on each call, because a test may open several dialogs in turn and an older
    // list would belong to a closed one.
    InterfacePtr<ITreeViewController> list() {
        return InterfacePtr<ITreeViewController>(app->UI().FindWidget(kinVORNSearchResultListWidgetID),
                                                 IID_ITREEVIEWCONTROLLER);
    }
    // Adds the rows one by one to the selection, so {0, 1} ends with two rows selected and {}
    // leaves the list as it opened.
    void select(std::initializer_list<int32_t> rows) {
        for (int32_t row : rows)
            list()->Select(inVORNUIIntNodeID::create(dtpIntPath({row}), kinVORNSearchResultRowView), false, false);
    }
    std::u16string status() { return UIWidgets::ValueText(app->UI().FindWidget(kinVORNSearchResultStatusWidgetID)); }
    bool ok() { return app->UI().User().Act({UserAction::kOK}); }
};

// Tests the text function alone, without a host. The limit is 50: a count of 49 is shown as it is,
// while 50 already becomes "50+", since there may be more objects than were fetched.
TEST(SearchResultStatus, TheCountReplacesTheMarkerWithAPlusFromTheLimitOn) {
    const struct {
        const char16_t* text;
        int32_t count;
        const char16_t* shown;
    } cases[] = {
        {u"%%N%% objects found", 0, u"0 objects found"},
        {u"%%N%% objects found", 49, u"49 objects found"},
        {u"%%N%% objects found", 50, u"50+ objects found"},
        {u"Found %%N%% of %%N%%", 120, u"Found 120+ of %%N%%"},  // the first marker only
        {u"%%N%", 3, u"%%N%"},                                    // four characters: as it is
        {u"No marker here", 3, u"No marker here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(inVORNSearchResultController::statusText(c.text, c.count), c.shown) << c.count;
}

// An empty result still opens the dialog, with a zero in the status line in place of a message.
TEST_F(SearchResultDialog, WithoutEntriesTheListIsEmptyAndTheStatusCountsNone) {
    fill({});
    IDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(status(), u"0 objects found");
    InterfacePtr<ITreeViewMgr> rows(app->UI().FindWidget(kinVORNSearchResultListWidgetID), IID_ITREEVIEWMGR);
    // The rows are brought up to date before they are counted, so that zero children means no
    // entries and not rows still to be made.
    rows->UpdateRows();
    EXPECT_EQ(app->UI().Children(app->UI().FindWidget(kinVORNSearchResultListWidgetID)).size(), 0u);
    dialog->Close(false);
}

// OK closes the dialog in each case, but the stored row changes only when exactly one row is
// selected.
TEST_F(SearchResultDialog, OKStoresTheOneSelectedRowOnly) {
    fill({u"Hex bolt M8x40 (P-100)", u"Hex bolt M8x60 (P-200)", u"Hex nut M8 (P-300)"});
    // Row 1 is stored beforehand so that an untouched value can be told from a row written by OK.
    getSearchState()->setSelectedSearchResult(1);
    const struct {
        std::initializer_list<int32_t> rows;
        // With no row or with rows 0 and 1 selected the stored 1 stays; with row 2 alone it
        // becomes 2. The changing case comes last because the state is carried from one case to
        // the next.
        int32_t stored;
    } cases[] = {{{}, 1}, {{0, 1}, 1}, {{2}, 2}};
    for (const auto& c : cases) {
        IDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        select(c.rows);
        ASSERT_TRUE(ok());
        EXPECT_FALSE(dialog->IsOpen());
        EXPECT_EQ(getSearchState()->selectedSearchResult, c.stored) << c.rows.size() << " rows selected";
    }
}

// The HTML is checked by the program, the picture is for the eye. Row 1 is selected so that the
// picture also shows how a selected row looks.
TEST_F(SearchResultDialog, ThreeEntriesAreDrawnForAPerson) {
    fill({u"Hex bolt M8x40 (P-100)", u"Hex bolt M8x60 (P-200)", u"Hex nut M8 (P-300)"});
    IDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    select({1});
    IControlView* panel = dialog->GetDialogPanel();
    const std::string html = UISnapshot::HTML(panel);
    // Three entries are below the limit, so the count appears without a plus.
    EXPECT_NE(html.find("3 objects found"), std::string::npos) << html;
    EXPECT_NE(html.find("Hex nut M8 (P-300)"), std::string::npos) << html;
    const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS");
    const std::filesystem::path folder = keep ? keep : std::filesystem::temp_directory_path();
    EXPECT_TRUE(UIPainter::WritePNG(panel, (folder / "search-results.png").string()));
    dialog->Close(false);
}

}  // namespace
