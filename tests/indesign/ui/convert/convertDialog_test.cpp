// The convert-to-links dialog in the host with both plug-ins, on a one-page product template made
// by the test: what prepare makes of the target and the node, which rows each selection shows
// (text, a text frame, a graphic frame, object mode) and the dialog's height, the colour row, the
// rows storing at once and following each other, OK and Cancel, and a typed "*" in the
// transformation field choosing in the transformation select dialog.
#include "IDialog.h"
#include "IDialogMgr.h"
#include "ISelectionSuites.h"
#include "ITextControlData.h"
#include "ITreeViewController.h"
#include "UIWidgets.h"
#include "dtpUIChangeSubjects.h"
#include "dtpVORNStringUtils.h"
#include "inVORNStringConversions.h"
#include "inVORNUIConvertToVORNLinksDialogController.h"
#include "inVORNUIIntNodeID.h"
#include "templates/TemplateFramePaletteFixture.h"
#include "uiModelFakes.h"
#include "inVORNUIConvertID.h"
#include "inVORNUITemplatesID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

namespace {

using Dialog = inVORNUIConvertToVORNLinksDialogController;
using Node = dtpTreeModel::Node;

// The one object behind every node of these tests, so a place that names an object can be compared
// with it.
const dtpVORNObjectRef kProduct{u"P-100", u"Product"};

// Object nodes carry the product without an attribute. Every other kind carries the attribute
// "name", which is the id the tests then look for in the prepared values.
Node node(Node::Kind kind) {
    if (kind == Node::kObject) return Node::object(kProduct, u"Hex bolt", u"Product", 0);
    return Node::value(kind, kProduct, dtpAttribID(u"name"), u"");
}

// The server's transformations, and the name's own.
class Transformations : public FakeLogicSession {
public:
    std::vector<dtpTransformation> getTransformations(const dtpContextID&, const dtpWorkspaceID&,
                                                      const std::u16string& typeID, bool) override {
        // A type id asks for the attribute's own list, an empty one for the general list. The ids
        // differ between the lists, so a test can tell from the id alone which list a choice came
        // from.
        if (!typeID.empty()) return {{u"OK", dtpTransformation::ID(u"T-3"), u"Title case"}};
        return {{u"OK", dtpTransformation::ID(u"T-1"), u"Lower"}, {u"OK", dtpTransformation::ID(u"T-2"), u"Upper"}};
    }
};

// The rows for text content. Together with the frame rows below and the colour row these are all
// that shownRows() looks at, so a row missing from the lists would go unnoticed by the tests.
const WidgetID kContentRows[] = {kinVORNTTODeleteBeforeWidgetID, kinVORNTTODeleteAfterWidgetID,
                                 kinVORNTTODefaultTextWidgetID, kinVORNTPTransformationWidgetID,
                                 kinVORNTTORepeatSeparatorWidgetID};
const WidgetID kFrameRows[] = {kinVORNTFPDeleteNoContentWidgetID, kinVORNTFPKeepWithNextWidgetID,
                               kinVORNTFPFitHeightWidgetID,       kinVORNTFPAlignMountBottomWidgetID,
                               kinVORNTFPRightToLeftWidgetID,     kinVORNTFPSplitFrameWidgetID,
                               kinVORNTFPAssetOptionWidgetID,     kinVORNTFPAssetScaleWidgetID,
                               kinVORNTFPFitFrameToAssetWidgetID, kinVORNTFPAssetAlignmentWidgetID,
                               kinVORNTFPTileAcrossWidgetID,      kinVORNTFPMaxDistanceWidgetID};

class ConvertDialog : public TemplateFramePaletteTest {
protected:
    // The dialog's values are static and outlive a test, so they are reset before each one. The
    // document comes before the frames, which are made in it, and the story is read from the text
    // frame once that exists.
    void SetUp() override {
        TemplateFramePaletteTest::SetUp();
        Dialog::values() = Dialog::Values();
        makeDocument(dtpVORNDocDataHolder::kProductTemplate);
        frame = textFrame({10, 10, 200, 60});
        story = TextFrames::GetStory(db, frame);
        picture = graphicFrame({10, 100, 200, 200});
    }
    void TearDown() override {
        // The values can hold the target of the last preparation, so they are emptied before the
        // base fixture clears up.
        Dialog::values() = Dialog::Values();
        DbConnectionChange::instance().notify();
        TemplateFramePaletteTest::TearDown();
    }
    // A failed assertion here ends only this helper; the calling test carries on.
    void selectText(int32_t start, int32_t end) {
        ASSERT_TRUE(InterfacePtr<ITextSelectionSuite>(Utils<ISelectionUtils>()->GetActiveSelection(),
                                                      IID_ITEXTSELECTIONSUITE)
                        ->SetTextSelection(UIDRef(db, story), start, end, Selection::kDontScroll));
    }
    // Prepares for the node with the active selection's suite (none: object mode) and opens the
    // dialog, left open for the test's steps.
    IDialog* open(const Node& chosen, bool withTarget = true) {
        // The suite comes from the active selection, so a test has to select before it calls
        // open(). Preparation runs before the dialog is made, because the target and node decide
        // which rows it shows.
        InterfacePtr<IinVORNUISuite> suite(TemplateRowContext::activeSuite());
        Dialog::prepare(withTarget ? suite.get() : nullptr, chosen);
        InterfacePtr<IDialogMgr> dialogs(app->ApplicationBoss(), IID_IDIALOGMGR);
        IDialog* dialog = dialogs->CreateNewDialog(
            {0, kinVORNUIPluginID, kViewRsrcType, kinVORNUIConvertToVORNLinksDialogView}, IDialog::kMovableModal);
        if (dialog) dialog->Open();
        return dialog;
    }
    bool act(UserAction::Verb verb, WidgetID id = {}, std::u16string value = {}) {
        return app->UI().User().Act({verb, id, std::move(value)});
    }
    // The result is a set, so it says which rows are visible but nothing of their order. The
    // colour row belongs to neither list and is asked for separately.
    std::set<WidgetID> shownRows() {
        std::set<WidgetID> ids;
        for (WidgetID id : kContentRows)
            if (shown(id)) ids.insert(id);
        for (WidgetID id : kFrameRows)
            if (shown(id)) ids.insert(id);
        if (shown(kinVORNC2SLColourWidgetID)) ids.insert(kinVORNC2SLColourWidgetID);
        return ids;
    }

    UID frame = kInvalidUID, story = kInvalidUID, picture = kInvalidUID;
};

TEST_F(ConvertDialog, PrepareTakesThePlaceOrTheAttributeByTheTargetAndTheNode) {
    // A reference to the static values, so it shows the outcome of each preparation below without
    // being fetched again.
    Dialog::Values& values = Dialog::values();
    // Text: one attribute place of the name, typed by the node's kind.
    selectText(0, 2);
    Dialog::prepare(TemplateRowContext::activeSuite().get(), node(Node::kAttribute));
    EXPECT_EQ(values.result, Dialog::kLayoutSelection);
    ASSERT_EQ(values.placeData.placeItems.size(), 1u);
    EXPECT_EQ(values.placeData.getCurrentAttribID().id, u"name");
    EXPECT_EQ(values.placeData.getCurrentTextType(), 1);
    // With a text target the place names no object, unlike the place made without a target at the
    // end of this test.
    EXPECT_TRUE(values.placeData.placeItems.front().objectRef.isEmpty());
    EXPECT_NE(values.target.get(), nullptr);
    // A second preparation starts again; an object node with a target gives text type 0.
    Dialog::prepare(TemplateRowContext::activeSuite().get(), node(Node::kObject));
    // Still one place and not two: the place of the first preparation is gone.
    ASSERT_EQ(values.placeData.placeItems.size(), 1u);
    EXPECT_EQ(values.placeData.getCurrentTextType(), 0);
    // A graphic frame takes page-item data: the node's attribute, no place.
    dtpVORNPageItemDataHolder data;
    // A marker value: finding it in the prepared values shows that they were read from the
    // selected frame.
    data.frameID = u"F-7";
    setData(picture, data);
    select({picture});
    Dialog::prepare(TemplateRowContext::activeSuite().get(), node(Node::kAsset));
    EXPECT_TRUE(values.placeData.placeItems.empty());
    EXPECT_EQ(values.attribID.id, u"name");
    EXPECT_EQ(values.pageItemData.frameID, u"F-7");
    // Without a target: one place of the node's object, and the attribute kept.
    Dialog::prepare(nullptr, node(Node::kObject));
    EXPECT_EQ(values.result, Dialog::kObjects);
    EXPECT_EQ(values.target.get(), nullptr);
    ASSERT_EQ(values.placeData.placeItems.size(), 1u);
    EXPECT_EQ(values.placeData.placeItems.front().objectRef, kProduct);
    EXPECT_TRUE(values.placeData.getCurrentAttribID().id.empty());
    // The object node was built without an attribute, so this is the "name" left by the
    // preparation for the graphic frame. Preparing clears the places but not this field.
    EXPECT_EQ(values.attribID.id, u"name");
}

TEST_F(ConvertDialog, EachSelectionShowsItsRowsStackedAndTheDialogFitsThem) {
    using Ids = std::set<WidgetID>;
    const Ids content(std::begin(kContentRows), std::end(kContentRows));
    // The rows that text frames and graphic frames have in common. Text frames add the 5 content
    // rows and 3 of their own, 11 in all; graphic frames add 6 asset rows, 9 in all.
    const Ids productRows = {kinVORNTFPDeleteNoContentWidgetID, kinVORNTFPKeepWithNextWidgetID,
                             kinVORNTFPAlignMountBottomWidgetID};
    Ids textFrameRows = content;
    textFrameRows.insert(productRows.begin(), productRows.end());
    textFrameRows.insert({kinVORNTFPFitHeightWidgetID, kinVORNTFPRightToLeftWidgetID, kinVORNTFPSplitFrameWidgetID});
    Ids graphicRows = productRows;
    graphicRows.insert({kinVORNTFPAssetOptionWidgetID, kinVORNTFPAssetScaleWidgetID, kinVORNTFPFitFrameToAssetWidgetID,
                        kinVORNTFPAssetAlignmentWidgetID, kinVORNTFPTileAcrossWidgetID, kinVORNTFPMaxDistanceWidgetID});
    const struct {
        const char* what;
        // A function and not a selection made in the table: each selection replaces the one
        // before, so it has to be made in the loop, just before its dialog opens.
        std::function<void()> selectIt;
        Node chosen;
        bool withTarget;
        Ids rows;
    } cases[] = {
        {"text: only the content rows", [this] { selectText(0, 4); }, node(Node::kAttribute), true, content},
        {"a text frame: content rows, no tile across or distance", [this] { select({frame}); },
         node(Node::kAttribute), true, textFrameRows},
        {"a graphic frame: no content, no split, the asset rows", [this] { select({picture}); }, node(Node::kAsset),
         true, graphicRows},
        {"object mode: the colour only", [this] { select({}); }, node(Node::kObject), false,
         {kinVORNC2SLColourWidgetID}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.selectIt();
        IDialog* dialog = open(c.chosen, c.withTarget);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(shownRows(), c.rows);
        // Shown rows stand one under the other from the top, 22 high and 5 apart.
        double top = 5, bottom = 0;
        // The set is ordered by widget id, not by place on the panel, so the tops are collected
        // and sorted before they are compared.
        std::vector<double> tops;
        for (WidgetID id : c.rows) tops.push_back(widget(id)->GetFrame().top);
        std::sort(tops.begin(), tops.end());
        // Each row moves the expected top on by 22 + 5 = 27: the tops are 5, 32, 59 and so on. A
        // gap left by a hidden row, or two rows on one spot, breaks the sequence.
        for (double at : tops) {
            EXPECT_EQ(at, top);
            bottom = at + 22;
            top = bottom + 5;
        }
        // With the colour row alone the bottom is 27 and the height 55. With the five content rows
        // the last top is 113, the bottom 135 and the height 163.
        EXPECT_EQ(dialog->GetDialogPanel()->GetFrame().Height(), bottom + 5 + 23);
        ASSERT_TRUE(act(UserAction::kCancel));
        EXPECT_EQ(Dialog::values().result, Dialog::kCancelled);
    }
}

TEST_F(ConvertDialog, TheColourListOffersTheSwatchesAndItsBlankEntryMeansNone) {
    IDialog* dialog = open(node(Node::kObject), false);
    ASSERT_NE(dialog, nullptr);
    // The blank entry is shown as a single space but stored as an empty string, as the check after
    // choosing it shows.
    EXPECT_EQ(UIWidgets::ValueText(widget(kinVORNC2SLColourWidgetID)), u" ");
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNC2SLColourWidgetID, u"Magenta"));
    // Checked before OK, because a choice is stored as soon as it is made.
    EXPECT_EQ(Dialog::values().backgroundColour, u"Magenta");
    ASSERT_TRUE(act(UserAction::kOK));
    // The next dialog starts with the colour chosen before; the blank entry empties it.
    ASSERT_NE(open(node(Node::kObject), false), nullptr);
    // open() has prepared the values again by now, so this also shows that preparation leaves the
    // colour alone.
    EXPECT_EQ(UIWidgets::ValueText(widget(kinVORNC2SLColourWidgetID)), u"Magenta");
    ASSERT_TRUE(act(UserAction::kChoose, kinVORNC2SLColourWidgetID, u" "));
    EXPECT_EQ(Dialog::values().backgroundColour, u"");
    ASSERT_TRUE(act(UserAction::kOK));
    EXPECT_EQ(Dialog::values().result, Dialog::kObjects);
}

TEST_F(ConvertDialog, RowsStoreAtOnceAndFollowEachOther) {
    selectText(0, 4);
    ASSERT_NE(open(node(Node::kAttribute)), nullptr);
    // Refers to the live values, so each check sees what the row just stored while the dialog is
    // still open.
    const dtpPlaceData& request = Dialog::values().placeData;
    // The text contains a line separator, U+2028, which has to reach the stored value unchanged.
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODefaultTextWidgetID, u"n/a\u2028x"));
    EXPECT_EQ(request.defaultText, u"n/a\u2028x");
    EXPECT_FALSE(widget(kinVORNTTODeleteBeforeWidgetID)->IsEnabled());
    // Default text and deleting before exclude each other: while one is set the other's row is
    // disabled. The text is emptied first so that the number can be typed.
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODefaultTextWidgetID, u""));
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTODeleteBeforeWidgetID, u"1"));
    EXPECT_EQ(request.deleteBefore, 1);
    EXPECT_FALSE(widget(kinVORNTTODefaultTextWidgetID)->IsEnabled());
    ASSERT_TRUE(act(UserAction::kType, kinVORNTTORepeatSeparatorWidgetID, u", "));
    EXPECT_EQ(request.repeatSeparator, u", ");
    ASSERT_TRUE(act(UserAction::kOK));
    // OK must not overwrite what the rows have already stored.
    EXPECT_EQ(request.deleteBefore, 1);
    EXPECT_EQ(request.repeatSeparator, u", ");
}

TEST_F(ConvertDialog, FrameRowsEditACopyThatOKHandsOnAndCancelDrops) {
    // Cancel comes first, so the OK round starts with a frame that still has empty data.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        select({picture});
        ASSERT_NE(open(node(Node::kAsset)), nullptr);
        ASSERT_TRUE(act(UserAction::kTick, kinVORNTFPDeleteNoContentWidgetID, u"on"));
        ASSERT_TRUE(act(UserAction::kTick, kinVORNTFPKeepWithNextWidgetID, u"on"));
        // Nothing reaches the frame itself.
        EXPECT_EQ(dataOf(picture).toString(), dtpVORNPageItemDataHolder().toString());
        ASSERT_TRUE(act(ok ? UserAction::kOK : UserAction::kCancel));
        const dtpVORNPageItemDataHolder& sent = Dialog::values().pageItemData;
        // Data different from a new, empty holder is expected exactly when OK was pressed. After
        // Cancel both edits must be gone from the values.
        EXPECT_EQ(sent.toString() != dtpVORNPageItemDataHolder().toString(), ok) << dtpVORNStringUtils::toUTF8(sent.toString());
        EXPECT_EQ(Dialog::values().result, ok ? Dialog::kLayoutSelection : Dialog::kCancelled);
    }
}

// The transformation typed as "*" leaves a choice: the select dialog opens over the convert dialog
// and the chosen one becomes the place item's; so does the chooser button.
TEST_F(ConvertDialog, AStarInTheTransformationFieldChoosesInTheSelectDialog) {
    // Declared before the installation that refers to it, so it is destroyed after it.
    Transformations logic;
    FakeLogicSession::Installation installed{logic};
    selectText(0, 4);
    ASSERT_NE(open(node(Node::kAttribute)), nullptr);
    UserAction choose{.verb = UserAction::kStep};
    // Runs while the select dialog is open, since its tree does not exist before that. The path
    // {1, 0} is the first entry of the second group, the general list, which is "Lower" with the
    // id T-1.
    choose.step = [this](const std::string&) {
        InterfacePtr<ITreeViewController>(widget(kinVORNTransSelectTreeWidgetID), IID_ITREEVIEWCONTROLLER)
            ->Select(inVORNUIIntNodeID::create({1, 0}, kinVORNUITransSelectTreeType));
        return true;
    };
    // Queued before the star is typed, because typing it opens the dialog and the call returns
    // only when that has been answered. The list takes a copy of the step, so changing it further
    // down does not touch these answers.
    app->UI().User().QueueDialogAnswers(kinVORNUITransSelectDialogView, {choose, {.verb = UserAction::kOK}});
    ASSERT_TRUE(act(UserAction::kType, kinVORNTPTransformationWidgetID, u"*"));
    // No answers left means that the select dialog did open and used both of them.
    EXPECT_FALSE(app->UI().User().HasAnswers(kinVORNUITransSelectDialogView));
    EXPECT_EQ(UIWidgets::ValueText(widget(kinVORNTPTransformationWidgetID)), u"Lower");
    EXPECT_EQ(Dialog::values().placeData.getCurrentAttribID().transformation.id, u"T-1");
    // A unique prefix is taken without a dialog.
    ASSERT_TRUE(act(UserAction::kType, kinVORNTPTransformationWidgetID, u"Up"));
    // Of "Lower" and "Upper" only the second starts with "Up", so T-2 is taken.
    EXPECT_EQ(Dialog::values().placeData.getCurrentAttribID().transformation.id, u"T-2");
    // The chooser button offers the name's own and all: the name's chosen.
    choose.step = [this](const std::string&) {
        InterfacePtr<ITreeViewController>(widget(kinVORNTransSelectTreeWidgetID), IID_ITREEVIEWCONTROLLER)
            ->Select(inVORNUIIntNodeID::create({0, 0}, kinVORNUITransSelectTreeType));
        return true;
    };
    app->UI().User().QueueDialogAnswers(kinVORNUITransSelectDialogView, {choose, {.verb = UserAction::kOK}});
    ASSERT_TRUE(act(UserAction::kPress, kinVORNTPTransformationChooserWidgetID));
    EXPECT_FALSE(app->UI().User().HasAnswers(kinVORNUITransSelectDialogView));
    EXPECT_EQ(UIWidgets::ValueText(widget(kinVORNTPTransformationWidgetID)), u"Title case");
    // The path {0, 0} is the first entry of the attribute's own group, hence T-3 and not an id
    // from the general list.
    EXPECT_EQ(Dialog::values().placeData.getCurrentAttribID().transformation.id, u"T-3");
    ASSERT_TRUE(act(UserAction::kType, kinVORNTPTransformationWidgetID, u"Up"));
    ASSERT_TRUE(act(UserAction::kOK));
    // The last typed choice replaces the one made with the button and is still there after OK.
    EXPECT_EQ(Dialog::values().placeData.getCurrentAttribID().transformation.id, u"T-2");
    // Queued answers return nothing to the test, so a step that failed among them would show up
    // only here.
    EXPECT_TRUE(app->UI().User().Failures().empty());
}

}  // namespace
