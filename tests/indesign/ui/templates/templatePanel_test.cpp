// The template panel in the host with the logic plug-in, on the product template: the panel's
// least size and which template types it works on, the rows each kind of tag shows, a row change
// rewriting the tag once in one undo step without the panel answering its own notifications, the
// structure view hidden while the tag is rewritten, no write without a tag at the selection, the
// template type set with and without confirmation, and the attribute tree taking the room left
// below the rows.
#include "CAlert.h"
#include "DocumentModel.h"
#include "HostUI.h"
#include "IControlView.h"
#include "IDocumentUtils.h"
#include "IActionStateList.h"
#include "IObserver.h"
#include "ISelectionSuites.h"
#include "ISelectionUtils.h"
#include "ITextModel.h"
#include "Observer.h"
#include "UIWidgets.h"
#include "dialogs/UIStartupFixture.h"
#include "dtpUIChangeSubjects.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNTemplatePanelControlView.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUITemplatePanelActionComponent.h"
#include "inVORNUITemplatePanelObserver.h"
#include "inVORNUIUtils.h"
#include "testServerSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// The stories of the product template's name and description, and the tags they hold.
constexpr uint32_t kPanelNameStory = 16, kPanelDescriptionStory = 20;

class TemplatePanel : public UIStartupFixture::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        app->Startup();
        const std::string path = home + "/product.vdoc";
        std::filesystem::copy_file(std::string(VORN_TESTSERVER_DATA) + "/templates/product.vdoc", path);
        db = DocumentModel::Open(path);
        ASSERT_NE(db, nullptr);
        Utils<IDocumentUtils>()->OpenLayoutWindow(UIDRef(db, db->GetRootUID()));
        ASSERT_TRUE(app->UI().ShowPanel(kinVORNTemplatePanelWidgetID, true));
    }
    void select(uint32_t story, int32_t start, int32_t end) {
        ASSERT_TRUE(InterfacePtr<ITextSelectionSuite>(Utils<ISelectionUtils>()->GetActiveSelection(),
                                                      IID_ITEXTSELECTIONSUITE)
                        ->SetTextSelection(UIDRef(db, UID(story)), start, end, Selection::kDontScroll));
    }
    std::u16string text(uint32_t story) {
        const std::u16string all = InterfacePtr<ITextModel>(db, UID(story), IID_ITEXTMODEL)->GetContent().Text();
        return all.substr(0, all.size() - 1);
    }
    void insert(uint32_t story, int32_t at, const std::u16string& what) {
        InterfacePtr<ITextModel>(db, UID(story), IID_ITEXTMODEL)->Insert(at, what);
    }
    IControlView* panel() { return app->UI().Panel(kinVORNTemplatePanelWidgetID); }
    IControlView* widget(WidgetID id) { return app->UI().FindWidget(id); }
    bool shown(WidgetID id) { return widget(id) && widget(id)->IsVisible(); }
    bool act(UserAction::Verb verb, WidgetID id, std::u16string value = {}) {
        return app->UI().User().Act({verb, id, std::move(value)});
    }
    inVORNUITemplatePanelObserver* observer() {
        InterfacePtr<IObserver> found(panel(), IID_IOBSERVER);
        return dynamic_cast<inVORNUITemplatePanelObserver*>(found.get());
    }
    std::vector<std::u16string> undoSteps() { return app->GetJournal().UndoStepNames(db); }
    int32_t templateType() { return inVORNRecordAccess::getVORNDocDataHolder(UIDRef(db, db->GetRootUID())).documentKind; }

    IDataBase* db = nullptr;
};

TEST_F(TemplatePanel, ThePanelKeepsItsLeastSizeAndKnowsTheTemplateTypes) {
    const struct {
        PMPoint asked, given;
    } sizes[] = {
        {{100, 100}, {207, 244}},
        {{206.9, 243.9}, {207, 244}},
        {{300, 243}, {300, 244}},
        {{400, 500}, {400, 500}},
    };
    auto* view = dynamic_cast<inVORNTemplatePanelControlView*>(panel());
    ASSERT_NE(view, nullptr);
    for (const auto& c : sizes) EXPECT_EQ(view->ConstrainDimensions(c.asked), c.given) << c.asked.x << " " << c.asked.y;
    for (int32_t type = -1; type <= 9; ++type)
        EXPECT_EQ(inVORNUITemplatePanelObserver::isTemplateType(type), type == 1 || type == 4 || type == 6 || type == 7)
            << type;
}

TEST_F(TemplatePanel, EachKindOfTagShowsItsRows) {
    // The widgets that tell the rows apart: attribute tree, separator, context, reference source,
    // delete counts, default text, price number, transformation, repeat separator, condition,
    // first line style, data filter.
    const std::vector<WidgetID> probes = {
        kinVORNTPAttributeTreeWidgetID,  kinVORNTPSeparatorWidgetID,       kinVORNTPContextWidgetID,
        kinVORNTPReferenceKindWidgetID,  kinVORNTTODeleteBeforeWidgetID,   kinVORNTTODeleteAfterWidgetID,
        kinVORNTTODefaultTextWidgetID,   kinVORNTPPriceNumberWidgetID,     kinVORNTPTransformationWidgetID,
        kinVORNTTORepeatSeparatorWidgetID, kinVORNTTOConditionWidgetID,    kinVORNTTOFirstLineStyleWidgetID,
        kinVORNTTONodeFilterWidgetID};
    insert(kPanelDescriptionStory, 0, u"<VORNCOND RA=\"1\" >if</VORNCOND><VORNREPEAT >each</VORNREPEAT>");
    const struct {
        const char* what;
        uint32_t story;
        int32_t start, end;
        std::string rows;  // one letter a probe: shown or not
    } cases[] = {
        {"an attribute tag", kPanelNameStory, 2, 4, "1111111111000"},
        {"a condition tag", kPanelDescriptionStory, 18, 19, "0000111000100"},
        {"a repeat tag", kPanelDescriptionStory, 45, 47, "0000111001011"},
    };
    for (const auto& c : cases) {
        select(c.story, c.start, c.end);
        std::string rows;
        for (WidgetID id : probes) rows += shown(id) ? '1' : '0';
        EXPECT_EQ(rows, c.rows) << c.what;
    }
}

TEST_F(TemplatePanel, ARowChangeRewritesTheTagOnceAndThePanelPassesOverItsOwnNotifications) {
    select(kPanelNameStory, 2, 4);
    const size_t steps = undoSteps().size();
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODeleteBeforeWidgetID, u"2"));
    EXPECT_EQ(text(kPanelNameStory), u"<VORNREF A=\"name\" DB=\"2\" />");
    EXPECT_EQ(undoSteps().size(), steps + 1);
    // Nothing the rewrite announced is left to pass over: the user's next selection is answered.
    EXPECT_EQ(observer()->getIgnoreCounter(), 0);
    select(kPanelDescriptionStory, 2, 4);
    EXPECT_EQ(UIWidgets::ValueText(widget(kinVORNTTODeleteBeforeWidgetID)), u"0");
    select(kPanelNameStory, 2, 4);
    EXPECT_EQ(UIWidgets::ValueText(widget(kinVORNTTODeleteBeforeWidgetID)), u"2");
    // The same value again writes nothing.
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODeleteBeforeWidgetID, u"2"));
    EXPECT_EQ(undoSteps().size(), steps + 1);
    EXPECT_EQ(observer()->getIgnoreCounter(), 0);
}

TEST_F(TemplatePanel, TheStructureViewIsHiddenWhileTheTagIsRewrittenAndShownAgainAfter) {
    // What the structure view was at each selection notification the rewrite and the caret move make.
    struct Watch : ActiveSelectionObserver {
        std::vector<bool> shown;
        void HandleSelectionUpdate(Change) override { shown.push_back(inVORNUIUtils::structureViewShown()); }
    } watch;
    select(kPanelNameStory, 2, 4);
    inVORNUIUtils::toggleStructureView();
    ASSERT_TRUE(inVORNUIUtils::structureViewShown());
    ISelectionManager* selection = Utils<ISelectionUtils>()->GetActiveSelection();
    selection->AddObserver(&watch);
    const size_t steps = undoSteps().size();
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODeleteBeforeWidgetID, u"2"));
    selection->RemoveObserver(&watch);
    EXPECT_EQ(text(kPanelNameStory), u"<VORNREF A=\"name\" DB=\"2\" />");
    EXPECT_EQ(undoSteps().size(), steps + 1);
    EXPECT_FALSE(watch.shown.empty());
    EXPECT_EQ(std::count(watch.shown.begin(), watch.shown.end(), true), 0);
    EXPECT_TRUE(inVORNUIUtils::structureViewShown());
    EXPECT_EQ(observer()->getIgnoreCounter(), 0);
    // Nothing to write: the view is not touched. A hidden view stays hidden through a rewrite.
    watch.shown.clear();
    selection->AddObserver(&watch);
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODeleteBeforeWidgetID, u"2"));
    EXPECT_TRUE(watch.shown.empty());
    inVORNUIUtils::toggleStructureView();
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODeleteBeforeWidgetID, u"1"));
    selection->RemoveObserver(&watch);
    EXPECT_EQ(text(kPanelNameStory), u"<VORNREF A=\"name\" DB=\"1\" />");
    EXPECT_FALSE(inVORNUIUtils::structureViewShown());
    EXPECT_EQ(std::count(watch.shown.begin(), watch.shown.end(), true), 0);
    // Adornments shown on every document also leave the view as it was.
    inVORNUIUtils::toggleStructureView();
    inVORNUITemplatePanelActionComponent::toggleShowAdornments();
    EXPECT_TRUE(inVORNUIUtils::structureViewShown());
}

TEST_F(TemplatePanel, WithoutATagAtTheSelectionNothingIsWritten) {
    Utils<ISelectionUtils>()->GetActiveSelection()->DeselectAll();
    const std::u16string before = text(kPanelNameStory);
    const size_t steps = undoSteps().size();
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODefaultTextWidgetID, u"n/a"));
    EXPECT_EQ(text(kPanelNameStory), before);
    EXPECT_EQ(undoSteps().size(), steps);
}

TEST_F(TemplatePanel, AChangedTemplateTypeAsksFirstAndCancelChangesNothing) {
    struct Counter : Observer {
        int told = 0;
        void update(Subject*) override { ++told; }
    } heard;
    heard.attach(&DbTemplateTypeChange::instance());
    dtpVORNDocDataHolder record = inVORNRecordAccess::getVORNDocDataHolder(UIDRef(db, db->GetRootUID()));
    record.documentKind = 0;
    ASSERT_TRUE(inVORNRecordAccess::setVORNDocDataHolder(UIDRef(db, db->GetRootUID()), record));
    // 0 to 4: no question.
    inVORNUITemplatePanelActionComponent::setTemplateType(4);
    EXPECT_EQ(templateType(), 4);
    EXPECT_TRUE(app->Alerts().Records().empty());
    EXPECT_EQ(heard.told, 1);
    // The same type again: nothing.
    inVORNUITemplatePanelActionComponent::setTemplateType(4);
    EXPECT_EQ(heard.told, 1);
    // 4 to 1 asks; cancelled, it stays 4 and nobody is told.
    app->Alerts().QueueAnswer(2);
    inVORNUITemplatePanelActionComponent::setTemplateType(1);
    EXPECT_EQ(templateType(), 4);
    EXPECT_EQ(app->Alerts().Records().size(), 1u);
    EXPECT_EQ(heard.told, 1);
    app->Alerts().QueueAnswer(1);
    inVORNUITemplatePanelActionComponent::setTemplateType(1);
    EXPECT_EQ(templateType(), 1);
    EXPECT_EQ(heard.told, 2);
    heard.detach(&DbTemplateTypeChange::instance());
}

TEST_F(TemplatePanel, TheMenuStatesFollowTheTemplateTypeAndTheAdornmentSetting) {
    const ActionID actions[] = {kinVORNTPShowAdornmentsActionID, kinVORNTPPublicationTemplateActionID,
                                kinVORNTPPageTemplateActionID, kinVORNTPProductTemplateActionID,
                                kinVORNTPPriceTemplateActionID};
    const auto states = [&] {
        ActionStateList list;
        for (ActionID action : actions) list.AddAction(action);
        inVORNUITemplatePanelActionComponent(nullptr).UpdateActionStates(nullptr, &list, {}, nullptr);
        std::string text;
        for (const auto& entry : list.Entries()) text += std::to_string(entry.state);
        return text;
    };
    // A product template: adornments enabled (not shown), its own type ticked, the others enabled.
    EXPECT_EQ(states(), "11131");
    inVORNUITemplatePanelActionComponent::toggleShowAdornments();
    EXPECT_EQ(states(), "31131");
    // No template: adornments disabled, every type still choosable.
    dtpVORNDocDataHolder record = inVORNRecordAccess::getVORNDocDataHolder(UIDRef(db, db->GetRootUID()));
    record.documentKind = 0;
    ASSERT_TRUE(inVORNRecordAccess::setVORNDocDataHolder(UIDRef(db, db->GetRootUID()), record));
    EXPECT_EQ(states(), "01111");
}

TEST_F(TemplatePanel, TheSearchButtonStaysWholeAtTheRightEdgeWhenThePanelIsResized) {
    select(kPanelNameStory, 2, 4);
    for (const PMPoint size : {PMPoint{207, 244}, PMPoint{400, 500}}) {
        panel()->Resize(size, true);
        const PMRect frame = panel()->GetFrame(), button = widget(kinVORNTPSearchButtonWidgetID)->GetFrame(),
                     caption = widget(kinVORNTPCaptionWidgetID)->GetFrame();
        EXPECT_NEAR(button.right, frame.Width() - 6, 1e-6) << size.x;
        EXPECT_GE(button.Width(), 70) << size.x;
        EXPECT_LE(button.bottom, frame.Height()) << size.x;
        EXPECT_LE(caption.right, button.left) << size.x;
        EXPECT_DOUBLE_EQ(caption.top, button.top) << size.x;
    }
}

TEST_F(TemplatePanel, TheTreeTakesTheRoomLeftAndThePanelGrowsWhenItWouldBeTooSmall) {
    select(kPanelNameStory, 2, 4);
    const double height = panel()->GetFrame().Height();
    // The last row ends 21 points above the panel's bottom.
    double lowest = 0;
    for (VORNCTemplate::WidgetRow* row : observer()->getRows())
        for (inVORNWidget* part : row->getWidgets())
            if (part->isActive() && part->isVisible()) lowest = std::max(lowest, part->getBottom());
    EXPECT_NEAR(lowest + 5 + 21, height, 1e-6);
    // Laid out lower than the panel with a tree that would become too small: the panel grows.
    const double treeHeight = widget(kinVORNTPAttributeTreeWidgetID)->GetFrame().Height();
    observer()->fitPanel(height + treeHeight);
    EXPECT_NEAR(panel()->GetFrame().Height(), height + treeHeight, 1e-6);
}

}  // namespace
