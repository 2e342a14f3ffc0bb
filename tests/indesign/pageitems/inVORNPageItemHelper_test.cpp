// The base host helper of page items, the kind decision of createPageItem and the page factory.
#include "LogicTestSupport.h"

#include "CmdUtils.h"
#include "CPMUnknown.h"
#include "IDocumentLayer.h"
#include "IGraphicAttributes.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "ILockPosition.h"
#include "IVORNForeignPageItem.h"
#include "IinVORNPageItemData.h"
#include "PageItemCmdData.h"
#include "PlugInRegistration.h"
#include "TextFrames.h"
#include "XMLStructure.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemText.h"
#include "inVORNPageItemTextHelper.h"
#include "dtpPageItemGroup.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"
#include "inVORNBaseCommandSequence.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageFactory.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemIdentity.h"

namespace {

// The other plug-in's page-item interface, recording its calls.
constexpr ImplementationID kFakeForeignImpl{0x99101};
// The interface is created by the host and not by the test, so its calls are recorded in a global.
// The fixture clears it, since it would otherwise carry calls from one test into the next.
std::vector<std::string> gForeignCalls;

// Each call is turned into a short string, so that one comparison of the list checks which calls
// were made, with which arguments and in which order.
class FakeForeignPageItem : public CPMUnknown<IVORNForeignPageItem> {
public:
    explicit FakeForeignPageItem(Boss* boss) : CPMUnknown<IVORNForeignPageItem>(boss) {}
    void beforeSplit(double top) override { gForeignCalls.push_back("split " + std::to_string(int(top))); }
    void syncItemDataState(bool splits, bool fit) override {
        // The two digits are the flags in parameter order: splits true and fit false would give
        // "sync 10".
        gForeignCalls.push_back(std::string("sync ") + (splits ? "1" : "0") + (fit ? "1" : "0"));
    }
    void beforeDelete() override { gForeignCalls.push_back("delete"); }
};
// Ties the class to its implementation ID, by which withForeignInterface can then add it to a
// boss.
CREATE_PMINTERFACE(FakeForeignPageItem, kFakeForeignImpl);

// Fixture with a new two-page document for each test. It counts commands by class, because much of
// what is tested is that a call without effect sends none.
class PageItemHelper : public LogicHost {
protected:
    PageItemHelper() {
        DocumentSetup setup;
        setup.pages = 2;
        db = DocumentModel::NewDocument(setup);
        spread = firstSpread(db);
        gForeignCalls.clear();
        dtpLog::getInstance().configure();  // so that assertions and errors reach the last error text
    }
    UID item(const PMRect& bounds, UID parent = kInvalidUID, ClassID cls = kSplineItemBoss) {
        // kInvalidUID counts as false, so leaving out the parent puts the item directly on the
        // spread.
        return DocumentModel::CreatePageItem(db, parent ? parent : spread, bounds, kInvalidUID, cls);
    }
    int32_t commands(ClassID cls) const { return HostApp::Current()->Commands().CountOf(cls); }
    void withForeignInterface() {
        // The interface is added to the general page-item boss, and the spline items used by the
        // test receive it through that. Nothing has it until this is called, which is how the case
        // without the other plug-in is tested.
        app.Registry().AddInterface(kPageItemBoss, IID_IVORNFOREIGNPAGEITEM, kFakeForeignImpl);
    }
    IDataBase* db = nullptr;
    UID spread = kInvalidUID;
};

TEST_F(PageItemHelper, UnchangedTopBottomAndDataIssueNoCommand) {
    UID a = item({10, 20, 110, 220});
    inVORNPageItemHelper helper(UIDRef(db, a));
    EXPECT_EQ(helper.setTop(20), 20);
    EXPECT_EQ(helper.setBottom(220), 220);
    // Writing back the record just read must be recognised as no change; the count of data
    // commands below stays at 0.
    helper.setVORNPageItemData(*helper.getVORNPageItemData());
    EXPECT_EQ(commands(kSetBoundingBoxCmdBoss), 0);
    EXPECT_EQ(commands(kinVORNSetPageItemDataCmdBoss), 0);

    // The setters return the edge as it was before the call: the bottom goes from 220 to 300 and
    // 220 comes back.
    EXPECT_EQ(helper.setBottom(300), 220);
    EXPECT_EQ(helper.setTop(30), 20);
    // Each setter moves its own edge and leaves the opposite one in place, so the item grows or
    // shrinks and is not shifted.
    EXPECT_EQ(helper.getLocation(), (dtpRect{10, 30, 110, 300}));
    // Two edges changed, one command each; the two calls with equal values at the start added
    // none.
    EXPECT_EQ(commands(kSetBoundingBoxCmdBoss), 2);

    dtpVORNPageItemDataHolder record;
    record.fitHeightToContent = true;
    helper.setVORNPageItemData(record);
    EXPECT_TRUE(helper.getVORNPageItemData()->fitHeightToContent);
    EXPECT_EQ(commands(kinVORNSetPageItemDataCmdBoss), 1);
}

TEST_F(PageItemHelper, WithoutTheDataInterfaceTheRecordIsEmptyAndWritingItBackDoesNothing) {
    // Removed before the item is made, so that the item comes into being without its data
    // interface.
    app.Registry().RemoveInterface(kPageItemBoss, IID_IINVORNPAGEITEMDATA);
    inVORNPageItemHelper helper(UIDRef(db, item({0, 0, 10, 10})));
    // The answer is a pointer to an empty record and not null, so it can be dereferenced here even
    // though the item has no data. The lack is reported through the log.
    const dtpVORNPageItemDataHolder* record = helper.getVORNPageItemData();
    EXPECT_EQ(*record, dtpVORNPageItemDataHolder());
    EXPECT_NE(dtpLog::getInstance().getLastErrorText().find(u"itemData"), std::u16string::npos);
    // The empty record equals what the helper reads, so this counts as unchanged and sends no
    // command to an item that could not store it.
    helper.setVORNPageItemData(*record);
    EXPECT_EQ(commands(kinVORNSetPageItemDataCmdBoss), 0);
}

TEST_F(PageItemHelper, FillSwatchByNameAndATintEvenWithoutTheSwatch) {
    UID a = item({0, 0, 10, 10});
    inVORNPageItemHelper helper(UIDRef(db, a));
    InterfacePtr<IGraphicAttributes> fill(db, a, IID_IGRAPHICATTRIBUTES);
    // The document has no such swatch. The swatch name stays empty and no fill command is sent,
    // but the tint of 50 is applied all the same.
    helper.applyFillSwatch(u"Orange", 50);
    EXPECT_EQ(fill->GetFillSwatch(), u"");
    EXPECT_EQ(fill->GetFillTint(), 50);
    EXPECT_EQ(commands(kFillCmdBoss), 0);
    helper.applyFillSwatch(u"Black", 100);
    EXPECT_EQ(fill->GetFillSwatch(), u"Black");
    // The count is a total over both calls. Sending a tint command along with each call would make
    // it 2.
    EXPECT_EQ(commands(kFillTintCmdBoss), 1);
}

TEST_F(PageItemHelper, AnItemInALockedGroupCannotMove) {
    // Two nested groups, with the lock set on the outer one: a helper that looked just at the
    // item's direct parent would miss it.
    UID outer = item({0, 0, 100, 100}, kInvalidUID, kGroupItemBoss);
    UID inner = item({0, 0, 100, 100}, outer, kGroupItemBoss);
    UID a = item({10, 10, 20, 20}, inner);
    inVORNPageItemHelper helper(UIDRef(db, a));
    EXPECT_TRUE(helper.canMove());
    InterfacePtr<ILockPosition>(db, outer, IID_ILOCKPOSITION)->SetLocked(true);
    EXPECT_FALSE(helper.canMove());
    // The group is unlocked again so that the item's own lock is the sole reason for the next
    // refusal.
    InterfacePtr<ILockPosition>(db, outer, IID_ILOCKPOSITION)->SetLocked(false);
    InterfacePtr<ILockPosition>(db, a, IID_ILOCKPOSITION)->SetLocked(true);
    EXPECT_FALSE(helper.canMove());
}

TEST_F(PageItemHelper, LayerNameAndLockedLayer) {
    UID a = item({0, 0, 10, 10});
    inVORNPageItemHelper helper(UIDRef(db, a));
    EXPECT_EQ(helper.getLayerName(), u"Layer 1");
    EXPECT_TRUE(helper.canModify());
    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    // canModify depends on the layer's lock, whereas canMove above was refused through position
    // locks on the item and its groups.
    InterfacePtr<IDocumentLayer>(db, layers->GetNthLayerUID(0), IID_IDOCUMENTLAYER)->SetLocked(true);
    EXPECT_FALSE(helper.canModify());
    // A helper without an item answers false instead of failing.
    EXPECT_FALSE(inVORNPageItemHelper().canModify());
}

TEST_F(PageItemHelper, DuplicateInsideAGroupStaysInTheGroupAtTheSamePlace) {
    UID group = item({0, 0, 200, 200}, kInvalidUID, kGroupItemBoss);
    UID text = TextFrames::CreateTextFrame(db, group, {10, 10, 100, 100});
    inVORNPageItemHelper helper(UIDRef(db, text));
    std::unique_ptr<dtpPageItem> copy = helper.duplicate();
    ASSERT_TRUE(copy);
    // The item hands out its helper through a general interface; the cast is needed to reach the
    // host's UIDRef.
    auto* copyHelper = dynamic_cast<inVORNPageItemHelper*>(copy->getPageItemHelper());
    ASSERT_TRUE(copyHelper);
    UID copyUID = copyHelper->getFrameUIDRef().GetUID();
    EXPECT_NE(copyUID, text);
    // The copy must have the group as its parent. Placed on the spread instead, it would no longer
    // belong to the group.
    EXPECT_EQ(InterfacePtr<IHierarchy>(db, copyUID, IID_IHIERARCHY)->GetParentUID(), group);
    EXPECT_EQ(copyHelper->getLocation(), helper.getLocation());
}

TEST_F(PageItemHelper, ClassificationAndPagePositions) {
    UID text = TextFrames::CreateTextFrame(db, spread, {10, 10, 100, 100});
    UID group = item({0, 0, 50, 50}, kInvalidUID, kGroupItemBoss);
    UID member = item({0, 0, 10, 10}, group);
    // This item does not have the group class itself; it holds a group item. isGroupItem accepts
    // it with false and refuses it with true, while a childless member is refused even with false.
    UID groupOfGroups = item({0, 0, 50, 50}, kInvalidUID, kPageItemBoss);
    item({0, 0, 10, 10}, groupOfGroups, kGroupItemBoss);
    auto h = [&](UID uid) { return inVORNPageItemHelper(UIDRef(db, uid)); };
    EXPECT_TRUE(h(text).isTextItem());
    EXPECT_FALSE(h(member).isTextItem());
    EXPECT_TRUE(h(group).isGroupItem(true));
    EXPECT_FALSE(h(groupOfGroups).isGroupItem(true));
    EXPECT_TRUE(h(groupOfGroups).isGroupItem(false));
    EXPECT_FALSE(h(member).isGroupItem(false));
    EXPECT_FALSE(inVORNPageItemHelper().isTextItem());
    EXPECT_FALSE(inVORNPageItemHelper().isGroupItem(false));
    EXPECT_TRUE(h(text).isRectangularBox());
    EXPECT_EQ(h(text).getPageIndex(), 0);
    EXPECT_EQ(h(text).getSpreadNumber(), 0);
    // The item lies wholly to the left of the page, and an item on no page has the index -1.
    EXPECT_EQ(h(item({-500, 10, -400, 20})).getPageIndex(), -1);
    // isSameItem takes a pointer, hence the named helpers. "same" is a different helper object on
    // the same item, so the comparison has to go by the item and not by the helper's address.
    inVORNPageItemHelper same(UIDRef(db, text)), other(UIDRef(db, group));
    EXPECT_TRUE(h(text).isSameItem(&same));
    EXPECT_FALSE(h(text).isSameItem(&other));
    EXPECT_FALSE(h(text).isSameItem(nullptr));
}

TEST_F(PageItemHelper, ForeignInterfaceIsCalledOnlyWhenPresent) {
    UID a = item({0, 0, 10, 10});
    // No interface is registered yet, so the call must pass quietly.
    inVORNPageItemHelper(UIDRef(db, a)).syncItemDataState();
    EXPECT_TRUE(gForeignCalls.empty());

    withForeignInterface();
    UID b = item({0, 0, 10, 10});
    dtpVORNPageItemDataHolder record;
    record.setCanSplit(1);
    record.fitHeightToContent = true;
    inVORNPageItemHelper helper(UIDRef(db, b));
    // The flags passed to the other plug-in come from this record, so it has to be stored before
    // the sync: splitting and fitting both on give "sync 11".
    helper.setVORNPageItemData(record);
    helper.syncItemDataState();
    InterfacePtr<ILockPosition>(db, b, IID_ILOCKPOSITION)->SetLocked(true);
    helper.syncItemDataState();  // cannot move: not called
    // The item is still locked in position, which stopped the sync but does not stop destroy. The
    // other plug-in is told of the deletion through beforeDelete.
    helper.destroy();
    EXPECT_EQ(gForeignCalls, (std::vector<std::string>{"sync 11", "delete"}));
    EXPECT_FALSE(db->IsValidUID(b));
    // The helper outlives its item and can still be asked; it reports that the item is gone.
    EXPECT_FALSE(helper.isValid());
}

TEST_F(PageItemHelper, PlaceRecordLivesOnTheHighestPlaceElement) {
    UID a = item({0, 0, 10, 10});
    inVORNPageItemHelper helper(UIDRef(db, a));
    // Without a place element, reading gives an empty record and writing answers false, so a
    // caller has to check the result of writing.
    EXPECT_EQ(helper.getPlaceDataHolder(), dtpVORNPlaceDataHolder());
    EXPECT_FALSE(helper.setPlaceDataHolder(dtpVORNPlaceDataHolder()));

    UID outer = XMLStructure::NewElement(db, u"VORNPLACE");
    UID inner = XMLStructure::NewElement(db, u"VORNPLACE", outer);
    // The item hangs on a plain element inside two nested place elements. The search must climb
    // past the element without a place tag and past the first place element it meets.
    UID own = XMLStructure::NewElement(db, u"Frame", inner);
    ASSERT_TRUE(XMLStructure::SetContent(db, own, IXMLElement::kPageItem, a));
    dtpVORNPlaceDataHolder record;
    record.cellID = u"C7";
    record.x = 5;
    ASSERT_TRUE(helper.setPlaceDataHolder(record));
    EXPECT_EQ(helper.getPlaceDataHolder(), record);
    // The record went to the outer element and the inner one stayed empty. Reading has to climb
    // the same way, or it would find the empty element and lose the record.
    EXPECT_FALSE(InterfacePtr<IXMLElement>(db, outer, IID_IXMLELEMENT)->GetAttributes().empty());
    EXPECT_TRUE(InterfacePtr<IXMLElement>(db, inner, IID_IXMLELEMENT)->GetAttributes().empty());
}

// Records read again are not re-parsed while their element stays as it was: a changed attribute,
// an undone change and another document's element of the same UID are each read as they are.
TEST_F(PageItemHelper, PlaceRecordReadAgainFollowsItsElementAndItsDocument) {
    // Gives a frame of the document passed in a place element with the cell ID and returns that
    // element's UID, so that the caller can change the element directly.
    auto placed = [](IDataBase* doc, UID frame, const std::u16string& cell) {
        UID element = XMLStructure::NewElement(doc, u"VORNPLACE");
        EXPECT_TRUE(XMLStructure::SetContent(doc, element, IXMLElement::kPageItem, frame));
        dtpVORNPlaceDataHolder record;
        record.cellID = cell;
        EXPECT_TRUE(inVORNPageItemHelper(UIDRef(doc, frame)).setPlaceDataHolder(record));
        return element;
    };
    const UID a = item({0, 0, 10, 10});
    const UID element = placed(db, a, u"C1");
    inVORNPageItemHelper helper(UIDRef(db, a));
    // This first read matters: the helper may now keep the parsed record, and the steps below
    // check that a kept copy does not go stale.
    EXPECT_EQ(helper.getPlaceDataHolder().cellID, u"C1");

    InterfacePtr<IXMLElement> host(db, element, IID_IXMLELEMENT);
    {
        // The sequence is never committed, so leaving the block undoes the change made in it.
        const inVORNBaseCommandSequence uncommitted(PMString("edit the place element"), true);
        // Written straight to the element, past the helper, so the helper gets no notice through
        // its own setter. CID is the attribute that holds the cell ID.
        host->SetAttribute(u"CID", u"C2");
        EXPECT_EQ(helper.getPlaceDataHolder().cellID, u"C2");
    }
    // By now C2 has been read too, so a copy kept from inside the block would be wrong. The undo
    // has to count as a change of the element just as the edit did.
    EXPECT_EQ(helper.getPlaceDataHolder().cellID, u"C1") << "the undone change";

    // The same setup as the fixture's, so that the second document hands out the same UIDs; the
    // two asserts below confirm this, since the test would prove nothing otherwise.
    DocumentSetup setup;
    setup.pages = 2;
    IDataBase* other = DocumentModel::NewDocument(setup);
    const UID b = DocumentModel::CreatePageItem(other, firstSpread(other), {0, 0, 10, 10}, kInvalidUID, kSplineItemBoss);
    ASSERT_EQ(b, a);
    ASSERT_EQ(placed(other, b, u"C9"), element) << "the same UIDs in both documents";
    EXPECT_EQ(inVORNPageItemHelper(UIDRef(other, b)).getPlaceDataHolder().cellID, u"C9");
    // Reading C9 from the other document must not replace the answer for this one. A kept record
    // therefore has to be told apart by its document as well as by its UID.
    EXPECT_EQ(helper.getPlaceDataHolder().cellID, u"C1");
}

TEST_F(PageItemHelper, CreatePageItemTestsTheKindsInOrder) {
    UID group = item({0, 0, 200, 200}, kInvalidUID, kGroupItemBoss);
    // A text frame inside a group must still become a text item: its own kind decides, not that of
    // its parent.
    UID textInGroup = TextFrames::CreateTextFrame(db, group, {10, 10, 100, 100});
    std::unique_ptr<dtpPageItem> text = inVORNLogicUtils::createPageItem(UIDRef(db, textInGroup));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getPageItemIDData(), makePageItemIDData(UIDRef(db, textInGroup)));
    ASSERT_NE(dynamic_cast<dtpPageItemText*>(text.get()), nullptr);
    auto* textHelper = dynamic_cast<inVORNPageItemTextHelper*>(text->getTextHelper());
    ASSERT_NE(textHelper, nullptr);
    EXPECT_EQ(textHelper->getItemUIDRef(), UIDRef(db, textInGroup));
    EXPECT_FALSE(inVORNLogicUtils::createPageItem(UIDRef()));
    // A bare frame without text or children fits none of the kinds. The result is null as for an
    // empty reference, but here an error is logged as well.
    EXPECT_FALSE(inVORNLogicUtils::createPageItem(UIDRef(db, item({0, 0, 10, 10}))));
    EXPECT_NE(dtpLog::getInstance().getLastErrorText().find(u"Don't know how to handle that item"),
              std::u16string::npos);
}

TEST_F(PageItemHelper, GroupsBecomeGroupItemsWhoseHelperLocksNothing) {
    UID group = item({0, 0, 200, 200}, kInvalidUID, kGroupItemBoss);
    item({0, 0, 10, 10}, group);
    // A spline item by class, which becomes a group item through the group inside it; both forms
    // must give the same kind of item.
    UID groupOfGroups = item({0, 0, 50, 50});
    item({0, 0, 10, 10}, groupOfGroups, kGroupItemBoss);
    for (UID uid : {group, groupOfGroups}) {
        std::unique_ptr<dtpPageItem> made = inVORNLogicUtils::createPageItem(UIDRef(db, uid));
        auto* asGroup = dynamic_cast<dtpPageItemGroup*>(made.get());
        ASSERT_NE(asGroup, nullptr) << uid;
        EXPECT_STREQ(asGroup->getTypeName(), "GROUP");
        ASSERT_NE(asGroup->getGroupHelper(), nullptr);
        // Locking through the group's helper has no effect and isLocked stays false, so a caller
        // cannot rely on this call to protect a group.
        asGroup->getGroupHelper()->setLocked(true);
        EXPECT_FALSE(asGroup->getGroupHelper()->isLocked());
        EXPECT_FALSE(asGroup->isLocked()) << "only the group's own page-item data locks it";
        EXPECT_EQ(asGroup->createUpdateFollowUp(nullptr), nullptr);
    }
}

TEST_F(PageItemHelper, FactoryIsInstalledAtStartUpAndHandsOutDocumentsAndItems) {
    // Installing the factory is part of start-up, so getInstance is asked after it.
    app.Startup();
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    ASSERT_NE(dynamic_cast<inVORNPageFactory*>(factory), nullptr);
    UID text = TextFrames::CreateTextFrame(db, spread, {10, 10, 100, 100});
    std::unique_ptr<dtpPageItem> item = factory->getPageItem(makePageItemIDData(UIDRef(db, text)), -1);
    ASSERT_TRUE(item);
    EXPECT_FALSE(factory->getPageItem(dtpPageItemIDData(), -1));
    std::unique_ptr<dtpDocument> document = factory->getDocument(item.get());
    ASSERT_TRUE(document);
    auto* docHelper = dynamic_cast<inVORNDocumentHelper*>(document->getDocumentHelper());
    ASSERT_TRUE(docHelper);
    // The document is found from the item alone, and its helper refers to the root of the item's
    // database.
    EXPECT_EQ(docHelper->getDocument(), UIDRef(db, db->GetRootUID()));
    // The ID is the item's UID in decimal digits. Digits are plain ASCII, so widening them one by
    // one gives valid UTF-16.
    std::string digits = std::to_string(text);
    // The added space shows that white space after the number is accepted.
    EXPECT_TRUE(factory->getPageItemByID(*document, std::u16string(digits.begin(), digits.end()) + u" "));
    // Two ways to get null: text that is not a number, and a number that belongs to no item in
    // this document.
    EXPECT_FALSE(factory->getPageItemByID(*document, u"x12"));
    EXPECT_FALSE(factory->getPageItemByID(*document, u"99999"));
    app.Shutdown();
    // The instance is fetched anew because shutting down uninstalls the factory; the pointer taken
    // earlier must not be used from here on.
    EXPECT_EQ(dtpPageFactory::getInstance(), nullptr);
}

}  // namespace
