// The attribute tree against the test server, logged in through the session front: its six
// branches and their rows by document kind and in table mode, searches that load only what holds
// the answer, the checked selection, and a server that stops while a group opens.
#include "AttrTreeFixture.h"

#include "CAlert.h"
#include "dtpAttrTreeController.h"
#include "dtpUIDBFacade.h"
#include "inVORNUIIntNodeID.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace AttrTreeFixture;
using Path = dtpIntPath;

// The identifiers of a set, one a line, price parts after a slash.
std::string listed(const std::set<dtpAttribID>& ids) {
    std::string out;
    for (const dtpAttribID& id : ids) out += "  " + dtpVORNStringUtils::toUTF8(id.id) + "\n";
    return out;
}

// What an update with these options covers, as the update dialog would read it.
std::string printed(const dtpUpdateOptions& options) {
    return std::string("all table types: ") + (options.allTable ? "yes" : "no") + "\nattributes:\n" +
           listed(options.attributes) + "assets:\n" + listed(options.assets) + "table types:\n" + listed(options.tables);
}

class AttrTreeServer : public ServerTest {
protected:
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    dtpAttrTreeModel& model = dtpAttrTreeModel::getInstance();

    // The first child of the key with that identifier.
    Path childWith(const Path& key, const std::u16string& id) {
        for (int32_t i = 0; i < model.getNode(key).childCount; ++i)
            if (model.getNode(key.child(i)).id.id == id) return key.child(i);
        return Path();
    }
    size_t calls(const std::string& operation) {
        size_t n = 0;
        for (const vorntest::JournalEntry& entry : server->server->journal())
            n += entry.body.find(":" + operation + ">") != std::string::npos;
        return n;
    }
    void checkGolden(const std::string& name, const std::string& text) {
        const std::string golden = std::string(VORN_TEST_DIR) + "/golden/" + name;
        if (std::getenv("VORN_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << text;
        EXPECT_EQ(text, ReadFile(golden)) << name;
    }
};

TEST_F(AttrTreeServer, TheRootHasSixBranchesShownByDocumentKindOrAllInTableMode) {
    ASSERT_TRUE(logIn());
    EXPECT_EQ(tree.getRootPath(), Path());
    ASSERT_EQ(model.getNode({}).childCount, 6);
    EXPECT_EQ(model.getNode({0}).id.id, u"G-root");
    open(kTableTree, {{0}, {4}, {4, 0}});
    checkGolden("tableMode.txt", rows(kTableTree));
    for (int32_t kind : {4, 6, 7}) {
        frontDocumentOfKind(kind);
        open(kDocumentTree, {{0}, {1}});  // attribute groups and object attributes, in every kind
        checkGolden("documentKind" + std::to_string(kind) + ".txt", rows(kDocumentTree));
    }
}

TEST_F(AttrTreeServer, AnAttributeThreeGroupsDownLoadsExactlyTheGroupsOnItsPath) {
    ASSERT_TRUE(logIn());
    tree.getRootPath();
    server->server->clearJournal();
    const Path found = tree.findAttribute(dtpAttribID(u"width"), false);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(model.getNode(found).label, u"Breite");
    EXPECT_EQ(calls("getPathToAttribute"), 1u);
    EXPECT_EQ(calls("getAttributeGroup"), 3u);  // G-product, G-tech, G-dims
    EXPECT_EQ(model.getNode(childWith({0}, u"G-media")).childCount, 0);
    // A search result of a group is found in what is loaded.
    dtpTypeAheadResult result;
    result.path = {dtpVORNObjectRef(u"G-dims", u"zorva.grouping attribute")};
    result.userType = u"zorva.grouping attribute";
    EXPECT_EQ(tree.getPathToSelectedResult(result, false), found.parent());
}

TEST_F(AttrTreeServer, TypeAheadResultsOfEveryKindLeadToTheirNodes) {
    ASSERT_TRUE(logIn());
    tree.getRootPath();
    struct Case {
        std::u16string typed, type, id;
    };
    const Case cases[] = {
        {u"Wid", u"zorva.normalattribute", u"width"},       {u"Dimen", u"zorva.grouping attribute", u"G-dims"},
        {u"Sale", u"Term-list user-type root", u"PL-sale"}, {u"variants", u"table type", u"variants"},
        {u"Access", u"referencetype.product", u"accessory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dtpVORNStringUtils::toUTF8(c.type));
        dtpTypeAheadParams parameters;
        parameters.searchString = c.typed;
        parameters.filterObjectTypeIDs = {c.type};
        const auto found = getUIDBFacade().typeAheadSearch(parameters);
        ASSERT_FALSE(found.failed);
        ASSERT_EQ(found.value.size(), 1u);
        const Path key = tree.getPathToSelectedResult(found.value[0], true);
        ASSERT_FALSE(key.isRoot());
        EXPECT_EQ(model.getNode(key).id.id, c.id);
    }
}

TEST_F(AttrTreeServer, AReferenceAttributeIsFoundUnderItsOwnReferenceType) {
    ASSERT_TRUE(logIn());
    tree.getRootPath();
    dtpAttribID quantity(u"quantity");
    quantity.setAttributeRefID(u"supplier");
    const Path found = tree.findAttribute(quantity, false);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(model.getNode(found.parent()).id.id, u"supplier");
    EXPECT_EQ(found[1], 3);  // entity references
    dtpAttribID note(u"accessoryNote");
    note.setAttributeRefID(u"accessory");
    const Path other = tree.findAttribute(note, false);
    ASSERT_EQ(other.size(), 4u);
    EXPECT_EQ(model.getNode(other).label, u"Note.short");  // the prefix and its full stop dropped
}

TEST_F(AttrTreeServer, AGroupAndTwoAttributesTickedGiveTheseUpdateOptions) {
    ASSERT_TRUE(logIn());
    tree.getRootPath();
    const Path product = childWith({0}, u"G-product");
    tree.loadChildren(product);
    server->server->clearJournal();
    tree.setCheckedAndUpdateParents(childWith(product, u"G-tech"), true);
    tree.setCheckedAndUpdateParents(childWith(product, u"name"), true);
    tree.setCheckedAndUpdateParents(childWith(product, u"price"), true);
    EXPECT_EQ(model.getNode(product).checkState, dtpAttrTreeNode::kMixed);
    EXPECT_EQ(printed(tree.resetState()), "all table types: no\n"
                                          "attributes:\n  height\n  length\n  name\n  price\n  thread\n  weight\n  width\n"
                                          "assets:\ntable types:\n");
    EXPECT_EQ(calls("getAttributeGroup"), 1u);  // the ticked group, once, with its subgroups
}

TEST_F(AttrTreeServer, AServerStoppedWhileAGroupOpensLeavesTheNodeAsItWasAndIsLoggedNotAlerted) {
    ASSERT_TRUE(logIn());
    tree.getRootPath();
    const Path product = childWith({0}, u"G-product");
    const dtpAttrTreeNode before = model.getNode(product);
    const int32_t failures = tree.getFailedLoads();
    server->server->stop();
    EXPECT_FALSE(tree.loadChildren(product));
    EXPECT_EQ(model.getNode(product).label, before.label);
    EXPECT_EQ(model.getNode(product).id, before.id);
    EXPECT_EQ(model.getNode(product).childCount, before.childCount);
    EXPECT_EQ(tree.getFailedLoads(), failures + 1);
    // The logic plug-in logs the refused call instead of alerting it, once, and the tree says once
    // which group it could not load.
    EXPECT_TRUE(app->Alerts().Records().empty());
    const std::string log = ReadFile(mainLog());
    EXPECT_EQ(dbtest::countOf(log, "Connection refused"), 1u) << log;
    EXPECT_EQ(dbtest::countOf(log, "the attribute group G-product could not be loaded"), 1u) << log;
    // The same fetch outside a tree's load is alerted as before.
    getUIDBFacade().getAttributeGroupDetail(dtpDB_ID(u"G-product"), false);
    ASSERT_EQ(app->Alerts().Records().size(), 1u);
    EXPECT_NE(app->Alerts().Records()[0].message.find(u"Connection refused"), std::u16string::npos);
}

}  // namespace
