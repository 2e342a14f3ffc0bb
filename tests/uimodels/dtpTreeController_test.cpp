// The object tree's controller over a fake server: requests per settings, the four child ranges,
// sorting, asset numbering, shrinking children, labels, previews, place data, the document filter,
// connection changes and failed fetches.
#include "dtpLogTestSupport.h"
#include "dtpPlaceData.h"
#include "dtpTreeController.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "objectTreeFakes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Node = dtpTreeModel::Node;
using namespace objectTreeFakes;

class ObjectTreeTest : public dtpLogTest {
protected:
    // The model, the controller and the recorder outlive a test, so the model and the messages are
    // emptied before the small catalogue is set up.
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        dtpUserMessageRecorder::getInstance().clear();
        dtpUIDBFacade::installHost(&host);
        dtpTreeController::installHost(&host);
        emptyObjectTreeModel();
        // F-root > F-1 > P-1 (attributes, tables, assets, a child product P-2)
        logic.add(u"", u"F-root", u"folder", u"Catalogue");
        // The tree's root is requested with an empty ID, so that entry gets the same detail as
        // F-root and leads to F-1.
        logic.catalogue[u""].detail = logic.catalogue[u"F-root"].detail;
        logic.catalogue[u""].children = {u"F-1"};
        logic.add(u"F-root", u"F-1", u"folder", u"Products");
        dtpObjectDetail& p1 = logic.add(u"F-1", u"P-1", u"Product", u"Bolt");
        // The order is deliberately unsorted, and alpha has no value. The numbers of a price are
        // its term item and its price number, so (3, 1) has to end up behind (1, 2).
        p1.attributes = {value(dtpAttribID(u"zeta"), {u"z"}), value(priced(u"price", 3, 1), {u"100"}),
                         value(priced(u"price", 1, 2), {u"0.35"}), value(dtpAttribID(u"alpha"), {}),
                         value(dtpAttribID(u"mid"), {u"m"})};
        p1.tables.emplace_back().fTableType = dtpAttribID(u"specs");
        // X, X, Y, X: the last X is parted from the first two, which the numbering and preview
        // tests rely on.
        p1.assets = {assetOf(u"X", u"A-1"), assetOf(u"X", u"A-2"), assetOf(u"Y", u"A-3"), assetOf(u"X", u"A-4")};
        logic.add(u"P-1", u"P-2", u"Product", u"Nut");
        // The assets cover three cases of naming: A-1 has a name, A-3 exists with an empty one,
        // and A-2 and A-4 are not in the catalogue.
        logic.add(u"F-media", u"A-1", u"Asset", u"one.png");
        logic.add(u"F-media", u"A-3", u"Asset", u"");
    }
    // The model is emptied while both hosts are still there; the hosts are members and must be
    // withdrawn before the fixture is destroyed.
    void TearDown() override {
        emptyObjectTreeModel();
        dtpTreeController::installHost(nullptr);
        dtpUIDBFacade::installHost(nullptr);
        dtpLogTest::TearDown();
    }
    static dtpAttributeValue value(const dtpAttribID& id, std::vector<std::u16string> values) {
        dtpAttributeValue v;
        v.attribID = id;
        v.values = std::move(values);
        return v;
    }
    static dtpTreeController& tree() { return dtpTreeController::getInstance(); }
    static const Node& node(const dtpIntPath& path) { return dtpTreeModel::getInstance().getNode(path); }
    // Root, F-1 and P-1 loaded; P-1 is {0, 0}.
    void openBolt() {
        // A failed ASSERT here leaves this helper but not the test that called it, so the test's
        // own checks would still run against an incomplete tree.
        tree().loadRoot();
        ASSERT_TRUE(tree().expandNode({0}));
        ASSERT_TRUE(tree().expandNode({0, 0}));
    }
    std::string log() const {
        std::ifstream in(mainLog());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ObjectTreeLogic logic;
    FakeLogicSession::Installation installed{logic};
    ObjectTreeHost host;
};

TEST_F(ObjectTreeTest, AnExpansionStoresFourRangesInThreeServerCalls) {
    openBolt();
    // Counted from the second expansion on, so that loading the root and the folder does not enter
    // the numbers.
    logic.listCalls = 0;
    logic.cachedAttributeNames.clear();
    EXPECT_FALSE(tree().expandNode({0, 0}));  // the same answer changes nothing
    // The object, the names of every attribute, table and asset at once, the assets' objects.
    EXPECT_EQ(logic.listCalls, 2);
    EXPECT_EQ(logic.cachedAttributeNames.size(), 1u);
    EXPECT_EQ(logic.cachedAttributeNames.front().size(), 8u);  // five attributes, "specs", X and Y
    const Node& bolt = node({0, 0});
    // The ranges follow one another: attributes at 0 to 4, the table at 5, assets at 6 to 9 and
    // the child product at 10. Fixed paths in the other tests depend on this layout.
    EXPECT_EQ(bolt.childCount, 5 + 1 + 4 + 1);
    EXPECT_EQ(bolt.attributeCount(), 5u);
    EXPECT_EQ(bolt.tableCount(), 1u);
    EXPECT_EQ(bolt.assetCount(), 4u);
    // Sorted: plain by name (alpha, mid, zeta), then price parts by term item.
    const char16_t* const order[] = {u"alpha", u"mid", u"zeta", u"price", u"price"};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(node({0, 0, i}).attribute.id, order[i]) << i;
    EXPECT_EQ(node({0, 0, 3}).attribute.termItem, 1);
    EXPECT_EQ(node({0, 0, 4}).attribute.termItem, 3);
    // Index 0 is missing because alpha has no value.
    EXPECT_EQ(bolt.valuedAttributes(), (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(node({0, 0, 5}).kind, Node::kTable);
    EXPECT_EQ(node({0, 0, 6}).kind, Node::kAsset);
    // An asset's text is its object's name, else (no name, or not fetched) its own text.
    EXPECT_EQ(node({0, 0, 6}).text, u"one.png");
    EXPECT_EQ(node({0, 0, 7}).text, u"text of A-2");
    EXPECT_EQ(node({0, 0, 8}).text, u"text of A-3");
    EXPECT_EQ(node({0, 0, 10}).kind, Node::kObject);
    EXPECT_EQ(node({0, 0, 10}).name, u"Nut");
}

TEST_F(ObjectTreeTest, AssetsAreNumberedWithinEachRunOfOneAttribute) {
    openBolt();
    // The first two X count 1 and 2, Y starts at 1, and the X after it starts at 1 again although
    // the attribute has occurred before. The number is kept in the priceNumber of the asset node's
    // attribute.
    const int32_t expected[] = {1, 2, 1, 1};
    const char16_t* const ids[] = {u"X", u"X", u"Y", u"X"};
    for (int32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(node({0, 0, 6 + k}).attribute.id, ids[k]);
        EXPECT_EQ(node({0, 0, 6 + k}).attribute.priceNumber, expected[k]) << k;
    }
}

TEST_F(ObjectTreeTest, RequestsFollowTheSettings) {
    struct Case {
        int32_t SA;
        bool ST, SI;
        bool allAttributes, allAssets;
        int32_t tableForm;
        size_t assetSelections;  // the primary image alone for an object node
    };
    // SA of 1 or 2 asks for all attributes, ST decides the table form and SI the assets. With SI
    // off, the primary image is the single asset selected; with SI on it needs no selection, as
    // all assets are asked for.
    const Case cases[] = {
        {0, false, false, false, false, 0, 1},
        {1, true, true, true, true, 1, 0},
        {2, false, true, true, true, 0, 0},
    };
    logic.primaryImage = u"X";
    for (const Case& c : cases) {
        // An expansion returns true only if it changed something, so the tree has to be empty
        // before each case for the assertions below to hold.
        emptyObjectTreeModel();
        host.settings.SA = c.SA;
        host.settings.ST = c.ST;
        host.settings.SI = c.SI;
        tree().loadRoot();
        // Cleared after the root is loaded, so that index 1 is the second request made by the
        // expansions.
        logic.requestLog.clear();
        ASSERT_TRUE(tree().expandNode({0}));
        ASSERT_TRUE(tree().expandNode({0, 0}));
        const dtpObjectDetailSelector& selector = *logic.requestLog.at(1).front().getSelector();
        EXPECT_EQ(selector.getAllAttr, c.allAttributes) << c.SA;
        EXPECT_EQ(selector.getAllAsset, c.allAssets) << c.SA;
        EXPECT_EQ(selector.tableForm, c.tableForm) << c.SA;
        EXPECT_EQ(selector.assetForm, 5);
        ASSERT_EQ(selector.assets.size(), c.assetSelections);
        if (c.assetSelections) { EXPECT_EQ(selector.assets.begin()->reference.id, u"X"); }
        // The children are laid out in their ranges whatever was asked for.
        const Node& bolt = node({0, 0});
        EXPECT_EQ(bolt.childCount, static_cast<int32_t>(bolt.attributeCount() + bolt.tableCount() + bolt.assetCount()) + 1);
        EXPECT_EQ(node({0, 0, bolt.childCount - 1}).name, u"Nut");
    }
}

TEST_F(ObjectTreeTest, AnObjectWithFewerChildrenLosesTheLastOnesWithTheirSubtrees) {
    // F-1 now has five children, P-1 at 0 and P-3 to P-6 at 1 to 4. P-6 gets a child, so that one
    // of the nodes to be removed has a subtree.
    for (const char16_t* id : {u"P-3", u"P-4", u"P-5", u"P-6"}) logic.add(u"F-1", id, u"Product", id);
    logic.add(u"P-6", u"P-7", u"Product", u"Spare");
    tree().loadRoot();
    ASSERT_TRUE(tree().expandNode({0}));
    ASSERT_EQ(node({0}).childCount, 5);
    ASSERT_TRUE(tree().expandNode({0, 4}));
    ASSERT_TRUE(tree().expandNode({0, 0}));
    const size_t before = dtpTreeModel::getInstance().nodeCount();
    // Leaves P-1, P-3 and P-4. P-5, P-6 and P-7 below P-6 disappear, which is the difference of
    // three nodes expected below.
    logic.catalogue[u"F-1"].children.resize(3);
    EXPECT_TRUE(tree().expandNode({0}));
    EXPECT_EQ(node({0}).childCount, 3);
    EXPECT_FALSE(dtpTreeModel::getInstance().isValid({0, 3}));
    EXPECT_FALSE(dtpTreeModel::getInstance().isValid({0, 4}));
    EXPECT_FALSE(dtpTreeModel::getInstance().isValid({0, 4, 0}));
    EXPECT_EQ(dtpTreeModel::getInstance().nodeCount(), before - 3);
    EXPECT_TRUE(dtpTreeModel::getInstance().isValid({0, 0, 10}));  // P-1's subtree stays
}

TEST_F(ObjectTreeTest, LabelsOfObjectsPlainAttributesPricePartsAssetsAndTables) {
    openBolt();
    // Sorted in behind alpha, the new attribute moves everything after it by one: the prices are
    // at 4 and 5 here, the table at 6 and the first asset at 7.
    logic.catalogue[u"P-1"].detail.attributes.push_back(value(dtpAttribID(u"list"), {u"a", u"b"}));
    logic.catalogue[u"P-1"].detail.attributes.back().assets = {assetOf(u"list", u"A-9")};
    ASSERT_TRUE(tree().expandNode({0, 0}));
    struct Case {
        dtpIntPath path;
        bool identifiers;
        std::u16string label;
    };
    // Values are joined with a comma, and the asset's text follows directly without a separator.
    const std::u16string joined = u"a, b" + assetOf(u"list", u"A-9").toString();
    const Case cases[] = {
        {{0, 0}, false, u"Bolt"},
        {{0, 0}, true, u"Bolt [P-1]"},
        {{0, 0, 0}, false, u"Name of alpha - "},
        {{0, 0, 0}, true, u"Name of alpha [alpha] - "},
        {{0, 0, 1}, false, u"Name of list - " + joined},
        {{0, 0, 4}, false, u"Prices / 0xa7a00kVORNPriceValuePseudoAttrKey (2) - 0.35"},
        {{0, 0, 5}, true, u"Prices / 0xa7a00kVORNPriceMaxQuantityPseudoAttrKey (1) - 100"},
        {{0, 0, 6}, false, u"Name of specs - "},
        {{0, 0, 7}, false, u"Name of X - one.png"},
        {{9, 9}, false, u"0xa7b00kinVORNUINameNotFoundKey"},
    };
    for (const Case& c : cases) {
        // The switch takes effect without a new expansion, since the label is put together when it
        // is asked for.
        host.settings.SIDAN = c.identifiers;
        EXPECT_EQ(tree().getNodeLabel(c.path), c.label) << c.path.toString();
    }
}

TEST_F(ObjectTreeTest, PriceAttributeOrderIsTotal) {
    // Parts of different term items, and equal keys, order the same whatever the input order.
    std::vector<dtpAttributeValue> values = {value(priced(u"b", 2, 1), {}), value(priced(u"a", 3, 1), {}),
                                             value(priced(u"a", 2, 2), {}), value(priced(u"a", 2, 1), {}),
                                             value(dtpAttribID(u"plain"), {})};
    // Sorting the same values from both ends shows that the result does not depend on the order
    // they arrived in.
    std::vector<dtpAttributeValue> reversed(values.rbegin(), values.rend());
    dtpTreeController::sortAttributes(values);
    dtpTreeController::sortAttributes(reversed);
    std::u16string order, again;
    for (size_t i = 0; i < values.size(); ++i) {
        order += values[i].attribID.id + dtpVORNStringUtils::toString(values[i].attribID.priceNumber, false) + u" ";
        again += reversed[i].attribID.id + dtpVORNStringUtils::toString(reversed[i].attribID.priceNumber, false) + u" ";
    }
    // The plain attribute comes first regardless of its name. The priced ones go by term item,
    // then name, then price number: a1, a2 and b1 of term item 2 precede the a1 of term item 3.
    EXPECT_EQ(order, u"plain0 a1 a2 b1 a1 ");
    EXPECT_EQ(order, again);
}

TEST_F(ObjectTreeTest, PreviewPathsResolveEveryAssetOfTheObjectInOneRequest) {
    logic.primaryImage = u"Y";
    openBolt();
    logic.listCalls = 0;
    EXPECT_EQ(tree().getPreviewPath({0, 0, 7}), u"/files/A-2");
    EXPECT_EQ(logic.listCalls, 1);
    // The preview request asks for another asset form than an expansion, which uses 5.
    EXPECT_EQ(logic.requestLog.back().front().getSelector()->assetForm, 1);
    // Cached in every asset node of the attribute, the second run of X included: no further request.
    EXPECT_EQ(node({0, 0, 6}).previewPath, u"/files/A-1");
    EXPECT_EQ(tree().getPreviewPath({0, 0, 9}), u"/files/A-4");
    EXPECT_EQ(tree().getPreviewPath({0, 0, 7}), u"/files/A-2");
    EXPECT_EQ(logic.listCalls, 1);
    // An object previews its primary image; a table or an attribute previews nothing.
    EXPECT_EQ(tree().getPreviewPath({0, 0}), u"/files/A-3");
    EXPECT_EQ(tree().getPreviewPath({0, 0, 5}), u"");
    EXPECT_EQ(tree().getPreviewPath({0, 0, 0}), u"");
    // A cached path makes the node differ from the next answer: it is rebuilt without it.
    EXPECT_TRUE(tree().expandNode({0, 0}));
    EXPECT_EQ(node({0, 0, 6}).previewPath, u"");
}

TEST_F(ObjectTreeTest, PlaceDataOfValueAndObjectNodes) {
    openBolt();
    logic.add(u"F-1", u"EM-1", u"zorva.ExportManagerConfig", u"Export");
    // The new object becomes the folder's second child, {0, 1}, only once the folder is expanded
    // again.
    ASSERT_TRUE(tree().expandNode({0}));
    dtpPlaceData place;
    // Index 5 is the table node, so its type becomes the current attribute of the place data.
    tree().addNodeToPlaceData(place, {0, 0, 5});
    ASSERT_EQ(place.placeItems.size(), 1u);
    EXPECT_EQ(place.getCurrentAttribID().id, u"specs");
    EXPECT_EQ(place.getCurrentTextType(), 3);
    EXPECT_FALSE(place.exportManagerConfig);
    dtpPlaceData exporting;
    tree().addNodeToPlaceData(exporting, {0, 1});
    EXPECT_TRUE(exporting.exportManagerConfig);
}

TEST_F(ObjectTreeTest, AConnectionChangeEmptiesThePanelBeforeTheModelThenRebuilds) {
    openBolt();
    host.calls.clear();
    DbConnectionChange::instance().notify();
    // The panel is emptied while the model still has its nodes, so it never shows rows whose nodes
    // are gone. The refresh comes afterwards, and this host does not load anything in it, which is
    // why the model stays empty.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"empty panel (model full)", "refresh panel"}));
    EXPECT_EQ(dtpTreeModel::getInstance().nodeCount(), 0u);
    // Toggling the filter off refreshes once; on, the caller fetches the placed objects.
    host.calls.clear();
    tree().toggleDocumentFilter();
    EXPECT_TRUE(host.calls.empty());
    tree().toggleDocumentFilter();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"refresh panel"}));
}

TEST_F(ObjectTreeTest, AFailedFetchStoresNothingLogsOnceAndAlertsNothing) {
    openBolt();
    const size_t nodes = dtpTreeModel::getInstance().nodeCount();
    const std::u16string label = tree().getNodeLabel({0, 0, 0});
    logic.down = true;
    // False is also the result of an expansion that changed nothing, so the caller cannot tell a
    // failure from it.
    EXPECT_FALSE(tree().expandNode({0, 0}));
    EXPECT_EQ(dtpTreeModel::getInstance().nodeCount(), nodes);
    EXPECT_EQ(tree().getNodeLabel({0, 0, 0}), label);
    EXPECT_EQ(countOf(log(), "Object tree: no detail of \"P-1\""), 1) << log();
    EXPECT_TRUE(dtpUserMessageRecorder::getInstance().messages().empty());
    EXPECT_FALSE(logic.faultsToLogOnly);  // restored after the call
    // A root that cannot be fetched leaves the tree empty.
    emptyObjectTreeModel();
    // No placeholder root is stored, so the model has no valid root path until a later load
    // succeeds.
    tree().loadRoot();
    EXPECT_FALSE(dtpTreeModel::getInstance().isValid({}));
}

}  // namespace
