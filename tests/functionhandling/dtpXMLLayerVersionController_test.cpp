// The layer version table (built from a provider) and the "layerMapping" action on a document.
#include "docmodelFakes.h"

#include "dtpLayerVersionController.h"
#include "answeringUser.h"
#include "dtpXMLElement.h"
#include "dtpXMLLayerVersionController.h"

#include <gtest/gtest.h>

using namespace docmodel_test;

namespace {

// Builds one step of a path, or a version to apply. The tests use it for publications and versions
// alike, so the type string alone tells the two apart.
dtpObjectDetail named(const std::u16string& id, const std::u16string& type, const std::u16string& name) {
    dtpObjectDetail detail;
    detail.objectRef = dtpVORNObjectRef(id, type);
    detail.name = name;
    return detail;
}

// Layers and the server's paths of their versions, as a test sets them.
class FakeProvider : public dtpLayerVersionInit {
public:
    // Just the layer named "Locked" refuses updates, which is how a test gets a locked row.
    bool canUpdateLayer(const std::u16string& layer) override { return layer != u"Locked"; }
    dtpLayerVersionMap getLayerMap() override { return layers; }
    // Counts the question before answering it, so a test can tell one query for a shared version
    // from one query per row. An ID without paths gets an empty list.
    std::vector<std::vector<dtpObjectDetail>> getPathsToObject(const dtpContextID&, const dtpVORNObjectRef& object) override {
        ++asked[object.objectID];
        return paths[object.objectID];
    }
    // Derives the context from the ID, so V1 gives "ctx-V1". A test can therefore give a layer the
    // very context of its version.
    dtpVersionDetail getVersionDetail(const std::u16string& id) override {
        dtpVersionDetail detail;
        detail.versionID = id;
        detail.context = dtpContextID(u"ctx-" + id);
        return detail;
    }
    // Creates the layer or changes its version; the other fields stay as they are and can be set
    // through the map.
    void layer(const std::u16string& name, const std::u16string& version) { layers[name].versionID = version; }

    dtpLayerVersionMap layers;
    std::map<std::u16string, std::vector<std::vector<dtpObjectDetail>>> paths;
    std::map<std::u16string, int> asked;
};

// The publication name survives only while the paths do not contradict each other: with V1 under
// Catalogue and V2 under Flyer it becomes empty.
TEST(LayerVersionTable, RowsVersionsAndTheirOnePublication) {
    const dtpObjectDetail pub = named(u"PUB-1", u"Publication", u"Catalogue"),
                          other = named(u"PUB-2", u"Publication", u"Flyer");
    struct Case {
        const char* what;
        std::map<std::u16string, std::vector<std::vector<dtpObjectDetail>>> paths;
        std::u16string publication;
    };
    // Each case maps a version ID to its paths, outermost object first and the version last. A
    // path holding just the version names no publication and does not count as a contradiction,
    // and neither does a version without paths, as V2 in the last case.
    const Case cases[] = {
        {"one publication", {{u"V1", {{pub, named(u"V1", u"Version", u"DE")}}}, {u"V2", {{pub, named(u"V2", u"Version", u"EN")}}}}, u"Catalogue"},
        {"two publications", {{u"V1", {{pub, named(u"V1", u"Version", u"DE")}}}, {u"V2", {{other, named(u"V2", u"Version", u"EN")}}}}, u""},
        {"a path of the version alone", {{u"V1", {{named(u"V1", u"Version", u"DE")}}}, {u"V2", {{pub, named(u"V2", u"Version", u"EN")}}}}, u"Catalogue"},
        {"only the first path counts", {{u"V1", {{pub, named(u"V1", u"Version", u"DE")}, {other, named(u"V1", u"Version", u"DE")}}}, {u"V2", {}}}, u"Catalogue"},
    };
    for (const Case& c : cases) {
        FakeProvider provider;
        provider.layer(u"Prices", u"V2");
        provider.layer(u"Text", u"V1");
        provider.paths = c.paths;
        // The table sits behind static functions and outlives the provider, so each round has to
        // refresh it. Two rows after every round show that refreshing replaces the rows instead of
        // adding to them.
        const dtpObjectDetail found = dtpLayerVersionController::refresh(provider);
        EXPECT_EQ(found.name, c.publication) << c.what;
        EXPECT_EQ(dtpLayerVersionController::getPublicationName(), c.publication) << c.what;
        ASSERT_EQ(dtpLayerVersionController::getLayerCount(), 2u);
        EXPECT_EQ(dtpLayerVersionController::getLayer(0).name, u"Prices") << "rows in the map's order";
        // Row 1 is Text, which was given V1, so the reference follows the layer's own version.
        EXPECT_EQ(dtpLayerVersionController::getObjectRef(1).objectID, u"V1") << c.what;
    }
}

TEST(LayerVersionTable, OneVersionIsAskedOnceAndRowsKnowWhetherTheyMayChange) {
    FakeProvider provider;
    provider.layer(u"Text", u"V1");
    // Added second but sorted first: Locked becomes row 0 and Text row 1. Both share V1, which
    // must lead to a single path query.
    provider.layer(u"Locked", u"V1");
    provider.layers[u"Locked"].explicitContext = true;
    // The same context that getVersionDetail gives for V1, so the row starts out unmodified.
    provider.layers[u"Text"].contextID = dtpContextID(u"ctx-V1");
    provider.paths[u"V1"] = {{named(u"PUB", u"Publication", u"P"), named(u"V1", u"Version", u"DE")}};
    dtpLayerVersionController::refresh(provider);
    EXPECT_EQ(provider.asked[u"V1"], 1);
    // The version's name is taken from the last step of the path, and both rows receive it from
    // the one answer.
    EXPECT_EQ(dtpLayerVersionController::getLayer(0).version.name, u"DE");
    EXPECT_EQ(dtpLayerVersionController::getLayer(1).version.name, u"DE");
    EXPECT_TRUE(dtpLayerVersionController::isLocked(0)) << "Locked sorts first";
    EXPECT_TRUE(dtpLayerVersionController::hasContextOverride(0));
    EXPECT_FALSE(dtpLayerVersionController::isLocked(1));

    // Modified: another version, context or workspace than built with, unless locked.
    EXPECT_FALSE(dtpLayerVersionController::getLayer(1).modified);
    // V9 differs from the V1 the row was built with, so the row now counts as modified.
    dtpLayerVersionController::setAppliedVersionDetail(1, named(u"V9", u"Version", u"FR"));
    EXPECT_TRUE(dtpLayerVersionController::getLayer(1).modified);
    // The lock outweighs the difference: the row still carries V9 but no longer counts as
    // modified.
    dtpLayerVersionController::setCanUpdate(1, false);
    EXPECT_FALSE(dtpLayerVersionController::getLayer(1).modified);
    // Row 0 was locked from the start, so even a different version does not mark it.
    dtpLayerVersionController::setAppliedVersionDetail(0, named(u"V9", u"Version", u"FR"));
    EXPECT_FALSE(dtpLayerVersionController::getLayer(0).modified);
}

// The document's layers as its text references would report them: the fakes' items have none.
class TestController : public dtpXMLLayerVersionController {
public:
    // Reads the items anew on each call, so a switch made by one request shows up in the next.
    // Items on the same layer share one entry, and the last of them decides its version.
    dtpLayerVersionMap getLayerMap() override {
        dtpLayerVersionMap layers;
        for (const HostItem& item : model->items) {
            layers[item.layer].versionID = item.data.mountVersion;
            layers[item.layer].contextID = dtpContextID(u"ctx");
        }
        return layers;
    }
    bool canUpdateLayer(const std::u16string&) override { return true; }
    // Not owned. It has to be set before a request with a document, because getLayerMap goes
    // through it directly.
    HostModel* model = nullptr;
};

// Mode 0 updates the placed values, 1 keeps matching ones and 2 only switches the version.
// Updating is the default, and updatePlacedValues="0" wins over keepMatching, as the last case
// shows.
TEST(LayerMappingMode, UpdatingKeepingMatchingValuesOrSwitchingAlone) {
    const struct {
        const char16_t* request;
        int32_t mode;
    } cases[] = {
        {u"<layerMapping/>", 0},
        {u"<layerMapping updatePlacedValues=\"1\"/>", 0},
        {u"<layerMapping keepMatching=\"1\"/>", 1},
        {u"<layerMapping updatePlacedValues=\"0\"/>", 2},
        {u"<layerMapping updatePlacedValues=\"0\" keepMatching=\"1\"/>", 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        dtpXMLElement request;
        request.startTagFromString(cases[i].request);
        EXPECT_EQ(dtpXMLLayerVersionController::getUpdateMode(request), cases[i].mode) << "case " << i;
    }
}

// Two items of the same product on different layers, both mounted from V1: item 1 on "Text DE",
// item 2 on "Prices". A switch of one layer can thus be told from a switch of both.
class LayerMappingTest : public ::testing::Test {
protected:
    LayerMappingTest() : factory(model), document(std::make_unique<FakeDocumentHelper>(model)) {
        for (uint32_t uid : {1u, 2u}) {
            HostItem item;
            item.uid = uid;
            item.layer = uid == 1 ? u"Text DE" : u"Prices";
            item.data.object = product(u"P-100");
            item.data.mountVersion = u"V1";
            model.add(item);
        }
        retrieval.paths = {{named(u"PUB-1", u"Publication", u"Catalogue"), named(u"V1", u"Version", u"DE")}};
        // Only V1 and V2 have details, which makes V404 a version the server does not know.
        for (const char16_t* id : {u"V1", u"V2"}) {
            dtpVersionDetail detail;
            detail.versionID = id;
            detail.context = dtpContextID(u"ctx");
            versions.details[id] = detail;
        }
    }
    // Connects the controller to this test's model before each request. The tests look at the
    // returned text; the string passed in for the reply is local.
    std::u16string perform(const std::u16string& request) {
        std::u16string reply;
        controller.model = &model;
        return controller.perform(reply, &document, request);
    }

    // Declared before the factory and the document because both are constructed from it, and
    // members are initialised in the order of declaration.
    HostModel model;
    FakeFactory factory;
    FakeRetrieval retrieval;
    FakeVersions versions;
    dtpDocument document;
    TestController controller;
};

// Prices comes before Text DE although item 1 lies on Text DE: the rows follow the layer names,
// not the items.
TEST_F(LayerMappingTest, TheReplyListsEachLayerWithItsVersionAndThePublication) {
    // Each row an empty element ending with a line break; the start tag has none after it.
    EXPECT_EQ(perform(u"<layerMapping/>"), u"<layerMapping publicationName=\"Catalogue\" >"
                                           u"<layer contextID=\"ctx\" name=\"Prices\" versionID=\"V1\" />\n"
                                           u"<layer contextID=\"ctx\" name=\"Text DE\" versionID=\"V1\" />\n"
                                           u"</layerMapping>");

    // Without a document: no rows, no publication.
    std::u16string empty;
    // Uses the shared instance, not the test controller, so no model stands behind this request.
    EXPECT_EQ(dtpXMLLayerVersionController::getInstance().perform(empty, nullptr, u"<layerMapping/>"),
              u"<layerMapping ></layerMapping>");
}

TEST_F(LayerMappingTest, ApplySwitchesTheNamedLayersAndAnUnknownVersionIsReported) {
    // The current version again, an unknown layer and an empty version change nothing.
    perform(u"<layerMapping apply=\"1\"><layer name=\"Text DE\" versionID=\"V1\"/><layer name=\"Nope\" versionID=\"V2\"/>"
            u"<layer name=\"Prices\" versionID=\"\"/></layerMapping>");
    EXPECT_EQ(model.find(1)->data.mountVersion, u"V1");

    // A version the server does not know is reported and the other child still applies.
    {
        // Has to exist before the request, since the alert is raised while perform runs.
        AnsweringUser user;
        // Both attributes together mean mode 2, switching alone. The line breaks and blanks
        // between the children and after the end tag must not disturb the reading of the request.
        perform(u"<layerMapping apply=\"1\" updatePlacedValues=\"0\" keepMatching=\"1\">\n"
                    u"  <layer name=\"Prices\" versionID=\"V404\"/>\n  <layer name=\"Text DE\" versionID=\"V2\"/>\n</layerMapping>\n");
        EXPECT_TRUE(user.alerted(u"Problem with versionID V404"));
        EXPECT_EQ(model.find(1)->data.mountVersion, u"V2");
        // The unknown version leaves Prices on V1, so the change checked after the next request
        // can only come from that request.
        EXPECT_EQ(model.find(2)->data.mountVersion, u"V1");
    }
    // Without mode attributes this takes the default, mode 0, so a switch is also seen together
    // with updating the values.
    perform(u"<layerMapping apply=\"1\"><layer name=\"Prices\" versionID=\"V2\"/></layerMapping>");
    EXPECT_EQ(model.find(2)->data.mountVersion, u"V2");
}

}  // namespace
