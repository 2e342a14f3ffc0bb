// The active context, the selection over layout, text and table with its suites, extensions and
// observers, the tools, and what the selection asks of page items and tables.
#include "CPMUnknown.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "IControlView.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IDocumentUtils.h"
#include "IGeometry.h"
#include "IItemLockData.h"
#include "ILayoutControlData.h"
#include "ILayoutUIUtils.h"
#include "ILockPosition.h"
#include "IPageItemUtils.h"
#include "ISelectionManager.h"
#include "ISelectionSuites.h"
#include "ISelectionUtils.h"
#include "ISpreadLayer.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerUtils.h"
#include "DocumentStructure.h"
#include "ITableFrame.h"
#include "ITextFrameRange.h"
#include "ITextModel.h"
#include "CmdUtils.h"
#include "ICommandSequence.h"
#include "ITextTarget.h"
#include "ITool.h"
#include "IXMLReferenceData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "SelectionExt.h"
#include "StoryObjects.h"
#include "Tables.h"
#include "TextFrames.h"
#include "TextTestSupport.h"
#include "TransformUtils.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

// One interface ID is put on all three concrete selections, each with a different implementation
// behind it, so a single lookup by this ID can return one suite for each kind of selection
// present.
constexpr PMIID IID_ITESTSUITE{0x99301};

// A plug-in's concrete suite: it names its kind and counts what its extension hears.
class ITestSuite : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITESTSUITE.value };
    virtual std::string Kind() const = 0;
};

// Counts keyed by kind and event, such as "layout changed". It is global because the host creates
// the suites, not the tests. It outlives each test, so the fixture empties it first; a key nobody
// has touched reads as 0.
std::map<std::string, int> gHeard;

// The kind is a pointer template argument, so each name has to be a constexpr array at namespace
// scope; a string literal would not compile. Different arrays make different classes, which lets
// each kind have its own implementation ID.
template <char const* kKind>
class TestSuite : public CPMUnknown<ITestSuite> {
public:
    using CPMUnknown::CPMUnknown;
    std::string Kind() const override { return kKind; }
    // This and the three handlers below are plain members that ITestSuite does not declare. They
    // are heard through SelectionExt, which is instantiated on the suite class, so their names and
    // signatures must stay as that template expects.
    void Startup() { ++gHeard[std::string(kKind) + " startup"]; }
    void Shutdown() { ++gHeard[std::string(kKind) + " shutdown"]; }
    void SelectionChanged() { ++gHeard[std::string(kKind) + " changed"]; }
    void SelectionAttributeChanged() { ++gHeard[std::string(kKind) + " attribute"]; }
};
constexpr char kLayoutName[] = "layout";
constexpr char kTableName[] = "table";
constexpr char kTextName[] = "text";
using LayoutSuite = TestSuite<kLayoutName>;
using TableSuite = TestSuite<kTableName>;
using TextSuite = TestSuite<kTextName>;
using LayoutExt = SelectionExt<LayoutSuite>;
using TextExt = SelectionExt<TextSuite>;
// These IDs must match the ones in the fixture's resources: 0x99301 to 0x99303 are the suites,
// 0x99304 and 0x99305 the extensions. The table kind has a suite but no extension, so gHeard gets
// no table entries.
CREATE_PMINTERFACE(LayoutSuite, ImplementationID(0x99301));
CREATE_PMINTERFACE(TableSuite, ImplementationID(0x99302));
CREATE_PMINTERFACE(TextSuite, ImplementationID(0x99303));
CREATE_PMINTERFACE(LayoutExt, ImplementationID(0x99304));
CREATE_PMINTERFACE(TextExt, ImplementationID(0x99305));

// Splits notifications into selection changes and everything else. The tests keep it on the stack
// and remove it from the selection before returning, because the fixture's host outlives the test
// body.
class CountingObserver : public ActiveSelectionObserver {
public:
    // The conditional yields one of the two counters itself, not a copy, so the increment lands on
    // the chosen member.
    void HandleSelectionUpdate(Change change) override { ++(change == kSelectionChanged ? changed : attribute); }
    int changed = 0;
    int attribute = 0;
};

// Every test starts with a fresh host, the test suites registered as a plug-in would register
// them, and a three-page document open in a layout window. The helpers then build content directly
// in the model and read back what the active selection offers.
class SelectionTest : public ::testing::Test {
protected:
    SelectionTest() {
        gHeard.clear();
        // As a plug-in's class table adds its suites and extensions to the concrete selections.
        static const PlugInResources resources{
            {},
            {{kLayoutSelectionBoss, {{IID_ITESTSUITE, ImplementationID(0x99301)}, {IID_ISELECTIONEXTENSION, ImplementationID(0x99304)}}},
             {kTableSelectionBoss, {{IID_ITESTSUITE, ImplementationID(0x99302)}}},
             {kTextSelectionBoss, {{IID_ITESTSUITE, ImplementationID(0x99303)}, {IID_ISELECTIONEXTENSION, ImplementationID(0x99305)}}}},
            {},
            {}};
        // The resource table is static and built once, but each test has its own HostApp, so the
        // library is added every time. It is added before the window opens, so that the suites are
        // registered by the time a selection is first used.
        app.AddLibrary(PluginID(0x99300), PlugInRegistrationList(), resources);
        Utils<IDocumentUtils>()->OpenLayoutWindow(UIDRef(db, db->GetRootUID()));
    }
    // Looked up on each call and not cached, so a test that closes or swaps the front document
    // gets whichever selection is active afterwards.
    ISelectionManager* selection() const { return Utils<ISelectionUtils>()->GetActiveSelection(); }
    // The kinds of the concrete suites the abstract selection offers for the test interface.
    std::string suites() const {
        // The integrator target yields the matching suites of the concrete selections that are
        // present. Their kinds are joined with a blank in the order returned, so comparing with
        // "table text" checks both membership and order; no suites gives an empty string.
        InterfacePtr<IIntegratorTarget> target(selection(), IID_IINTEGRATORTARGET);
        std::string kinds;
        for (IPMUnknown* suite : target->GetTarget(IID_ITESTSUITE))
            kinds += (kinds.empty() ? "" : " ") + InterfacePtr<ITestSuite>(suite, IID_ITESTSUITE)->Kind();
        return kinds;
    }
    // Both numbers count from 0. With three facing pages the first page stands alone on spread 0,
    // so page(1, 1) is page 3, the right page of spread 1.
    UID page(int32_t spread, int32_t index) const { return DocumentModel::GetPageUID(db, spread, index); }
    // Places the frame on the first spread whatever the bounds, and returns the page item, not the
    // text frame inside it; TextFrames::GetTextFrame and GetStory lead on from there. The text
    // goes straight into the model without a command, so it leaves no undo step.
    UID frame(const PMRect& bounds, const std::u16string& text = u"") {
        UID item = TextFrames::CreateTextFrame(db, DocumentModel::GetSpread(db, page(0, 0)), bounds);
        if (!text.empty())
            InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL)->Insert(0, text);
        return item;
    }

    // Members are initialised in the order declared, so the host exists before the document is
    // created below. Keep app first.
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument({.pages = 3, .facingPages = true});
};

// Each selection replaces the one before it, so the expected string shows the kinds that left as
// well as those that came. Only a text range inside a table cell brings two kinds at once.
TEST_F(SelectionTest, TheSuitesOfTheKindsPresentAreListedInTheOrderLayoutTableText) {
    auto* layout = InterfacePtr<ILayoutSelectionSuite>(selection(), IID_ILAYOUTSELECTIONSUITE).get();
    auto* text = InterfacePtr<ITextSelectionSuite>(selection(), IID_ITEXTSELECTIONSUITE).get();
    EXPECT_EQ(suites(), "");

    UIDList two(db);
    two.Append(frame({0, 0, 100, 100}));
    two.Append(frame({0, 200, 100, 300}));
    layout->SelectPageItems(two, Selection::kReplace, Selection::kScrollIntoView);
    EXPECT_EQ(suites(), "layout");
    EXPECT_EQ(InterfacePtr<ILayoutTarget>(selection()->GetConcreteSelection(ISelectionManager::kLayout), IID_ILAYOUTTARGET)
                  ->GetUIDList(ILayoutTarget::kNoOption).Length(), 2);

    InterfacePtr<ITextModel> story(db, StoryObjects::NewStory(db), IID_ITEXTMODEL);
    story->Insert(0, u"Before table.");
    // Index 7 falls just after "Before ", so the range 0 to 6 selected below covers "Before" and
    // stays clear of the table.
    UID table = Tables::InsertTable(db, GetUID(story.get()), 7, TableData(2, 2));
    ASSERT_TRUE(Tables::SetCellText(db, table, 1, 0, u"cell"));
    ASSERT_TRUE(text->SetTextSelection(UIDRef(db, GetUID(story.get())), 0, 6, Selection::kScrollIntoView));
    EXPECT_EQ(suites(), "text");

    // The range lies wholly within the cell at row 1, column 0. That is why the table selection
    // appears beside the text selection although only text was selected.
    auto [cellStart, cellEnd] = Tables::CellRange(db, table, 1, 0);
    ASSERT_TRUE(text->SetTextSelection(UIDRef(db, GetUID(story.get())), cellStart + 1, cellEnd, Selection::kScrollIntoView));
    EXPECT_EQ(suites(), "table text");
    InterfacePtr<ITableTarget> tableTarget(selection()->GetConcreteSelection(ISelectionManager::kTable), IID_ITABLETARGET);
    EXPECT_EQ(tableTarget->GetModel(), UIDRef(db, table));
    // The area runs from row 1, column 0 up to but not including row 2, column 1: exactly the cell
    // that holds the text.
    EXPECT_EQ(tableTarget->GetRange(), (GridArea{1, 0, 2, 1}));

    // Selecting whole cells drops the text selection, so only the table suite is left. The area
    // {0, 0, 2, 2} is the entire 2 by 2 table.
    ASSERT_TRUE(InterfacePtr<ITableSelectionSuite>(selection(), IID_ITABLESELECTIONSUITE)->Select(UIDRef(db, table), {0, 0, 2, 2}));
    EXPECT_EQ(suites(), "table");
    // An end row of 3 reaches past the table's two rows, so the selection is refused.
    EXPECT_FALSE(InterfacePtr<ITableSelectionSuite>(selection(), IID_ITABLESELECTIONSUITE)->Select(UIDRef(db, table), {0, 0, 3, 2}));

    selection()->DeselectAll();
    EXPECT_EQ(suites(), "");
}

TEST_F(SelectionTest, EachChangeReachesEachExtensionAndObserverOnceAndMakesNoUndoStep) {
    CountingObserver observer;
    selection()->AddObserver(&observer);
    auto* layout = InterfacePtr<ILayoutSelectionSuite>(selection(), IID_ILAYOUTSELECTIONSUITE).get();
    // Taken before the frame is made, so the comparison at the end covers creating the frame and
    // its text as well as all the selecting.
    const size_t undoSteps = app.GetJournal().UndoStepNames(db).size();
    UID a = frame({0, 0, 100, 100}, u"Some text");

    layout->SelectPageItems(UIDList(UIDRef(db, a)), Selection::kReplace, Selection::kDontScroll);
    EXPECT_EQ(observer.changed, 1);
    EXPECT_EQ(gHeard["layout startup"], 1);
    EXPECT_EQ(gHeard["layout changed"], 1);
    // Selecting the same again is no change.
    layout->SelectPageItems(UIDList(UIDRef(db, a)), Selection::kReplace, Selection::kDontScroll);
    EXPECT_EQ(observer.changed, 1);

    // From layout to text: the selection that ends and the one that starts both hear it.
    InterfacePtr<ITextSelectionSuite>(selection(), IID_ITEXTSELECTIONSUITE)
        ->SetTextSelection(UIDRef(db, TextFrames::GetStory(db, a)), 0, 4, Selection::kDontScroll);
    // The switch is a single change for the observer (1 + 1 = 2), while each of the two extensions
    // concerned hears it once: layout goes from 1 to 2 and text from 0 to 1.
    EXPECT_EQ(observer.changed, 2);
    EXPECT_EQ(gHeard["layout changed"], 2);
    EXPECT_EQ(gHeard["text changed"], 1);

    // An attribute change goes only to the extension of the selection that is present. Layout
    // ended with the switch to text, so its count stays 0.
    selection()->AttributeChanged();
    EXPECT_EQ(observer.attribute, 1);
    EXPECT_EQ(gHeard["text attribute"], 1);
    EXPECT_EQ(gHeard["layout attribute"], 0);

    // Removed before deselecting, so the count stays at 2 even though the selection does change.
    selection()->RemoveObserver(&observer);
    selection()->DeselectAll();
    EXPECT_EQ(observer.changed, 2);
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), undoSteps);
}

// The notification belongs to the outermost command or sequence, not to each edit: it comes once
// when that work touched the selected story, and edits made directly on the model cause none.
TEST_F(SelectionTest, ACommittedChangeOfTheSelectedStoryIsAnAttributeChangeToldOnce) {
    UID a = frame({0, 0, 100, 100}, u"Some text");
    UID b = frame({0, 200, 100, 300}, u"Other text");
    const UIDRef story(db, TextFrames::GetStory(db, a));
    // The selection is made before the observer is added, so setting it up is not counted.
    InterfacePtr<ITextSelectionSuite>(selection(), IID_ITEXTSELECTIONSUITE)->SetTextSelection(story, 0, 4, Selection::kDontScroll);
    CountingObserver observer;
    selection()->AddObserver(&observer);
    InterfacePtr<ITextModel> text(story, IID_ITEXTMODEL);
    InterfacePtr<ITextModel> otherText(db, TextFrames::GetStory(db, b), IID_ITEXTMODEL);
    struct Case {
        const char* what;
        std::function<void()> run;
        // The number of attribute notifications expected from one run.
        int attribute;
    };
    // The cases run in order on the same stories and nothing is restored between them. The
    // sequence inserts "B" and deletes it again, leaving the text as it was, yet it still counts
    // as one change.
    const Case cases[] = {
        {"a command on the selected story", [&] { RunTextCmd(text.get(), [](ITextModelCmds* c) { return c->InsertCmd(0, u"A"); }); }, 1},
        {"a sequence of two commands on it",
         [&] {
             ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
             RunTextCmd(text.get(), [](ITextModelCmds* c) { return c->InsertCmd(0, u"B"); });
             RunTextCmd(text.get(), [](ITextModelCmds* c) { return c->DeleteCmd(0, 1); });
             CmdUtils::EndCommandSequence(sequence);
         },
         1},
        {"a command on another story", [&] { RunTextCmd(otherText.get(), [](ITextModelCmds* c) { return c->InsertCmd(0, u"C"); }); }, 0},
        {"a change outside any command", [&] { text->Insert(0, u"D"); }, 0},
    };
    for (const Case& c : cases) {
        // Both counters are reset so that each case is judged on its own notifications.
        observer.attribute = observer.changed = 0;
        c.run();
        EXPECT_EQ(observer.attribute, c.attribute) << c.what;
        // Inserting at 0, in front of the selected text, is still no selection change.
        EXPECT_EQ(observer.changed, 0) << c.what;
    }
    // A caret moved is one selection change.
    InterfacePtr<ITextSelectionSuite>(selection(), IID_ITEXTSELECTIONSUITE)->SetTextSelection(story, 2, 2, Selection::kDontScroll);
    // The last case left both counters at 0, so this 1 comes from the caret alone. A range whose
    // start equals its end is a caret.
    EXPECT_EQ(observer.changed, 1);
    EXPECT_EQ(observer.attribute, 0);
    selection()->RemoveObserver(&observer);
}

TEST_F(SelectionTest, DeletedItemsAndClosedDocumentsLeaveTheSelection) {
    UID a = frame({0, 0, 100, 100});
    UID b = frame({0, 200, 100, 300});
    UIDList both(db);
    both.Append(a);
    both.Append(b);
    InterfacePtr<ILayoutSelectionSuite>(selection(), IID_ILAYOUTSELECTIONSUITE)
        ->SelectPageItems(both, Selection::kReplace, Selection::kDontScroll);
    // The item is deleted while it is still selected. The selection has to drop it without being
    // told, and keep the other frame.
    ASSERT_TRUE(DocumentModel::DeletePageItem(db, a));
    UIDList left = selection()->GetSelectedItems();
    ASSERT_EQ(left.Length(), 1);
    EXPECT_EQ(left[0], b);

    // This was the only document with a window, so no document is in front afterwards. The
    // selection can still be asked and answers as empty.
    Utils<IDocumentUtils>()->Close(UIDRef(db, db->GetRootUID()), false, 0, 0);
    EXPECT_EQ(Utils<ILayoutUIUtils>()->GetFrontDocument(), nullptr);
    EXPECT_TRUE(selection()->GetSelectedItems().IsEmpty());
    EXPECT_EQ(suites(), "");
}

TEST_F(SelectionTest, AFramesTextIsSelectedThroughItsRangeAndTheTextTargetKnowsItsStory) {
    UID item = frame({0, 0, 200, 100}, u"Hello frame");
    // The range is asked of the text frame inside the item; the page item that frame() returns
    // does not offer the interface.
    InterfacePtr<ITextFrameRange> range(db, TextFrames::GetTextFrame(db, item), IID_ITEXTFRAMERANGE);
    ASSERT_TRUE(range);
    EXPECT_FALSE(InterfacePtr<ITextFrameRange>(db, item, IID_ITEXTFRAMERANGE)) << "the spline item is no text frame";
    EXPECT_EQ(range->GetFirstCharacter(), 0);
    EXPECT_EQ(range->GetCharacterCount(), 12);  // with the end of the story

    Utils<IToolUtils> tools;
    InterfacePtr<ITool> beam(tools->QueryTool(kTextToolBoss));
    ASSERT_TRUE(tools->SetActiveTool(beam.get(), kToolGroup));
    // The count of 12 includes the end of the story, so one is taken off and the selection runs
    // from 0 to 11, just the visible text.
    InterfacePtr<ITextSelectionSuite>(selection(), IID_ITEXTSELECTIONSUITE)
        ->SetTextSelection(range->GetStory(), range->GetFirstCharacter(), range->GetCharacterCount() - 1, Selection::kScrollIntoView);
    InterfacePtr<ITextTarget> target(selection()->GetConcreteSelection(ISelectionManager::kText), IID_ITEXTTARGET);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->GetStory(), range->GetStory());
    EXPECT_EQ(target->GetEnd(), 11);
    InterfacePtr<ITextModel> model(target->QueryTextModel());
    InterfacePtr<IFrameList> frames(target->QueryFrameList());
    ASSERT_TRUE(model && frames);
    EXPECT_EQ(frames->GetNthFrameUID(0), TextFrames::GetTextFrame(db, item));
    InterfacePtr<IEditSelectionTest> edit(target, IID_IEDITSELECTIONTEST);
    EXPECT_TRUE(edit->CanEditSelection());
    InterfacePtr<IItemLockData>(range->GetStory(), IID_IITEMLOCKDATA)->SetInsertLock(true);
    // The same test object gives a new answer once the story is locked, with no new selection
    // made: the lock is read at each call.
    EXPECT_FALSE(edit->CanEditSelection());

    // Text deleted behind the selection: the range is clipped to what is left.
    model->Delete(2, 11);
    // Only "He" is left, so the end moves from 11 back to 2. The insert lock set above governs
    // what the selection may edit; it does not stop a direct edit of the model.
    EXPECT_EQ(target->GetEnd(), 2);
    InterfacePtr<ISelectionUtils>(GetUtilsBoss(), IID_ISELECTIONUTILS)->GetActiveSelection()->DeselectAll();
    EXPECT_FALSE(selection()->GetConcreteSelection(ISelectionManager::kText));
    // A range is clipped when text vanishes under it, but a new selection that ends past the story
    // is refused: 50 is far beyond the two characters left.
    EXPECT_FALSE(InterfacePtr<ITextSelectionSuite>(selection(), IID_ITEXTSELECTIONSUITE)
                     ->SetTextSelection(range->GetStory(), 0, 50, Selection::kDontScroll));
}

TEST_F(SelectionTest, ToolsSwitchBetweenTheSelectionToolAndTheTextTool) {
    Utils<IToolUtils> tools;
    // No tool has been set yet, so this checks that the host starts with the selection tool
    // active.
    InterfacePtr<ITool> active(tools->QueryActiveTool(kToolGroup));
    EXPECT_EQ(active->GetToolType(), ITool::kLayoutSelection);  // kind 8
    EXPECT_EQ(int(ITool::kLayoutSelection), 8);
    InterfacePtr<ITool> beam(tools->QueryTool(kTextToolBoss));
    ASSERT_TRUE(tools->SetActiveTool(beam.get(), kToolGroup));
    EXPECT_EQ(::GetBoss(InterfacePtr<ITool>(tools->QueryActiveTool(kToolGroup)).get())->GetClass(), kTextToolBoss);
    InterfacePtr<ITool> arrow(tools->QueryTool(kSelectionToolBoss));
    ASSERT_TRUE(tools->SetActiveTool(arrow.get(), kToolGroup));
    EXPECT_EQ(InterfacePtr<ITool>(tools->QueryActiveTool(kToolGroup))->GetToolType(), ITool::kLayoutSelection);
    // A boss that is not a tool gives null.
    EXPECT_FALSE(tools->QueryTool(kGroupItemBoss));
}

TEST_F(SelectionTest, PageItemsAnswerLocksAppearanceAndTablesTheirAnchor) {
    UID item = frame({0, 0, 100, 100});
    InterfacePtr<IItemLockData> lock(db, item, IID_IITEMLOCKDATA);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->GetInsertLock());
    // Locking the position also makes the item report an insert lock. The lock data fetched
    // earlier sees it, so the answer is worked out when asked.
    InterfacePtr<ILockPosition>(db, item, IID_ILOCKPOSITION)->SetLocked(true);
    EXPECT_TRUE(lock->GetInsertLock());
    EXPECT_FALSE(Utils<IPageItemUtils>()->IsAppearanceItem(UIDRef(db, item)));

    InterfacePtr<ITextModel> story(db, StoryObjects::NewStory(db), IID_ITEXTMODEL);
    story->Insert(0, u"abc");
    UID table = Tables::InsertTable(db, GetUID(story.get()), 2, TableData(1, 2));
    InterfacePtr<IOwnedItem> owned(db, table, IID_IOWNEDITEM);
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->GetStoryUID(), GetUID(story.get()));
    EXPECT_EQ(owned->GetTextIndex(), 2);
    // The table was inserted at index 2, so its length is the end of its text range less 2: it
    // covers the cells' text too, not just the anchor character.
    EXPECT_EQ(owned->GetLength(), Tables::TextRange(db, table).second - 2);
    // The table frame and the table model share one object, so the frame's model reference leads
    // back to the same UID.
    EXPECT_EQ(InterfacePtr<ITableFrame>(db, table, IID_ITABLEFRAME)->GetModelRef(), UIDRef(db, table));
    EXPECT_FALSE(InterfacePtr<ITableFrame>(db, item, IID_ITABLEFRAME)) << "only tables answer the table frame";
    // Fetched once and read on both sides of the tagging: a null reference before, the new element
    // after.
    InterfacePtr<IXMLReferenceData> xml(db, table, IID_IXMLREFERENCEDATA);
    EXPECT_EQ(xml->GetReference(), UIDRef::gNull);
    UID element = Tables::TagTable(db, table, u"VORNTABLE");
    EXPECT_EQ(xml->GetReference(), UIDRef(db, element));
}

TEST_F(SelectionTest, TheFrontDocumentItsLayerAndViewPointsOnThePasteboard) {
    // Created without a window, so it does not take the front until it is set there explicitly
    // near the end of the test.
    IDataBase* other = DocumentModel::NewDocument();
    EXPECT_EQ(::GetDataBase(Utils<ILayoutUIUtils>()->GetFrontDocument()), db) << "a document without a window stays behind";
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    InterfacePtr<IDocumentLayer> layer(InterfacePtr<ILayoutControlData>(context->GetContextView(), IID_ILAYOUTCONTROLDATA)->QueryActiveLayer(0));
    ASSERT_TRUE(layer);
    EXPECT_EQ(InterfacePtr<ISpreadLayer>(layer, IID_ISPREADLAYER)->GetName(), u"Layer 1");

    // The view shows page 3, the right page of the second spread: a point 100, 200 on that page is
    // the page's left edge (one page width in) plus 100 in the view.
    IControlView* view = context->GetContextView();
    InterfacePtr<ILayoutControlData> data(view, IID_ILAYOUTCONTROLDATA);
    data->SetPage(page(1, 1));
    PMRect pageOnPasteboard = PasteboardBounds(InterfacePtr<IGeometry>(db, page(1, 1), IID_IGEOMETRY).get());
    PMRect spreadOnPasteboard = PasteboardBounds(InterfacePtr<IGeometry>(db, DocumentModel::GetSpread(db, page(1, 1)), IID_IGEOMETRY).get());
    // Without an offset between page and spread, the checks below could not tell a view that
    // starts at the spread's edge from one that starts at the page's.
    ASSERT_GT(pageOnPasteboard.left, spreadOnPasteboard.left);
    PMPoint onPasteboard{pageOnPasteboard.left + 100, pageOnPasteboard.top + 200};
    // The view's origin is the top left of the shown spread and the scale is 1, so the expected
    // result is the page's offset in the spread plus the point's offset on the page.
    PMPoint inView = Utils<ILayoutUIUtils>()->PasteboardToView(view, onPasteboard);
    EXPECT_DOUBLE_EQ(inView.x, pageOnPasteboard.left - spreadOnPasteboard.left + 100);
    EXPECT_DOUBLE_EQ(inView.y, pageOnPasteboard.top - spreadOnPasteboard.top + 200);
    // The way back takes the point in the view's own coordinates and must give the starting point
    // again.
    EXPECT_EQ(Utils<ILayoutUIUtils>()->GlobalToPasteboard(view, inView), onPasteboard);

    // Another document in front starts with an empty selection.
    InterfacePtr<ILayoutSelectionSuite>(selection(), IID_ILAYOUTSELECTIONSUITE)
        ->SelectPageItems(UIDList(UIDRef(db, frame({0, 0, 10, 10}))), Selection::kReplace, Selection::kDontScroll);
    context->SetFrontDocument(InterfacePtr<IDocument>(other, other->GetRootUID(), IID_IDOCUMENT).get());
    EXPECT_EQ(::GetDataBase(context->GetContextDocument()), other);
    // The frame selected above belongs to the first document, so it must not show up here.
    EXPECT_TRUE(selection()->GetSelectedItems().IsEmpty());
}

TEST_F(SelectionTest, TheLayerUtilitiesFindAnItemsSpreadLayerUpItsHierarchy) {
    const UID second = DocumentStructure::NewLayer(db, PMString("Prices"), true, false, true);
    const UID onSecond = frame({0, 0, 10, 10});
    InterfacePtr<IItemLayer>(db, onSecond, IID_IITEMLAYER)->SetLayerUID(second);
    // An item that carries no layer of its own lies on its parent's.
    const UID inside = frame({1, 1, 5, 5});
    // Both steps are needed: with a layer of its own the item would never look to its parent. Only
    // the child's link is set, which is enough because the search goes upwards.
    InterfacePtr<IItemLayer>(db, inside, IID_IITEMLAYER)->SetLayerUID(kInvalidUID);
    InterfacePtr<IHierarchy>(db, inside, IID_IHIERARCHY)->SetParentUID(onSecond);
    const UID firstLayer = InterfacePtr<IItemLayer>(db, frame({20, 20, 30, 30}), IID_IITEMLAYER)->GetLayerUID();
    // New frames must still land on the first layer after "Prices" is added; otherwise the cases
    // could not tell an inherited layer from the default one.
    ASSERT_NE(firstLayer, second);
    struct Case {
        UID item;
        UID layer;
        const char16_t* name;
    };
    // The three cases are a layer set on the item, one taken from the parent, and the one a new
    // frame gets.
    const Case cases[] = {{onSecond, second, u"Prices"}, {inside, second, u"Prices"}, {frame({40, 40, 50, 50}), firstLayer, u"Layer 1"}};
    Utils<ILayerUtils> layerUtils;
    ASSERT_TRUE(layerUtils);
    for (const Case& c : cases) {
        InterfacePtr<ISpreadLayer> layer(layerUtils->QueryHierarchyLayer(InterfacePtr<IHierarchy>(db, c.item, IID_IHIERARCHY).get()));
        ASSERT_TRUE(layer) << c.item;
        // The query returns a spread layer, which is compared through the document layer it stands
        // for, since that is the UID the items carry.
        EXPECT_EQ(layer->GetDocLayerUID(), c.layer);
        EXPECT_EQ(layer->GetName(), c.name);
    }
    // Without a layer anywhere up the hierarchy, and without an item, there is none.
    InterfacePtr<IItemLayer>(db, onSecond, IID_IITEMLAYER)->SetLayerUID(kInvalidUID);
    // Cutting this link as well ends the search here: from the inner item it passes its parent,
    // finds no layer on either, and has nowhere further to go.
    InterfacePtr<IHierarchy>(db, onSecond, IID_IHIERARCHY)->SetParentUID(kInvalidUID);
    EXPECT_FALSE(InterfacePtr<ISpreadLayer>(layerUtils->QueryHierarchyLayer(InterfacePtr<IHierarchy>(db, inside, IID_IHIERARCHY).get())));
    EXPECT_FALSE(InterfacePtr<ISpreadLayer>(layerUtils->QueryHierarchyLayer(nullptr)));
}

}  // namespace
