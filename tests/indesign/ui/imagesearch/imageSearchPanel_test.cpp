// The image search panel in process over a fake server: it opens at the top level, its status with
// 149 and 150 hits, searches only with a text, up from a top-level classification, the path and
// attributes of a selection, back to the top level when the connection changes, the attribute list
// shown and hidden by its action, its menu's states, and its smallest size.
#include "ActionIDs.h"
#include "IActionComponent.h"
#include "IActionStateList.h"
#include "IBooleanControlData.h"
#include "IPanelMgr.h"
#include "IStringListControlData.h"
#include "ITextControlData.h"
#include "ImageGridFixture.h"
#include "dtpUIChangeSubjects.h"
#include "dtpVORNStringUtils.h"
#include "inVORNImageSearchPanelControlView.h"
#include "inVORNRecordAccess.h"
#include "inVORNTextWidget.h"
#include "inVORNUIImageSearchID.h"

namespace {

// Each test starts with the panel already open over a small tree: the root holds CL-1, "Images",
// which holds CL-2, "Products", and the asset M-1, "m.png". The helpers fetch widgets and
// interfaces from the panel manager on every call and keep none, so a test may change the panel
// freely between two of them.
class ImageSearchPanel : public ImageGridTest {
protected:
    // The tree has to be filled before show(), because the panel loads the top level as it opens;
    // a failed assertion here keeps the test body from running.
    void SetUp() override {
        ImageGridTest::SetUp();
        logic.add(u"", u"CL-1", u"Classification", u"Images").userTypeID = u"Classification.gif";
        logic.add(u"CL-1", u"CL-2", u"Classification", u"Products").userTypeID = u"Classification.gif";
        dtpObjectDetail& asset = logic.addAsset(u"CL-1", u"M-1", u"m.png", {1, 2, 3});
        // The attributes go in as w, then c, against the alphabet, so that the list's sorting is
        // visible in the rows.
        for (const char16_t* id : {u"w", u"c"}) {
            asset.attributes.emplace_back().attribID = dtpAttribID(id);
            asset.attributes.back().values = {std::u16string(u"value of ") + id};
        }
        // Answers a path request with a single path that starts at CL-1: for CL-1 the path is that
        // object alone, for M-1 it is CL-1 followed by M-1, which the panel shows as
        // "/Images/m.png".
        logic.pathsFor = [this](const dtpObjectDetailRequest& request) {
            dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> paths;
            std::vector<dtpObjectDetail> path{logic.catalogue[u"CL-1"].detail};
            if (request.objectRef.objectID != u"CL-1") path.push_back(logic.catalogue[request.objectRef.objectID].detail);
            paths.value = {path};
            return paths;
        };
        ASSERT_NE(show(), nullptr);
    }
    InterfacePtr<IPanelMgr> panels() const { return {app.ApplicationBoss(), IID_IPANELMGR}; }
    IControlView* show() {
        panels()->ShowPanelByWidgetID(kinVORNImageSearchPanelWidgetID);
        return panels()->GetPanelFromWidgetID(kinVORNImageSearchPanelWidgetID);
    }
    IControlView* widget(WidgetID id) const {
        return InterfacePtr<IPanelControlData>(panels()->GetPanelFromWidgetID(kinVORNImageSearchPanelWidgetID),
                                               IID_IPANELCONTROLDATA)
            ->FindWidget(id);
    }
    InterfacePtr<IinVORNImageSearchWidgetData> gridData() const {
        return {widget(kinVORNImageSearchGridWidgetID), IID_IINVORNIMAGESEARCHWIDGETDATA};
    }
    std::u16string text(WidgetID id) const {
        return InterfacePtr<ITextControlData>(widget(id), IID_ITEXTCONTROLDATA)->GetString().GetText();
    }
    // Only sets the text; a search starts with press() on the search button.
    void type(WidgetID id, const std::u16string& value) {
        InterfacePtr<ITextControlData>(widget(id), IID_ITEXTCONTROLDATA)->SetString(PMString(value, false));
    }
    // Works through the button's control data, with no mouse event sent.
    void press(WidgetID id) {
        InterfacePtr<IBooleanControlData>(widget(id), IID_IBOOLEANCONTROLDATA)->Select(true, true);
    }
    std::vector<std::u16string> attributeRows() const {
        InterfacePtr<IStringListControlData> rows(widget(kinVORNImageSearchAttributeListWidgetID), IID_ISTRINGLISTCONTROLDATA);
        std::vector<std::u16string> found;
        for (int32_t i = 0; i < rows->Length(); ++i) found.push_back(rows->GetString(i).GetText());
        return found;
    }
    // Makes a new component on each call. The creation reference is released only after the
    // interface pointer holds its own, so the component lives as long as the returned pointer. A
    // setting that must last from one call to the next therefore has to be kept outside the
    // component.
    InterfacePtr<IActionComponent> actions() const {
        Boss* component = Boss::Create(app.Context(), kinVORNImageSearchActionComponentBoss);
        InterfacePtr<IActionComponent> found(component, IID_IACTIONCOMPONENT);
        component->Release();
        return found;
    }
};

TEST_F(ImageSearchPanel, ItOpensAtTheTopLevelAndGoesUpFromATopLevelClassification) {
    EXPECT_EQ(text(kinVORNImageSearchStatusWidgetID), u"Found 1 images");
    EXPECT_EQ(text(kinVORNImageSearchPathWidgetID), u"/");
    EXPECT_FALSE(widget(kinVORNImageSearchUpButtonWidgetID)->IsEnabled());
    // Item 0 is "Images", the only object below the root.
    gridData()->showClassification(gridData()->getItemDetail(0));
    EXPECT_EQ(text(kinVORNImageSearchPathWidgetID), u"/Images");
    // The classification "Products" counts as well as the asset, so the text says 2 with just one
    // picture there.
    EXPECT_EQ(text(kinVORNImageSearchStatusWidgetID), u"Found 2 images");
    EXPECT_TRUE(widget(kinVORNImageSearchUpButtonWidgetID)->IsEnabled());
    press(kinVORNImageSearchUpButtonWidgetID);
    EXPECT_EQ(text(kinVORNImageSearchPathWidgetID), u"/");
    EXPECT_EQ(gridData()->getItemCount(), 1);
    EXPECT_FALSE(widget(kinVORNImageSearchUpButtonWidgetID)->IsEnabled());
}

TEST_F(ImageSearchPanel, TheStatusCountsTheHitsAndAnEmptyTextSearchesNothing) {
    // The search text is still empty here, so the press must not reach the server.
    press(kinVORNImageSearchSearchButtonWidgetID);
    EXPECT_EQ(logic.searches, 0);
    // The grid asks for at most 150 results. A full answer may have been cut off and gets the plus
    // sign, while 149 is an exact count.
    for (const auto& [hits, status] : {std::pair{150, u"Found 150+ images"}, std::pair{149, u"Found 149 images"}}) {
        logic.hits.value.clear();
        for (int i = 0; i < hits; ++i)
            logic.hits.value.push_back(logic.catalogue[u"CL-2"].detail);
        // The hits are one classification repeated; repeats are counted one by one, and a
        // classification is not filtered out as a product would be.
        type(kinVORNImageSearchTextWidgetID, u"x");
        press(kinVORNImageSearchSearchButtonWidgetID);
        EXPECT_EQ(text(kinVORNImageSearchStatusWidgetID), status);
    }
    // One search for each round of the loop, none for the press with the empty text.
    EXPECT_EQ(logic.searches, 2);
    // The connection changed: back to the top level with an empty search text.
    DbConnectionChange::instance().notify();
    // The count is that of the root's children again, no longer the 149 hits of the last search.
    EXPECT_EQ(text(kinVORNImageSearchStatusWidgetID), u"Found 1 images");
    EXPECT_EQ(text(kinVORNImageSearchTextWidgetID), u"");
}

TEST_F(ImageSearchPanel, ASelectedAssetListsItsAttributesAClassificationNone) {
    gridData()->showClassification(gridData()->getItemDetail(0));  // Products, m.png
    gridData()->selectItem(1);
    EXPECT_EQ(text(kinVORNImageSearchInfoWidgetID), u"/Images/m.png");
    // Sorted by name: c comes before w, although SetUp added w first.
    EXPECT_EQ(attributeRows(), (std::vector<std::u16string>{u"Name of c=value of c", u"Name of w=value of w"}));
    gridData()->selectItem(0);
    EXPECT_EQ(text(kinVORNImageSearchInfoWidgetID), u"/Images/Products");
    EXPECT_TRUE(attributeRows().empty());
    // Without a selection the info text is empty, even though "Images" is still the classification
    // shown.
    gridData()->selectItem(-1);
    EXPECT_EQ(text(kinVORNImageSearchInfoWidgetID), u"");
}

TEST_F(ImageSearchPanel, TheAttributeActionHidesAndShowsTheListAndTheGridTakesItsRoom) {
    const double shownBottom = widget(kinVORNImageSearchGridWidgetID)->GetFrame().bottom;
    // The setting's starting value is read, not assumed; the first two actions flip it and flip it
    // back, whichever it was.
    const bool shown = inVORNRecordAccess::getVORNAppDataHolder().ISSD;
    PMPoint none{0, 0};
    actions()->DoAction(nullptr, kinVORNImageSearchShowAttributesActionID, none, nullptr);
    EXPECT_EQ(inVORNRecordAccess::getVORNAppDataHolder().ISSD, !shown);
    actions()->DoAction(nullptr, kinVORNImageSearchShowAttributesActionID, none, nullptr);
    EXPECT_EQ(inVORNRecordAccess::getVORNAppDataHolder().ISSD, shown);
    // Showing and hiding must cancel out exactly, or the grid would creep with each toggle.
    EXPECT_EQ(widget(kinVORNImageSearchGridWidgetID)->GetFrame().bottom, shownBottom);
    // Hidden, the grid and its scroll bar reach the list's bottom.
    if (shown) actions()->DoAction(nullptr, kinVORNImageSearchShowAttributesActionID, none, nullptr);
    // The list is hidden at this point whatever the starting value was.
    EXPECT_FALSE(widget(kinVORNImageSearchAttributeListWidgetID)->IsVisible());
    EXPECT_EQ(widget(kinVORNImageSearchGridWidgetID)->GetFrame().bottom,
              widget(kinVORNImageSearchAttributeListWidgetID)->GetFrame().bottom);
    EXPECT_EQ(widget(kinVORNImageSearchScrollBarWidgetID)->GetFrame().bottom,
              widget(kinVORNImageSearchAttributeListWidgetID)->GetFrame().bottom);

    // The menu: the three settings ticked as they are; saving a template only with a document.
    ActionStateList states;
    // The order here fixes the indexes 0 to 2 read below. Each action goes in as enabled, so a
    // disabled result can only come from UpdateActionStates.
    for (ActionID action : {kinVORNImageSearchCaseSensitiveActionID, kinVORNImageSearchShowAttributesActionID,
                            kinVORNImageSearchSaveTemplateActionID})
        states.AddAction(action, IActionStateList::kEnabledAction);
    actions()->DoAction(nullptr, kinVORNImageSearchCaseSensitiveActionID, none, nullptr);
    actions()->UpdateActionStates(nullptr, &states, none, nullptr);
    EXPECT_EQ(states.GetNthActionState(0), IActionStateList::kEnabledAction | IActionStateList::kSelectedAction);
    // Enabled but not ticked, because the attribute list was left hidden above.
    EXPECT_EQ(states.GetNthActionState(1), IActionStateList::kEnabledAction);
    EXPECT_EQ(states.GetNthActionState(2), IActionStateList::kDisabled_Unselected);
}

TEST_F(ImageSearchPanel, ThePanelIsNeverSmallerThanItsMinimum) {
    InterfacePtr<IControlView> view(panels()->GetPanelFromWidgetID(kinVORNImageSearchPanelWidgetID), IID_ICONTROLVIEW);
    // ConstrainDimensions is called on the concrete class; the raw pointer is valid only while
    // view holds its reference.
    auto* panelView = dynamic_cast<inVORNImageSearchPanelControlView*>(view.get());
    ASSERT_NE(panelView, nullptr);
    // Width and height are limited separately: 206 by 500 becomes 207 by 500, with the height
    // untouched, and 300 by 400 passes unchanged.
    const std::pair<PMPoint, PMPoint> cases[] = {
        {{100, 100}, {207, 230}}, {{206, 500}, {207, 500}}, {{400, 229}, {400, 230}}, {{300, 400}, {300, 400}},
    };
    for (const auto& [asked, allowed] : cases) {
        const PMPoint got = panelView->ConstrainDimensions(asked);
        EXPECT_EQ(std::make_pair(got.x, got.y), std::make_pair(allowed.x, allowed.y)) << asked.x << " x " << asked.y;
    }
    // Sizes a rounding error below 207 and 230 may be kept or raised, but must not come back
    // smaller by more than the tolerance of about 0.00000001.
    const PMPoint hair = panelView->ConstrainDimensions({206.999999995, 229.999999995});
    EXPECT_GE(hair.x, 206.99999999);
    EXPECT_GE(hair.y, 229.99999999);
}

}  // namespace
