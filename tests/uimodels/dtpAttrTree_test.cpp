// The attribute tree's model, filter and controller over a fake server: layout, lazy loading,
// failures and depth limits, place items and icons, the nodes a frame takes, check marks and their
// collection, searches and transformation caches.
#include "attrTreeFakes.h"
#include "dtpAttrTreeFilter.h"
#include "dtpLogTestSupport.h"
#include "dtpPlaceData.h"
#include "dtpTreeView.h"
#include "dtpUserMessageHandler.h"

#include <gtest/gtest.h>

namespace {

using Path = dtpIntPath;

// Reads the model itself, not the filter, so the position of a label in the list is the last index
// of that child's real key.
std::vector<std::u16string> labelsBelow(const Path& key) {
    const dtpAttrTreeModel& model = dtpAttrTreeModel::getInstance();
    std::vector<std::u16string> labels;
    for (int32_t i = 0; i < model.getNode(key).childCount; ++i) labels.push_back(model.getNode(key.child(i)).label);
    return labels;
}

// Follows the set's order, not the order of ticking. A price part is appended as one digit, so
// PL-sale with termItem 4 reads "PL-sale/4"; this holds for parts 1 to 9.
std::vector<std::u16string> idsOf(const std::set<dtpAttribID>& ids) {
    std::vector<std::u16string> texts;
    for (const dtpAttribID& id : ids) texts.push_back(id.id + (id.termItem ? u"/" + std::u16string(1, u'0' + id.termItem) : u""));
    return texts;
}

// Each test starts with an empty tree over the same small server. Nothing is loaded until a test
// calls getRootPath, after which branch 0 holds Alpha (G-a), Beta (G-b), Eta (y) and Zeta (x) in
// that order; the literal keys in the tests rely on it.
class AttrTreeTest : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        dtpUIDBFacade::installHost(&host);
        using G = AttrTreeFakeLogic::Group;
        // G-a, G-a1 and G-a2 form a chain with the attribute w at its end, for lazy loading and
        // searches. The two attributes of G-b share a name and are entered with b2 first, so that
        // their order in the tree shows how equal names are sorted.
        logic.groups = {
            {u"", G{u"Attributes", {u"G-a", u"G-b"}, {{u"x", u"Zeta"}, {u"y", u"Eta"}}}},
            {u"G-a", G{u"Alpha", {u"G-a1"}, {{u"a1", u"One"}, {u"a2", u"Two"}}}},
            {u"G-a1", G{u"Deep", {u"G-a2"}, {{u"d1", u"Deeper"}}}},
            {u"G-a2", G{u"Deepest", {}, {{u"w", u"Width"}}}},
            {u"G-b", G{u"Beta", {}, {{u"b2", u"Same"}, {u"b1", u"Same"}}}},
        };
        // The reply to a search for w is put together from the innermost group outwards: each
        // assignment copies the group, so a1 must have its child before it goes into a.
        dtpAttributeGroupDetail path = logic.groupOf(u"G-root", false), a = logic.groupOf(u"G-a", false),
                                a1 = logic.groupOf(u"G-a1", false), a2 = logic.groupOf(u"G-a2", false);
        a1.groups = {a2};
        a.groups = {a1};
        // The path holds G-a alone, without Beta and the root's attributes. Code that took this
        // reply for the root's full content would drop Beta, Eta and Zeta from the tree.
        path.groups = {a};
        path.attributes.clear();
        a.attributes.clear();
        logic.pathsTo[u"w"] = path;
        using F = AttrTreeFakeLogic;
        // The top level lists the table type before the folder and by name "A table" precedes "Z
        // folder", so only a rule that puts folders first gives the order the tests expect.
        logic.tableTypes = {{u"", {F::tableType(u"t-z", u"A table", false), F::tableType(u"TF", u"Z folder", true)}},
                            {u"TF", {F::tableType(u"t1", u"Inner", false), F::tableType(u"TF2", u"Sub", true)}},
                            {u"TF2", {F::tableType(u"t2", u"Innermost", false)}}};
        logic.referenceTypes[0] = {F::named(u"mainImage", u"Main image")};
        logic.referenceTypes[1] = {F::named(u"alt", u"Alternative"), F::named(u"accessory", u"Accessory")};
        logic.referenceTypes[2] = {F::named(u"top", u"Top products")};
        logic.referenceTypes[3] = {F::named(u"supplier", u"Supplier")};
        // qty stands under both accessory and supplier, so its identifier alone does not name one
        // node. The name "acc.Note.short" has two dots to show that just the part up to the first
        // one is removed.
        logic.referenceAttributes = {{u"accessory", {F::named(u"qty", u"Quantity"), F::named(u"note", u"acc.Note.short")}},
                                     {u"supplier", {F::named(u"qty", u"Quantity")}}};
        dtpUserTypeDetail prices;
        prices.status = u"OK";
        prices.info = {dtpUserTypeDetail::ID(u"Term-list user-type root"), u"Price lists"};
        prices.children = {{dtpUserTypeDetail::ID(u"PL-list"), u"List price"},
                           {dtpUserTypeDetail::ID(u"PL-sale"), u"Sale price"}};
        dtpUserTypeDetail normal;
        normal.status = u"OK";
        normal.validAttributes = {dtpAttribID(u"unit"), dtpAttribID(u"remark")};
        logic.userTypes = {{u"Term-list user-type root", prices}, {u"zorva.normalattribute", normal}};
        // The fake server and host are in place before the tree is reset, and the recorder is
        // cleared last, so that alerts() counts what the test itself causes.
        resetAttributeTree();
        dtpUserMessageRecorder::getInstance().clear();
    }
    void TearDown() override {
        // The tree is emptied while the fake host is still installed; the host is then taken out
        // before the fixture's member is destroyed.
        resetAttributeTree();
        dtpUIDBFacade::installHost(nullptr);
        dtpLogTest::TearDown();
    }
    // A reference into the model, so a test can set a check mark directly. Doing so passes by the
    // controller and leaves parents and children as they are.
    dtpAttrTreeNode& node(const Path& key) { return model.getNode(key); }
    size_t alerts() { return dtpUserMessageRecorder::getInstance().messages().size(); }
    // The child with that identifier (built-in children are ordered by their labels).
    int32_t childWith(const Path& key, const dtpAttribID& id) {
        for (int32_t i = 0; i < node(key).childCount; ++i)
            if (node(key.child(i)).id == id) return i;
        return -1;
    }
    // The child of a price list with that price part.
    int32_t priceIndex(const Path& list, int32_t termItem) {
        // The children of a price list share the list's identifier and differ in termItem, so the
        // identifier cannot be used to find one.
        for (int32_t i = 0; i < node(list).childCount; ++i)
            if (node(list.child(i)).id.termItem == termItem) return i;
        return -1;
    }

    // The order of these members matters: installed refers to logic and is declared after it, so
    // it is destroyed first and the session does not outlive the fake server.
    AttrTreeFakeHost host;
    AttrTreeFakeLogic logic;
    FakeLogicSession::Installation installed{logic};
    dtpAttrTreeModel& model = dtpAttrTreeModel::getInstance();
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
};

// ---- model and filter

TEST_F(AttrTreeTest, DeletingASubtreeLowersTheParentAndLeavesTheIndex) {
    model.setRootNode(1);
    // The arguments after the label are the node's type and its number of children; the three
    // children announced here are set by the calls that follow.
    model.setNode({0}, dtpAttribID(u"g"), u"G", 0, 3);
    for (int32_t i = 0; i < 3; ++i) model.setNode({0, i}, dtpAttribID(u"c"), u"C", 0, 0);
    model.setNode({0, 2}, dtpAttribID(u"c2"), u"C2", 0, 1);
    model.setNode({0, 2, 0}, dtpAttribID(u"leaf"), u"Leaf", 1, 0);
    // The node goes with all below it: the parent's count falls from 3 to 2, {0, 2, 0} disappears
    // and the identifier index no longer knows "leaf". The two remaining nodes named "c" keep
    // their keys, as the deleted one was the last.
    EXPECT_FALSE(model.deleteChild({0, 2}));
    EXPECT_EQ(node({0}).childCount, 2);
    EXPECT_FALSE(model.hasNode({0, 2, 0}));
    EXPECT_TRUE(model.keysOf(u"leaf").empty());
    EXPECT_EQ(model.keysOf(u"c"), (std::set<Path>{{0, 0}, {0, 1}}));
    EXPECT_EQ(alerts(), 0u);
    // There is no eighth child: the call is reported to the user once.
    model.deleteChild({0, 7});
    ASSERT_EQ(alerts(), 1u);
    EXPECT_NE(dtpUserMessageRecorder::getInstance().messages()[0].text.find(u"delete called for invalid key"),
              std::u16string::npos);
    // A second root is reported and replaces the first; the children stay.
    model.setRootNode(4);
    // The alert count goes from 1 to 2. The root now claims four children although one branch
    // exists, since setting a root does not touch the nodes below it.
    EXPECT_EQ(alerts(), 2u);
    EXPECT_EQ(node({}).childCount, 4);
    EXPECT_TRUE(model.hasNode({0, 1}));
}

// setNode tells by its result whether the node changed. This decides about the tick: reloading the
// same data must not lose what the user ticked, while a node that became something else takes the
// state of its parent.
TEST_F(AttrTreeTest, AnUnchangedNodeKeepsItsCheckAndAChangedOneFollowsItsParent) {
    model.setRootNode(1);
    model.setNode({0}, dtpAttribID(u"g"), u"G", 0, 1);
    model.setNode({0, 0}, dtpAttribID(u"a"), u"A", 1, 0);
    node({0, 0}).checkState = 1;
    // The count of -1 is not taken as a change against the stored 0.
    EXPECT_FALSE(model.setNode({0, 0}, dtpAttribID(u"a"), u"A", 1, -1));
    EXPECT_EQ(node({0, 0}).checkState, 1);
    EXPECT_TRUE(model.setNode({0, 0}, dtpAttribID(u"a"), u"A2", 1, -1));
    // The new label makes it a changed node, and the parent is not ticked, so the tick is gone.
    EXPECT_EQ(node({0, 0}).checkState, 0);
    node({0}).checkState = 1;
    EXPECT_TRUE(model.setNode({0, 0}, dtpAttribID(u"b"), u"B", 1, -1));
    // Changed again, this time below a ticked parent, so it comes out ticked.
    EXPECT_EQ(node({0, 0}).checkState, 1);
    // The index follows the new identifier; an entry left for "a" would lead searches to a node
    // that is now "b".
    EXPECT_EQ(model.keysOf(u"a").size(), 0u);
    // The empty node of a missing key takes no changes.
    node({9}).checkState = 1;
    EXPECT_EQ(node({9}).checkState, 0);
}

// Hidden branches close up in the view, so keys have to be translated both ways. For kind 4 the
// branches 0, 1 and 4 are shown: the real key {4, 3} becomes {2, 3} in the view and back, and
// three branches are hidden. Table mode shows all six even for kind 6, which otherwise shows two.
TEST_F(AttrTreeTest, TheDocumentKindHidesBranchesAndTableModeShowsAll) {
    struct Case {
        bool document;
        int32_t kind;
        bool tableMode;
        std::vector<int32_t> shown;
    };
    const Case cases[] = {
        {false, 0, false, {0, 1, 2, 3, 4}},     {true, 1, false, {0, 1, 2, 3, 4}}, {true, 4, false, {0, 1, 4}},
        {true, 6, false, {0, 1}},               {true, 7, false, {0, 1, 2, 3}},    {true, 6, true, {0, 1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + (c.tableMode ? " table mode" : ""));
        // Set before the filter is made, so that it works with this case's document.
        host.hasDocument = c.document;
        host.document.documentKind = c.kind;
        const dtpAttrTreeFilter filter(c.tableMode);
        std::vector<int32_t> shown;
        for (int32_t b = 0; b < 6; ++b) {
            // No tree is loaded: the translation needs the branch number alone and passes the rest
            // of the key, here the 3, through unchanged.
            const Path view = filter.getFilteredKey({b, 3});
            // A hidden branch has no place in the view and comes back as the root key.
            if (view.isRoot()) continue;
            shown.push_back(b);
            EXPECT_EQ(view, (Path{int32_t(shown.size() - 1), 3}));
            EXPECT_EQ(filter.getRealKey(view), (Path{b, 3}));
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(filter.getHiddenCount(), 6 - int32_t(c.shown.size()));
        EXPECT_EQ(filter.getRealKey({int32_t(c.shown.size())}), Path());  // past the last shown branch
    }
}

TEST_F(AttrTreeTest, TableModeOffersOnlyAssetReferencesWithoutChildrenAndNamesMayShowIdentifiers) {
    // Gives mainImage one attribute, so that the model has a child which table mode must hide: {4,
    // 0, 0} has one child in the model and none in the filtered node.
    logic.referenceAttributes[u"mainImage"] = {AttrTreeFakeLogic::named(u"caption", u"image.Caption")};
    tree.getRootPath();
    tree.loadNode({4, 0}, true);
    const dtpAttrTreeFilter table(true);
    EXPECT_EQ(table.getFilteredNode({}).childCount, 6);
    // Of the four reference kinds the asset references alone remain in table mode.
    EXPECT_EQ(table.getFilteredNode({4}).childCount, 1);
    EXPECT_EQ(table.getFilteredNode({4, 0}).childCount, 1);
    EXPECT_EQ(node({4, 0, 0}).childCount, 1);
    EXPECT_EQ(table.getFilteredNode({4, 0, 0}).childCount, 0);
    EXPECT_EQ(dtpAttrTreeFilter(false).getFilteredNode({}).childCount, 5);

    EXPECT_EQ(table.getFilteredNode({0, 1}).label, u"Beta");
    host.settings.SIDAN = true;
    // The identifier is added to the filtered copy. The model's own label must stay "Beta", as the
    // next check shows.
    EXPECT_EQ(table.getFilteredNode({0, 1}).label, u"Beta [G-b]");
    EXPECT_EQ(node({0, 1}).label, u"Beta");
    // Drags: attributes, and groups of the server only; no reference type of another kind.
    EXPECT_TRUE(table.canDrag({0, 1}));
    // The built-in branch {1} and the root are containers of the tree, not groups of the server,
    // but the attributes inside {1} can be dragged.
    EXPECT_FALSE(table.canDrag({1}));
    EXPECT_FALSE(table.canDrag({}));
    EXPECT_TRUE(table.canDrag({1, 0}));
    EXPECT_TRUE(table.canDrag({4, 0, 0}));
}

// ---- controller: layout and loading

TEST_F(AttrTreeTest, TheRootHasSixBranchesInTheirPlaces) {
    // Without a connection getRootPath returns the empty path, which is also the key of the root,
    // so hasNode is what shows that nothing was built. The second call, now connected, builds the
    // tree.
    logic.connected = false;
    EXPECT_EQ(tree.getRootPath(), Path());
    EXPECT_FALSE(model.hasNode({}));
    logic.connected = true;
    tree.getRootPath();
    EXPECT_EQ(node({}).childCount, 6);
    // The places are fixed, and other tests use them as numbers: 0 server attributes, 1 object
    // attributes, 2 price lists, 3 table types, 4 reference types, 5 table attributes.
    EXPECT_EQ(labelsBelow({}), (std::vector<std::u16string>{u"Attributes", u"0xa7a00kinVORNObjectAttrGroupKey",
                                                              u"Price lists", u"0xa7a00kinVORNTableTypePseudoAttrKey",
                                                              u"0xa7a00kVORNReferenceTypesGroupKey",
                                                              u"0xa7a00kinVORNTableAttrGroupKey"}));
    // Groups before attributes, each by name; equal names by identifier.
    EXPECT_EQ(labelsBelow({0}), (std::vector<std::u16string>{u"Alpha", u"Beta", u"Eta", u"Zeta"}));
    tree.loadChildren({0, 1});
    // Both are labelled "Same" and the server sent b2 first; the identifier breaks the tie.
    EXPECT_EQ(node({0, 1, 0}).id.id, u"b1");
    EXPECT_EQ(node({0, 1, 1}).id.id, u"b2");
    EXPECT_EQ(labelsBelow({2}), (std::vector<std::u16string>{u"List price", u"Sale price"}));
    EXPECT_EQ(node({2, 1, 0}).id.termItem, 4);  // the currency sorts first by its label
    EXPECT_EQ(node({1}).childCount, 7);
    EXPECT_EQ(node({4}).childCount, 4);
    // Table types are fetched when their branch is opened, so it is still empty here.
    EXPECT_EQ(node({3}).childCount, 0);
}

TEST_F(AttrTreeTest, OpeningAttributesTableTypesAndReferenceTypesLoadsTheirChildren) {
    tree.getRootPath();
    // An attribute directly in a group: the object name, then the user type's attributes in order.
    EXPECT_TRUE(tree.loadChildren({0, 3}));
    // remark comes before unit, although the user type was given unit first; the object name keeps
    // the first place.
    EXPECT_EQ(labelsBelow({0, 3}), (std::vector<std::u16string>{u"0xa7a00kinVORNObjNamePseudoAttrKey",
                                                                  u"name of remark", u"name of unit"}));
    // The result tells whether anything changed, so opening the same node again gives false.
    EXPECT_FALSE(tree.loadChildren({0, 3}));
    // Table types: the empty parent first, folders before table types.
    EXPECT_TRUE(tree.loadChildren({3}));
    EXPECT_EQ(labelsBelow({3}), (std::vector<std::u16string>{u"Z folder", u"A table"}));
    // Reference attributes lose their prefix and carry their reference type.
    tree.loadChildren({4, 1});
    EXPECT_EQ(labelsBelow({4, 1}), (std::vector<std::u16string>{u"Accessory", u"Alternative"}));
    EXPECT_EQ(node({4, 1}).label, u"0xa7a00kVORNProductRefPseudoAttrKey");
    tree.loadChildren({4, 1, 0});
    EXPECT_EQ(labelsBelow({4, 1, 0}), (std::vector<std::u16string>{u"Note.short", u"Quantity"}));
    // The reference type is part of the node's identity: without it this qty could not be told
    // from the one under supplier.
    EXPECT_EQ(node({4, 1, 0, 1}).id.attributeRef.id, u"accessory");
    node({4, 1, 0, 1}).checkState = 1;
    EXPECT_FALSE(tree.loadChildren({4, 1, 0}));  // fetched again, unchanged: the tick stays
    EXPECT_EQ(node({4, 1, 0, 1}).checkState, 1);
    // Nothing to open under the built-in branches.
    EXPECT_FALSE(tree.loadChildren({1}));
    EXPECT_FALSE(tree.loadChildren({4}));
}

TEST_F(AttrTreeTest, AFailedGroupReplyKeepsTheNodeAndCountsTheFailureWithoutAnAlert) {
    tree.getRootPath();
    // Loaded once before the failure, so that there are children which the failed reply could
    // wrongly remove.
    tree.loadChildren({0, 0});
    // The counter belongs to the singleton and may already hold failures, so the test compares
    // with its value before.
    const int32_t before = tree.getFailedLoads();
    logic.failGroups = true;
    EXPECT_FALSE(tree.loadChildren({0, 0}));
    EXPECT_EQ(node({0, 0}).label, u"Alpha");
    EXPECT_EQ(labelsBelow({0, 0}), (std::vector<std::u16string>{u"Deep", u"One", u"Two"}));
    EXPECT_EQ(tree.getFailedLoads(), before + 1);
    EXPECT_EQ(alerts(), 0u);
    const std::string log = ReadFile(mainLog());
    const std::string line = "the attribute group G-a could not be loaded";
    EXPECT_NE(log.find(line), std::string::npos);
    // The first and the last occurrence are the same, so the failure was logged exactly once.
    EXPECT_EQ(log.find(line), log.rfind(line));
}

TEST_F(AttrTreeTest, ServerHierarchiesStopAtTheDepthLimit) {
    // A chain of groups deeper than the limit, and a table-type folder that lists itself.
    using G = AttrTreeFakeLogic::Group;
    // The root's groups are replaced by L0, which becomes {0, 0} because groups stand before
    // attributes. Each level contains the next, up to L99, whose child L100 has no entry; the
    // chain must be longer than kMaxDepth for the limit to take effect.
    logic.groups[u""].groups = {u"L0"};
    for (int i = 0; i < 100; ++i)
        logic.groups[u"L" + dtpVORNStringUtils::fromUTF8(std::to_string(i))] =
            G{u"Level", {u"L" + dtpVORNStringUtils::fromUTF8(std::to_string(i + 1))}, {}};
    logic.tableTypes[u"TF2"].push_back(AttrTreeFakeLogic::tableType(u"TF2", u"Itself", true));
    tree.getRootPath();
    EXPECT_TRUE(tree.loadSubtree({0, 0}));
    // The length of a key is the depth of its node, so the longest key shows where loading
    // stopped.
    size_t deepest = 0;
    for (const auto& [key, ignored] : model.nodes()) deepest = std::max(deepest, key.size());
    EXPECT_EQ(deepest, size_t(dtpAttrTreeController::kMaxDepth));
    EXPECT_NE(ReadFile(mainLog()).find("stopped at"), std::string::npos);

    tree.loadSubtree({3});
    // The folder TF2 lists Innermost and itself; the second entry is left out, which is what ends
    // the descent.
    EXPECT_EQ(labelsBelow({3, 0, 0}), (std::vector<std::u16string>{u"Innermost"}));
    EXPECT_NE(ReadFile(mainLog()).find("the table-type folder TF2 lists itself"), std::string::npos);
    // Collecting the ticks goes through both folder levels: t1 from Z folder and t2 from the
    // folder inside it.
    tree.setCheckedAndUpdateParents({3, 0}, true);
    EXPECT_EQ(idsOf(tree.resetState().tables), (std::vector<std::u16string>{u"t1", u"t2"}));
}

// ---- place items, icons, session changes

TEST_F(AttrTreeTest, NodesBecomePlaceItemsWithTextTypePriceNumberAndReferences) {
    tree.getRootPath();
    tree.loadChildren({3});
    tree.loadChildren({4, 1});
    tree.loadChildren({4, 1, 0});
    // A price number and a source reference, as the template panel would set them, to see which
    // nodes take them up.
    tree.priceNumber = 5;
    tree.referenceSource = u"src";
    struct Case {
        Path key;
        int32_t textType;
        int32_t priceNumber;
        std::u16string sourceRef;
    };
    // The built-in nodes and price parts are sorted by label, so their indexes are looked up
    // instead of being written down.
    const int32_t assetContent = childWith({1}, dtpAttribID::assetContentID()),
                  objectName = childWith({1}, dtpAttribID::pseudoObjectNameID());
    const int32_t priceValue = priceIndex({2, 0}, 1), currency = priceIndex({2, 0}, 4);
    // Of the price list's parts the value takes price number 5, while the currency stays at 0. The
    // source reference "src" goes to attributes and prices, but not to the asset content, the
    // table type or the group.
    const Case cases[] = {
        {{1, objectName}, 8, 0, u"src"}, {{1, assetContent}, 2, 0, u""}, {{3, 1}, 3, 0, u""},
        {{0, 1}, 7, 0, u""},             {{2, 0, priceValue}, 8, 5, u"src"}, {{2, 0, currency}, 8, 0, u"src"},
        {{4, 1, 0, 0}, 8, 0, u"src"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key.toString());
        dtpPlaceData place;
        tree.getAttribID(place, c.key, dtpVORNObjectRef(u"P-1", u"Product"));
        ASSERT_EQ(place.placeItems.size(), 1u);
        EXPECT_EQ(place.getCurrentTextType(), c.textType);
        EXPECT_EQ(place.getCurrentAttribID().priceNumber, c.priceNumber);
        EXPECT_EQ(place.getCurrentAttribID().sourceRef.id, c.sourceRef);
    }
    // The template-section reference goes on every item, groups too.
    tree.referenceSource = u"zorva.pseudoTemplateSectionReference";
    dtpPlaceData group;
    tree.getAttribID(group, {0, 1}, dtpVORNObjectRef(u"P-1", u"Product"));
    // This reference is stored as the attribute reference, not as the source reference, and
    // reaches even a group, which took no "src" above.
    EXPECT_EQ(group.getCurrentAttribID().attributeRef.id, u"zorva.pseudoTemplateSectionReference");
    // An attribute's descriptive attribute is placed from the attribute itself.
    tree.loadChildren({0, 3});
    dtpPlaceData meta;
    tree.getAttribID(meta, {0, 3, 1}, dtpVORNObjectRef(u"P-1", u"Product"));
    // The node lies below Zeta, so the item's object is the attribute x and the product passed in
    // is not used.
    EXPECT_EQ(meta.getCurrentPlaceItem().objectRef, dtpVORNObjectRef(u"x", u"Attribute"));
}

TEST_F(AttrTreeTest, AFrameTakesAssetReferencesAndAttributesReachedWithoutASourceReference) {
    tree.getRootPath();
    tree.loadChildren({0});
    tree.loadChildren({4, 0});
    dtpAttribID referenced(u"a1");
    referenced.setSourceRefID(u"supplier", u"");
    // Overwrites Eta with an attribute that is reached through a supplier. Its key {0, 2} is then
    // refused, while Zeta beside it, without a source reference, is accepted; {0, 9, 9} has no
    // node and is refused too.
    model.setNode({0, 2}, referenced, u"One of the supplier", dtpAttrTreeNode::kAttribute, 0);
    const struct {
        Path key;
        bool takes;
    } cases[] = {
        {{4, 0}, true}, {{4, 0, 0}, true}, {{0, 0}, true}, {{0, 3}, true}, {{0, 2}, false}, {{0, 9, 9}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(tree.isFrameAttribute(c.key), c.takes) << c.key.toString();
}

TEST_F(AttrTreeTest, EveryKindOfNodeHasItsIcon) {
    tree.getRootPath();
    tree.loadChildren({3});
    for (int32_t g = 0; g < 4; ++g) tree.loadChildren({4, g});
    // The key {9} has no node and gives no icon name. Folders and table types differ, and each
    // reference kind has an icon of its own, chosen by the branch it stands in.
    const std::pair<Path, std::u16string> cases[] = {
        {{9}, u""},
        {{3, 0}, u"TableTypesGroup.gif"},
        {{0, 0}, u"AttributeGroup.gif"},
        {{3, 1}, u"TableTypes.gif"},
        {{4, 0, 0}, u"AssetReference.gif"},
        {{4, 1, 0}, u"ProductReference.gif"},
        {{4, 2, 0}, u"ClassificationReference.gif"},
        {{4, 3, 0}, u"EntityReference.gif"},
        {{0, 2}, u"Attribute.gif"},
    };
    for (const auto& [key, icon] : cases) EXPECT_EQ(tree.getIconName(key), icon) << key.toString();
    // Among the object attributes the asset content is the one exception; it is recognised by
    // identifier because its position depends on the labels.
    for (int32_t i = 0; i < node({1}).childCount; ++i)
        EXPECT_EQ(tree.getIconName({1, i}),
                  node({1, i}).id == dtpAttribID::assetContentID() ? u"ReferenceType.gif" : u"Attribute.gif");
}

// Writes down not just that it was called but what the model held at that moment. "clear" means
// the tree was still there, "reload" that it was already empty; the other two texts would reveal a
// wrong order.
struct RecordingView : dtpTreeView {
    std::vector<std::string>& heard;
    explicit RecordingView(std::vector<std::string>& log) : heard(log) {}
    void clearView() override { heard.push_back(dtpAttrTreeModel::getInstance().hasNode({}) ? "clear" : "clear late"); }
    void reloadView() override { heard.push_back(dtpAttrTreeModel::getInstance().hasNode({}) ? "reload full" : "reload"); }
};

TEST_F(AttrTreeTest, AContextChangeEmptiesTheTreeAndItsCachesThenTheViewsReload) {
    std::vector<std::string> heard;
    {
        // The block ends the view's life before the second notification, which must then add
        // nothing to the list.
        RecordingView view(heard);
        tree.getRootPath();
        // The transformation cache and the search state are filled first; otherwise the checks for
        // emptiness below would pass without any clearing.
        logic.transformations[u"x"] = {dtpTransformation(u"OK", dtpTransformation::ID(u"upper"), u"Upper")};
        tree.getAttributeTransformations(dtpAttribID(u"x"));
        tree.findAttribute(dtpAttribID(u"x"), false);
        DbContextWorkspaceChange::instance().notify();
        // Views let go of their nodes before the model is emptied and read it again afterwards. In
        // another order they would use nodes that are gone or reload the old ones.
        EXPECT_EQ(heard, (std::vector<std::string>{"clear", "reload"}));
        EXPECT_TRUE(model.nodes().empty());
        EXPECT_TRUE(model.attributeTransformations.empty());
        EXPECT_TRUE(model.reloadTransformations);
        EXPECT_TRUE(tree.selectedPath.isRoot());
        EXPECT_TRUE(tree.searchKey.isEmpty());
    }
    // A view gone is not told.
    DbConnectionChange::instance().notify();
    EXPECT_EQ(heard.size(), 2u);
}

// ---- check marks

TEST_F(AttrTreeTest, TicksSpreadDownAndUpAndAreCounted) {
    // State 0 is unticked, 1 ticked and 2 partly ticked. With One ticked out of Deep, One and Two,
    // Alpha and all its ancestors become 2; once the other two are ticked as well, Alpha becomes 1
    // and the branch stays 2.
    tree.getRootPath();
    tree.loadChildren({0, 0});
    tree.setCheckedAndUpdateParents({0, 0, 1}, true);
    EXPECT_EQ(node({0, 0}).checkState, 2);
    EXPECT_EQ(node({0}).checkState, 2);
    EXPECT_EQ(node({}).checkState, 2);
    tree.setCheckedAndUpdateParents({0, 0, 2}, true);
    tree.setCheckedAndUpdateParents({0, 0, 0}, true);
    EXPECT_EQ(node({0, 0}).checkState, 1);
    EXPECT_EQ(node({0}).checkState, 2);  // its siblings are not ticked
    EXPECT_EQ(tree.countChecked({0}), 3);
    // Deep, One, Two, Beta, Eta and Zeta: a group not yet opened has no children in the model and
    // counts as a leaf.
    EXPECT_EQ(tree.countLeaves({0}), 6);
    tree.setCheckedAndUpdateParents({0, 0}, false);
    EXPECT_EQ(node({0, 0, 1}).checkState, 0);
    // With the last tick gone the parents go back from 2 to 0.
    EXPECT_EQ(node({0}).checkState, 0);
    node({0, 2}).checkState = 2;
    // A childless node in the partly ticked state is not a ticked one.
    EXPECT_EQ(tree.countChecked({0, 2}), 0);
    tree.setSubtreeState({0}, 0);
    // This sets whether nodes are enabled, for the given branch and below; the neighbouring branch
    // keeps its state.
    EXPECT_EQ(node({0, 0, 1}).enabled, 0);
    EXPECT_EQ(node({1}).enabled, 1);
    tree.setCheckedAndUpdateParents({7}, true);  // no node: nothing
}

// Each case ticks nodes and reads the sets which resetState collects from them. A node's kind
// decides the set it goes to, and a ticked branch stands for everything in it, whether loaded or
// not.
TEST_F(AttrTreeTest, CheckedBranchesAndSingleTicksAreCollectedIntoTheUpdateOptions) {
    tree.getRootPath();
    tree.loadChildren({3});
    for (int32_t g = 0; g < 4; ++g) tree.loadChildren({4, g});
    struct Case {
        std::vector<Path> ticked;
        bool allTables;
        std::vector<std::u16string> attributes, assets, tables;
    };
    // The whole table-type branch sets allTable and lists no table, while a folder lists the types
    // in it. A single table type is entered by identifier and also by name, hence "A table" next
    // to "t-z". A ticked price list gives its four parts. For the whole reference branch the asset
    // reference goes to the assets and the other kinds to the attributes. In the last case d1 and
    // w come from groups below Alpha that the tree has not loaded.
    const Case cases[] = {
        {{{3}}, true, {}, {}, {}},
        {{{3, 0}}, false, {}, {}, {u"t1", u"t2"}},
        {{{3, 1}}, false, {}, {}, {u"A table", u"t-z"}},
        {{{1}}, false, {u"zorva.pseudoObjectID", u"zorva.pseudoObjectName"}, {}, {}},
        {{{1, 0}, {1, 1}}, false, {u"zorva.pseudoAttrValue"}, {u"zorva.asset.content"}, {}},  // by label order
        {{{2, 1}}, false, {u"PL-sale/1", u"PL-sale/2", u"PL-sale/3", u"PL-sale/4"}, {}, {}},
        {{{5}}, false, {u"zorva.asset.content", u"zorva.pseudoTableText"}, {}, {}},
        {{{4, 0}}, false, {}, {u"mainImage"}, {}},
        {{{4, 1}}, false, {u"accessory", u"alt"}, {}, {}},
        {{{4}}, false, {u"accessory", u"alt", u"supplier", u"top"}, {u"mainImage"}, {}},
        {{{4, 0, 0}, {4, 2, 0}}, false, {u"top"}, {u"mainImage"}, {}},
        {{{0, 0}, {0, 2}, {0, 3}}, false, {u"a1", u"a2", u"d1", u"w", u"x", u"y"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticked.front().toString());
        // Clears the ticks of the case before; they would otherwise add up, as all cases share one
        // tree.
        tree.setCheckedAndUpdateParents({}, false);
        for (const Path& key : c.ticked) tree.setCheckedAndUpdateParents(key, true);
        const dtpUpdateOptions& options = tree.resetState();
        EXPECT_EQ(options.allTable, c.allTables);
        EXPECT_EQ(idsOf(options.attributes), c.attributes);
        EXPECT_EQ(idsOf(options.assets), c.assets);
        EXPECT_EQ(idsOf(options.tables), c.tables);
    }
    // A ticked server group is fetched once, recursively, and not loaded into the tree.
    EXPECT_EQ(logic.calls["group recursive"], 1);
    EXPECT_FALSE(model.hasNode({0, 0, 0, 0}));
}

// ---- searches

TEST_F(AttrTreeTest, FindingAnAttributeThreeLevelsDownLoadsOnlyTheGroupsOnItsPath) {
    tree.getRootPath();
    // Building the root has already asked for a group, so the requests of the search are counted
    // from here.
    const int groupsBefore = logic.calls["group"];
    const Path found = tree.findAttribute(dtpAttribID(u"w"), false);
    // The indexes stand for Attributes, Alpha, Deep, Deepest and Width: each group on the way is
    // the first child of its parent.
    EXPECT_EQ(found, (Path{0, 0, 0, 0, 0}));
    EXPECT_EQ(node(found).id.id, u"w");
    EXPECT_EQ(logic.calls["path"], 1);
    EXPECT_EQ(logic.calls["group"] - groupsBefore, 3);  // G-a, G-a1, G-a2
    EXPECT_EQ(node({0, 1}).childCount, 0);              // Beta stays unloaded, and the siblings stay
    EXPECT_EQ(labelsBelow({0}), (std::vector<std::u16string>{u"Alpha", u"Beta", u"Eta", u"Zeta"}));
    // The same search again answers at once.
    tree.findAttribute(dtpAttribID(u"w"), false);
    // The count stays at 1: the controller remembers the last search and does not ask the server
    // for the path again.
    EXPECT_EQ(logic.calls["path"], 1);
    // Unknown: the empty path.
    EXPECT_EQ(tree.findAttribute(dtpAttribID(u"nowhere"), false), Path());
}

TEST_F(AttrTreeTest, AReferenceAttributeIsFoundUnderItsOwnReferenceType) {
    tree.getRootPath();
    dtpAttribID quantity(u"qty");
    // The reference type decides between the two nodes with the identifier qty: supplier leads to
    // the entity references, accessory to the product references, where Note.short sorts first and
    // qty has index 1.
    quantity.setAttributeRefID(u"supplier");
    const Path found = tree.findAttribute(quantity, false);
    EXPECT_EQ(found, (Path{4, 3, 0, 0}));
    // Reference attributes are found through the reference branch; the server's group path is not
    // asked for.
    EXPECT_EQ(logic.calls["path"], 0);
    quantity.setAttributeRefID(u"accessory");
    EXPECT_EQ(tree.findAttribute(quantity, false), (Path{4, 1, 0, 1}));
    // In assets only the asset content and the asset references count.
    EXPECT_EQ(tree.findAttribute(dtpAttribID(u"mainImage"), true), (Path{4, 0, 0}));
    EXPECT_EQ(tree.findAttribute(dtpAttribID(u"accessory"), true), Path());
}

TEST_F(AttrTreeTest, APlaceItemOfAnAttributesOwnAttributeIsFoundBelowThatAttribute) {
    tree.getRootPath();
    dtpPlaceData described;
    // The object of this item is the attribute x itself, so the object name is looked for below
    // Zeta and not among the object attributes in branch 1.
    described.addAttribPlace(dtpVORNObjectRef::Factory::createAttributeRef(dtpAttribID(u"x")),
                             dtpAttribID::pseudoObjectNameID(), 8);
    const Path name = tree.findPlaceItem(described);
    EXPECT_EQ(name, (Path{0, 3, 0}));
    EXPECT_EQ(node(name).id, dtpAttribID::pseudoObjectNameID());
    dtpPlaceData plain;
    plain.addAttribPlace(dtpVORNObjectRef(u"P-1", u"Product"), dtpAttribID(u"w"), 8);
    // With an ordinary product as the object the attribute is searched for in the groups, as
    // findAttribute does.
    EXPECT_EQ(tree.findPlaceItem(plain), (Path{0, 0, 0, 0, 0}));
}

TEST_F(AttrTreeTest, SearchResultsFindTheirNodeByKind) {
    tree.getRootPath();
    // Makes a search result whose path is the found object alone; the type text decides in which
    // branch the tree looks.
    auto result = [](const std::u16string& id, const std::u16string& type) {
        dtpTypeAheadResult r;
        r.path = {dtpVORNObjectRef(id, type)};
        r.userType = type;
        return r;
    };
    // At this point w is not loaded, and with false the answer is the empty path. The same result
    // passed with true is found further down.
    EXPECT_EQ(tree.getPathToSelectedResult(result(u"w", u"zorva.normalattribute"), false), Path());
    // The path to the group G-a1 is the path to w cut short: the groups below G-a1 are removed
    // from the copy, so that the reply ends at the group searched for.
    logic.pathsTo[u"G-a1"] = logic.pathsTo[u"w"];
    logic.pathsTo[u"G-a1"].groups[0].groups[0].groups.clear();
    EXPECT_EQ(tree.getPathToSelectedResult(result(u"G-a1", u"zorva.grouping attribute"), true), (Path{0, 0, 0}));
    EXPECT_EQ(tree.getPathToSelectedResult(result(u"w", u"zorva.normalattribute"), true), (Path{0, 0, 0, 0, 0}));
    // A price list leads to its child with price part 1, not to the list node itself.
    EXPECT_EQ(tree.getPathToSelectedResult(result(u"PL-sale", u"Term-list user-type root"), false),
              (Path{2, 1, priceIndex({2, 1}, 1)}));
    EXPECT_EQ(tree.getPathToSelectedResult(result(u"top", u"referencetype.classification"), true), (Path{4, 2, 0}));
    // Goes through two folders, Z folder and Sub, which are loaded on the way.
    EXPECT_EQ(tree.getPathToSelectedResult(result(u"t2", u"table type"), true), (Path{3, 0, 0, 0}));
    // A group result never takes an attribute of the same identifier.
    EXPECT_EQ(tree.getPathToSelectedResult(result(u"x", u"zorva.grouping attribute"), false), Path());
    // A table type nobody has: every folder loaded, then nothing.
    EXPECT_EQ(tree.findTableType(dtpAttribID(u"t-none")), Path());
    // Index 1, because the folder Sub stands before the table type Inner.
    EXPECT_EQ(tree.findTableType(dtpAttribID(u"t1")), (Path{3, 0, 1}));
}

// ---- transformations

TEST_F(AttrTreeTest, TransformationListsAreCachedEmptyOnesToo) {
    // upper and lower share the name "Upper" but not the identifier, so a search by name over
    // several nodes has to choose between them.
    const dtpTransformation upper(u"OK", dtpTransformation::ID(u"upper"), u"Upper"),
        thumb(u"OK", dtpTransformation::ID(u"thumb"), u"Thumbnail"), lower(u"OK", dtpTransformation::ID(u"lower"), u"Upper");
    logic.transformations = {{u"", {upper, thumb}}, {u"x", {upper}}, {u"y", {lower, thumb}}, {u"PL-list", {thumb}}};
    tree.getRootPath();
    // The server sends Upper first; the list is sorted by name.
    EXPECT_EQ(tree.getTransformations().front().name, u"Thumbnail");
    tree.getTransformations();
    EXPECT_EQ(logic.calls["transformations"], 1);
    EXPECT_EQ(tree.findTransformations(u"Upper").size(), 1u);

    dtpAttribID price(u"PL-list");
    price.termItem = 3;
    price.priceNumber = 7;
    // The list is asked for by the identifier alone: price part and price number play no role, so
    // all parts of a price list share one cached answer.
    EXPECT_EQ(tree.getAttributeTransformations(price).size(), 1u);
    // For a price the server is told that the type is not an attribute.
    EXPECT_FALSE(logic.lastTransformationFlag);
    price.termItem = 1;
    tree.getAttributeTransformations(price);  // another price part: the same list
    EXPECT_EQ(logic.calls["transformations"], 2);
    EXPECT_TRUE(tree.getAttributeTransformations(dtpAttribID(u"none")).empty());
    EXPECT_TRUE(tree.getAttributeTransformations(dtpAttribID(u"none")).empty());
    EXPECT_EQ(logic.calls["transformations"], 3);  // an empty answer is kept as well

    // Keys of the tree: [0,2] is "Eta" (y), [0,3] is "Zeta" (x).
    EXPECT_EQ(tree.getTransformationsOfNodes({{0, 3}, {0, 3}}).size(), 2u);
    const auto named = tree.findTransformationsOfNodes(u"Upper", {{0, 2}, {0, 3}});
    ASSERT_EQ(named.size(), 1u);
    // Both nodes offer a transformation named "Upper". One entry is returned, and it comes from
    // the first key, Eta.
    EXPECT_EQ(named[0].id.id, u"lower");
    // A key without a node makes the whole answer empty, although Zeta alone would have a match.
    EXPECT_TRUE(tree.findTransformationsOfNodes(u"Upper", {{9}, {0, 3}}).empty());
}

}  // namespace
