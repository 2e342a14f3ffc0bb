// The selection suite on stand-in documents with both plug-ins: how the abstract suite merges
// none, one and two concrete suites, threaded stories as template targets, page-item data with the
// fill tint and its roll-back, the item tests, locks, text ranges and server tables.
#include "DocumentModel.h"
#include "Graphics.h"
#include "HostApp.h"
#include "HostSession.h"
#include "IDocumentUtils.h"
#include "IGraphicAttributes.h"
#include "IHierarchy.h"
#include "ILockPosition.h"
#include "ISelectionManager.h"
#include "ISelectionSuites.h"
#include "ISelectionUtils.h"
#include "ITextModel.h"
#include "IinVORNPageItemData.h"
#include "IinVORNUISuite.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "SavedDocument.h"
#include "StoryObjects.h"
#include "TableData.h"
#include "Tables.h"
#include "TextFrames.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNUISelectionID.h"
#include "inVORNUIResources.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each test runs in its own host, temporary home directory and one-page document, which is open in
// a layout window. Tests build page items with the helpers, set the selection through the host's
// selection suites and then question or edit it through suite().
class SuiteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vorn-ui-suite-XXXXXX";
        home = ::mkdtemp(pattern);
        // The last argument overwrites an existing HOME. It is set before the plug-ins load, so
        // whatever reads it from then on finds the temporary directory.
        setenv("HOME", home.c_str(), 1);
        // A failed ASSERT leaves SetUp at once. started is then still false, and TearDown does not
        // shut down a host that never started.
        ASSERT_TRUE(app.LoadPlugIn(LOGIC_PLUGIN));
        app.AddLibrary(kinVORNUIPluginID, PlugInRegistrationList(), inVORNUIResources());
        app.Startup();
        started = true;
        db = DocumentModel::NewDocument({.pages = 1});
        spread = DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 0, 0));
        Utils<IDocumentUtils>()->OpenLayoutWindow(UIDRef(db, db->GetRootUID()));
    }
    void TearDown() override {
        if (started) app.Shutdown();
        std::error_code ignored;
        // The overload with an error code does not throw, so a directory that cannot be removed
        // does not fail the test.
        std::filesystem::remove_all(home, ignored);
    }
    ISelectionManager* selection() const { return Utils<ISelectionUtils>()->GetActiveSelection(); }
    InterfacePtr<IinVORNUISuite> suite() const { return InterfacePtr<IinVORNUISuite>(selection(), IID_IINVORNUISUITE); }
    void select(std::initializer_list<UID> items) {
        UIDList list(db);
        for (UID item : items) list.Append(item);
        InterfacePtr<ILayoutSelectionSuite>(selection(), IID_ILAYOUTSELECTIONSUITE)
            ->SelectPageItems(list, Selection::kReplace, Selection::kDontScroll);
    }
    // Without a parent the frame goes on the spread; a group's UID puts it inside that group.
    // Empty text skips the insertion, which is what a frame needs that is to be linked behind
    // another one.
    UID textFrame(const PMRect& bounds, const std::u16string& text = u"", UID parent = kInvalidUID) {
        UID item = TextFrames::CreateTextFrame(db, parent == kInvalidUID ? spread : parent, bounds);
        if (!text.empty()) InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL)->Insert(0, text);
        return item;
    }
    // The result can be null, so callers check the pointer before they read the record.
    const dtpVORNPageItemDataHolder* dataOf(UID item) const {
        InterfacePtr<IinVORNPageItemData> data(db, item, IID_IINVORNPAGEITEMDATA);
        return data ? data->get() : nullptr;
    }
    double tintOf(UID item) const {
        return InterfacePtr<IGraphicAttributes>(db, item, IID_IGRAPHICATTRIBUTES)->GetFillTint();
    }
    // The sr value decides the tint that applying the record sets: 2 gives 50, 3 gives 100, and 0
    // leaves the tint as it is.
    static dtpVORNPageItemDataHolder record(const std::u16string& object, int32_t sr) {
        dtpVORNPageItemDataHolder data;
        data.object = {object, u"Product"};
        data.sr = sr;
        return data;
    }
    // A story of its own holding a table whose element has the tag; the table's UID.
    UID taggedTable(const std::u16string& tag) {
        InterfacePtr<ITextModel> story(db, StoryObjects::NewStory(db), IID_ITEXTMODEL);
        story->Insert(0, u"Prices");
        // The table goes in at position 2 of "Prices", so the story has text on both sides of it.
        UID table = Tables::InsertTable(db, ::GetUID(story.get()), 2, TableData(2, 2));
        Tables::SetCellText(db, table, 1, 0, u"cell");
        // An empty tag leaves the table without an element tag, which the table test uses as a
        // case of its own.
        if (!tag.empty()) Tables::TagTable(db, table, tag);
        auto [start, end] = Tables::CellRange(db, table, 1, 0);
        // As a side effect the helper moves the selection into the cell in row 1, column 0,
        // beginning one position after the start of the cell's range. Callers rely on this and
        // select nothing themselves.
        InterfacePtr<ITextSelectionSuite>(selection(), IID_ITEXTSELECTIONSUITE)
            ->SetTextSelection(UIDRef(db, ::GetUID(story.get())), start + 1, end, Selection::kDontScroll);
        return table;
    }

    std::string home;
    bool started = false;
    HostApp app;
    IDataBase* db = nullptr;
    UID spread = kInvalidUID;
};

// The suite exists even with nothing selected, but it has no concrete suite to ask. A question
// that needs one yes is then false, and a question that needs no refusal is true.
TEST_F(SuiteTest, WithoutASelectionAnyTestIsFalseEveryAllTestTrueAndApplyingDoesNothing) {
    InterfacePtr<IinVORNUISuite> s = suite();
    ASSERT_TRUE(s);
    // With || under EXPECT_FALSE, a single true answer fails the check, so each of these questions
    // has to say no.
    EXPECT_FALSE(s->canApplyinVORNTemplateTextFrameData() || s->canApplyinVORNTemplateGraphicFrameData() ||
                 s->canApplyinVORNTemplateGroupFrameData() || s->canApplyinVORNTemplateActiveItemData() ||
                 s->isTextSelection() || s->isZorvaTable() || s->canChangePlacedContent() || s->canTagSelectedText());
    EXPECT_TRUE(s->canSetFrameIDTo(u"F-1") && s->isMarkedPlaceOf({u"P-1", u"Product"}) && s->isRectangularBox() &&
                s->canEditSelection() && s->hasTemplateTarget() && s->isDeleteNoContentEnabled() && s->isInsideGroup());
    // The record is filled beforehand, so the check shows that reading without a selection leaves
    // the caller's data alone instead of emptying it.
    dtpVORNPageItemDataHolder untouched = record(u"P-0", 0);
    s->getinVORNPageItemData(untouched);
    EXPECT_EQ(untouched.object.objectID, u"P-0");
    // kSuccess alone would not show that nothing was done; the unchanged count shows that no
    // change reached the database.
    const uint64_t changes = db->GetChangeCount();
    EXPECT_EQ(s->applyinVORNPageItemData(record(u"P-1", 2)), kSuccess);
    EXPECT_EQ(db->GetChangeCount(), changes);
}

// The links have to exist before the selection is used, since the target is worked out from the
// thread. Only the middle frame is selected, so reaching the first and the third takes a walk in
// both directions.
TEST_F(SuiteTest, OneFrameOfAThreadedStoryStandsForAllItsFramesAndTheRecordAndTintReachThemAll) {
    UID first = textFrame({0, 0, 100, 50}, u"A long text running on"), second = textFrame({0, 100, 100, 150});
    UID third = textFrame({0, 200, 100, 250});
    ASSERT_TRUE(TextFrames::Link(db, first, second));
    ASSERT_TRUE(TextFrames::Link(db, second, third));
    const double before = tintOf(first);
    select({second});
    InterfacePtr<IinVORNUISuite> s = suite();
    EXPECT_TRUE(s->canApplyinVORNTemplateTextFrameData());
    EXPECT_FALSE(s->canApplyinVORNTemplateGraphicFrameData());
    EXPECT_TRUE(s->hasTemplateTarget());
    EXPECT_TRUE(s->canEditSelection());
    EXPECT_FALSE(s->isInsideGroup());

    ASSERT_EQ(s->applyinVORNPageItemData(record(u"P-1", 0)), kSuccess);
    for (UID frame : {first, second, third}) {
        ASSERT_TRUE(dataOf(frame)) << frame;
        EXPECT_EQ(dataOf(frame)->object.objectID, u"P-1");
        EXPECT_EQ(tintOf(frame), before);  // "SR" 0: the tint is left alone
    }
    ASSERT_EQ(s->applyinVORNPageItemData(record(u"P-2", 2)), kSuccess);
    for (UID frame : {first, second, third}) EXPECT_EQ(tintOf(frame), 50);
    // The object is the same as before and only sr differs, so an apply must not be skipped
    // because the object is already there.
    ASSERT_EQ(s->applyinVORNPageItemData(record(u"P-2", 3)), kSuccess);
    EXPECT_EQ(tintOf(third), 100);
    dtpVORNPageItemDataHolder read;
    s->getinVORNPageItemData(read);
    EXPECT_EQ(read.object.objectID, u"P-2");
    // The null start value makes sure that the target found below was written by the call.
    UIDRef item = UIDRef::gNull;
    int32_t start = 0, end = 0;
    s->getSelectionTarget(false, item, start, end);
    EXPECT_EQ(item, UIDRef(db, first));  // the story's first frame leads the target
}

TEST_F(SuiteTest, AFillTintThatFailsAfterTheDataCommandRollsTheWholeApplyBack) {
    UID frame = textFrame({0, 0, 100, 50}, u"Text");
    select({frame});
    const std::filesystem::path file = std::filesystem::path(home) / "frame.vdoc";
    // The bytes of the whole saved document are kept, so the comparison after the failure also
    // catches leftovers outside the record and the tint.
    const std::string saved = SavedBytes(db, file);
    // Only the tint command fails, so the data command before it succeeds and has to be undone.
    // The record needs sr 2 for this, because with 0 the tint would be left alone.
    app.Commands().SetFailing(kFillTintCmdBoss, true);
    EXPECT_NE(suite()->applyinVORNPageItemData(record(u"P-1", 2)), kSuccess);
    EXPECT_FALSE(dataOf(frame) && dataOf(frame)->object.objectID == u"P-1");
    EXPECT_EQ(SavedBytes(db, file), saved);
    app.Commands().SetFailing(kFillTintCmdBoss, false);
    // The same apply now works, which ties the earlier failure to the tint command and shows that
    // the roll-back left the document editable.
    EXPECT_EQ(suite()->applyinVORNPageItemData(record(u"P-1", 2)), kSuccess);
    EXPECT_EQ(tintOf(frame), 50);
}

TEST_F(SuiteTest, GraphicFramesGroupsAndTheirLocksAnswerTheItemTests) {
    UID image = Graphics::CreateGraphicFrame(db, spread, {0, 0, 50, 50});
    UID group = DocumentModel::CreatePageItem(db, spread, {0, 100, 100, 200}, kInvalidUID, kGroupItemBoss);
    UID inner = textFrame({0, 100, 50, 150}, u"In a group", group);
    UID other = textFrame({50, 100, 100, 150}, u"Beside it", group);
    // Each row gives a selection and the answers expected for it. The three template answers
    // exclude each other, and the mixed row gets none of them, because each one needs all selected
    // items to be of its kind.
    struct Case {
        const char* name;
        std::vector<UID> items;
        bool text, graphic, groupData, insideGroup;
    };
    const Case cases[] = {
        {"graphic frame", {image}, false, true, false, false},
        {"group", {group}, false, false, true, false},
        {"frame in a group", {inner}, true, false, false, true},
        {"graphic and group", {image, group}, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is built by hand because select() takes an initializer list, which cannot be
        // made from a vector.
        UIDList list(db);
        for (UID item : c.items) list.Append(item);
        InterfacePtr<ILayoutSelectionSuite>(selection(), IID_ILAYOUTSELECTIONSUITE)
            ->SelectPageItems(list, Selection::kReplace, Selection::kDontScroll);
        InterfacePtr<IinVORNUISuite> s = suite();
        EXPECT_EQ(s->canApplyinVORNTemplateTextFrameData(), c.text);
        EXPECT_EQ(s->canApplyinVORNTemplateGraphicFrameData(), c.graphic);
        EXPECT_EQ(s->canChangePlacedContent(), c.graphic);
        EXPECT_EQ(s->canApplyinVORNTemplateGroupFrameData(), c.groupData);
        EXPECT_EQ(s->isInsideGroup(), c.insideGroup);
        EXPECT_TRUE(s->canEditSelection());
    }
    // A locked frame refuses edits, alone and inside its group.
    InterfacePtr<ILockPosition>(db, other, IID_ILOCKPOSITION)->SetLocked(true);
    select({other});
    EXPECT_FALSE(suite()->canEditSelection());
    // The group itself is not locked; its locked child is enough to refuse the edit.
    select({group});
    EXPECT_FALSE(suite()->canEditSelection());
    // The lock does not spread to siblings: the other frame of the same group can still be edited.
    select({inner});
    EXPECT_TRUE(suite()->canEditSelection());
    // An enclosing group whose data names a source reference disables delete-no-content.
    EXPECT_TRUE(suite()->isDeleteNoContentEnabled());
    // This record carries only a source reference. It goes to the group and not to the frame, so
    // the later answer for the inner frame can only come from its parent.
    dtpVORNPageItemDataHolder sourced;
    sourced.attribute.setSourceRefID(u"REF-1", u"");
    select({group});
    ASSERT_EQ(suite()->applyinVORNPageItemData(sourced), kSuccess);
    select({inner});
    EXPECT_FALSE(suite()->isDeleteNoContentEnabled());
}

TEST_F(SuiteTest, ATextRangeNamesItsFrameAndRangeAndCanBeSelectedAnew) {
    // The first frame is too small for the whole text, so the end of the story is shown by the
    // second one. The last check depends on this.
    UID first = textFrame({0, 0, 100, 20}, u"One two three four five six seven eight nine ten");
    UID second = textFrame({0, 100, 100, 300});
    ASSERT_TRUE(TextFrames::Link(db, first, second));
    const UIDRef story(db, TextFrames::GetStory(db, first));
    InterfacePtr<ITextSelectionSuite>(selection(), IID_ITEXTSELECTIONSUITE)->SetTextSelection(story, 2, 6, Selection::kDontScroll);
    InterfacePtr<IinVORNUISuite> s = suite();
    EXPECT_TRUE(s->isTextSelection());
    EXPECT_TRUE(s->isTextSelectionInFrame());
    EXPECT_TRUE(s->canApplyinVORNTemplateTextFrameData());
    EXPECT_FALSE(s->isZorvaTable());
    UIDRef item = UIDRef::gNull;
    // Neither -5 is a possible result, so 2 and 6 must have been written by the call.
    int32_t start = -5, end = -5;
    s->getSelectedTextRange(item, start, end);
    EXPECT_EQ(item, UIDRef(db, first));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 6);
    // Three positions before the end still leaves room for a range of one character and lies in
    // the part that the second frame shows.
    const int32_t late = InterfacePtr<ITextModel>(story, IID_ITEXTMODEL)->TotalLength() - 3;
    // The call names no story, only positions, so the new range lies in the story that is already
    // selected.
    s->setSelectedText(late, late + 1);
    EXPECT_EQ(selection()->GetTextStart(), late);
    s->getTextSelection(false, item, start, end);
    EXPECT_EQ(item, UIDRef(db, second));  // the frame that shows the start
}

// The tag only has to contain VORNTABLE: "PriceVORNTABLE2" counts, while "Prices" and a table
// without a tag do not.
TEST_F(SuiteTest, TextInATableAsksTheTableAndTextSuitesAndOnlyAServerTableCounts) {
    struct Case {
        const char16_t* tag;
        bool server;
    };
    for (const Case& c : {Case{u"VORNTABLE", true}, Case{u"PriceVORNTABLE2", true}, Case{u"Prices", false},
                          Case{u"", false}}) {
        // The characters are narrowed one by one for the trace text, which works because the tags
        // are plain ASCII.
        SCOPED_TRACE(std::string(c.tag, c.tag + std::char_traits<char16_t>::length(c.tag)));
        const UID table = taggedTable(c.tag);
        // A range in a cell counts as two kinds of selection, so two concrete suites answer and
        // their results have to be merged.
        ASSERT_EQ(selection()->KindsPresent().size(), 2u);
        InterfacePtr<IinVORNUISuite> s = suite();
        EXPECT_EQ(s->isZorvaTable(), c.server);
        UIDRef item = UIDRef::gNull;
        int32_t start = 0, end = 0;
        s->getSelectedTextRange(item, start, end);
        // For a server table the target is the table itself, and -1 takes the place of a text
        // position. For the other tables the range is left unchecked.
        if (c.server) {
            EXPECT_EQ(item, UIDRef(db, table));
            EXPECT_EQ(start, -1);
        }
    }
}

}  // namespace
