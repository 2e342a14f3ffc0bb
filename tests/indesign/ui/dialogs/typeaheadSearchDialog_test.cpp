// The type-ahead search dialog in the host over a fake server: the kinds each side offers, one
// query per edit within the configured bounds, the hits and the paths to the one in focus as rows,
// the path pane growing when paths are shown, OK enabled and storing the choice, Cancel nothing.
#include "UIStartupFixture.h"

#include "HostUI.h"
#include "IDialog.h"
#include "IDialogController.h"
#include "IDialogMgr.h"
#include "IPanelControlData.h"
#include "ITreeViewController.h"
#include "ITreeViewMgr.h"
#include "ITriStateControlData.h"
#include "UIPainter.h"
#include "UISnapshot.h"
#include "UIWidgets.h"
#include "dtpSearchState.h"
#include "inVORNUIIntNodeID.h"
#include "inVORNUITypeaheadSearchDialogObserver.h"
#include "uiModelFakes.h"
#include "inVORNUISearchID.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace UIStartupFixture;

constexpr WidgetID kText{0xa7be0}, kProduct{0xa7b34}, kAsset{0xa7b35}, kAttributeGroup{0xa7b2f}, kHits{0xa7b2a},
    kShowPaths{0xa7b3d}, kPaths{0xa7b3c}, kPane{0xa7b3e};

// Builds a hit whose path runs from a folder down to the object itself. The last reference
// identifies the object, and its ID is what the row shows in brackets and what OK stores.
dtpTypeAheadResult hit(const char16_t* name, const char16_t* id, const char16_t* type = u"Product",
                       const char16_t* userType = u"Product") {
    dtpTypeAheadResult result;
    result.name = name;
    result.userType = userType;
    result.path = {dtpVORNObjectRef(u"F-products", u"Folder"), dtpVORNObjectRef(id, type)};
    return result;
}

// One step of a path; the path rows need only its name.
dtpObjectDetail named(const char16_t* name) {
    dtpObjectDetail detail;
    detail.name = name;
    return detail;
}

// The dialog talks to a fake session that returns the prepared hits and paths, counts the calls
// and keeps the last request. A test therefore sees both what was asked and what was shown,
// without a server.
class TypeaheadSearch : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app->Startup();
        dtpSearchState& state = *getSearchState();
        // The search state is shared with the other tests, so the side and the object to search
        // under are set explicitly and not taken as found.
        state.templateSearch = false;
        state.searchUnder = dtpVORNObjectRef();
        // Given in the reverse of their name order, so that a sorted list can be told from one
        // passed on as received.
        logic.typeAheadHits.value = {hit(u"Hex bolt M8x60", u"P-200"), hit(u"Hex bolt M8x40", u"P-100")};
    }
    void TearDown() override {
        // A test ended early by an assertion may leave its dialog open. It is closed here, before
        // the base class takes the host down.
        if (dialog && dialog->IsOpen()) dialog->Close(false);
        // Puts back the side that the fixture changed, for tests which expect the template search.
        getSearchState()->templateSearch = true;
        HostTest::TearDown();
    }
    // The options are read when the log is configured, so writing them is not enough: it has to be
    // reset and configured again. An empty string stands for no entries at all.
    void configure(const std::string& entries) {
        writeOptions(entries);
        dtpLog::getInstance().reset();  // read anew
        dtpLog::getInstance().configure();
    }
    // Name and value are put in as they are, so they must not contain quotes or markup characters.
    static std::string config(const char* name, const char* value) {
        return std::string("\t<dtpDynamicConfig name=\"") + name + "\" value=\"" + value + "\" />\n";
    }
    // A test may call this several times; the fixture then holds the latest dialog, and that is
    // the one TearDown closes.
    void open() {
        InterfacePtr<IDialogMgr> dialogs(app->ApplicationBoss(), IID_IDIALOGMGR);
        dialog = dialogs->CreateNewDialog({0, kinVORNUIPluginID, kViewRsrcType, 251}, IDialog::kMovableModal);
        ASSERT_NE(dialog, nullptr);
        dialog->Open();
    }
    bool act(UserAction::Verb verb, WidgetID widget = {}, std::u16string value = {}) {
        return app->UI().User().Act({verb, widget, std::move(value)});
    }
    IControlView* widget(WidgetID id) { return app->UI().FindWidget(id); }
    // The rows are updated first, since a query only changes the data behind them. Each row is a
    // panel of its own, and its text is read from the text widget inside it.
    std::vector<std::u16string> rowTexts(WidgetID list) {
        InterfacePtr<ITreeViewMgr>(widget(list), IID_ITREEVIEWMGR)->UpdateRows();
        std::vector<std::u16string> texts;
        for (IControlView* row : app->UI().Children(widget(list)))
            texts.push_back(UIWidgets::ValueText(InterfacePtr<IPanelControlData>(row, IID_IPANELCONTROLDATA)
                                                     ->FindWidget(kinVORNTypeaheadRowTextWidgetID)));
        return texts;
    }
    // Rows are numbered as displayed, after sorting, and not as the fake session supplied the
    // hits.
    void selectHit(int32_t row) {
        InterfacePtr<ITreeViewController>(widget(kHits), IID_ITREEVIEWCONTROLLER)
            ->Select(inVORNUIIntNodeID::create(dtpIntPath({row}), kinVORNUITypeaheadSearchResultRowView), true, true);
    }
    bool okEnabled() { return widget(kOKButtonWidgetID)->IsEnabled(); }

    FakeLogicSession logic;
    // Declared after logic because it refers to it: members are destroyed in reverse order, so the
    // installation is taken back while the session still exists.
    FakeLogicSession::Installation installation{logic};
    IDialog* dialog = nullptr;
};

// Covers which boxes each side shows and that a tick counts only when its box is visible.
TEST_F(TypeaheadSearch, EachSideShowsItsKindsAndAHiddenTickedBoxSetsNoFlag) {
    // One character is also the default, so the bound stays the same. Because a limit is
    // configured, however, opening does not clear the ticks.
    configure(config("typeaheadSearchLimit", "1"));
    for (bool templateSide : {false, true}) {
        getSearchState()->templateSearch = templateSide;
        open();
        EXPECT_EQ(widget(kProduct)->IsVisible(), !templateSide);
        EXPECT_EQ(widget(kAttributeGroup)->IsVisible(), templateSide);
        dialog->Close(false);
    }
    getSearchState()->templateSearch = false;
    open();
    // A user cannot reach a hidden box, so it is ticked through its data interface. This is the
    // state left when a box was ticked and then hidden.
    InterfacePtr<ITriStateControlData>(widget(kAttributeGroup), IID_ITRISTATECONTROLDATA)->Select(true, false);
    ASSERT_TRUE(act(UserAction::kTick, kProduct, u"on"));
    ASSERT_TRUE(act(UserAction::kType, kText, u"Hex"));
    EXPECT_TRUE(logic.lastTypeAhead.product);
    // Visibility decides and not the tick alone; otherwise the query would ask for a kind that the
    // user cannot see or untick.
    EXPECT_FALSE(logic.lastTypeAhead.attributeGroup);
    // The dialog supplies this limit itself. It matters because a query without a result limit is
    // not sent.
    EXPECT_EQ(logic.lastTypeAhead.resultLimit, 20);
    EXPECT_EQ(logic.lastTypeAhead.searchString, u"Hex");
}

// With a configured limit the user's kinds survive the next opening; without one each search
// starts with none ticked.
TEST_F(TypeaheadSearch, OpeningUnticksTheKindsOnlyWhileNoLimitIsConfigured) {
    for (const char* configured : {"", "2"}) {
        configure(*configured ? config("typeaheadSearchLimit", configured) : "");
        open();
        ASSERT_TRUE(act(UserAction::kTick, kProduct, u"on"));
        // Running the field initialisation again has the effect of another opening on the same
        // widgets, so the tick made just before is what it either keeps or clears.
        InterfacePtr<IDialogController>(dialog->GetDialogPanel(), IID_IDIALOGCONTROLLER)->InitializeDialogFields(nullptr);
        EXPECT_EQ(UIWidgets::ValueText(widget(kProduct)), *configured ? u"on" : u"off") << configured;
        dialog->Close(false);
    }
}

// Tests the decision alone, without a dialog. A query needs a result limit, at least one kind and
// enough characters, and how many are enough depends on the options and on whether an object to
// search under is given.
TEST_F(TypeaheadSearch, AQueryGoesOutOnlyWithinTheConfiguredBounds) {
    struct Case {
        const char* limit;       // "typeaheadSearchLimit", empty: unset
        const char* belowLimit;  // "typeaheadSearchBelowLimit"
        bool below;              // searching below an object
        const char16_t* text;
        bool product;            // the one kind ticked
        bool asks;
    };
    // For 2 and 4 with an object given, the 4 counts: "Hex" has three characters and is held back,
    // while "Hex " reaches four because the blank counts too. Without an object the 2 counts, so
    // "H" is too short.
    const Case cases[] = {
        {"", "", false, u"H", true, true},         // one character by default
        {"", "", false, u"", true, false},
        {"", "", true, u"Hex", true, true},        // three below an object
        {"", "", true, u"He", true, false},
        {"2", "4", true, u"Hex", true, false},     // the limit below an object wins
        {"2", "4", true, u"Hex ", true, true},
        {"2", "", false, u"H", true, false},
        {"0", "", false, u"H", true, true},        // 0 and letters leave the default
        {"ab", "", false, u"H", true, true},
        {"9999999", "", false, u"Hex", true, true},  // too many digits: unset
        {"", "", false, u"Hex", false, false},     // no kind
    };
    for (const Case& c : cases) {
        std::string entries;
        // An empty value leaves the whole entry out, so the case tests an option that is not set
        // and not one set to an empty text.
        if (*c.limit) entries += config("typeaheadSearchLimit", c.limit);
        if (*c.belowLimit) entries += config("typeaheadSearchBelowLimit", c.belowLimit);
        configure(entries);
        dtpTypeAheadParams query;
        query.searchString = c.text;
        query.resultLimit = 20;
        query.product = c.product;
        if (c.below) {
            query.searchUnderObjectID = u"PG-bolts";
            query.searchUnderObjectTypeID = u"ProductGroup";
        }
        EXPECT_EQ(inVORNUITypeaheadSearchDialogObserver::shouldSearch(query), c.asks)
            << c.limit << "/" << c.belowLimit << " below " << c.below << " \"" << dtpVORNStringUtils::toUTF8(c.text)
            << "\"";
    }
    // Text and kind would be enough here; only the missing result limit makes the answer no.
    dtpTypeAheadParams noLimit;
    noLimit.searchString = u"Hex";
    noLimit.product = true;
    EXPECT_FALSE(inVORNUITypeaheadSearchDialogObserver::shouldSearch(noLimit));
}

// Follows the choice through three openings: one of two hits selected, a single hit without
// selection, and a cancelled search.
TEST_F(TypeaheadSearch, HitsAreListedByNameAndOneChosenHitIsStoredOnOK) {
    configure("");
    open();
    ASSERT_TRUE(act(UserAction::kType, kText, u"Hex"));
    // Three characters are enough, but without a kind there is nothing to ask for.
    EXPECT_EQ(logic.typeAheadCalls, 0) << "no kind ticked";
    ASSERT_TRUE(act(UserAction::kTick, kProduct, u"on"));
    // Ticking a box is an edit like typing: it sends the query at once with the text already
    // entered.
    EXPECT_EQ(logic.typeAheadCalls, 1);
    EXPECT_EQ(rowTexts(kHits), (std::vector<std::u16string>{u"Hex bolt M8x40(P-100)", u"Hex bolt M8x60(P-200)"}));
    // With two hits the dialog cannot know which one is meant, so OK waits for a selection.
    EXPECT_FALSE(okEnabled());
    selectHit(1);
    EXPECT_TRUE(okEnabled());
    ASSERT_TRUE(act(UserAction::kOK));
    // Row 1 is the second name in order, M8x60, although the session returned it first. The row
    // must be traced back to the right hit after sorting.
    EXPECT_EQ(getSearchState()->selectedResult.getObjectKey(), u"P-200");

    // A single hit needs no selection; Cancel leaves the empty choice of the opening.
    logic.typeAheadHits.value = {hit(u"Hex nut M8", u"P-300")};
    open();
    // No limit is configured, so the new opening has cleared the tick and it has to be set again.
    ASSERT_TRUE(act(UserAction::kTick, kProduct, u"on"));
    ASSERT_TRUE(act(UserAction::kType, kText, u"Hex n"));
    EXPECT_TRUE(okEnabled());
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_EQ(getSearchState()->selectedResult.getObjectKey(), u"P-300");
    open();
    ASSERT_TRUE(act(UserAction::kCancel));
    // Opening clears the former choice, P-300, and Cancel does not bring it back, so a caller
    // finds an empty key and not an old result.
    EXPECT_TRUE(getSearchState()->selectedResult.getObjectKey().empty());
}

// Paths are requested only while their list is visible, and are limited to the object searched
// under.
TEST_F(TypeaheadSearch, ShowingPathsGrowsThePaneAndListsThePathsToTheHitInFocus) {
    configure("");
    // Set before opening. Under an object the default bound is three characters, which "Hex" just
    // reaches.
    getSearchState()->searchUnder = dtpVORNObjectRef(u"PG-bolts", u"ProductGroup");
    logic.paths.value = {{named(u"VORN sample catalogue"), named(u"Products"), named(u"Bolts"), named(u"Hex bolt M8x40")},
                         {named(u"Archive"), named(u"Hex bolt M8x40")}};
    open();
    ASSERT_TRUE(act(UserAction::kTick, kProduct, u"on"));
    ASSERT_TRUE(act(UserAction::kType, kText, u"Hex"));
    EXPECT_EQ(logic.lastTypeAhead.searchUnderObjectID, u"PG-bolts");
    EXPECT_EQ(logic.lastTypeAhead.searchUnderObjectTypeID, u"ProductGroup");
    selectHit(0);
    EXPECT_EQ(logic.pathCalls, 0) << "no paths while the list is hidden";
    // Measured before the list is shown, as the reference for both the growth and the later
    // shrinking.
    const double paneHeight = widget(kPane)->GetFrame().Height();
    ASSERT_TRUE(act(UserAction::kTick, kShowPaths, u"on"));
    EXPECT_EQ(widget(kPane)->GetFrame().Height(), paneHeight + 205);
    EXPECT_TRUE(widget(kPaths)->IsVisible());
    // The hit was already in focus, so showing the list has to make up for the request that was
    // held back.
    EXPECT_EQ(logic.pathCalls, 1);
    // Row 0 after sorting is M8x40, hence P-100 and not the first hit supplied.
    EXPECT_EQ(logic.lastPathRequest.objectRef.objectID, u"P-100");
    EXPECT_EQ(logic.lastPathRequest.pathsUnder.objectID, u"PG-bolts");
    // The last step is the hit itself and is left out of the row, the others are joined by
    // slashes, and the rows are sorted. "Archive" therefore comes first, although its path was
    // supplied second.
    EXPECT_EQ(rowTexts(kPaths), (std::vector<std::u16string>{u"Archive", u"VORN sample catalogue/Products/Bolts"}));
    InterfacePtr<ITreeViewController>(widget(kPaths), IID_ITREEVIEWCONTROLLER)
        ->Select(inVORNUIIntNodeID::create(dtpIntPath({1}), kinVORNUITypeaheadSearchPathRowView), true, true);
    const char* keep = std::getenv("VORN_KEEP_SNAPSHOTS");
    const std::filesystem::path folder = keep ? keep : std::filesystem::temp_directory_path();
    EXPECT_TRUE(UIPainter::WritePNG(dialog->GetDialogPanel(), (folder / "typeahead-search.png").string()));
    ASSERT_TRUE(act(UserAction::kOK));
    // The selected row 1 is the path with four steps. It is stored whole, including the hit that
    // the row leaves out.
    ASSERT_EQ(getSearchState()->selectedPath.size(), 4u);
    EXPECT_EQ(getSearchState()->selectedPath[1].name, u"Products");
    // Hidden again: the pane shrinks back.
    open();
    ASSERT_TRUE(act(UserAction::kTick, kShowPaths, u"on"));
    ASSERT_TRUE(act(UserAction::kTick, kShowPaths, u"off"));
    EXPECT_EQ(widget(kPane)->GetFrame().Height(), paneHeight);
}

// The object type is tried first, so "Version" wins over a user type that has an icon of its own.
// With the unknown type "X" the user type decides, and one that matches nothing is returned
// unchanged as the name.
TEST(TypeaheadResult, TheIconFollowsTheObjectTypeThenTheUserType) {
    const struct {
        const char16_t *type, *userType, *icon;
    } cases[] = {
        {u"Version", u"zorva.normalattribute", u"Version.gif"},
        {u"Actual Page", u"", u"FlatPlannerPage.gif"},
        {u"Attribute", u"zorva.normalattribute", u"Attribute.gif"},
        {u"X", u"referencetype.entity", u"EntityReference.gif"},
        {u"X", u"Quark Document", u"PublicationDocument.gif"},
        {u"X", u"zorva.PriceTemplate.InDesign", u"ProductTemplate.png"},
        {u"X", u"zorva.Master Document.InDesign", u"PublicationTemplate.png"},
        {u"X", u"Zorva.normalattribute", u"Zorva.normalattribute"},  // exact comparison: itself
    };
    for (const auto& c : cases) EXPECT_EQ(hit(u"n", u"1", c.type, c.userType).getIconName(), c.icon);
    // A result without any types gives an empty name, following the same rule of returning the
    // user type as it is.
    EXPECT_EQ(dtpTypeAheadResult().getIconName(), u"");
}

}  // namespace
