// The document façade on stand-in documents: its command sequences and undo steps, the answers
// without a document model, and the operations that need no server (engines faked).
#include "ScopedInstall.h"
#include "LogicTestSupport.h"

#include "IinVORNLogicDocCmd.h"
#include "ITextModel.h"
#include "TextFrames.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"
#include "dtpVariantPlanEntry.h"
#include "dtpXMLActionHandler.h"
#include "inVORNPageFactory.h"
#include "inVORNPageItemHelper.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace {

// Name of the undo step that placing leaves in the journal, shared by the placing tests.
constexpr const char16_t* kPlaceStep = u"Place VORN Objects";

// The place entry: each call adds a frame to the document, is recorded with the layer, version
// and context it was given and consumes one item; it answers from the script, true past its end.
class FakePlaceEntry : public dtpXMLActionHandler {
public:
    // What one call of the entry was given. item is the request's position before the call moved
    // it on.
    struct Call {
        std::u16string layer, version, context;
        uint64_t item = 0;
        // With this comparison a test can check a whole call at once instead of field by field.
        bool operator==(const Call&) const = default;
    };
    FakePlaceEntry(IDataBase* db, UID spread) : fDb(db), fSpread(spread) {}
    ScopedInstance<dtpXMLActionHandler> installed{this};  // while it lives
    bool performPlace(dtpDocument&, dtpPlaceData& request, const std::u16string& layer) override {
        // The call is recorded before the position is moved on, so item is the index of the object
        // being placed: 0 for the first.
        calls.push_back({layer, request.versionDetail.versionID, request.versionDetail.context.id, request.currentItem});
        // A real change to the document is needed here. It lets the tests tell from the number of
        // objects whether a pass was kept.
        DocumentModel::CreatePageItem(fDb, fSpread, {0, 0, 10, 10});
        // Moving on is the entry's duty, as the caller loops over the request by this position.
        // Switching it off imitates an entry that makes no progress.
        if (advance)
            ++request.currentItem;
        // The script is indexed by the number of calls recorded, so clearing calls also starts it
        // over. With answers {true, false} the first call succeeds, the second fails and a third
        // would succeed.
        const size_t index = calls.size() - 1;
        return index < answers.size() ? answers[index] : true;
    }
    std::vector<Call> calls;
    std::vector<bool> answers;
    bool advance = true;

private:
    IDataBase* fDb;
    UID fSpread;
};

// The variant entry: each operation is recorded per variant and fails when one of its variants is failing.
class FakeVariantEntry : public dtpVariantPlanEntry {
public:
    ScopedInstance<dtpVariantPlanEntry> installed{this};  // while it lives
    std::unique_ptr<dtpDocumentHelper> createDocFromVariantPlan(const dtpObjectDetail&, const dtpVariantInfo&) override {
        return nullptr;
    }
    bool mountPlanVariants(dtpDocument&, const dtpObjectDetail&, const std::vector<dtpVariantInfo>& variants) override {
        return answer(u"mount ", variants);
    }
    bool processVariantContent(dtpDocument&, const dtpObjectDetail&, const std::vector<dtpVariantInfo>& variants,
                               bool remove) override {
        return answer(remove ? u"remove " : u"copy ", variants);
    }
    // The sibling's ID goes into the recorded text, so a call for V1 with sibling V9 reads
    // "sibling V9 V1".
    bool processCopySiblingVariantContent(dtpDocument&, const dtpObjectDetail&, const std::u16string& sibling,
                                          const std::vector<dtpVariantInfo>& variants, bool) override {
        return answer(u"sibling " + sibling + u" ", variants);
    }
    // The variant is recorded once however many cells are passed, so cells 0 and 1 for V3 leave a
    // single "cells V3".
    bool cellAction(dtpDocument&, const dtpObjectDetail&, const std::vector<dtpVORNPlaceDataHolder::MountedItemInfo>&,
                    const std::vector<int32_t>&, const dtpVariantInfo& variant) override {
        return answer(u"cells ", {variant});
    }
    std::u16string variantLayerName(const dtpObjectDetail&, const dtpVariantInfo&, const std::u16string& name) override {
        return name;
    }
    std::vector<std::u16string> calls;
    // IDs of the variants that are to fail. A test may change the set between calls.
    std::set<std::u16string> failing;

private:
    // Every variant is handled; false when one of them fails.
    bool answer(const std::u16string& operation, const std::vector<dtpVariantInfo>& variants) {
        bool done = true;
        for (const dtpVariantInfo& variant : variants) {
            calls.push_back(operation + variant.versionObjectID);
            // A failure is remembered but does not end the loop. With V2 and V3 failing, a call
            // for V1, V2 and V3 records all three and answers false.
            done = failing.count(variant.versionObjectID) == 0 && done;
        }
        return done;
    }
};

dtpVariantInfo variant(const char16_t* id) {
    dtpVariantInfo info;
    info.versionObjectID = id;
    return info;
}

dtpVORNObjectRef product(const char16_t* id) { return dtpVORNObjectRef(id, u"Product"); }

// Fixture with one new document, its first spread and the document façade on it. The helpers read
// the journal and count objects for that document, so other documents a test makes do not disturb
// the numbers.
class DocumentFacade : public LogicHost {
protected:
    DocumentFacade() {
        db = DocumentModel::NewDocument();
        spread = firstSpread(db);
        docCmd = docCmdOf(db);
        // The message recorder is shared by the whole process, so alerts of earlier tests are
        // dropped before this one counts its own.
        dtpUserMessageRecorder::getInstance().clear();
    }

    std::vector<std::u16string> steps() { return app.GetJournal().UndoStepNames(db); }
    // This counts all UIDs of the database, not just page items. Tests compare it with an earlier
    // count instead of a fixed number.
    size_t objects() const { return db->GetUIDs().size(); }
    // A request for the objects, placed at the point.
    static dtpPlaceData request(std::initializer_list<const char16_t*> objects) {
        dtpPlaceData data;
        for (const char16_t* object : objects)
            data.addObjectPlace(product(object));
        return data;
    }

    inVORNPageFactory factory;
    // Declared after the factory it points to, so it is destroyed first and the installed pointer
    // does not outlive its object.
    ScopedInstance<dtpPageFactory> installedFactory{&factory};
    IDataBase* db = nullptr;
    UID spread = kInvalidUID;
    InterfacePtr<IinVORNLogicDocCmd> docCmd;
};

TEST_F(DocumentFacade, IsOnEveryDocument) {
    ASSERT_TRUE(docCmd);
    // A second document shows that the interface comes with documents in general and not from
    // something the fixture did to its own.
    IDataBase* other = DocumentModel::NewDocument();
    EXPECT_TRUE(InterfacePtr<IinVORNLogicDocCmd>(UIDRef(other, other->GetRootUID()), UseDefaultIID()));
}

// Each multi-version entry places the whole request again, on the entry's layer with its version
// and context; all of it is one undo step, kept also when a pass fails.
TEST_F(DocumentFacade, MultiVersionEntriesPlaceTheRequestOncePerEntryInOneUndoStep) {
    struct Case {
        std::vector<bool> answers;
        bool result;
        size_t calls;
    };
    // With two objects and two entries, a run without failures takes 2 x 2 = 4 calls. If the first
    // call fails, the first entry ends after one and the second still makes two, which is 3. If
    // the third call fails, the first entry made two and the second ends at once, again 3.
    const Case cases[] = {
        {{}, true, 4},
        {{false}, false, 3},  // a failed pass ends its entry; the next entry places all the same
        {{true, true, false}, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.answers));
        // The entry lives for one round, so its recorded calls and its installation end before the
        // next case begins.
        FakePlaceEntry entry(db, spread);
        entry.answers = c.answers;
        dtpPlaceData data = request({u"P-100", u"P-200"});
        // The entries bring their own version and context but no workspace. The check at the end
        // of the loop makes sure that this one survives them.
        data.versionDetail.workspace = dtpWorkspaceID(u"ws");
        data.addMultiVersion(u"Text", u"V1", dtpContextID(u"en"));
        data.addMultiVersion(u"Prices", u"V2", dtpContextID(u"de"));
        // The cases share one document, so steps and objects are compared with the counts at the
        // start of the round.
        const size_t stepsBefore = steps().size();
        const size_t objectsBefore = objects();
        EXPECT_EQ(docCmd->place(data), c.result);
        ASSERT_EQ(entry.calls.size(), c.calls);
        // The first call has to start at item 0 and already carry the first entry's layer, version
        // and context.
        EXPECT_EQ(entry.calls.front(), (FakePlaceEntry::Call{u"Text", u"V1", u"en", 0}));
        EXPECT_EQ(entry.calls.back().layer, u"Prices");
        EXPECT_EQ(entry.calls.back().version, u"V2");
        EXPECT_EQ(steps().size(), stepsBefore + 1);
        EXPECT_EQ(steps().back(), kPlaceStep);
        EXPECT_EQ(objects(), objectsBefore + c.calls) << "what was placed stays";
        EXPECT_EQ(data.layer, u"Prices") << "the request keeps the last entry";
        EXPECT_EQ(data.versionDetail.workspace.id, u"ws");
    }
}

TEST_F(DocumentFacade, WithoutMultiVersionsEachPassIsAnUndoStepOfItsOwnUntilOneFails) {
    FakePlaceEntry entry(db, spread);
    dtpPlaceData data = request({u"P-100", u"P-200", u"P-300"});
    // Three objects take three passes, and each pass is a step of its own, in contrast to the
    // single step of a request with multi-version entries.
    EXPECT_TRUE(docCmd->place(data));
    EXPECT_EQ(steps(), (std::vector<std::u16string>{kPlaceStep, kPlaceStep, kPlaceStep}));
    // Without entries the layer, version and context stay as the request has them, here empty. The
    // last pass saw item 2, the third object.
    EXPECT_EQ(entry.calls.back(), (FakePlaceEntry::Call{u"", u"", u"", 2}));

    // Clearing the calls also restarts the scripted answers. The request is used again although
    // its position had moved past the last object, and the calls counted below show that placing
    // starts over.
    entry.calls.clear();
    entry.answers = {true, false};
    const size_t objectsBefore = objects();
    EXPECT_FALSE(docCmd->place(data));
    EXPECT_EQ(entry.calls.size(), 2u);
    // Three steps come from the first request and two from this one: the pass that succeeded and
    // the pass that failed. The third object is not tried.
    EXPECT_EQ(steps().size(), 5u) << "the failed pass is committed too";
    EXPECT_EQ(objects(), objectsBefore + 2);
}

TEST_F(DocumentFacade, APlaceThatCannotGoOnChangesNothingAndEnds) {
    FakePlaceEntry entry(db, spread);
    // A request without objects is refused before the entry is asked, so neither a call nor an
    // undo step results.
    dtpPlaceData empty;
    EXPECT_FALSE(docCmd->place(empty));
    EXPECT_TRUE(entry.calls.empty());
    EXPECT_TRUE(steps().empty());

    // An entry that consumes nothing would be asked for the same item for ever.
    entry.advance = false;
    dtpPlaceData stuck = request({u"P-100"});
    EXPECT_FALSE(docCmd->place(stuck));
    // One call is enough to notice that the position did not move. The result is false although
    // the entry itself answered true.
    EXPECT_EQ(entry.calls.size(), 1u);
}

// Without the host document interface every operation asserts "doc" and answers its neutral value.
TEST_F(DocumentFacade, WithoutTheDocumentInterfaceEveryOperationAnswersItsNeutralValue) {
    dtpLog::getInstance().configure();  // so that assertions reach the last error text
    // Both fakes are installed so that the end of the test can show that no operation got as far
    // as its handler.
    FakePlaceEntry entry(db, spread);
    FakeVariantEntry variants;
    dtpObjectDetail plan;
    // The plan has two variants because getUnmountedVariants is expected to answer with both of
    // them when there is no document to look at.
    plan.pagePlan.planVariants = {variant(u"V1"), variant(u"V2")};
    // This count is taken before the page item below is created, which is why the final check
    // allows for one more object.
    const size_t objectsBefore = objects();
    // The interface is taken from the document boss itself, not from one document. docCmd was
    // obtained earlier and stays usable, so its operations run and find the document missing.
    app.Registry().RemoveInterface(kDocBoss, IID_IDOCUMENT);
    struct Case {
        const char* operation;
        // Runs the operation and tells whether the answer was the neutral one, so true means as
        // expected whatever type the operation returns.
        std::function<bool()> neutral;
        // The last error logged: the assertion, unless the operation reports its failure after it.
        const char16_t* lastError = u", doc";
    };
    // A real page item, so that canSetFrameID and isMarkedPlaceOf are not refused for want of an
    // item.
    const UIDRef item(db, DocumentModel::CreatePageItem(db, spread, {0, 0, 5, 5}));
    // Neutral does not mean false throughout: areAllVariantsMounted and removeTransformations
    // answer true, and getUnmountedVariants gives back the plan's two variants. Code that calls
    // these relies on the particular value, so a change here is a change of behaviour.
    const Case cases[] = {
        {"place", [&] { dtpPlaceData d = request({u"P-100"}); return !docCmd->place(d); }},
        {"saveDocToDB", [&] {
             // The states are an output argument. The case checks that they stay empty as well as
             // that the result is false.
             std::vector<dtpPagePlanState> states;
             return !docCmd->saveDocToDB(0, product(u"S"), dtpContextID(), true, states) && states.empty();
         }},
        {"update", [&] { return !docCmd->update(dtpUpdateOptions(), UIDRef::gNull); }, u"UpdateProblemKey"},
        {"checkPlansForPublication", [&] { return docCmd->checkPlansForPublication({u"12"}, product(u"P")).empty(); }},
        {"getLayerMap", [&] { return docCmd->getLayerMap().empty(); }},
        {"canUpdateLayer", [&] { return !docCmd->canUpdateLayer(u"Layer 1"); }},
        {"setPagePlaceData", [&] { return !docCmd->setPagePlaceData(1, {}); }},
        {"getDocumentUpdateData", [&] { return docCmd->getDocumentUpdateData(false).empty(); }},
        {"mountPlannedPage", [&] { return !docCmd->mountPlannedPage(plan); }},
        {"getPlacedObjects", [&] { return docCmd->getPlacedObjects().empty(); }},
        {"getDocumentToPlanMap", [&] { return docCmd->getDocumentToPlanMap().empty(); }},
        {"getPlanMountedOnPage", [&] { return docCmd->getPlanMountedOnPage(10, 10).empty(); }},
        {"getPageToPlanMap", [&] { return docCmd->getPageToPlanMap().empty(); }},
        {"getItemsMountedFromPlan", [&] { return docCmd->getItemsMountedFromPlan(u"12").empty(); }},
        {"getMountedPlanInfo", [&] { return docCmd->getMountedPlanInfo(u"").empty(); }},
        {"getLayerVersionUsage", [&] { return docCmd->getLayerVersionUsage().empty(); }},
        {"getPageItemDataHolders", [&] { return docCmd->getPageItemDataHolders().empty(); }},
        {"ensureUniqueFrameIDs", [&] { return !docCmd->ensureUniqueFrameIDs(); }},
        {"canSetFrameID", [&] { return !docCmd->canSetFrameID(item, u"F1"); }},
        {"isMarkedPlaceOf", [&] { return !docCmd->isMarkedPlaceOf(product(u"P-100"), UIDList(item)); }},
        {"dumpDocumentToString", [&] { return docCmd->dumpDocumentToString(0).empty(); }},
        {"getVORNDocData", [&] { return docCmd->getVORNDocData() == dtpVORNDocDataHolder(); }},
        {"getMountedItems", [&] { return docCmd->getMountedItems().empty(); }},
        {"getUnmountedVariants", [&] { return docCmd->getUnmountedVariants(plan).size() == 2; }},
        {"getVariantSourceTargets", [&] { return docCmd->getVariantSourceTargets(plan).empty(); }},
        {"mountPlanVariants", [&] { return !docCmd->mountPlanVariants(plan, {variant(u"V1")}); }},
        {"areAllVariantsMounted", [&] { return docCmd->areAllVariantsMounted(); }},
        {"removeTransformations", [&] { return docCmd->removeTransformations({}); }},
        {"cellAction", [&] { return !docCmd->cellAction(plan, {}, {0}, variant(u"V1")); }},
        {"refreshPagePlanState", [&] { return docCmd->refreshPagePlanState(product(u"P")).empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // A known text is logged first, so the assertion of the previous operation cannot pass for
        // that of the next one.
        DTP_LOG(dtpLog::kError, "next operation\n");
        EXPECT_TRUE(c.neutral());
        const std::u16string error = dtpLog::getInstance().getLastErrorText();
        // The comparison looks at the end of the text alone, as the logged line may have more in
        // front of the message.
        EXPECT_TRUE(error.ends_with(c.lastError)) << dtpVORNStringUtils::toUTF8(error);
    }
    EXPECT_TRUE(entry.calls.empty());
    EXPECT_TRUE(variants.calls.empty());
    // The one additional object is the page item made for the cases. The operations themselves
    // added nothing.
    EXPECT_EQ(objects(), objectsBefore + 1);
    // The registration is put back by hand at the end. The checks in between do not leave the test
    // early, so this line is reached even when one of them fails.
    app.Registry().AddInterface(kDocBoss, IID_IDOCUMENT, kDocumentImpl);
}

// A range the item does not hold fails the update, alerted, and leaves nothing behind.
TEST_F(DocumentFacade, AnUpdateOfARangeTheItemDoesNotHoldFailsAndChangesNothing) {
    const UIDRef frame(db, TextFrames::CreateTextFrame(db, spread, {10, 10, 200, 100}));
    // The story gets three characters, so the range from 10 to 20 asked for below lies wholly
    // beyond its text.
    InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame.GetUID()), IID_ITEXTMODEL)->Insert(0, u"abc");
    // Taken after the frame has been set up, so the comparison covers the update alone.
    const size_t stepsBefore = steps().size();
    dtpUpdateOptions options;
    options.rangeStart = 10;
    options.rangeEnd = 20;
    EXPECT_FALSE(docCmd->update(options, frame));
    EXPECT_EQ(recordedAlerts(), std::vector<std::u16string>{u"0xa7a00kVORNUpdateProblemKey"});
    EXPECT_EQ(steps().size(), stepsBefore);
    // This comes after the alerts have been checked, so that an alert of this second failure would
    // not mix with those of the first.
    EXPECT_FALSE(docCmd->update(options, UIDRef(db, kInvalidUID))) << "no page item";
}

TEST_F(DocumentFacade, VariantOperationsHandleEveryVariantAndAlertTheFirstFailureOnce) {
    FakeVariantEntry variants;
    dtpObjectDetail plan;
    // A mount without variants counts as failed, yet it raises no alert, since there was no
    // variant that could fail.
    EXPECT_FALSE(docCmd->mountPlanVariants(plan, {})) << "no variant";
    EXPECT_TRUE(recordedAlerts().empty());
    EXPECT_EQ(steps(), std::vector<std::u16string>{}) << "an empty plain sequence leaves no step";

    // No variant is set to fail yet, so this is the successful case, and it adds no alert to the
    // list checked below.
    EXPECT_TRUE(docCmd->mountPlanVariants(plan, {variant(u"V1"), variant(u"V2")}));
    variants.failing = {u"V2", u"V3"};
    // The calls of the successful mount are dropped, so the list compared below begins with the
    // failing one.
    variants.calls.clear();
    // Two of the three variants fail, V2 and V3. All three are still handled, and the two failures
    // together give one alert.
    EXPECT_FALSE(docCmd->mountPlanVariants(plan, {variant(u"V1"), variant(u"V2"), variant(u"V3")}));
    // The last argument 1 selects removal, which the fake records as "remove". The outcome is
    // visible through the recorded call and the alert.
    docCmd->processVariantContent(plan, {variant(u"V2")}, 1);
    // V1 is not among the failing variants, so this call adds to the recorded calls but not to the
    // alerts.
    docCmd->processCopySiblingVariantContent(plan, u"V9", {variant(u"V1")}, 0);
    // A failing cell action answers false and raises no alert, which leaves two alerts for three
    // failing calls.
    EXPECT_FALSE(docCmd->cellAction(plan, {}, {0, 1}, variant(u"V3")));
    EXPECT_EQ(variants.calls, (std::vector<std::u16string>{u"mount V1", u"mount V2", u"mount V3", u"remove V2",
                                                          u"sibling V9 V1", u"cells V3"}));
    EXPECT_EQ(recordedAlerts(), (std::vector<std::u16string>{u"0xa7a00kVORNMountPageErrorStringKey",
                                                            u"0xa7a00kVORNMountPageErrorStringKey"}))
        << "once per failing call: the mount and the content copy";
}

class MarkedItems : public DocumentFacade {
protected:
    // The frames differ in their left and top alone. The size is fixed at 50 by 20, as the tests
    // look at positions.
    UIDRef frameAt(double left, double top) {
        return UIDRef(db, TextFrames::CreateTextFrame(db, spread, {left, top, left + 50, top + 20}));
    }
    // The record is read from the item through the page item helper and not through the façade, so
    // the tests see what was stored.
    dtpVORNPlaceDataHolder placeOf(const UIDRef& item) {
        return inVORNPageItemHelper(item).getPlaceDataHolder();
    }
    // The database is taken from the first item and just the UIDs from the rest. The list must
    // therefore not be empty, and its items must belong to one document.
    static UIDList list(std::initializer_list<UIDRef> items) {
        UIDList result(items.begin()->GetDataBase());
        for (const UIDRef& item : items)
            result.Append(item.GetUID());
        return result;
    }
};

TEST_F(MarkedItems, MarkingTiesTheItemsToTheObjectAtTheFirstMarksPlace) {
    // a is further up and b further left, so the expected position (40, 200) is the corner of
    // neither: 40 comes from b and 200 from a. Taking the first item's corner, or that of the
    // leftmost, would fail here.
    const UIDRef a = frameAt(100, 200), b = frameAt(40, 300), c = frameAt(400, 500);
    const dtpVORNObjectRef object = product(u"P-100");
    // Asked before marking, so that the true answer below is known to come from the mark.
    EXPECT_FALSE(docCmd->isMarkedPlaceOf(object, list({a, b})));
    docCmd->markAsPlace(object, list({a, b}));
    EXPECT_EQ(steps().back(), u"Mark as Placed");
    EXPECT_TRUE(docCmd->isMarkedPlaceOf(object, list({a, b})));
    EXPECT_FALSE(docCmd->isMarkedPlaceOf(object, list({a, c}))) << "c is not marked";
    EXPECT_FALSE(docCmd->isMarkedPlaceOf(product(u"P-200"), list({a})));
    // An empty list is not the object's place, although there is no item in it that would
    // contradict.
    EXPECT_FALSE(docCmd->isMarkedPlaceOf(object, UIDList(db)));
    // UIDs are numbers within one database. The same number in another document must not be taken
    // for the marked frame.
    IDataBase* other = DocumentModel::NewDocument();
    EXPECT_FALSE(docCmd->isMarkedPlaceOf(object, UIDList(UIDRef(other, a.GetUID()))));

    // The position is the smallest left and top of the items; a later mark of the same object
    // keeps the place of the first.
    EXPECT_EQ(placeOf(a).x, 40);
    EXPECT_EQ(placeOf(a).y, 200);
    // c stands at (400, 500), far from the others, so its record would show a position computed
    // anew.
    docCmd->markAsPlace(object, list({c}));
    EXPECT_TRUE(docCmd->isMarkedPlaceOf(object, list({a, b, c})));
    EXPECT_EQ(placeOf(c).x, 40);
    EXPECT_EQ(placeOf(c).y, 200);
}

TEST_F(MarkedItems, MarkingItemsThatAreNoPageItemsWritesNoPlaceRecord) {
    const UIDRef frame = frameAt(100, 200);
    // The list belongs to the right document but names no item in it, so the call has nothing to
    // write a record on.
    docCmd->markAsPlace(product(u"P-100"), UIDList(UIDRef(db, kInvalidUID)));
    EXPECT_TRUE(docCmd->getMountedItems().empty());
    // The frame that does exist must not be picked up in place of the invalid item. Its record
    // still equals an empty one.
    EXPECT_EQ(placeOf(frame), dtpVORNPlaceDataHolder());
}

TEST_F(DocumentFacade, ADumpToAFileThatCannotBeOpenedCreatesNothing) {
    // The folder is missing and not just the file. The check below is on the folder, which shows
    // that the dump does not create directories on its way.
    const std::filesystem::path missing = home / "no-such-folder" / "dump.txt";
    docCmd->dumpDocument(missing.u16string(), 0);
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
    // A pipe is refused at once, never waited on, and stays a pipe.
    const std::filesystem::path pipe = home / "pipe";
    // Opening a pipe for writing normally waits until somebody reads from it. Nobody does here, so
    // a plain open would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    docCmd->dumpDocument(pipe.u16string(), 0);
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    const std::filesystem::path dump = home / "dump.txt";
    docCmd->dumpDocument(dump.u16string(), 0);
    // The file has to be as long as the text of the same dump, so nothing was cut off or added in
    // writing.
    EXPECT_EQ(std::filesystem::file_size(dump), docCmd->dumpDocumentToString(0).size());
    // Rules out that the two sizes agreed merely because both dumps were empty.
    EXPECT_FALSE(docCmd->dumpDocumentToString(0).empty());
}

}  // namespace
