// Planned pages: document names, the target page a plan's name selects, the cell mount order,
// pickups kept to one per item, the mount's events and messages, and unmounting.

#include "ScopedInstall.h"
#include "MountPagePrep.h"
#include "answeringUser.h"
#include "dtpAssetFileWriter.h"
#include "dtpFlatPlanHandler.h"
#include "dtpObjectDetail.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "placeFakes.h"

#include <gtest/gtest.h>

using namespace place_test;

namespace {

// Pages carry the given numbers; asking for a number past the last appends pages up to it.
class NumberedHelper : public PlaceDocumentHelper {
public:
    // The numbers are held by reference, so the fixture's vector and this helper share one state:
    // a test that assigns numbers changes the document's pages, and pages appended here show up in
    // the test's vector.
    NumberedHelper(PlaceModel& model, std::vector<int32_t>& numbers)
        : PlaceDocumentHelper(model), fNumbers(numbers) {}
    int32_t getNumPages() override { return static_cast<int32_t>(fNumbers.size()); }
    int32_t getPageNumber(int32_t index) override { return fNumbers.at(index); }
    // Pages are added at the end and nowhere else. Asked for 7 with 1 to 4 present, the loop adds
    // 5, 6 and 7; asked for 5 with 1, 2, 3, 10 present it adds nothing, because 10 is not below 5,
    // and the search then fails. That false lets a test tell a gap in the numbering from a page
    // that can be appended.
    bool getPageNCoordinates(int32_t number, double& x, double& y) override {
        while (fNumbers.empty() || fNumbers.back() < number)
            fNumbers.push_back(fNumbers.empty() ? 1 : fNumbers.back() + 1);
        const auto found = std::find(fNumbers.begin(), fNumbers.end(), number);
        if (found == fNumbers.end())
            return false;
        // The position follows from the index in the list, not from the number: in a document with
        // pages 5 and 6, page 6 lies at the top of index 1.
        x = 0, y = PageLayout::pageTop(static_cast<int32_t>(found - fNumbers.begin()));
        return true;
    }
    void markPage(int32_t number, const dtpPlaceData& request) override {
        markedPages.emplace_back(number, request.plannedPage.objectID);
    }
    std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> getItemsMountedFromPlan(const std::u16string& plan) override {
        dtpVORNPlaceDataHolder::MountedItemInfo info;
        info.plannedPageID = plan;
        return {info};
    }
    bool unplaceMountedItem(const dtpVORNPlaceDataHolder::MountedItemInfo& info) override {
        unplaced.push_back(info.plannedPageID);
        return true;
    }

    void markPlacedItems(const dtpPlaceData& request, const std::vector<dtpPageItem*>&,
                         const dtpLayerVersionMap&) override {
        marked.emplace_back(request.placeItems.back().objectRef, request.cellID);
    }

    std::vector<std::pair<int32_t, std::u16string>> markedPages;
    // The last object and the cell of each marking.
    std::vector<std::pair<dtpVORNObjectRef, std::u16string>> marked;
    std::vector<std::u16string> unplaced;

private:
    std::vector<int32_t>& fNumbers;
};

// The ID is built from the name, so a test can predict it in messages and marks: the plan named
// "7b" has the ID PP-7b.
dtpObjectDetail planNamed(const std::u16string& name) {
    dtpObjectDetail plan;
    plan.objectRef = dtpVORNObjectRef(u"PP-" + name, u"Planned Page");
    plan.name = name;
    return plan;
}

class FlatPlan : public ::testing::Test {
protected:
    // The raw pointer is taken before the move, because owned is empty afterwards. From then on
    // the document owns the helper, and helper is valid for as long as document keeps it.
    FlatPlan() : factory(target, templ) {
        auto owned = std::make_unique<NumberedHelper>(target, numbers);
        helper = owned.get();
        document = std::make_unique<dtpDocument>(std::move(owned));
    }
    // The preparation may append pages to numbers, so several calls in one test build on each
    // other. The result is the page number, or -1 for a plan that is refused; the origin is not
    // looked at.
    int32_t targetPage(const std::u16string& name) {
        std::pair<double, double> origin;
        return MountPagePrep(*document, planNamed(name), origin).getTargetPageNumber();
    }

    AnsweringUser messages;
    PlaceModel target, templ;
    PlaceFactory factory;
    std::vector<int32_t> numbers{1, 2, 3, 4};
    NumberedHelper* helper = nullptr;
    std::unique_ptr<dtpDocument> document;
};

// With a prefix, an underscore joins it to the name; spaces are dropped, while a hyphen,
// semicolon, dot or slash turns into an underscore. So "B-K D;E" becomes B_KD_E and, under "A",
// A_B_KD_E, and "../x" gives three underscores after the joining one. Without a prefix the name
// keeps its space, and an empty name or a lone hyphen falls back to Untitled.
TEST(FlatPlanNames, DocumentNameFromPrefixAndPlanName) {
    const struct {
        const char16_t* prefix;
        const char16_t* name;
        const char16_t* expected;
    } cases[] = {
        {u"", u"", u"Untitled.indd"},
        {u"", u"-", u"Untitled.indd"},
        {u"", u"Page 1", u"Page 1.indd"},  // no rewrite without a prefix
        {u"PRE", u"Page 1", u"PRE_Page1.indd"},
        {u"A", u"B-K D;E", u"A_B_KD_E.indd"},
        {u"A", u"X  Y", u"A_XY.indd"},
        {u"TC24", u"12", u"TC24_12.indd"},
        {u"A", u"../x", u"A____x.indd"},  // a name cannot leave the folder
    };
    for (const auto& c : cases) {
        dtpObjectDetail plan = planNamed(c.name);
        plan.documentPrefix = c.prefix;
        EXPECT_EQ(dtpFlatPlanHandler::getDocName(plan, u".indd"), c.expected);
    }
}

// The folder for new documents as a test sets it: which names exist, which are open.
class DocumentFolder : public dtpAssetFileWriter {
public:
    ScopedInstance<dtpAssetFileWriter> installed{this};  // while it lives
    std::u16string writeTempFileWithID(const dtpAssetDetail&, const std::u16string&) override { return u""; }
    std::u16string writeUniqueTempFile(const dtpAssetDetail&, const std::u16string&) override { return u""; }
    bool writeBytesToFile(const std::u16string&, const std::vector<uint8_t>&) override { return false; }
    bool documentFileExists(const std::u16string& name, bool* openInHost) override {
        if (openInHost) *openInHost = name == open;
        return name == existing || name == open;
    }
    std::u16string existing, open;
};

// An open file is refused without a question: that case has a yes waiting, yet nothing is asked,
// an alert is raised and the name comes back empty. The server edition gets the name with neither
// question nor alert, even when the file exists and is open.
TEST(FlatPlanNames, ExistingOrOpenDocumentFileIsAskedAboutOrRefused) {
    const struct {
        const char* what;
        bool serverEdition;
        const char16_t* existing;
        const char16_t* open;
        std::deque<bool> answers;
        const char16_t* expected;
        bool asked, alerted;
    } cases[] = {
        {"no such file", false, u"", u"", {}, u"TC24_12.indd", false, false},
        {"overwrite allowed", false, u"TC24_12.indd", u"", {true}, u"TC24_12.indd", true, false},
        {"overwrite refused", false, u"TC24_12.indd", u"", {false}, u"", true, false},
        {"open in the host", false, u"", u"TC24_12.indd", {true}, u"", false, true},
        {"server edition overwrites", true, u"TC24_12.indd", u"TC24_12.indd", {false}, u"TC24_12.indd", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweringUser user;
        user.answers = c.answers;
        DocumentFolder folder;
        folder.existing = c.existing;
        folder.open = c.open;
        dtpVORNUtils::setSessionService(c.serverEdition);
        dtpObjectDetail plan = planNamed(u"12");
        plan.documentPrefix = u"TC24";
        EXPECT_EQ(dtpFlatPlanHandler::getDocName(plan, u".indd"), c.expected);
        // The edition flag is global and would reach later tests. A failed EXPECT does not leave
        // the function, so a wrong name on the line above still gets to this reset.
        dtpVORNUtils::setSessionService(false);
        EXPECT_EQ(!user.asked.empty(), c.asked);
        EXPECT_EQ(user.alerted(u"0xa7a00kVORNDocumentIsOpenKey"), c.alerted);
    }
}

// The whole name is the number: "7b" names no page 7 (0, no page), white space around it aside.
TEST(FlatPlanNames, PageNumberReadFromTheWholeName) {
    // A sign is read as part of the number, and a value too large for 32 bits is held at INT32_MAX
    // instead of wrapping round to some other page.
    const std::pair<const char16_t*, int32_t> cases[] = {
        {u"12", 12}, {u"  13", 13}, {u"14 ", 14}, {u"7b", 0}, {u"7 b", 0}, {u"abc", 0}, {u"", 0}, {u"-", 0},
        {u"-3", -3}, {u"+4", 4}, {u"99999999999", INT32_MAX},
    };
    for (const auto& [name, number] : cases) {
        EXPECT_EQ(dtpFlatPlanHandler::getPlanPageNumber(planNamed(name)), number) << dtpVORNStringUtils::toUTF8(name);
        EXPECT_EQ(dtpFlatPlanHandler::hasNumberName(planNamed(name)), number != 0) << dtpVORNStringUtils::toUTF8(name);
    }
}

TEST_F(FlatPlan, TargetPageFoundAppendedOrRefused) {
    EXPECT_EQ(targetPage(u"3"), 3);
    EXPECT_EQ(numbers.size(), 4u);
    EXPECT_EQ(targetPage(u"7"), 7);
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));

    for (const char16_t* name : {u"0", u"abc", u"7b"})
        EXPECT_EQ(targetPage(name), -1);
    // Both "0" and "7b" are read as number 0, yet the user sees different reasons: the first is
    // reported as a page below 1, the second as a name that is no page number.
    EXPECT_TRUE(messages.alerted(u"Invalid source page number [0], page is < 1"));
    EXPECT_TRUE(messages.alerted(u"The planned page PP-7b is named \"7b\", which is no page number"));
    EXPECT_EQ(numbers.size(), 7u) << "no page 7 for \"7b\"";

    numbers = {5, 6};
    EXPECT_EQ(targetPage(u"3"), -1);
    EXPECT_TRUE(messages.alerted(u"Source page [3] occurs before the first target page [5]"));

    numbers = {1, 2, 3, 10};
    EXPECT_EQ(targetPage(u"5"), -1);
    EXPECT_TRUE(messages.alerted(u"Source page [5] does not occur in the target document"));
}

// The distance is counted from the last page: 4 plus the default of 1000 admits 1004. A number
// further off must be refused before its coordinates are asked for, since getPageNCoordinates
// would append pages all the way up to it.
TEST_F(FlatPlan, PageNumberFarBeyondTheLastPageAddsNothing) {
    EXPECT_EQ(targetPage(u"999999"), -1);
    EXPECT_EQ(numbers.size(), 4u);
    EXPECT_EQ(targetPage(u"1004"), 1004);  // exactly the allowed distance

    numbers = {1};
    MountPagePrep::maxPagesAppended = 2;
    // Page 4 has to be tried before page 3. From page 1 it is three pages away, over the limit of
    // 2, but once 3 has been appended it would be one page away and pass.
    EXPECT_EQ(targetPage(u"4"), -1);
    EXPECT_EQ(targetPage(u"3"), 3);
    // The limit is a static that outlasts the test, so without this line later tests would run
    // with a limit of 2.
    MountPagePrep::maxPagesAppended = MountPagePrep::kDefaultMaxPagesAppended;
}

TEST(FlatPlanOrder, CellsMountedUnmatchedFirstThenByDescendingFrameOrder) {
    auto cell = [](double left, double top, double right, double bottom) {
        dtpPagePlan::Cell c;
        c.left = left, c.top = top, c.right = right, c.bottom = bottom;
        return c;
    };
    // A frame is given by its size and a cell by its edges: frame(10, 10, 50, 20) and cell(10, 10,
    // 60, 30) are the same rectangle.
    auto frame = [](double x, double y, double w, double h, int32_t order) {
        dtpPageTemplateStructure f;
        f.kind = dtpPageTemplateStructure::kContainer;
        f.x = x, f.y = y, f.width = w, f.height = h, f.order = order;
        return f;
    };
    dtpPageTemplateStructure structure;
    structure.children = {frame(10, 10, 50, 20, 2), frame(10, 40, 50, 20, 5), frame(100, 100, 10, 10, 2)};
    // Frame order 2, unmatched, order 5, order 2 again (0.4 mm off), unmatched (0.5 mm off).
    const std::vector<dtpPagePlan::Cell> cells = {cell(10, 10, 60, 30), cell(200, 200, 210, 210),
                                                  cell(10, 40, 60, 60), cell(100.4, 99.6, 110.4, 109.6),
                                                  cell(10.5, 10, 60.5, 30)};
    // The result holds indices into cells. Cells 4 and 1 match no frame and lead, the later one
    // first. Cell 2 follows with order 5, then cells 3 and 0, which share order 2 and again go
    // from the later to the earlier. Being 0.4 off still matches; 0.5 no longer does.
    EXPECT_EQ(dtpFlatPlanHandler::getCellMountOrder(structure, cells), (std::vector<size_t>{4, 1, 2, 3, 0}));
    // Without a page template the cells go from the last to the first.
    EXPECT_EQ(dtpFlatPlanHandler::getCellMountOrder(dtpPageTemplateStructure(), cells),
              (std::vector<size_t>{4, 3, 2, 1, 0}));
}

TEST_F(FlatPlan, EachItemPickedUpOncePerHandler) {
    target.frame(0, 0, 10, 10);
    target.frame(20, 0, 30, 10);
    PlaceItem first(target, target.items[0].uid), second(target, target.items[1].uid);
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    auto pickup = [&](dtpPageItem& item, bool wanted) {
        events.notifyItemPickup(nullptr, item, wanted);
        return wanted;
    };
    {
        // The handler is not called directly: it takes part in the pickup events by existing, and
        // answers through the wanted flag. What it has seen picked up goes with it at the end of
        // this block.
        dtpFlatPlanHandler handler(*document);
        EXPECT_TRUE(pickup(first, true));
        EXPECT_TRUE(pickup(second, true));
        EXPECT_FALSE(pickup(first, true));
        EXPECT_FALSE(pickup(second, false));  // not wanted: left alone
    }
    EXPECT_TRUE(pickup(first, true));  // the next handler starts afresh
}

// The plan is named 6 and the document has four pages, so the mount also appends 5 and 6. The
// cells hold no mounts; they still raise their before and after events and count as mounted. The
// page is marked by its number, 6, not by its index.
TEST_F(FlatPlan, MountRaisesThePlanEventsAndMarksThePage) {
    EventRecorder recorder;
    dtpObjectDetail plan = planNamed(u"6");
    plan.pagePlan.cells.resize(2);
    plan.pagePlan.cells[0].cellID = u"C1";
    plan.pagePlan.cells[1].cellID = u"C2";
    dtpFlatPlanHandler handler(*document);
    EXPECT_TRUE(handler.mountPlannedPage(plan, nullptr, {}, false));
    EXPECT_EQ(recorder.names, (std::vector<std::u16string>{u"beforeMountPlan", u"beforeMountPlanCell",
                                                           u"afterMountPlanCell", u"beforeMountPlanCell",
                                                           u"afterMountPlanCell", u"afterMountPlan"}));
    ASSERT_EQ(helper->markedPages.size(), 1u);
    EXPECT_EQ(helper->markedPages[0], std::make_pair(6, std::u16string(u"PP-6")));
}

// The failing cell is the middle one, so whichever end mounting starts from, there is still a cell
// to come after it. Its after event is raised as well, which makes three, the page is marked all
// the same, and the failure shows in the result.
TEST_F(FlatPlan, FailedCellDoesNotStopTheOthers) {
    EventRecorder recorder;
    dtpObjectDetail plan = planNamed(u"2");
    plan.pagePlan.cells.resize(3);
    // Kind 1 is a text cell, which is mounted per version. The call below passes no versions, so
    // there is nothing to mount it for and it fails.
    plan.pagePlan.cells[1].kind = 1;  // not mountable here
    dtpFlatPlanHandler handler(*document);
    EXPECT_FALSE(handler.mountPlannedPage(plan, nullptr, {}, false));
    EXPECT_EQ(std::count(recorder.names.begin(), recorder.names.end(), u"afterMountPlanCell"), 3);
    EXPECT_EQ(helper->markedPages.size(), 1u);
}

// The target page is settled before the first event, so listeners do not hear of a plan whose page
// is refused, not even through beforeMountPlan.
TEST_F(FlatPlan, RefusedPageMountsNothing) {
    EventRecorder recorder;
    dtpObjectDetail plan = planNamed(u"999999");
    plan.pagePlan.cells.resize(1);
    dtpFlatPlanHandler handler(*document);
    EXPECT_FALSE(handler.mountPlannedPage(plan, nullptr, {}, false));
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_TRUE(helper->markedPages.empty());
}

// V1 has a layer because a mapping names it as owner; V2 has no mapping. Next to V1 it is reported
// once, on its own it is not reported. The plan has no cells, so the mount returns true both
// times.
TEST_F(FlatPlan, VersionWithoutLayerAlertedOnlyAmongSeveral) {
    dtpVersionDetail mapped, unmapped;
    mapped.versionID = u"V1";
    mapped.mappings[u"L"].ownerVersionID = u"V1";
    unmapped.versionID = u"V2";
    dtpObjectDetail plan = planNamed(u"2");
    dtpFlatPlanHandler handler(*document);

    EXPECT_TRUE(handler.mountPlannedPage(plan, nullptr, {mapped, unmapped}, false));
    EXPECT_EQ(std::count(messages.alerts.begin(), messages.alerts.end(),
                         u"0xa7a00kVORNLogicVersionWithoutLayerStringKey"),
              1);
    // The alert of the first mount would otherwise still be in the list and fail the check on the
    // second.
    messages.alerts.clear();
    EXPECT_TRUE(handler.mountPlannedPage(plan, nullptr, {unmapped}, false));
    EXPECT_FALSE(messages.alerted(u"0xa7a00kVORNLogicVersionWithoutLayerStringKey"));
}

TEST_F(FlatPlan, NoPublicationTemplateNoDocument) {
    dtpObjectDetail plan = planNamed(u"12");
    EXPECT_EQ(dtpFlatPlanHandler::createDocFromPlan(plan, dtpContextID(u"K1"), dtpWorkspaceID(u"W1"), u".indd"),
              nullptr);
    EXPECT_TRUE(messages.alerted(u"0xa7a00kVORNNoPublicationTemplateStringKey"));
    dtpFlatPlanHandler handler(*document);
    EXPECT_FALSE(handler.mountPlannedPage(plan));

    // A template the server cannot give: no document either.
    plan.pagePlan.publicationTemplate = dtpVORNObjectRef(u"TPL-pub", u"DTPDocument");
    EXPECT_EQ(dtpFlatPlanHandler::createDocFromPlan(plan, dtpContextID(u"K1"), dtpWorkspaceID(u"W1"), u".indd"),
              nullptr);
    EXPECT_TRUE(messages.alerted(u"createDocFromPlan Failed to open publication template"));
    EXPECT_FALSE(handler.mountPlannedPage(plan));
    EXPECT_TRUE(messages.alerted(u"mountPlannedPage Failed to open publication template"));
}

// A planned page whose name gives no page number of the host makes no document, and says why.
TEST_F(FlatPlan, APlanNamedWithoutAPageNumberMakesNoDocument) {
    for (const char16_t* name : {u"-5", u"abc", u"0", u"1000000", u"2147483647"}) {
        SCOPED_TRACE(dtpVORNStringUtils::toUTF8(name));
        messages.alerts.clear();
        dtpObjectDetail plan = planNamed(name);
        // With a template named, its absence cannot be the reason for the refusal. The name must
        // therefore be checked before the template is opened, which would fail here with a message
        // of its own.
        plan.pagePlan.publicationTemplate = dtpVORNObjectRef(u"TPL-pub", u"DTPDocument");
        EXPECT_EQ(dtpFlatPlanHandler::createDocFromPlan(plan, dtpContextID(u"K1"), dtpWorkspaceID(u"W1"), u".indd"),
                  nullptr);
        // The searched text starts at the quote that closes the name, so one check serves all five
        // names.
        EXPECT_TRUE(messages.alerted(u"\", which is no page number (1 to 999999)"));
        EXPECT_FALSE(messages.alerted(u"Failed to open publication template")) << "refused before";
    }
}

// The argument is a page index counted from 0. The marked frame lies on index 1, so index 0 still
// has no plan and gives false. For index 1 the ID PP-2 goes to getItemsMountedFromPlan, whose
// single entry carries it on to unplaceMountedItem and so into unplaced.
TEST_F(FlatPlan, UnmountOnlyWhereAPlanIsMarked) {
    dtpFlatPlanHandler handler(*document);
    EXPECT_FALSE(handler.unmountPlanFromPage(0));
    EXPECT_TRUE(helper->unplaced.empty());

    target.frame(0, 0, 10, 10, 1).place.plannedPageID = u"PP-2";
    EXPECT_FALSE(handler.unmountPlanFromPage(0));
    EXPECT_TRUE(handler.unmountPlanFromPage(1));
    EXPECT_EQ(helper->unplaced, (std::vector<std::u16string>{u"PP-2"}));
}

// The two frames of P-1 lie on different pages. The info names the object and no page, so both are
// deleted and P-2 stays.
TEST_F(FlatPlan, DeleteCellItemsRemovesOnlyTheNamedObjects) {
    target.frame(0, 0, 10, 10).place.objectRef = product(u"P-1");
    target.frame(20, 0, 30, 10, 1).place.objectRef = product(u"P-1");
    target.frame(40, 0, 50, 10).place.objectRef = product(u"P-2");
    dtpVORNPlaceDataHolder::MountedItemInfo info;
    info.objectRefs = {product(u"P-1")};
    dtpFlatPlanHandler handler(*document);
    EXPECT_TRUE(handler.deleteCellItems(info));
    ASSERT_EQ(target.items.size(), 1u);
    EXPECT_EQ(target.items[0].place.objectRef, product(u"P-2"));
}

// Note cells and offers go to the note layer at their cell, tinted by status.
class FlatPlanNotes : public FlatPlan {
protected:
    FlatPlanNotes() {
        target.layers.insert(u"Notes");
        plan = planNamed(u"2");
        plan.pagePlan.cells = {noteCell(u"N1", u"Check price", true), noteCell(u"N2", u"New photo", false),
                               dtpPagePlan::Cell()};
        plan.pagePlan.cells[2].cellID = u"M1";
        plan.pagePlan.cells[2].offer = u"Offer 1";
    }
    // Kind 2 makes it a note cell. Cell positions are in millimetres, so 25.4 and 50.8 come out as
    // 72 and 144 points in the checks.
    static dtpPagePlan::Cell noteCell(const std::u16string& id, const std::u16string& text, bool status) {
        dtpPagePlan::Cell cell;
        cell.kind = 2;
        cell.cellID = id, cell.text = text, cell.noteStatus = status;
        cell.left = 25.4, cell.top = 50.8;
        return cell;
    }
    std::vector<const HostItem*> notes() const {
        std::vector<const HostItem*> found;
        for (const HostItem& item : target.items)
            if (item.layer == u"Notes")
                found.push_back(&item);
        return found;
    }

    dtpObjectDetail plan;
};

// Called on its own, mountNotes takes the note cells in plan order, so N1 comes first. N1 has its
// status set and gets tint 50, N2 gets 100. In the marking, the note's text serves as the object
// ID, with the type PlanNote.
TEST_F(FlatPlanNotes, NoteCellsOnTheNoteLayerTintedByStatus) {
    dtpFlatPlanHandler handler(*document);
    EXPECT_TRUE(handler.mountNotes(plan, u"Notes"));
    const std::vector<const HostItem*> mounted = notes();
    ASSERT_EQ(mounted.size(), 2u);  // the offer is mounted with its cell only
    EXPECT_EQ(mounted[0]->tint, 50);
    EXPECT_EQ(mounted[1]->tint, 100);
    EXPECT_EQ(mounted[0]->data.sr, 2);
    EXPECT_EQ(mounted[0]->data.nid, u"N1");
    ASSERT_EQ(helper->marked.size(), 2u);
    EXPECT_EQ(helper->marked[0], std::make_pair(dtpVORNObjectRef(u"Check price", u"PlanNote"), std::u16string(u"N1")));
    EXPECT_EQ(mounted[1]->data.sr, 1);
    EXPECT_TRUE(mounted[1]->data.fitHeightToContent);
    // Page 2 starts at y 1000; the cell lies 1 inch right and 2 inches down.
    EXPECT_DOUBLE_EQ(mounted[0]->left, 72);
    EXPECT_DOUBLE_EQ(mounted[0]->top, PageLayout::pageTop(1) + 144);
}

TEST_F(FlatPlanNotes, NotesWithStatusHiddenByTheSettingAndNoneWithoutTheLayer) {
    dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
    const dtpVORNAppDataHolder saved = settings;
    settings.EDN = true;
    dtpVORNUtils::setVORNAppDataHolder(settings);
    {
        dtpFlatPlanHandler handler(*document);
        EXPECT_TRUE(handler.mountNotes(plan, u"Notes"));
    }
    // The settings are global. They are put back before the ASSERT below, which leaves the test
    // when it fails and would skip a restore placed after it.
    dtpVORNUtils::setVORNAppDataHolder(saved);
    ASSERT_EQ(notes().size(), 1u);
    EXPECT_EQ(notes()[0]->data.nid, u"N2");

    target.layers.erase(u"Notes");
    // The count is taken after N2 was mounted above, so it shows that the second call adds
    // nothing. A missing note layer is not a failure: mountNotes still returns true.
    const size_t before = target.items.size();
    dtpFlatPlanHandler handler(*document);
    EXPECT_TRUE(handler.mountNotes(plan, u"Notes"));
    EXPECT_EQ(target.items.size(), before);
}

// Mounting the whole page gives three items: the two notes, and the offer that mountNotes alone
// leaves out. No versions are passed and the mount succeeds, so notes and offers do not depend on
// a version the way text cells do.
TEST_F(FlatPlanNotes, MountedPageCarriesItsNotesAndTheOfferAfterItsCell) {
    dtpFlatPlanHandler handler(*document);
    EXPECT_TRUE(handler.mountPlannedPage(plan, nullptr, {}, false));
    const std::vector<const HostItem*> mounted = notes();
    ASSERT_EQ(mounted.size(), 3u);
    // Cells go from the last to the first without a page template: the offer comes first.
    EXPECT_EQ(mounted[0]->data.sr, 0);
    EXPECT_TRUE(mounted[0]->data.nid.empty());
    EXPECT_EQ(mounted[0]->tint, 100);
    EXPECT_EQ(mounted[2]->data.nid, u"N1");
}

// New text frames keep the texts inserted into them.
class KeptText : public dtpPageItemTextHelper {
public:
    explicit KeptText(std::vector<std::u16string>& texts) : fTexts(texts) {}
    bool importTaggedText(const std::u16string& text, int32_t, bool) override {
        fTexts.push_back(text);
        return true;
    }

private:
    std::vector<std::u16string>& fTexts;
};

class TextKeepingFrame : public NewTextFrameHelper {
public:
    TextKeepingFrame(PlaceModel& model, std::vector<std::u16string>& texts) : NewTextFrameHelper(model), fTexts(texts) {}
    std::unique_ptr<dtpPageItemTextHelper> createTextHelper() override { return std::make_unique<KeptText>(fTexts); }

private:
    std::vector<std::u16string>& fTexts;
};

class TextFactory : public PlaceFactory {
public:
    TextFactory(PlaceModel& target, PlaceModel& templ) : PlaceFactory(target, templ), fTarget(target) {}
    // New text frames get a helper each but share this factory's texts list, which they hold by
    // reference, so the factory has to outlive them.
    std::unique_ptr<dtpPageItemTextNew> createTextNew() override {
        return std::make_unique<dtpPageItemTextNew>(std::make_unique<TextKeepingFrame>(fTarget, texts));
    }
    std::vector<std::u16string> texts;

private:
    PlaceModel& fTarget;
};

TEST_F(FlatPlan, TextMarkerPerVersionLayerWithoutPageTemplate) {
    // The handler is not handed this factory. Creating it in the test is enough for new text
    // frames to come from it, as the check on texts.texts relies on.
    TextFactory texts(target, templ);
    dtpObjectDetail plan = planNamed(u"2");
    dtpPagePlan::Cell cell;
    cell.kind = 1, cell.cellID = u"T1", cell.text = u"Sale!";
    cell.left = 25.4, cell.top = 25.4, cell.right = 76.2, cell.bottom = 50.8;
    plan.pagePlan.cells = {cell};
    dtpVersionDetail onLayer, offLayer;
    onLayer.versionID = u"V1";
    // V1's mapping leads to layer L, V2's to a layer the document does not have. V2 gets no
    // marker, and the mount still counts as a success.
    onLayer.mappings[u"T"] = {u"L", u"V1", {}, {}};
    offLayer.versionID = u"V2";
    offLayer.mappings[u"T"] = {u"Missing", u"V2", {}, {}};

    dtpFlatPlanHandler handler(*document);
    EXPECT_TRUE(handler.mountPlannedPage(plan, nullptr, {onLayer, offLayer}, false));
    ASSERT_EQ(target.items.size(), 1u);
    const HostItem& marker = target.items[0];
    EXPECT_EQ(marker.layer, u"L");
    // The cell is 50.8 by 25.4 mm, which is 144 by 72 points, and starts 72 points in from the
    // left and from the top of page index 1.
    EXPECT_DOUBLE_EQ(marker.left, 72);
    EXPECT_DOUBLE_EQ(marker.top, PageLayout::pageTop(1) + 72);
    EXPECT_DOUBLE_EQ(marker.right - marker.left, 144);
    EXPECT_DOUBLE_EQ(marker.bottom - marker.top, 72);
    EXPECT_EQ(texts.texts, std::vector<std::u16string>{u"Sale!"});
    ASSERT_EQ(helper->marked.size(), 1u);
    EXPECT_EQ(helper->marked[0], std::make_pair(dtpVORNObjectRef(u"Sale!", u"CellText"), std::u16string(u"T1")));

    // No version: no marker, and the cell counts as failed.
    EXPECT_FALSE(handler.mountPlannedPage(plan, nullptr, {}, false));
    EXPECT_EQ(target.items.size(), 1u);
}

TEST_F(FlatPlan, AssetCellWithoutALayerPerVersionFails) {
    dtpObjectDetail plan = planNamed(u"2");
    plan.pagePlan.cells.resize(1);
    plan.pagePlan.cells[0].cellID = u"A1";
    plan.pagePlan.cells[0].mounts.resize(1);
    plan.pagePlan.cells[0].mounts[0].object = dtpVORNObjectRef(u"IMG-1", u"Asset");
    dtpVersionDetail first, second;
    first.versionID = u"V1";
    second.versionID = u"V2";
    dtpFlatPlanHandler handler(*document);
    EXPECT_FALSE(handler.mountPlannedPage(plan, nullptr, {first, second}, false));
    EXPECT_TRUE(target.items.empty());
    EXPECT_TRUE(helper->marked.empty());
}

// Which document a changed cell's mount asks for: its own template or layout, unless the first
// node entry of the mounted object names a pickup document, which is then picked up as a layout.
TEST_F(FlatPlan, ChangedCellIsPickedUpFromItsNodesPickupDocument) {
    // This local name hides the product() function that other tests use, so the references here
    // are written out with their type.
    const dtpVORNObjectRef product(u"P-1", u"Product"), other(u"P-2", u"Product");
    const dtpVORNObjectRef fresh(u"DOC-new", u"DTPDocument"), older(u"DOC-old", u"DTPDocument");
    using Nodes = std::vector<dtpPagePlan::NodeEntry>;
    // Type 2 is a mount from the cell's own template, type 3 a pickup as a layout. The first entry
    // for the mounted object decides: an entry for P-2 ahead of it is passed over, and whether the
    // pickup was already done makes no difference. If the matching entry names no document, the
    // cell's own TPL-1 is used.
    const struct {
        const char* what;
        Nodes nodes;
        const char16_t* source;
        int32_t type;
    } cases[] = {
        {"no node entry", {}, u"TPL-1", 2},
        {"a node without a pickup document", {{product, {}, u"", false}}, u"TPL-1", 2},
        {"another object's node", {{other, fresh, u"4", false}}, u"TPL-1", 2},
        {"the object's node", {{other, older, u"1", true}, {product, fresh, u"4", false}}, u"DOC-new", 3},
        {"a pickup already done", {{product, fresh, u"4", true}}, u"DOC-new", 3},
        {"the first of two entries", {{product, fresh, u"4", false}, {product, older, u"1", false}}, u"DOC-new", 3},
    };
    docmodel_test::FakeVersions versions;
    for (const auto& c : cases) {
        std::u16string source;
        // Neither -1 nor an empty source is an expected value, so a case in which no mount event
        // arrives fails instead of passing on values left by the case before.
        int32_t type = -1;
        LogicEventObserver mounts([&](dtpVORNLogicEvent& events) {
            if (events.getEventCode() == dtpVORNLogicEvent::kBeforeMount && events.getPlaceData()) {
                source = events.getPlaceData()->mountSource;
                type = events.getPlaceData()->mountType;
            }
        });
        dtpObjectDetail plan = planNamed(u"2");
        plan.pagePlan.cells.resize(1);
        dtpPagePlan::Cell& cell = plan.pagePlan.cells[0];
        cell.cellID = u"C1";
        cell.mounts.resize(1);
        cell.mounts[0].object = product;
        cell.mounts[0].placeObject = dtpVORNObjectRef(u"TPL-1", u"DTPDocument");
        cell.mounts[0].isTemplate = true;
        cell.nodes = c.nodes;
        dtpFlatPlanHandler handler(*document);
        handler.planChangeCell(plan, 0);  // no server documents here: only the request is looked at
        EXPECT_EQ(source, c.source) << c.what;
        EXPECT_EQ(type, c.type) << c.what;
    }
}

}  // namespace

namespace {

// A cell changes only on a page numbered above 0: a plan for page 0 mounts nothing.
TEST_F(FlatPlan, ChangedCellOfAPlanForPageZeroIsRefused) {
    dtpObjectDetail plan = planNamed(u"0");
    plan.pagePlan.cells.resize(1);
    plan.pagePlan.cells[0].cellID = u"C1";
    plan.pagePlan.cells[0].mounts.resize(1);
    plan.pagePlan.cells[0].mounts[0].object = dtpVORNObjectRef(u"P-1", u"Product");
    // Without server documents a cell change can also fail later on, so a false result alone would
    // not show where it stopped. The flag shows that the refusal comes before the mount begins.
    bool mounted = false;
    LogicEventObserver mounts([&](dtpVORNLogicEvent& events) {
        if (events.getEventCode() == dtpVORNLogicEvent::kBeforeMount) mounted = true;
    });
    dtpFlatPlanHandler handler(*document);
    EXPECT_FALSE(handler.planChangeCell(plan, 0));
    EXPECT_FALSE(mounted);
}

}  // namespace
