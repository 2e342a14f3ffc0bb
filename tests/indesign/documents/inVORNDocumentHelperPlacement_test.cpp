// The document helper on placements, on stand-in documents: place elements recorded and marked,
// found by the visitors (also after save and open), removed, tidied and relinked; page place records.
#include "LogicTestSupport.h"
#include "ScopedInstall.h"
#include "ImageFixtures.h"

#include "DocumentHelperFakes.h"
#include "CmdUtils.h"
#include "GraphicIDs.h"
#include "Graphics.h"
#include "IGraphicCmdData.h"
#include "IDocumentLayer.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILinkManager.h"
#include "ITextModel.h"
#include "StoryObjects.h"
#include "TransformUtils.h"
#include "IPageList.h"
#include "IXMLElement.h"
#include "IXMLElementCommands.h"
#include "IXMLStructure.h"
#include "Tables.h"
#include "TextFrames.h"
#include "XMLStructure.h"
#include "dtpPageItemTable.h"
#include "dtpPlaceData.h"
#include "dtpVORNPlaceDataHolder.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNPlaceTagVisitor.h"
#include "inVORNUserMessageHandler.h"

namespace {


// Builds a request for one object in cell C1, which spans 10 to 110 across and 20 to 220 down.
// Tests vary only what tells placements apart: the object, the plan, the section and, through
// cellLeft, the column.
dtpPlaceData request(const dtpVORNObjectRef& object, const std::u16string& plan = u"P1",
                     const std::u16string& section = u"S1", double cellLeft = 10) {
    dtpPlaceData result;
    dtpPlaceData::PlaceItem item;
    item.objectRef = object;
    result.placeItems = {item};
    result.plannedPage.objectID = plan;
    result.sectionObjectID = section;
    result.cellLeft = cellLeft;
    result.cellTop = 20;
    result.cellRight = 110;
    result.cellBottom = 220;
    result.cellID = u"C1";
    result.position = {30, 40};
    return result;
}

// The fixture holds a two-page document, one page to a spread, and the helper working on it. Its
// methods read db at each call, so a test that reopens the document must replace db and helper
// together.
class Placements : public LogicHost {
protected:
    ScopedSetting<dtpUserMessageHandler*> installedHandler{dtpUserMessageHandler::install, &handler};

    UID spread() const { return DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 0, 0)); }
    // Makes a frame 100 wide and 40 high at the given top. Without a parent it goes on the first
    // spread, and without a layer it ends up on "Layer 1", which the layer tests rely on.
    UID frame(double top, UID parent = kInvalidUID, UID layer = kInvalidUID) {
        return DocumentModel::CreatePageItem(db, parent != kInvalidUID ? parent : spread(),
                                             PMRect(50, top, 150, top + 40), layer);
    }
    std::unique_ptr<dtpPageItem> item(UID uid) { return factory.getPageItem(makePageItemIDData(UIDRef(db, uid)), 0); }
    // Marks the items for the request.
    void mark(const dtpPlaceData& placed, std::initializer_list<UID> uids, const dtpLayerVersionMap& versions = {}) {
        // owned keeps the wrappers alive while items holds plain pointers to them. They are gone
        // when mark returns, so whatever a test checks afterwards is read from the document and
        // not from a wrapper's state.
        std::vector<std::unique_ptr<dtpPageItem>> owned;
        std::vector<dtpPageItem*> items;
        for (UID uid : uids) items.push_back(owned.emplace_back(item(uid)).get());
        helper.markPlacedItems(placed, items, versions);
    }
    // Looks only at the direct children of the XML root and keeps their order. As new placements
    // are added at the end, front() is the oldest one and back() the newest.
    std::vector<UID> placeElements() const {
        std::vector<UID> result;
        InterfacePtr<IXMLElement> root(db, XMLStructure::GetRoot(db), IID_IXMLELEMENT);
        for (int32_t i = 0; i < root->GetChildCount(); ++i)
            if (XMLStructure::TagName(db, root->GetNthChildUID(i)) == u"VORNPLACE") result.push_back(root->GetNthChildUID(i));
        return result;
    }
    dtpVORNPlaceDataHolder recordOf(UID element) const { return inVORNPlaceElements::readRecord(UIDRef(db, element)); }
    // Reduces the found items to their UIDs. A set hides both order and duplicates, so tests that
    // care about order compare vectors instead.
    static std::set<UID> uidsOf(const dtpDocumentHelper::PageItems& items) {
        std::set<UID> result;
        for (const auto& pageItem : items) result.insert(dtpPageItemIDData(pageItem.get()).getUID());
        return result;
    }
    std::set<UID> itemsOf(const dtpVORNObjectRef& object) {
        dtpDocumentHelper::PageItems found;
        helper.getItemsWithTag(found, object);
        return uidsOf(found);
    }

    inVORNUserMessageHandler handler;
    HostItemFactory factory;
    // Must stay declared before helper, whose initializer already uses db.
    IDataBase* db = DocumentModel::NewDocument([] {
        DocumentSetup setup;
        setup.pages = 2;
        return setup;
    }());
    inVORNDocumentHelper helper{UIDRef(db, db->GetRootUID())};
};

// Takes one placement through its whole life. Each stage builds on the state left by the one
// before: mark, save, reopen, relink, unplace, tidy.
TEST_F(Placements, APlacementIsRecordedFoundAfterSaveAndOpenRelinkedAndRemoved) {
    const UID a = frame(50), b = frame(100);
    const UID text = TextFrames::CreateTextFrame(db, spread(), PMRect(50, 200, 150, 260));
    helper.markPage(1, request(kProduct1));
    mark(request(kProduct1), {a, b, text});
    ASSERT_EQ(placeElements().size(), 1u);
    const UID placeElement = placeElements().front();
    // Marking without offsets stores zeros, hence the 0, 0 in the expected record. Comparing whole
    // holders covers every field that their equality looks at.
    EXPECT_EQ(recordOf(placeElement), dtpVORNPlaceDataHolder(request(kProduct1), 0, 0));
    InterfacePtr<IXMLElement> element(db, placeElement, IID_IXMLELEMENT);
    ASSERT_EQ(element->GetChildCount(), 3);  // in the order of the items
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, element->GetNthChildUID(0), IID_IXMLELEMENT)->GetContentUID(), a);
    // The story has no element here, so the child's content is the text frame itself. Where a
    // story has its own element, that element is used instead.
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, element->GetNthChildUID(2), IID_IXMLELEMENT)->GetContentUID(), text);

    const std::string path = (home / "placed.vdoc").string();
    ASSERT_TRUE(helper.saveDocumentAs(dtpVORNStringUtils::fromUTF8(path), false));
    helper.close(false);
    inVORNDocumentHelper reopened(UIDRef{});
    ASSERT_TRUE(reopened.open(dtpVORNStringUtils::fromUTF8(path), true));
    // The first document is closed, so the fixture's db and helper are pointed at the reopened
    // one. The UIDs a, b and text survive the save and can still be compared.
    db = reopened.getDocument().GetDataBase();
    helper = inVORNDocumentHelper(reopened.getDocument());
    EXPECT_EQ(itemsOf(kProduct1), (std::set<UID>{a, b, text}));
    EXPECT_TRUE(itemsOf(kProduct2).empty());
    EXPECT_EQ(helper.getPlacedItems(1), std::vector<dtpVORNObjectRef>{kProduct1});
    EXPECT_TRUE(helper.getPlacedItems(2).empty());

    // Each map goes from an old ID to a new one: plan P1 becomes P2 and section S1 becomes S2 in
    // the placement's record.
    helper.relinkDocument({{u"P1", u"P2"}}, {{u"S1", u"S2"}});
    const dtpVORNPlaceDataHolder relinked = recordOf(placeElements().front());
    EXPECT_EQ(relinked.plannedPageID, u"P2");
    EXPECT_EQ(relinked.sectionObjectID, u"S2");
    InterfacePtr<IinVORNLogicPlaceDataHolder> pageRecord(db, DocumentModel::GetPageUID(db, 0, 0),
                                                         IID_IINVORNLOGICPLACEDATAHOLDER);
    EXPECT_EQ(pageRecord->get()->plannedPageID, u"P2");
    EXPECT_EQ(pageRecord->get()->sectionObjectID, u"S1");  // sections are not relinked on pages

    dtpPlaceData again = request(kProduct1);
    // Clears the position, which request set to 30, 40. The 30 expected below can then come only
    // from the stored record.
    again.position = {};
    ASSERT_TRUE(helper.unplace(again));
    EXPECT_EQ(again.position.x, 30);  // rebuilt from the record, to place the object where it was
    // The request still names P1 and S1, the IDs from before relinking. The placement is found all
    // the same, and its present plan is written back into the request.
    EXPECT_EQ(again.plannedPage.objectID, u"P2");
    for (UID uid : {a, b, text}) EXPECT_FALSE(db->IsValidUID(uid));
    helper.tidyTags();
    EXPECT_TRUE(placeElements().empty());
}

TEST_F(Placements, MarkingAgainReusesTheElementAndKeepsOrReplacesItsOffsets) {
    const UID a = frame(50);
    std::vector<std::unique_ptr<dtpPageItem>> owned;
    owned.push_back(item(a));
    const std::vector<dtpPageItem*> items{owned.front().get()};
    // Sets offsets 5 and 6. The next call gives none, so 5 must survive, while the third call
    // gives 7 and 8, which replace them. All three calls work on the same place element with one
    // child.
    helper.markPlacedItemsAt(request(kProduct1), items, {}, 5, 6);
    helper.markPlacedItems(request(kProduct1), items, {});
    ASSERT_EQ(placeElements().size(), 1u);
    EXPECT_EQ(recordOf(placeElements().front()).xOffset, 5);
    helper.markPlacedItemsAt(request(kProduct1), items, {}, 7, 8);
    EXPECT_EQ(recordOf(placeElements().front()).yOffset, 8);
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, placeElements().front(), IID_IXMLELEMENT)->GetChildCount(), 1);
    // A second placement takes the item's element over.
    mark(request(kProduct2), {a});
    ASSERT_EQ(placeElements().size(), 2u);
    // The first placement's element stays but loses its child. An item has one element, which
    // moves to the placement that marked it last, so the item is found under kProduct2 alone.
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, placeElements().front(), IID_IXMLELEMENT)->GetChildCount(), 0);
    EXPECT_EQ(itemsOf(kProduct2), std::set<UID>{a});
}

TEST_F(Placements, ItemsOnHiddenLayersAreTaggedAndLayerVersionsApplied) {
    ASSERT_TRUE(helper.createLayer(u"Hidden"));
    // Showing only "Layer 1" hides the layer just made, so the frame placed on it is one the user
    // cannot see.
    helper.setVisibleLayers({u"Layer 1"});
    const UID hiddenLayer = inVORNLogicUtils::getLayerUID(helper.getDocument(), u"Hidden", false);
    const UID onHidden = frame(50, kInvalidUID, hiddenLayer), plain = frame(100);
    dtpLayerVersion version;
    version.versionID = u"V9";
    version.contextID = dtpContextID(u"CTX");
    version.workspaceID = dtpWorkspaceID(u"WS");
    version.versions = {u"A", u"B"};
    // Versions are looked up by layer name. Only "Hidden" has an entry, so onHidden takes V9 with
    // A and B, while the frame on "Layer 1" gets nothing.
    mark(request(kProduct1), {onHidden, plain}, {{u"Hidden", version}});
    EXPECT_EQ(itemsOf(kProduct1), (std::set<UID>{onHidden, plain}));
    // Marking has to reach into the hidden layer, yet the set of visible layers must be the same
    // afterwards.
    EXPECT_EQ(helper.getLayers(true), std::set<std::u16string>{u"Layer 1"});
    const dtpVORNPageItemDataHolder hidden = item(onHidden)->getVORNPageItemData();
    EXPECT_EQ(hidden.mountVersion, u"V9");
    EXPECT_EQ(hidden.versions, (std::set<std::u16string>{u"A", u"B"}));
    EXPECT_EQ(item(plain)->getVORNPageItemData().mountVersion, u"");  // no version for its layer, none in the request
}

TEST_F(Placements, TheRequestsWorkspaceBecomesTheOverrideWorkspaceOfVersionedItems) {
    dtpLayerVersion layerVersion;
    layerVersion.versionID = u"V9";
    layerVersion.workspaceID = dtpWorkspaceID(u"WS");
    // Each row says where a version comes from and what should be left on the item. In the first,
    // the layer supplies WS and V9 and the request's WS-O becomes the override. In the third, the
    // request has no workspace, so the old override OLD stays although WS and V9 are written.
    const struct {
        const char* what;
        std::u16string requestWorkspace;
        bool layerVersion;     // the item's layer has a version
        bool requestMappings;  // the request's version detail maps layers
        std::u16string overrideAfter, workspaceAfter, versionAfter;
    } cases[] = {
        {"layer version, request workspace", u"WS-O", true, false, u"WS-O", u"WS", u"V9"},
        {"request version, request workspace", u"WS-O", false, true, u"WS-O", u"WS-R", u"VR"},
        {"layer version, no request workspace", u"", true, false, u"OLD", u"WS", u"V9"},
        {"no version at all: left alone", u"WS-O", false, false, u"OLD", u"W0", u"M0"},
    };
    for (const auto& c : cases) {
        // A new frame for each case, so no record carries over from the case before.
        const UID placed = frame(50);
        std::unique_ptr<dtpPageItem> before = item(placed);
        dtpVORNPageItemDataHolder record = before->getVORNPageItemData();
        // W0, OLD and M0 occur in no request or layer version. Finding one of them afterwards
        // therefore means that the field was left alone.
        record.workspace = dtpWorkspaceID(u"W0");
        record.overrideWorkspace = dtpWorkspaceID(u"OLD");
        record.mountVersion = u"M0";
        before->setVORNPageItemData(record);
        dtpPlaceData placing = request(kProduct1);
        placing.workspaceID = dtpWorkspaceID(c.requestWorkspace);
        placing.versionDetail.workspace = dtpWorkspaceID(u"WS-R");
        placing.versionDetail.versionID = u"VR";
        // The request always carries WS-R and VR, but they count only when its mappings name the
        // item's layer. An empty mapping is enough, since the key's presence decides. That is why
        // the last case keeps M0.
        if (c.requestMappings) placing.versionDetail.mappings[u"Layer 1"] = {};
        mark(placing, {placed}, c.layerVersion ? dtpLayerVersionMap{{u"Layer 1", layerVersion}} : dtpLayerVersionMap{});
        const dtpVORNPageItemDataHolder after = item(placed)->getVORNPageItemData();
        EXPECT_EQ(after.overrideWorkspace.id, c.overrideAfter) << c.what;
        EXPECT_EQ(after.workspace.id, c.workspaceAfter) << c.what;
        EXPECT_EQ(after.mountVersion, c.versionAfter) << c.what;
        // The override wins over the plain workspace: in the first case the item has WS and WS-O,
        // and WS-O is what requests use.
        EXPECT_EQ(after.getWorkspaceID().id, c.overrideAfter) << c.what << ": requests go to the override workspace";
    }
}

// The group inside a group shows both directions. Marking goes down through each level to the text
// frame and the plain frame, and finding climbs from them past inner up to outer.
TEST_F(Placements, GroupsAreTaggedByTheirMembersAndReportedAsTheOuterGroup) {
    const UID outer = DocumentModel::CreatePageItem(db, spread(), PMRect(0, 0, 300, 300), kInvalidUID, kGroupItemBoss);
    const UID inner = DocumentModel::CreatePageItem(db, outer, PMRect(0, 0, 300, 300), kInvalidUID, kGroupItemBoss);
    const UID text = TextFrames::CreateTextFrame(db, inner, PMRect(10, 10, 100, 100));
    const UID plain = frame(150, inner);
    mark(request(kProduct1), {outer});
    // Neither group gets a level of its own in the XML: the members' elements hang directly under
    // the place element.
    for (UID member : {text, plain})
        EXPECT_EQ(InterfacePtr<IXMLElement>(db, XMLStructure::ElementOf(db, member), IID_IXMLELEMENT)->GetParentUID(),
                  placeElements().front());
    // Two tagged members lead to one result, the outermost group. Neither inner nor the members
    // are reported beside it.
    EXPECT_EQ(itemsOf(kProduct1), std::set<UID>{outer});
}

// A text frame whose story has no element is recorded by an element of its own: marking it again
// finds that element instead of failing to make a second one.
TEST_F(Placements, AnUntaggedTextFrameKeepsItsOwnElementWhenMarkedAgain) {
    const UID text = TextFrames::CreateTextFrame(db, spread(), PMRect(50, 50, 150, 150));
    mark(request(kProduct1), {text});
    // Remembers the element made by the first marking. It must be the same one after marking for
    // the same object again and after moving to kProduct2.
    const UID own = XMLStructure::ElementOf(db, text);
    ASSERT_NE(own, kInvalidUID);
    mark(request(kProduct1), {text});
    ASSERT_EQ(placeElements().size(), 1u);
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, placeElements().front(), IID_IXMLELEMENT)->GetChildCount(), 1);
    mark(request(kProduct2), {text});
    EXPECT_EQ(XMLStructure::ElementOf(db, text), own);
    EXPECT_EQ(itemsOf(kProduct2), std::set<UID>{text});
    // Since the frame's only element has moved, nothing is left to find under the first placement.
    EXPECT_TRUE(itemsOf(kProduct1).empty());
}

TEST_F(Placements, ATaggedStoryStaysUnderItsPlacementOrMovesToTheNext) {
    const UID text = TextFrames::CreateTextFrame(db, spread(), PMRect(50, 50, 150, 150));
    const UID story = TextFrames::GetStory(db, text);
    const UID storyElement = XMLStructure::NewElement(db, u"Story");
    // The story now has an element while its frame has none, so marking the frame has to move the
    // story's element instead of making one for the frame.
    ASSERT_TRUE(XMLStructure::SetContent(db, storyElement, IXMLElement::kStory, story));
    mark(request(kProduct1), {text});
    mark(request(kProduct1), {text});
    const auto parentOf = [&](UID element) {
        return InterfacePtr<IXMLElement>(db, element, IID_IXMLELEMENT)->GetParentUID();
    };
    EXPECT_EQ(parentOf(storyElement), placeElements().front());
    // The second marking for the same object must not add a child, so the count stays at 1.
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, placeElements().front(), IID_IXMLELEMENT)->GetChildCount(), 1);
    mark(request(kProduct2), {text});
    // back() is the newer placement, the one for kProduct2. The story's element has changed parent
    // and is still the same element.
    EXPECT_EQ(parentOf(storyElement), placeElements().back());
    EXPECT_EQ(itemsOf(kProduct2), std::set<UID>{text});
}

TEST_F(Placements, TheRequestsSectionIsPreferredElseTheFirstSectionMet) {
    const UID s1 = frame(50), s2 = frame(100);
    mark(request(kProduct1, u"P1", u"S1"), {s1});
    mark(request(kProduct1, u"P1", u"S2"), {s2});
    // One object is placed in two sections. Asking for S2 or S1 gives the frame marked in that
    // section. S9 matches neither, so the search falls back to S1, the first one met, instead of
    // finding nothing.
    const std::pair<std::u16string, std::set<UID>> cases[] = {{u"S2", {s2}}, {u"S1", {s1}}, {u"S9", {s1}}};
    for (const auto& [section, expected] : cases) {
        dtpPlaceData wanted = request(kProduct1, u"P1", section);
        dtpDocumentHelper::PageItems found;
        helper.getItemsWithPlaceTag(found, wanted);
        EXPECT_EQ(uidsOf(found), expected) << dtpVORNStringUtils::toUTF8(section);
    }
}

TEST_F(Placements, TaggedItemsAndPlanItemsMergeByColumn) {
    const UID a = frame(50), b = frame(100), furniture = frame(150), unplanned = frame(200);
    // Writes the place record on the page item itself, apart from the place elements that mark
    // makes. The two listings below are checked with both kinds of record present.
    const auto setItemRecord = [&](UID uid, const dtpPlaceData& placed) {
        InterfacePtr<IinVORNLogicPlaceDataHolder>(db, uid, IID_IINVORNLOGICPLACEDATAHOLDER)
            ->set(dtpVORNPlaceDataHolder(placed, 0, 0));
    };
    const dtpVORNObjectRef furnitureRef = dtpVORNObjectRef::Factory::createFurnitureRef();
    setItemRecord(a, request(kProduct1));
    setItemRecord(b, request(kProduct1));
    setItemRecord(furniture, request(furnitureRef, u"P1", u"S1", 300));
    // An empty plan ID makes this an item placed without a plan, though it shares left 10 and cell
    // C1 with a and b.
    setItemRecord(unplanned, request(kProduct3, u""));
    mark(request(kProduct1), {a});
    mark(request(kProduct2), {b});
    mark(request(furnitureRef, u"P1", u"S1", 300), {furniture});
    mark(request(kProduct3, u""), {unplanned});

    const dtpDocumentHelper::MountedItemMap tagged = helper.getTaggedItems();
    // a and b share left 10 and column C1, so they fall into one entry. The furniture and the item
    // without a plan are left out, or there would be more entries or more items in this one.
    ASSERT_EQ(tagged.size(), 1u);
    const auto& [key, entry] = *tagged.begin();
    EXPECT_EQ(key.left, 10);
    EXPECT_EQ(key.columnID, u"C1");
    EXPECT_EQ(entry.objectID, u"1");
    EXPECT_EQ(entry.items, (std::set<dtpPageItemIDData>{makePageItemIDData(UIDRef(db, a)), makePageItemIDData(UIDRef(db, b))}));

    const auto planned = helper.getItemsMountedFromPlan(u"P1");
    ASSERT_EQ(planned.size(), 2u);  // one per column: the products' and the furniture's
    // Here b counts as kProduct2, the object it was marked for. Both objects are listed for the
    // column, in the order they were marked.
    EXPECT_EQ(planned.front().objectRefs, (std::vector<dtpVORNObjectRef>{kProduct1, kProduct2}));
    // An empty plan ID does not ask for placements without a plan but lifts the filter: the two
    // columns of P1 plus the one without a plan make three.
    EXPECT_EQ(helper.getItemsMountedFromPlan(u"").size(), 3u);  // and the placement without a plan
}

TEST_F(Placements, UnplacingRefusesRequestsItCannotRebuildAndTakesTheLastPlacedObject) {
    mark(request(kProduct1), {frame(50)});
    dtpPlaceData two = request(kProduct1);
    two.placeItems.push_back(two.placeItems.front());
    dtpPlaceData galley = request(kProduct1);
    galley.placeInGalley = true;
    // A request with two objects or one for the galley is refused before anything is deleted, as
    // the count of place elements shows.
    EXPECT_FALSE(helper.unplace(two));
    EXPECT_FALSE(helper.unplace(galley));
    EXPECT_EQ(placeElements().size(), 1u);

    dtpPlaceData rebuilt;
    // Only kProduct1 is placed, so the two other objects in the list are passed over without
    // failing the call. The rebuilt request names the object that was really removed.
    EXPECT_TRUE(helper.unplaceElements({kProduct1, kProduct2, kProduct3}, false, rebuilt));
    EXPECT_TRUE(placeElements().empty());
    EXPECT_EQ(rebuilt.getCurrentPlaceItem().objectRef, kProduct1);
    dtpPlaceData untouched;
    // The placement is gone by now, so the same object can no longer be unplaced.
    EXPECT_FALSE(helper.unplaceElements({kProduct1}, true, untouched));
}

TEST_F(Placements, TidyingRemovesEmptyPlacementsAndDeletedTablesOnly) {
    const UID a = frame(50), cell = frame(100);
    mark(request(kProduct1), {a});
    const UIDRef root(db, XMLStructure::GetRoot(db));
    InterfacePtr<IXMLElementCommands> commands(GetUtilsBoss(), IID_IXMLELEMENTCOMMANDS);
    // Three elements under the root that differ in one point each: a table with a cell holding a
    // frame, a table without cells, and an empty element with a tag that is not the plug-in's.
    UID keptTable = kInvalidUID, goneTable = kInvalidUID, foreign = kInvalidUID;
    commands->CreateElement(root, XMLStructure::AcquireTag(db, u"VORNTABLE"), IXMLElement::kNoContent, 0, -1, &keptTable);
    commands->CreateElement(UIDRef(db, keptTable), XMLStructure::AcquireTag(db, u"Cell"), IXMLElement::kPageItem, cell, -1,
                            nullptr);
    commands->CreateElement(root, XMLStructure::AcquireTag(db, u"Table"), IXMLElement::kNoContent, 0, -1, &goneTable);
    // The table has the PV attribute but no cell beneath it, which is what a deleted table leaves
    // behind.
    commands->SetAttributes(UIDRef(db, goneTable), {{u"PV", u"<table rows=\"2\"/>"}});
    commands->CreateElement(root, XMLStructure::AcquireTag(db, u"Customer"), IXMLElement::kNoContent, 0, -1, &foreign);

    DocumentModel::DeletePageItem(db, a);  // the user deletes the placed frame
    helper.tidyTags();
    EXPECT_TRUE(placeElements().empty());
    EXPECT_TRUE(db->IsValidUID(keptTable));
    EXPECT_FALSE(db->IsValidUID(goneTable));
    // It is as empty as the deleted table, so being empty is not enough to be removed. Elements
    // that belong to others have to survive tidying.
    EXPECT_TRUE(db->IsValidUID(foreign));
}

TEST_F(Placements, PlanNotesReportTheirStatusAndAreDeletedByLayer) {
    ASSERT_TRUE(helper.createLayer(u"Notes"));
    const UID notesLayer = inVORNLogicUtils::getLayerUID(helper.getDocument(), u"Notes", false);
    // A plan note is a text frame whose story is recorded under a "PlanNote" placement.
    const auto note = [&](const std::u16string& id, int32_t status, UID layer, double top) {
        const UID frame = TextFrames::CreateTextFrame(db, spread(), PMRect(50, top, 150, top + 30), {}, kInvalidUID, layer);
        const UID storyElement = XMLStructure::NewElement(db, u"Note");
        XMLStructure::SetContent(db, storyElement, IXMLElement::kStory, TextFrames::GetStory(db, frame));
        dtpVORNPageItemDataHolder record;
        record.sr = status;
        record.nid = id;
        item(frame)->setVORNPageItemData(record);
        mark(request(dtpVORNObjectRef::Factory::createPlanNoteRef(id), u"P1", u"S1", top), {frame});
        return frame;
    };
    // Status 2 is not reported as a change. Status 3 is reported with false and status 4 with
    // true, so three notes give two changes.
    note(u"N2", 2, notesLayer, 50);
    const UID open = note(u"N3", 3, notesLayer, 100);
    const UID done = note(u"N4", 4, kInvalidUID, 150);

    const std::vector<dtpObjectWriteDetail::NoteSetting> changes = helper.getNoteChanges(0);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].noteID, u"N3");
    EXPECT_FALSE(changes[0].status);
    // This is the 100 given as top for N3, which came back through the place record's cell.
    EXPECT_EQ(changes[0].left, 100);
    EXPECT_EQ(changes[1].noteID, u"N4");
    EXPECT_TRUE(changes[1].status);
    // The page is an index from 0 here: 0 found the notes on the first page, and 1 means the
    // second page, which has none.
    EXPECT_TRUE(helper.getNoteChanges(1).empty());

    helper.deleteNote(1, u"Notes");
    EXPECT_FALSE(db->IsValidUID(open));
    // N4 was made without a layer and so is not on "Notes". Deleting goes by the layer and leaves
    // it alone, although it is a plan note too.
    EXPECT_TRUE(db->IsValidUID(done));  // on another layer
}

TEST_F(Placements, ItemsAreGroupedByTheirDestinationLayers) {
    ASSERT_TRUE(helper.createLayer(u"Text"));
    const UID textLayer = inVORNLogicUtils::getLayerUID(helper.getDocument(), u"Text", false);
    const UID onText = frame(50, kInvalidUID, textLayer), onBase = frame(100);
    IDataBase* destination = DocumentModel::NewDocument();
    inVORNDocumentHelper dest(UIDRef(destination, destination->GetRootUID()));
    const UIDRef destLayers = dest.getDocument();
    const UID destSpread = DocumentModel::GetSpread(destination, DocumentModel::GetPageUID(destination, 0, 0));
    // Looks the layer up by name at the time of the check. It has to, because the grouping call
    // itself creates the layers that are missing in the destination.
    const auto layerOf = [&](const char16_t* name) { return inVORNLogicUtils::getLayerUID(destLayers, name, false); };

    // Empty mapping: the same names, created where missing.
    auto grouping = inVORNDocumentHelper::groupItemsByDestLayer({UIDRef(db, onText), UIDRef(db, onBase)}, destLayers,
                                                                destSpread, {});
    EXPECT_EQ(grouping, (inVORNDocumentHelper::DestinationGrouping{{layerOf(u"Layer 1"), {onBase}},
                                                                   {layerOf(u"Text"), {onText}}}));
    // A mapping without the item's layer drops it; one layer may map to two.
    grouping = inVORNDocumentHelper::groupItemsByDestLayer({UIDRef(db, onText), UIDRef(db, onBase)}, destLayers,
                                                           destSpread, {{u"Text", {u"Text DE", u"Text EN"}}});
    EXPECT_EQ(grouping, (inVORNDocumentHelper::DestinationGrouping{{layerOf(u"Text DE"), {onText}},
                                                                   {layerOf(u"Text EN"), {onText}}}));
    // A locked destination layer refuses the item, naming the layer.
    InterfacePtr<IDocumentLayer>(destination, layerOf(u"Text"), IID_IDOCUMENTLAYER)->SetLocked(true);
    std::vector<UID> out;
    // The empty mapping leads back to the layer of the same name, which now exists but is locked.
    // The call has to fail and tell the user which layer is in the way.
    EXPECT_FALSE(inVORNDocumentHelper::getDestLayer(UIDRef(db, onText), destLayers, destSpread, {}, out));
    EXPECT_NE(app.Alerts().Records().back().message.find(u"Destination layer \"Text\" is locked."), std::u16string::npos);
}

TEST_F(Placements, TablesAreTaggedByTheirFrameAndGraphicsByTheElementInside) {
    const UID text = TextFrames::CreateTextFrame(db, spread(), PMRect(50, 60, 300, 300));
    const UID table = Tables::InsertTable(db, TextFrames::GetStory(db, text), 0, TableData(2, 2));
    ASSERT_NE(table, kInvalidUID);
    const UID graphic = Graphics::CreateGraphicFrame(db, spread(), PMRect(320, 60, 400, 100));
    const UID inner = DocumentModel::CreatePageItem(db, graphic, PMRect(320, 60, 400, 100));
    // Gives the item inside the graphic frame an element, while the frame has none.
    const UID innerElement = XMLStructure::NewElement(db, u"Image");
    ASSERT_TRUE(XMLStructure::SetContent(db, innerElement, IXMLElement::kPageItem, inner));
    std::vector<std::unique_ptr<dtpPageItem>> owned;
    owned.push_back(inVORNLogicUtils::createPageItem(UIDRef(db, table)));
    owned.push_back(inVORNLogicUtils::createPageItem(UIDRef(db, graphic)));
    // Makes sure the factory returned the table class; otherwise the marking below would not go
    // through the table's path.
    ASSERT_TRUE(dynamic_cast<dtpPageItemTable*>(owned[0].get()));
    helper.markPlacedItems(request(kProduct1), {owned[0].get(), owned[1].get()}, {});

    ASSERT_EQ(placeElements().size(), 1u);
    InterfacePtr<IXMLElement> element(db, placeElements().front(), IID_IXMLELEMENT);
    ASSERT_EQ(element->GetChildCount(), 2);
    // A table has no child of its own here: the element stands for the text frame that holds it.
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, element->GetNthChildUID(0), IID_IXMLELEMENT)->GetContentUID(), text);
    EXPECT_EQ(element->GetNthChildUID(1), innerElement) << "the graphic's own element moved, none made";
}

TEST_F(Placements, CopiesOntoAnotherDocumentKeepTheirRecordsTextAndLinks) {
    ASSERT_TRUE(helper.createLayer(u"Text"));
    const UID textLayer = inVORNLogicUtils::getLayerUID(helper.getDocument(), u"Text", false);
    const UID text = TextFrames::CreateTextFrame(db, spread(), PMRect(50, 60, 150, 100), {}, kInvalidUID, textLayer);
    // The text goes in before the story's closing paragraph end, which is why the copy is expected
    // to read "Bolt M8\r".
    InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, text), IID_ITEXTMODEL)->Insert(0, u"Bolt M8");
    const UID graphic = Graphics::CreateGraphicFrame(db, spread(), PMRect(200, 60, 260, 100));
    InterfacePtr<ILinkManager>(db, db->GetRootUID(), IID_ILINKMANAGER)->CreateLink(graphic, u"/assets/bolt.png");
    for (auto [uid, id] : {std::pair{text, u"F1"}, std::pair{graphic, u"F2"}}) {
        dtpVORNPageItemDataHolder record;
        record.frameID = id;
        InterfacePtr<IinVORNPageItemData>(db, uid, IID_IINVORNPAGEITEMDATA)->set(record);
    }
    std::vector<std::unique_ptr<dtpPageItem>> owned;
    owned.push_back(inVORNLogicUtils::createPageItem(UIDRef(db, text)));
    owned.push_back(inVORNLogicUtils::createPageItem(UIDRef(db, graphic)));
    const std::vector<dtpPageItem*> items{owned[0].get(), owned[1].get()};

    IDataBase* destination = DocumentModel::NewDocument([] {
        DocumentSetup setup;
        setup.pages = 2;
        return setup;
    }());
    inVORNDocumentHelper dest(UIDRef(destination, destination->GetRootUID()));
    dtpDocumentHelper::PageItems copies;
    // Copying no items succeeds and yields no copies. An index beyond the last page fails: with
    // two pages the valid ones are 0 and 1. After both calls copies must still be empty.
    EXPECT_TRUE(helper.copyToDestination(0, 5, 7, {}, dest, {}, copies));
    EXPECT_FALSE(helper.copyToDestination(2, 5, 7, items, dest, {}, copies)) << "no third page";
    EXPECT_TRUE(copies.empty());
    // Copies to the second page with offsets 5 and 7. The first is vertical and the second
    // horizontal, so the bounds are expected to move 7 across and 5 down.
    ASSERT_TRUE(helper.copyToDestination(1, 5, 7, items, dest, {}, copies));
    ASSERT_EQ(copies.size(), 2u);

    const std::string path = (home / "copies.vdoc").string();
    ASSERT_TRUE(dest.saveDocumentAs(dtpVORNStringUtils::fromUTF8(path), false));
    // The copies in the order of their destination layers: "Layer 1" (the graphic's), then "Text".
    std::vector<UID> copied;
    // Takes the UIDs while the document is still open, as the wrappers refer to a database that is
    // about to be closed. The UIDs remain usable after the file is opened again.
    for (const auto& copy : copies) copied.push_back(dtpPageItemIDData(copy.get()).getUID());
    dest.close(false);
    ASSERT_TRUE(dest.open(dtpVORNStringUtils::fromUTF8(path), true));
    IDataBase* reopened = dest.getDocument().GetDataBase();
    const UID destSpread = DocumentModel::GetSpread(reopened, DocumentModel::GetPageUID(reopened, 1, 0));
    const struct {
        UID source, copy;
        const char16_t* frameID;
    } expected[] = {{graphic, copied[0], u"F2"}, {text, copied[1], u"F1"}};
    for (const auto& e : expected) {
        EXPECT_EQ(InterfacePtr<IHierarchy>(reopened, e.copy, IID_IHIERARCHY)->GetParentUID(), destSpread);
        EXPECT_EQ(InterfacePtr<IinVORNPageItemData>(reopened, e.copy, IID_IINVORNPAGEITEMDATA)->get()->frameID,
                  e.frameID);
        EXPECT_EQ(SpreadBounds(reopened, e.copy), SpreadBounds(db, e.source).Moved(7, 5))
            << "moved by the horizontal and vertical offsets";
    }
    EXPECT_EQ(InterfacePtr<ITextModel>(reopened, TextFrames::GetStory(reopened, copied[1]), IID_ITEXTMODEL)
                  ->GetContent().Text(),
              u"Bolt M8\r");
    // The destination had no "Text" layer, so copying must have created it and put the frame on
    // it.
    EXPECT_EQ(inVORNLogicUtils::getLayerUID(dest.getDocument(), u"Text", false),
              InterfacePtr<IItemLayer>(reopened, copied[1], IID_IITEMLAYER)->GetLayerUID());
    auto links = InterfacePtr<ILinkManager>(reopened, reopened->GetRootUID(), IID_ILINKMANAGER)
                     ->QueryLinksByObjectUID(copied[0]);
    // The copy has a link of its own in the destination's link manager, still pointing at the
    // source's file.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(Graphics::GetLinkFile(UIDRef(reopened, links[0])), u"/assets/bolt.png");

    // A mapping names the layers: an item whose layer it lacks is not copied.
    copies.clear();
    // The mapping sends "Text" to "Copies" and does not mention "Layer 1". The graphic is
    // therefore dropped and only the text frame is copied, which still counts as success.
    ASSERT_TRUE(helper.copyToDestination(0, 0, 0, items, dest, {{u"Text", u"Copies"}}, copies));
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0]->getLayerName(), u"Copies");
}

TEST_F(Placements, ADocumentWithoutPlacementsAnswersEmptyEverywhere) {
    frame(50);
    // Tells whether the document has the place tag at all, whether or not an element uses it.
    const auto hasPlaceTag = [&] {
        InterfacePtr<IXMLStructure> structure(db, db->GetRootUID(), IID_IXMLSTRUCTURE);
        for (UID tag : structure->GetTags())
            if (InterfacePtr<IXMLTag>(db, tag, IID_IXMLTAG)->GetName() == u"VORNPLACE") return true;
        return false;
    };
    EXPECT_FALSE(hasPlaceTag());
    // Even a search that finds nothing adds the tag to the document. Code that compares a document
    // before and after a lookup has to allow for that.
    EXPECT_TRUE(itemsOf(kProduct1).empty());
    EXPECT_TRUE(hasPlaceTag()) << "the visitor made the place tag";
    dtpDocumentHelper::PageItems found;
    helper.getItemsWithPlaceTag(found, request(kProduct1));
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(helper.getTaggedItems().empty());
    EXPECT_TRUE(helper.getItemsMountedFromPlan(u"").empty());
    EXPECT_TRUE(helper.getPlacedItems(1).empty());
    EXPECT_TRUE(helper.getNoteChanges(0).empty());
    dtpPlaceData placing = request(kProduct1);
    EXPECT_FALSE(helper.unplace(placing));
}

TEST_F(Placements, AThreadedStoryCountsEveryFrameAndAPageListsEachObjectOnce) {
    const UID secondSpread = DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 1, 0));
    const UID first = TextFrames::CreateTextFrame(db, spread(), PMRect(50, 50, 150, 90));
    const UID story = TextFrames::GetStory(db, first);
    // Passing the story threads this frame onto it. The thread runs through two frames on the
    // first page and one on the second.
    const UID second = TextFrames::CreateTextFrame(db, spread(), PMRect(50, 100, 150, 140), {}, story);
    const UID third = TextFrames::CreateTextFrame(db, secondSpread, PMRect(50, 50, 150, 90), {}, story);
    ASSERT_TRUE(XMLStructure::SetContent(db, XMLStructure::NewElement(db, u"Story"), IXMLElement::kStory, story));
    mark(request(kProduct2), {first});
    // Only the first frame was marked. As the placement holds the story's element, every frame of
    // the thread counts as an item of it.
    EXPECT_EQ(itemsOf(kProduct2), (std::set<UID>{first, second, third}));
    EXPECT_EQ(helper.getPlacedItems(2), std::vector<dtpVORNObjectRef>{kProduct2}) << "by its frame on page 2";

    // Two placements of one object on page 1, in two sections: listed once, in object order.
    mark(request(kProduct1, u"P1", u"S1"), {frame(150)});
    mark(request(kProduct1, u"P1", u"S2"), {frame(200)});
    // kProduct2 was marked first but is listed second, so the order comes from the objects and not
    // from the time of marking.
    EXPECT_EQ(helper.getPlacedItems(1), (std::vector<dtpVORNObjectRef>{kProduct1, kProduct2}));
}

TEST_F(Placements, UnplacingTakesEveryFrameOfAStoryAndItsVersionsAndAMountedItemsEveryObject) {
    const UID first = TextFrames::CreateTextFrame(db, spread(), PMRect(50, 50, 150, 90));
    const UID story = TextFrames::GetStory(db, first);
    const UID second = TextFrames::CreateTextFrame(db, spread(), PMRect(50, 100, 150, 140), {}, story);
    ASSERT_TRUE(XMLStructure::SetContent(db, XMLStructure::NewElement(db, u"Story"), IXMLElement::kStory, story));
    // Each frame of the thread gets a different version, so that the result shows whether both
    // were read before they were deleted.
    for (auto [uid, version] : {std::pair{first, u"V1"}, std::pair{second, u"V2"}}) {
        dtpVORNPageItemDataHolder record;
        record.versions = {version};
        item(uid)->setVORNPageItemData(record);
    }
    mark(request(kProduct1), {first});
    dtpPlaceData again = request(kProduct1);
    ASSERT_TRUE(helper.unplace(again));
    EXPECT_FALSE(db->IsValidUID(first));
    // Only the first frame was marked, but unplacing takes the whole thread. Leaving the second
    // frame would leave part of the story on the page.
    EXPECT_FALSE(db->IsValidUID(second));
    EXPECT_EQ(again.versionIDs, (std::vector<std::u16string>{u"V1", u"V2"})) << "to place it again in its versions";
    EXPECT_TRUE(placeElements().empty());

    // A plan cell holding two objects (mounted from the plan: no section) loses both placements;
    // another cell keeps its own.
    const UID a = frame(50), b = frame(100), elsewhere = frame(150);
    mark(request(kProduct1, u"P1", u""), {a});
    mark(request(kProduct2, u"P1", u""), {b});
    // Same plan, but the cell starts at 300 instead of 10, which makes it a second column and a
    // separate mounted item.
    mark(request(kProduct3, u"P1", u"", 300), {elsewhere});
    const auto planned = helper.getItemsMountedFromPlan(u"P1");
    ASSERT_EQ(planned.size(), 2u);
    ASSERT_EQ(planned.front().objectRefs, (std::vector<dtpVORNObjectRef>{kProduct1, kProduct2}));
    // One call removes both objects of the cell. The count of 1 at the end is the placement in the
    // other column.
    EXPECT_TRUE(helper.unplaceMountedItem(planned.front()));
    EXPECT_FALSE(db->IsValidUID(a));
    EXPECT_FALSE(db->IsValidUID(b));
    EXPECT_TRUE(db->IsValidUID(elsewhere));
    EXPECT_EQ(itemsOf(kProduct3), std::set<UID>{elsewhere});
    EXPECT_EQ(placeElements().size(), 1u);
}

TEST_F(Placements, GraphicFramesWithoutTaggedContentAreRecordedByThemselves) {
    // Neither frame has tagged content: one is empty and the other holds an image without an
    // element. Both must therefore get an element for the frame itself.
    const UID empty = Graphics::CreateGraphicFrame(db, spread(), PMRect(50, 50, 150, 90));
    const UID filled = Graphics::CreateGraphicFrame(db, spread(), PMRect(50, 100, 150, 140));
    const std::string path = (home / "bolt.png").string();
    ImageFixtures::Write(path, ImageFixtures::Png(8, 6));
    std::string why;
    const UID image = Graphics::ImportImage(db, path, &why);
    ASSERT_NE(image, kInvalidUID) << why;
    InterfacePtr<ICommand> place(CmdUtils::CreateCommand(kPlaceItemInGraphicFrameCmdBoss));
    // The image is 8 by 6 pixels and is placed from (50, 100) to (58, 106), one unit per pixel, in
    // the upper left corner of the frame.
    InterfacePtr<IPlacePIData>(place, IID_IPLACEPIDATA)->Set(UIDRef(db, filled), {50, 100}, {58, 106});
    place->SetItemList(UIDList(UIDRef(db, image)));
    ASSERT_EQ(CmdUtils::ProcessCommand(place.get()), kSuccess);

    mark(request(kProduct1), {empty, filled});
    InterfacePtr<IXMLElement> element(db, placeElements().front(), IID_IXMLELEMENT);
    ASSERT_EQ(element->GetChildCount(), 2);
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, element->GetNthChildUID(0), IID_IXMLELEMENT)->GetContentUID(), empty);
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, element->GetNthChildUID(1), IID_IXMLELEMENT)->GetContentUID(), filled)
        << "its image has no element of its own";
    EXPECT_EQ(itemsOf(kProduct1), (std::set<UID>{empty, filled}));
}

TEST_F(Placements, ThreeMembersOfAGroupBecomeThreeChildrenInOrder) {
    const UID group = DocumentModel::CreatePageItem(db, spread(), PMRect(0, 0, 300, 300), kInvalidUID, kGroupItemBoss);
    // The members' order in the group is the order expected in the XML: children 0 to 2 are the
    // members, and the frame placed after the group becomes child 3.
    const std::vector<UID> members{frame(10, group), frame(60, group), frame(110, group)};
    const UID after = frame(200);
    mark(request(kProduct1), {group, after});
    InterfacePtr<IXMLElement> element(db, placeElements().front(), IID_IXMLELEMENT);
    ASSERT_EQ(element->GetChildCount(), 4);
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(InterfacePtr<IXMLElement>(db, element->GetNthChildUID(i), IID_IXMLELEMENT)->GetContentUID(),
                  members[i]) << i;
    EXPECT_EQ(InterfacePtr<IXMLElement>(db, element->GetNthChildUID(3), IID_IXMLELEMENT)->GetContentUID(), after)
        << "the next item's index was raised by three";
}

TEST_F(Placements, TidyingWithShiftAlsoDeletesStoriesLeftWithoutFrames) {
    const UID kept = TextFrames::CreateTextFrame(db, spread(), PMRect(50, 50, 150, 90));
    // The host deletes a story with its last frame; a story made without one is left frameless.
    const UID keptStory = TextFrames::GetStory(db, kept), goneStory = StoryObjects::NewStory(db);

    helper.tidyTags();
    EXPECT_TRUE(db->IsValidUID(goneStory)) << "without Shift no story is deleted";
    // The Shift state is static and shared by all helpers, so it is set back right after the call;
    // otherwise later tidying would delete stories too.
    inVORNDocumentHelper::setShiftKeyHeld(true);
    helper.tidyTags();
    inVORNDocumentHelper::setShiftKeyHeld(false);
    EXPECT_FALSE(db->IsValidUID(goneStory));
    // This story has a frame, which is what separates it from the deleted one.
    EXPECT_TRUE(db->IsValidUID(keptStory));
    EXPECT_TRUE(db->IsValidUID(XMLStructure::GetBackingStore(db))) << "the XML backing store stays";
}

TEST_F(Placements, RelinkingRewritesOnlyWhatItsMapsName) {
    helper.markPage(1, request(kProduct1, u"P1", u"S1"));
    helper.markPage(2, request(kProduct2, u"", u"S1"));
    mark(request(kProduct1, u"P1", u"S1"), {frame(50)});
    // Counting the document's undo steps shows whether a command ran, even one that would have
    // written the same values again.
    const size_t steps = app.GetJournal().UndoStepNames(db).size();
    helper.relinkDocument({}, {});
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), steps) << "empty maps: no command";
    EXPECT_EQ(recordOf(placeElements().front()), dtpVORNPlaceDataHolder(request(kProduct1, u"P1", u"S1"), 0, 0));

    // None of the keys should match. The empty key would fit page 2, which has no plan, if
    // relinking compared it like any other; P1 and S1 are simply not named.
    helper.relinkDocument({{u"", u"P9"}, {u"X", u"Y"}}, {{u"S9", u"S0"}});
    const auto pagePlan = [&](int32_t spreadIndex) {
        InterfacePtr<IinVORNLogicPlaceDataHolder> record(db, DocumentModel::GetPageUID(db, spreadIndex, 0),
                                                         IID_IINVORNLOGICPLACEDATAHOLDER);
        return record->get()->plannedPageID;
    };
    EXPECT_EQ(pagePlan(0), u"P1");
    EXPECT_EQ(pagePlan(1), u"") << "a page without a plan is never rewritten, even for an empty key";
    EXPECT_EQ(recordOf(placeElements().front()).plannedPageID, u"P1");
}

TEST_F(Placements, PagesCarryTheirPlanAndAreCounted) {
    const size_t before = app.GetJournal().UndoStepNames(db).size();
    helper.markPage(3, request(kProduct1));  // only pages 1 and 2 exist: logged, nothing written
    // updatePlanMarking counts pages from 0, whereas markPage counts from 1. Index 2 is therefore
    // a third page, which does not exist, and nothing is written.
    helper.updatePlanMarking(2, u"A");
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), before);
    helper.markPage(1, request(kProduct1, u"A"));
    // Index 1 is the second page. It has no plan yet, so this call writes A, while the identical
    // one below finds A in place and adds no undo step.
    helper.updatePlanMarking(1, u"A");
    const size_t steps = app.GetJournal().UndoStepNames(db).size();
    helper.updatePlanMarking(1, u"A");  // already so: no command
    EXPECT_EQ(app.GetJournal().UndoStepNames(db).size(), steps);
    dtpDocumentHelper::PageMarkings markings{{1, {{u"A", 1}}}};
    // Adds to the counts passed in and does not replace them. Page 1 starts at 1 for plan A and
    // rises to 2, and page 2 gets a new entry with 1. The keys are page numbers from 1.
    helper.addPageMarkings(markings);
    EXPECT_EQ(markings, (dtpDocumentHelper::PageMarkings{{1, {{u"A", 2}}}, {2, {{u"A", 1}}}}));
}

}  // namespace
