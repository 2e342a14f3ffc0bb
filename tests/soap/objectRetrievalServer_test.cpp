// The nine operations of the object retrieval service between the client stubs and the VORN test
// server, answered from the sample catalogue: selectors honoured, page plans, paths, searches,
// mount settings, table mounting, plan states, node filters, and nil entries in requests.

#include "FileContent.h"
#include "TestServer.h"
#include "objectRetrievalSamples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Each test gets a new fixture object, and with it a server, a client context and samples of its
// own. Requests are built in the context of s_, while calls run through soap_ and their responses
// belong to client_. Pointers out of a response therefore stay usable for the rest of the test,
// even after the response object itself is gone.
class ObjectRetrievalServer : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<vorntest::TestServer>(vorntest::TestServerOptions{VORN_TESTSERVER_DATA, 0, -1, ""});
        // A fatal failure in SetUp keeps the test body from running, so no test calls a server
        // that did not start. The address is asked from the server after the start rather than
        // written down here.
        ASSERT_TRUE(server_->start());
        endpoint_ = server_->httpUrl() + "/IntegrationAPI/ObjectRetrievalWS";
        // The timeouts are in seconds. Without them a server that does not answer would block the
        // whole test run instead of failing one call.
        soap_->connect_timeout = 5;
        soap_->recv_timeout = 10;
        soap_->send_timeout = 10;
        // The limit on how deep the elements of a message may be nested.
        soap_->maxlevel = 300;
    }
    // Stops whatever server_ holds at the end, which in the test that restarts on changed data is
    // the second server.
    void TearDown() override { server_->stop(); }

    // The pointer is good only until endpoint_ is assigned again, so the calls ask for it each
    // time instead of keeping it.
    const char* endpoint() const { return endpoint_.c_str(); }
    obj__UserDetail* user() { return s_.user("demo", "demo"); }

    // A request for one object in a context, with a selector to fill.
    obj__ObjectDetailRetriever* retriever(const char* objectID, const char* context = "ctx-en") {
        // The context given serves both as contextID and as displayContextID. The type of the
        // object is left out, so the server has to find the object by its id alone.
        obj__ObjectDetailRetriever* r = soap_new_obj__ObjectDetailRetriever(s_.soap());
        r->format = "InDesign";
        r->contextID = context;
        r->workspaceID = "ws-main";
        r->displayContextID = context;
        r->objectID = s_.text(objectID);
        // An empty selector rather than null, so that tests can set its items directly. A test
        // that wants a request without one sets it to null itself.
        r->selector = soap_new_obj__ObjectSelector(s_.soap());
        return r;
    }

    // The details of getObjectList for the requests; fails the test on a failed call.
    std::vector<obj__ObjectDetail*> details(std::vector<obj__ObjectDetailRetriever*> requests,
                                            obj__AssetDetailArray* known = nullptr) {
        // The array lives on the stack and holds only pointers to the requests. This is enough, as
        // the call has written it out before it returns.
        obj__ObjectDetailRetrieverArray array;
        array.value = std::move(requests);
        _obj__getObjectListResponse response;
        const int code = soap_call___obj__getObjectList(soap_, endpoint(), nullptr, user(), &array, known, response);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and an empty list returned. Callers therefore check the size before they index
        // the result.
        EXPECT_EQ(code, SOAP_OK);
        if (code != SOAP_OK || !response._result) return {};
        return response._result->value;
    }
    // Sends a single request through details. The result is null if the list came back empty, so
    // callers check for null before they look inside.
    obj__ObjectDetail* detail(obj__ObjectDetailRetriever* request) {
        const auto list = details({request});
        EXPECT_EQ(list.size(), 1u);
        return list.empty() ? nullptr : list[0];
    }

    // Returns the first attribute with the id and skips null entries. Null means that there is
    // none, so a test that reads through the result expects the attribute to be there.
    static const obj__AttributeValue* attribute(const obj__ObjectDetail& d, const std::string& id) {
        for (const obj__AttributeValue* v : d.attributes)
            if (v && v->attribID == id) return v;
        return nullptr;
    }
    // A null entry, or one without an id, becomes "<null>" instead of being dropped, so a
    // comparison still sees the right count and order.
    static std::vector<std::string> ids(const std::vector<obj__ObjectDetail*>& list) {
        std::vector<std::string> result;
        for (const obj__ObjectDetail* d : list) result.push_back(d && d->objectID ? *d->objectID : "<null>");
        return result;
    }

    std::unique_ptr<vorntest::TestServer> server_;
    std::string endpoint_;
    // Texts are held as UTF-8 in the std::string items, and the connection is kept open between
    // calls, so a test with several calls can use one connection.
    SoapContext client_{SOAP_C_UTFSTRING | SOAP_IO_KEEPALIVE};
    struct soap* soap_ = client_.get();
    ObjectRetrievalSamples s_;
};

// Reads in binary mode, so that no byte is changed on the way. A file that cannot be opened gives
// an empty string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(ObjectRetrievalServer, ObjectDetailsDeliverWhatTheSelectorAsks) {
    // One request uses many kinds of selection at once: attributes, an asset type, a table, an
    // attribute group, the default template and referenced objects. The checks below then go
    // through the parts of the answer one after the other.
    obj__ObjectDetailRetriever* r = retriever("P-100", "ctx-de");
    obj__ObjectSelector& sel = *r->selector;
    obj__AttribSelector* price = s_.attrib("price");
    // Only the price with number 2 is asked for. The answer must hold that single term, while a
    // request for all attributes in the next test gets three.
    price->priceNumber = {2};
    price->transformation = s_.text("none");
    // The null entry at the end must not produce an attribute: seven entries here, six attributes
    // in the answer.
    sel.attribSelectors = {s_.attrib("name"), price, s_.attrib("features"), s_.attrib("note"), s_.attrib("colour"),
                           s_.attrib("description"), nullptr};
    obj__AssetSelector* image = soap_new_obj__AssetSelector(s_.soap());
    image->referenceType = "mainImage";
    sel.assetRefTypes = {image};
    sel.assetForm = 2;
    sel.tableIDs = {"specs"};
    obj__AttributeGroupSelector* group = soap_new_obj__AttributeGroupSelector(s_.soap());
    group->attributeGroupID = "G-tech";
    sel.attributeGroups = {group};
    sel.getDefaultTemplate = true;
    // A nested selector with a reference type asks for the objects referenced in that way. Its own
    // attribute selectors apply to those objects, not to the product.
    obj__ObjectSelector* accessories = soap_new_obj__ObjectSelector(s_.soap());
    accessories->refTypeID = s_.text("accessory");
    accessories->attribSelectors = {s_.attrib("name")};
    sel.objectSelector = {accessories};

    const obj__ObjectDetail* d = detail(r);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->status, "OK");
    EXPECT_EQ(*d->objectType, "Product");
    EXPECT_EQ(*d->name, "Sechskantschraube M8x40");
    EXPECT_EQ(*d->contextID, "ctx-de");
    EXPECT_EQ(*d->workspaceID, "ws-main");
    EXPECT_EQ(*d->userTypeID, "Product");

    // Attributes in the order asked, each carrying its selector's qualifiers.
    ASSERT_EQ(d->attributes.size(), 6u);
    EXPECT_EQ(d->attributes[0]->attribValue, (std::vector<std::string>{"Sechskantschraube M8x40"}));
    EXPECT_EQ(*d->attributes[0]->paraStyleName, "ProductName");
    ASSERT_EQ(d->attributes[1]->termValues.size(), 1u);
    EXPECT_EQ(d->attributes[1]->termValues[0]->number, 2);
    EXPECT_EQ(d->attributes[1]->termValues[0]->value, "0.29");
    EXPECT_EQ(*d->attributes[1]->transformation, "none");
    EXPECT_EQ(d->attributes[2]->attribValue, (std::vector<std::string>{"DIN 933", "Zinc plated", "Fully threaded"}));
    EXPECT_EQ(d->attributes[3]->attribID, "note");
    EXPECT_TRUE(d->attributes[3]->attribValue.empty());
    EXPECT_EQ(d->attributes[4]->attribID, "colour");  // asked for, not held: sent empty
    EXPECT_TRUE(d->attributes[4]->attribValue.empty());
    // rfind with position 0 can match only at the start, so this checks the beginning of the text,
    // style tags included, and leaves the rest open.
    EXPECT_EQ(d->attributes[5]->attribValue[0].rfind("<ParaStyle:Body>Stahl verzinkt, <CharStyle:Bold>", 0), 0u);

    ASSERT_EQ(d->assets.size(), 1u);
    const obj__AssetDetail& asset = *d->assets[0];
    EXPECT_EQ(asset.refObjectID, "A-1");
    EXPECT_EQ(asset.referenceType, "mainImage");
    EXPECT_EQ(asset.refObjectVersion, "3");
    EXPECT_EQ(asset.editDate, "01.05.24 10:00:00");
    EXPECT_EQ(asset.width, 179);
    ASSERT_EQ(asset.content.size(), 1u);
    const std::string png = fileBytes(std::string(VORN_TESTSERVER_DATA) + "/assets/hexbolt-m8.png");
    // The string is built from pointer and length because image data contains zero bytes, at which
    // a plain C string would end.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(asset.content[0].__ptr), asset.content[0].__size), png);
    EXPECT_FALSE(*asset.needsDownload);
    EXPECT_EQ(*asset.size, static_cast<int>(png.size()));

    ASSERT_EQ(d->tables.size(), 1u);
    const obj__ComplexTable& table = *d->tables[0];
    EXPECT_EQ(table.tableType, "specs");
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(*table.rows[0]->type, 1);
    // The heading is one cell that spans two columns, so the rows of a table need not have equally
    // many cells.
    EXPECT_EQ(table.rows[0]->cells[0]->colSpan, 2);
    EXPECT_EQ(table.rows[0]->cells[0]->content, "Technical data");
    // A cell may point to the object its text comes from: here the second cell of the last row
    // refers to price 1 of a product.
    ASSERT_EQ(table.rows[3]->cells[1]->references.size(), 1u);
    EXPECT_EQ(*table.rows[3]->cells[1]->references[0]->priceN, 1);
    EXPECT_EQ(table.rows[3]->cells[1]->references[0]->objectTypeID, "Product");

    ASSERT_EQ(d->attributeGroupValues.size(), 1u);
    EXPECT_EQ(d->attributeGroupValues[0]->attributeID, "G-tech");
    // The group's three attributes come although the selector named only the group and none of
    // them singly.
    ASSERT_EQ(d->attributeGroupValues[0]->attributes.size(), 3u);
    EXPECT_EQ(d->attributeGroupValues[0]->attributes[2]->attribValue[0], "17.6 g");

    ASSERT_NE(d->defaultTemplate, nullptr);
    EXPECT_EQ(d->defaultTemplate->refObjectID, "TPL-product");
    EXPECT_EQ(d->defaultTemplate->refObjectTypeID, "DTPDocument");

    // The accessories arrive in refObjects, separate from the product's own values. They carry the
    // name alone and no table, although the outer selector asks for one: a nested selector does
    // not inherit from the one around it.
    EXPECT_EQ(ids(d->refObjects), (std::vector<std::string>{"P-300", "P-400"}));
    for (const obj__ObjectDetail* accessory : d->refObjects) {
        EXPECT_EQ(*accessory->refTypeID, "accessory");
        ASSERT_EQ(accessory->attributes.size(), 1u);
        EXPECT_EQ(accessory->attributes[0]->attribID, "name");
        EXPECT_TRUE(accessory->tables.empty());
    }
    // The nested selector asked for references and not for children, so nothing may appear in the
    // list of children.
    EXPECT_TRUE(d->objectDetail.empty());
}

TEST_F(ObjectRetrievalServer, ObjectDetailsWithoutSelectionsAndUnknownObjects) {
    // Four requests go out in one call, two of them for something the server does not have. The
    // call as a whole must succeed, and each answer must stand at the position of its request with
    // a status of its own.
    obj__ObjectDetailRetriever* all = retriever("P-100");
    all->selector->getAllAttr = true;
    all->selector->getAllAsset = true;
    all->selector->tableForm = 1;
    obj__ObjectDetailRetriever* bare = retriever("P-200");
    // Without a selector the object is still found and its basic data sent, such as the base
    // object, but no attributes.
    bare->selector = nullptr;
    obj__ObjectDetailRetriever* wrongContext = retriever("P-100", "ctx-fr");
    obj__AssetDetailArray known;
    // Tells the server which version of the image the client already has. The id and version are
    // those delivered for A-1 in the test above; the comparison of versions decides whether the
    // content is sent again.
    obj__AssetDetail* held = soap_new_obj__AssetDetail(s_.soap());
    held->refObjectID = "A-1";
    held->refObjectVersion = "3";
    known.value = {held};

    const auto list = details({all, bare, retriever("P-999"), wrongContext}, &known);
    ASSERT_EQ(list.size(), 4u);

    const obj__ObjectDetail& d = *list[0];
    EXPECT_EQ(d.attributes.size(), 9u);
    EXPECT_EQ(attribute(d, "name")->attribValue, (std::vector<std::string>{"Hex bolt M8x40"}));
    // Without price numbers in the request the whole scale of three prices comes.
    EXPECT_EQ(attribute(d, "price")->termValues.size(), 3u);
    ASSERT_EQ(attribute(d, "symbol")->assetReferences.size(), 1u);
    ASSERT_EQ(d.tables.size(), 3u);
    EXPECT_EQ(d.tables[1]->rows.size(), 25u);
    EXPECT_EQ(*d.tables[1]->mountPlugin, "rowsPerFrame");
    EXPECT_EQ(*d.tables[1]->mountPluginData, "<settings rowHeight=\"6\" repeatHeader=\"true\"/>");
    EXPECT_EQ(d.defaultTemplate, nullptr);  // not asked for
    // The caller holds this version of the image: no content, nothing to download.
    ASSERT_EQ(d.assets.size(), 1u);
    EXPECT_TRUE(d.assets[0]->content.empty());
    EXPECT_FALSE(*d.assets[0]->needsDownload);

    EXPECT_EQ(list[1]->status, "OK");
    EXPECT_TRUE(list[1]->attributes.empty());
    EXPECT_EQ(*list[1]->baseObjectID, "P-100");
    // An unknown object and an unknown context are told apart by the status text; neither makes
    // the call fail.
    EXPECT_EQ(list[2]->status, "Object not found: P-999");
    EXPECT_EQ(list[3]->status, "Unknown context ctx-fr");
}

// A table given per context serves its context only, in place of the one without a context; an
// object without such tables (P-100) shows the same tables in every context.
TEST_F(ObjectRetrievalServer, TablesOfAContextReplaceTheGeneralOnes) {
    // The first object has different tables in the two contexts, the second the same in both. The
    // last pair differs from the first in that the German context shows English text.
    const struct {
        const char* object;
        const char* context;
        const char* head;        // the first row's text
        const char* firstLabel;  // the second row's first cell
    } cases[] = {
        {"R-HAM-01", "ctx-en", "Technical data", "Head weight"},
        {"R-HAM-01", "ctx-de", "Technische Daten", "Kopfgewicht"},
        {"P-100", "ctx-en", "Technical data", "Thread"},
        {"P-100", "ctx-de", "Technical data", "Thread"},
    };
    for (const auto& c : cases) {
        obj__ObjectDetailRetriever* request = retriever(c.object, c.context);
        request->selector->tableIDs = {"specs"};
        const obj__ObjectDetail* d = detail(request);
        ASSERT_NE(d, nullptr) << c.object << " " << c.context;
        // One table and not two: the table of the context takes the place of the general one
        // instead of being added to it.
        ASSERT_EQ(d->tables.size(), 1u) << c.object << " " << c.context;
        // At least two rows are needed because the checks below read the second one.
        ASSERT_GE(d->tables[0]->rows.size(), 2u);
        EXPECT_EQ(d->tables[0]->rows[0]->cells[0]->content, c.head) << c.object << " " << c.context;
        EXPECT_EQ(d->tables[0]->rows[1]->cells[0]->content, c.firstLabel) << c.object << " " << c.context;
    }
}

// The image set: three images of one reference type and a drawing; their folder below the asset
// folder goes only to a client of asset form 4, which reads media from there.
TEST_F(ObjectRetrievalServer, MediaFoldersGoToAssetForm4Only) {
    // Both forms are asked for the same set. The list of images must be equal in both, and the
    // folder is the one thing that may differ.
    for (int form : {3, 4}) {
        obj__ObjectDetailRetriever* set = retriever("P-500");
        set->selector->getAllAsset = true;
        set->selector->assetForm = form;
        const auto list = details({set}, nullptr);
        ASSERT_EQ(list.size(), 1u);
        std::vector<std::string> seen;
        for (const obj__AssetDetail* a : list[0]->assets) {
            // One line per image makes a wrong value easy to see in a failure, for example "A-2
            // gallery gallery-front.png 60x40". The conversion to int cuts off decimals, so sizes
            // are compared in whole units only.
            seen.push_back(a->refObjectID + " " + a->referenceType + " " + a->name + " " +
                           std::to_string(int(a->width)) + "x" + std::to_string(int(a->height)));
            EXPECT_TRUE(*a->needsDownload) << a->refObjectID;
            if (form == 4) {
                ASSERT_NE(a->relativePath, nullptr) << a->refObjectID;
                EXPECT_EQ(*a->relativePath, "assets");
            } else {
                EXPECT_EQ(a->relativePath, nullptr) << a->refObjectID;
            }
        }
        // The order is checked along with the values, and the same expectation holds for both
        // forms.
        EXPECT_EQ(seen, (std::vector<std::string>{"A-2 gallery gallery-front.png 60x40", "A-3 gallery gallery-side.jpg 90x30",
                                                  "A-4 gallery gallery-top.gif 45x45", "A-5 drawing drawing-m8.tif 120x80"}));
    }
}

TEST_F(ObjectRetrievalServer, ChildrenBelowANodeFilterAndPagePlans) {
    obj__ObjectDetailRetriever* root = retriever("F-root");
    obj__ObjectSelector* children = soap_new_obj__ObjectSelector(s_.soap());
    // The filter on this selector decides which children of the root come. The selector nested in
    // it has no filter and asks for the children of those children.
    children->nodeFilterID = s_.text("nf-products");
    obj__ObjectSelector* grandChildren = soap_new_obj__ObjectSelector(s_.soap());
    children->objectSelector = {grandChildren};
    root->selector->objectSelector = {children};
    const obj__ObjectDetail* d = detail(root);
    ASSERT_NE(d, nullptr);
    // The publication is not let through.
    EXPECT_EQ(ids(d->objectDetail), (std::vector<std::string>{"F-products", "F-new", "F-layout", "F-media"}));
    EXPECT_EQ(*d->objectDetail[0]->nodeFilter, "nf-products");
    // Entry 1 is F-new. P-100 has its main place below PG-bolts, yet it is also delivered here
    // because a link counts as a child.
    EXPECT_EQ(ids(d->objectDetail[1]->objectDetail), (std::vector<std::string>{"P-100"}));  // linked there

    // A section, a page plan and a publication are asked for in one call. Each fills a different
    // part of the same type: autoPage, pagePlan and documentPrefix in turn.
    const auto list = details({retriever("S-1", "ctx-de"), retriever("PP-1"), retriever("PUB-1")});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(*list[2]->documentPrefix, "TC24");
    EXPECT_FALSE(*list[2]->isMarketPublication);
    EXPECT_EQ(*list[0]->name, "Befestigungstechnik");
    ASSERT_NE(list[0]->autoPage, nullptr);
    ASSERT_EQ(list[0]->autoPage->objects.size(), 4u);
    EXPECT_EQ(list[0]->autoPage->objects[3]->objectID, "P-400");
    EXPECT_EQ(list[0]->autoPage->objects[3]->objectTypeID, "Product");

    // The page plan is request number two, hence entry 1 of the list. The sizes of its lists are
    // asserted before they are indexed, because a wrong count would otherwise end in a read past
    // the end.
    const obj__PagePlan* plan = list[1]->pagePlan;
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->width, 595.5);
    EXPECT_EQ(plan->documentPageCount, 2);
    EXPECT_EQ(plan->pubTemplateSpreadIndexForRightPage, 1);
    EXPECT_EQ(*plan->publicationTemplateObjectID, "TPL-pub");
    EXPECT_EQ(*plan->pageTemplateObjectID, "TPL-page-2col");
    EXPECT_EQ(*plan->pubSectionObjectID, "S-1");
    EXPECT_EQ(*plan->actualPageObjectID, "PP-1");
    EXPECT_EQ(plan->versionObjectIDList, (std::vector<std::string>{"V-2024"}));
    ASSERT_EQ(plan->cells.size(), 4u);
    const obj__PageCell& first = *plan->cells[0];
    EXPECT_EQ(first.r, 290);
    // A cell can hold mounts, each with the object to place and the template to place it with;
    // other cells add a text, a version filter or a template mark.
    ASSERT_EQ(first.mounts.size(), 1u);
    EXPECT_EQ(first.mounts[0]->objectID->objectID, "P-100");
    EXPECT_EQ(*first.mounts[0]->placeObjectID, "TPL-product");
    EXPECT_EQ(first.mounts[0]->priceTemplate->objectTypeID, "DTPDocument");
    EXPECT_EQ(*plan->cells[2]->text, "Washers and nuts");
    EXPECT_EQ(plan->cells[2]->mounts[0]->filterVersionObjectIDList, (std::vector<std::string>{"V-2024"}));
    EXPECT_TRUE(plan->cells[3]->mounts[0]->isTemplate);
    ASSERT_EQ(plan->planVariants.size(), 2u);
    // The first variant is the default and brings mount layers and a price variant of its own; the
    // second is for the other context.
    EXPECT_TRUE(*plan->planVariants[0]->isDefault);
    EXPECT_EQ(plan->planVariants[0]->mountLayers, (std::vector<std::string>{"Text", "Prices"}));
    ASSERT_EQ(plan->planVariants[0]->priceVariants.size(), 1u);
    EXPECT_EQ(plan->planVariants[0]->priceVariants[0]->versionObjectID, "V-2024-dealer");
    EXPECT_EQ(plan->planVariants[1]->contextID, "ctx-en");
}

TEST_F(ObjectRetrievalServer, PathsToAnObject) {
    _obj__getPathsToObjectResponse response;
    ASSERT_EQ(soap_call___obj__getPathsToObject(soap_, endpoint(), nullptr, user(), retriever("P-100"), response), SOAP_OK);
    ASSERT_NE(response._result, nullptr);
    ASSERT_EQ(response._result->value.size(), 2u);
    // Two paths, since the product hangs below its product group and is linked from F-new as well.
    // Both run from the root down to the object itself, which is the last entry.
    EXPECT_EQ(ids(response._result->value[0]->objects), (std::vector<std::string>{"F-root", "F-products", "PG-bolts", "P-100"}));
    EXPECT_EQ(ids(response._result->value[1]->objects), (std::vector<std::string>{"F-root", "F-new", "P-100"}));
    EXPECT_EQ(*response._result->value[1]->objects[1]->name, "New this season");

    obj__ObjectDetailRetriever* under = retriever("P-100");
    // Restricts the answer to paths through this node and lets them start there. Of the two paths
    // above only the one through PG-bolts remains, without the two folders before it.
    under->pathsUnder = s_.ref("productgroup", "PG-bolts");
    ASSERT_EQ(soap_call___obj__getPathsToObject(soap_, endpoint(), nullptr, user(), under, response), SOAP_OK);
    ASSERT_EQ(response._result->value.size(), 1u);
    EXPECT_EQ(ids(response._result->value[0]->objects), (std::vector<std::string>{"PG-bolts", "P-100"}));

    ASSERT_EQ(soap_call___obj__getPathsToObject(soap_, endpoint(), nullptr, user(), retriever("P-999"), response), SOAP_OK);
    ASSERT_NE(response._result, nullptr);
    // An object that does not exist has no paths: the answer is an empty list, neither a fault nor
    // a missing result.
    EXPECT_TRUE(response._result->value.empty());
}

TEST_F(ObjectRetrievalServer, SearchAndTypeAhead) {
    // first and count cut a window out of the hits. The search for "zinc" finds four products;
    // with first 1 and count 2 the answer is the second and third. A count of 0 sets no limit, as
    // the cases with several hits show.
    struct Case {
        std::string text;
        bool caseSensitive, freeText;
        std::vector<int> types;
        int first, count;
        std::vector<std::string> found;
    };
    const std::vector<int> allTypes = {1, 2, 3, 4, 5, 6, 7, 8};
    // "bolt" without regard to case finds names in either spelling, while the case-sensitive
    // "Bolt" leaves only the product group. An empty text matches everything of the types asked
    // for, so that case pins the whole order of the catalogue and has to be extended when an entry
    // is added there.
    const Case cases[] = {
        {"bolt", false, false, {1}, 0, 0, {"P-100", "P-200"}},
        {"bolt", false, false, allTypes, 0, 0, {"PG-bolts", "P-100", "P-200", "A-1"}},  // "hexbolt-m8.png"
        {"Bolt", true, false, allTypes, 0, 0, {"PG-bolts"}},
        {"zinc", false, true, {1}, 0, 0, {"P-100", "P-200", "P-300", "P-400"}},
        {"zinc", false, true, {1}, 1, 2, {"P-200", "P-300"}},
        {"", false, false, {3, 8}, 0, 0,
         {"A-R-hammer-1", "A-R-hammer-2", "A-R-hammer-3", "A-R-screwdriver-1", "A-R-screwdriver-2",
          "A-R-screwdriver-3", "A-R-pliers-1", "A-R-pliers-2", "A-R-pliers-3", "A-R-spanner-1", "A-R-spanner-2",
          "A-R-spanner-3", "A-R-saw-1", "A-R-saw-2", "A-R-saw-3", "A-R-measure-1", "A-R-measure-2", "A-R-measure-3",
          // The image search panel's classifications (their search type is the assets') and assets.
          "CL-images", "CL-sockets", "IA-socket-hex", "IA-socket-set", "CL-sockets-deep", "CL-pliers", "IA-pliers-hex",
          "IA-saw",
          "TPL-cat-product", "TPL-cat-product-specs", "TPL-pub", "TPL-page-2col", "TPL-product", "TPL-product-variant", "TPL-ap-product", "TPL-product-table",
          "TPL-price", "TPL-galley", "TPL-galley-key", "TPL-layout", "DOC-TC24-pages", "DOC-pickup", "DOC-variant-15",
          "DOC-AP", "A-1", "A-6", "A-7", "A-2", "A-3", "A-4", "A-page-12", "A-5"}},
    };
    for (const Case& k : cases) {
        // The sample parameters carry values for the request fixtures, so each item that could
        // narrow the search is set again here, and searchUnder is taken away.
        obj__SearchParameters* p = s_.searchParameters();
        p->searchString = s_.text(k.text.c_str());
        p->caseSensitive = k.caseSensitive;
        p->searchFreeText = k.freeText;
        p->searchTypes = k.types;
        p->firstResult = k.first;
        p->resultCount = k.count;
        p->contextID = s_.text("ctx-en");
        p->searchUnder = nullptr;
        _obj__searchResponse response;
        ASSERT_EQ(soap_call___obj__search(soap_, endpoint(), nullptr, user(), p, response), SOAP_OK) << k.text;
        ASSERT_NE(response._result, nullptr);
        EXPECT_EQ(*response._result->status, "OK");
        EXPECT_EQ(ids(response._result->objects), k.found) << k.text;
    }
    obj__SearchParameters* under = s_.searchParameters();  // "bolt" below F-root in ws-main
    under->contextID = s_.text("ctx-en");
    under->searchUnder = s_.ref("folder", "F-new");
    under->searchTypes = allTypes;
    _obj__searchResponse response;
    ASSERT_EQ(soap_call___obj__search(soap_, endpoint(), nullptr, user(), under, response), SOAP_OK);
    // The same word found P-200 in the case above, but only P-100 lies below F-new.
    EXPECT_EQ(ids(response._result->objects), (std::vector<std::string>{"P-100"}));
    // At least one search type is required: a search without any is a client's fault.
    under->searchTypes.clear();
    // The parameters are otherwise those of the search that just worked, so the empty type list
    // must be what is refused. The response is not looked at after the fault.
    EXPECT_EQ(soap_call___obj__search(soap_, endpoint(), nullptr, user(), under, response), SOAP_CLI_FAULT);

    obj__TypeAheadParams* t = s_.typeAheadParams();  // " bo", products, publishing and commercial kinds
    // Removing the node and the type filter leaves the text, the kinds and the limit of 10 to
    // decide.
    t->searchUnderObjectID = nullptr;
    t->filterObjectTypeIDs.clear();
    t->contextID = "ctx-en";
    _obj__typeAheadSearchResponse typeAhead;
    ASSERT_EQ(soap_call___obj__typeAheadSearch(soap_, endpoint(), nullptr, user(), t, typeAhead), SOAP_OK);
    ASSERT_NE(typeAhead._result, nullptr);
    EXPECT_EQ(typeAhead._result->status, "OK");
    // The blank in " bo" belongs to the text, and "Hex bolt M8x40" contains it before the second
    // word.
    ASSERT_EQ(typeAhead._result->matches.size(), 2u);
    const obj__TypeAheadMatch& m = *typeAhead._result->matches[0];
    EXPECT_EQ(m.name, "Hex bolt M8x40");
    EXPECT_EQ(m.userType, "Product");
    // The path of a match runs from the root to the match itself. Its four entries fit the first
    // path of P-100 above: F-root, F-products, PG-bolts, P-100.
    ASSERT_EQ(m.path.size(), 4u);
    EXPECT_EQ(m.path[0]->objectID, "F-root");
    EXPECT_EQ(m.path[3]->objectTypeID, "Product");

    t = s_.typeAheadParams();
    t->searchString = "m8";
    t->contextID = "ctx-en";
    // Now the search is limited to products below PG-nuts, and at most two matches may come.
    t->resultLimit = 2;
    t->filterObjectTypeIDs = {"Product"};
    t->searchUnderObjectID = s_.text("PG-nuts");
    ASSERT_EQ(soap_call___obj__typeAheadSearch(soap_, endpoint(), nullptr, user(), t, typeAhead), SOAP_OK);
    ASSERT_EQ(typeAhead._result->matches.size(), 2u);
    EXPECT_EQ(typeAhead._result->matches[0]->name, "Washer M8");
    EXPECT_EQ(typeAhead._result->matches[1]->path.back()->objectID, "P-400");

    // A bad workspace is reported in the status of an answer without matches; the call itself
    // succeeds.
    t->workspaceID = "ws-gone";
    ASSERT_EQ(soap_call___obj__typeAheadSearch(soap_, endpoint(), nullptr, user(), t, typeAhead), SOAP_OK);
    EXPECT_EQ(typeAhead._result->status, "Unknown workspace ws-gone");
    EXPECT_TRUE(typeAhead._result->matches.empty());
}

TEST_F(ObjectRetrievalServer, MountSettings) {
    obj__MountRequest* request = s_.mountRequest();  // P-100 in section S-1
    _obj__getMountSettingsResponse response;
    ASSERT_EQ(soap_call___obj__getMountSettings(soap_, endpoint(), nullptr, user(), request, nullptr, response), SOAP_OK);
    const obj__MountResponse* r = response._result;
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(*r->status, "OK");
    // These values belong to the section, while the entries in value say how the object is
    // mounted. A request can get one without the other, as the section S-9 further down shows.
    EXPECT_EQ(*r->pubTemplateSpreadForRightPage, 1);
    EXPECT_EQ(*r->minPages, 2);
    EXPECT_EQ(*r->docStoreSectionID, "DS-S-1");
    ASSERT_EQ(r->sectionRules.size(), 2u);
    EXPECT_EQ(r->sectionRules[0]->ruleName, "SectionEndPageSide");
    EXPECT_EQ(r->sectionRules[0]->ruleAction, "1");
    ASSERT_EQ(r->value.size(), 1u);
    const obj__MountInfo& info = *r->value[0];
    EXPECT_EQ(info.mountOption, 1);
    EXPECT_EQ(info.mountPosition, 2);
    EXPECT_EQ(*info.mountGap, 4);
    // The gap that overrides is absent here and not zero; the request for PG-nuts below gets one
    // with the value 6.
    EXPECT_EQ(info.overrideGap, nullptr);
    EXPECT_EQ(*info.columnHandlingModel, 1);
    EXPECT_EQ(*info.objectID, "P-100");
    EXPECT_EQ(info.objectTypeID, "Product");
    ASSERT_NE(info.mountObject, nullptr);
    EXPECT_EQ(info.mountObject->refObjectID, "TPL-product");
    EXPECT_EQ(*info.mountObject->relativePath, "templates/product.vdoc");
    EXPECT_EQ(info.scriptEventHandler, (std::vector<std::string>{"afterProductMount.jsx"}));
    ASSERT_EQ(info.objectRules.size(), 1u);

    // A mount that names a version fits only requests for that version.
    request->versionID = "V-STD";
    ASSERT_EQ(soap_call___obj__getMountSettings(soap_, endpoint(), nullptr, user(), request, nullptr, response), SOAP_OK);
    ASSERT_EQ(response._result->value.size(), 1u);
    ASSERT_NE(response._result->value[0]->mountObject, nullptr);
    EXPECT_EQ(response._result->value[0]->mountObject->refObjectID, "TPL-product-variant");
    // No mount names this version, so the general one for the product answers again, the same as
    // without a version.
    request->versionID = "V-EXP";
    ASSERT_EQ(soap_call___obj__getMountSettings(soap_, endpoint(), nullptr, user(), request, nullptr, response), SOAP_OK);
    ASSERT_EQ(response._result->value.size(), 1u);
    EXPECT_EQ(response._result->value[0]->mountObject->refObjectID, "TPL-product");

    // The request object is reused, so it still carries V-EXP. The section S-9 brings neither a
    // minimum of pages nor rules of its own, yet a mount for the object is found.
    request->objectID = "PG-nuts";
    request->sectionID = "S-9";
    ASSERT_EQ(soap_call___obj__getMountSettings(soap_, endpoint(), nullptr, user(), request, nullptr, response), SOAP_OK);
    EXPECT_EQ(response._result->minPages, nullptr);
    EXPECT_TRUE(response._result->sectionRules.empty());
    ASSERT_EQ(response._result->value.size(), 1u);
    EXPECT_EQ(*response._result->value[0]->overrideGap, 6);

    request->objectID = "P-999";
    ASSERT_EQ(soap_call___obj__getMountSettings(soap_, endpoint(), nullptr, user(), request, nullptr, response), SOAP_OK);
    // For an unknown object the status says so and no mount is given, though the section is left
    // as before.
    EXPECT_EQ(*response._result->status, "Object not found: P-999");
    EXPECT_TRUE(response._result->value.empty());
}

// The first mount that fits answers: by object or type, section and conditions on the request; its
// "info" children are one rule each, and a "status" answers instead of rules. Sample entries
// without conditions keep answering as before.
TEST_F(ObjectRetrievalServer, MountRulesMatchSectionObjectAndConditions) {
    // mkdtemp writes the final name over the X characters, so the pattern must be a writable array
    // and not a string literal.
    char pattern[] = "/tmp/vorn-mounts-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    // The test changes the data, so it works on a copy and leaves the samples that the other tests
    // read as they are.
    std::filesystem::copy(VORN_TESTSERVER_DATA, folder, std::filesystem::copy_options::recursive);
    const std::string file = folder + "/ObjectRetrievalWS.xml";
    std::string text = ReadFile(file);
    const std::string first = "  <!-- Automatic pagination:";
    // The first fitting mount answers, so the new entries have to stand before the general ones
    // they compete with. The marker text must occur in the sample file: without it find returns
    // npos and insert throws.
    text.insert(text.find(first),
                "  <mount objectType=\"Product\" section=\"S-C\" pageParity=\"odd\" nthInSection=\"5\" mountOption=\"2\"/>\n"
                "  <mount objectType=\"Product\" section=\"S-C\" column=\"2\" nthOnPage=\"1\" mountOption=\"1\">\n"
                "    <info mountOption=\"1\" mountPosition=\"1\"/><info mountOption=\"2\" mountPosition=\"3\"/>\n"
                "  </mount>\n"
                "  <mount object=\"P-200\" section=\"S-C\" status=\"No rule\"/>\n");
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the new server reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    server_->stop();
    server_ = std::make_unique<vorntest::TestServer>(vorntest::TestServerOptions{folder, 0, -1, ""});
    ASSERT_TRUE(server_->start());
    // The second server may listen at another address, so the endpoint is put together again.
    endpoint_ = server_->httpUrl() + "/IntegrationAPI/ObjectRetrievalWS";

    const struct {
        const char* object;
        const char* section;
        int page, column, nthOnPage, nthInSection;
        const char* status;
        std::vector<int> options;  // per rule
        std::vector<int> positions;
    } cases[] = {
        {"P-100", "S-C", 3, 2, 1, 5, "OK", {2}, {0}},           // odd page, nth 5: the first
        {"P-100", "S-C", 4, 2, 1, 5, "OK", {1, 2}, {1, 3}},     // even page: the second, two rules
        {"P-100", "S-C", 4, 1, 1, 5, "OK", {1}, {2}},           // neither: the type's sample rule
        {"P-200", "S-C", 4, 1, 0, 0, "No rule", {}, {}},        // the object's status
        {"AP-01", "S-AP", 1, 0, 0, 0, "OK", {1}, {0}},          // the section's rule
        {"P-100", "S-1", 3, 2, 1, 5, "OK", {1}, {2}},           // as before
    };
    // On page 3 both added Product mounts fit and the earlier one wins with option 2; its position
    // is not given and reads as 0. On page 4 the parity rules it out, so the second answers with
    // its two rules. In column 1 that one fails too, and the sample entry answers.
    for (const auto& c : cases) {
        obj__MountRequest* request = s_.mountRequest();
        // The items that the conditions look at are set from the case; the others keep the values
        // of the sample request.
        request->objectID = c.object;
        request->sectionID = c.section;
        request->pageNumber = c.page;
        request->column = c.column;
        request->nthOnPage = c.nthOnPage;
        request->nthInSection = c.nthInSection;
        _obj__getMountSettingsResponse response;
        ASSERT_EQ(soap_call___obj__getMountSettings(soap_, endpoint(), nullptr, user(), request, nullptr, response), SOAP_OK);
        ASSERT_NE(response._result, nullptr);
        EXPECT_EQ(*response._result->status, c.status) << c.object << " " << c.page;
        std::vector<int> options, positions;
        // Options and positions are collected in parallel, so entry i of both lists describes rule
        // i. For a status answer both stay empty.
        for (const obj__MountInfo* info : response._result->value) {
            options.push_back(info->mountOption);
            positions.push_back(info->mountPosition);
        }
        EXPECT_EQ(options, c.options) << c.object << " " << c.page << " " << c.column;
        EXPECT_EQ(positions, c.positions) << c.object << " " << c.page << " " << c.column;
    }
    std::filesystem::remove_all(folder);
}

// The range's rule mounts each product's own default template: the block with the technical data
// table for a product that has one.
TEST_F(ObjectRetrievalServer, AMountRuleMayTakeTheObjectsOwnTemplate) {
    const struct {
        const char* object;
        const char* templateID;
    } cases[] = {{"R-HAM-01", "TPL-cat-product-specs"}, {"R-HAM-03", "TPL-cat-product"}};
    // Both products are asked for in the same section and get different templates. The rule cannot
    // name a fixed one, so the id has to come from the object.
    for (const auto& c : cases) {
        obj__MountRequest* request = s_.mountRequest();
        request->objectID = c.object;
        request->sectionID = "S-CAT";
        _obj__getMountSettingsResponse response;
        ASSERT_EQ(soap_call___obj__getMountSettings(soap_, endpoint(), nullptr, user(), request, nullptr, response), SOAP_OK);
        ASSERT_NE(response._result, nullptr);
        ASSERT_EQ(response._result->value.size(), 1u) << c.object;
        ASSERT_NE(response._result->value[0]->mountObject, nullptr) << c.object;
        EXPECT_EQ(response._result->value[0]->mountObject->refObjectID, c.templateID) << c.object;
    }
}

// The long table is paginated part by part: the state names where the reporting part starts, its
// row heights how many body rows it holds below the repeated header; every body row comes exactly
// once, each later part under the header, and the last part is answered with done.
TEST_F(ObjectRetrievalServer, TableMountFollowsThePartsRowHeights) {
    obj__ObjectDetailRetriever* r = s_.tableRetriever();
    r->selector->tableIDs = {"variants"};
    obj__TableMounted* mounted = s_.tableMounted();
    // An empty state stands for the start of the table; the later states are taken from the
    // server's answers.
    mounted->state = "";
    // The parts add up to the table's body, 9 + 7 + 8 = 24, so the third report leaves nothing
    // over and must be answered as finished.
    const std::vector<int> held = {9, 7, 8};  // body rows each of three parts shows (24 in all)
    std::vector<std::string> states, firstArticles;
    std::vector<int> actions;
    for (int part : held) {
        // A part reports the header's height first and then one height per body row, so the first
        // report has 1 + 9 = 10 entries. The server has to take the header off again to know how
        // many rows are placed.
        mounted->rowHeights.assign(1, 7.0);  // the header
        mounted->rowHeights.insert(mounted->rowHeights.end(), part, 6.0);
        // The state that is sent is recorded, before the answer replaces it. The three entries are
        // thus "", "next=9" and "next=16": 0 + 9, then 9 + 7.
        states.push_back(mounted->state);
        _obj__tableMountResponse response;
        ASSERT_EQ(soap_call___obj__tableMount(soap_, endpoint(), nullptr, user(), r, mounted, response), SOAP_OK);
        ASSERT_NE(response._result, nullptr);
        actions.push_back(response._result->action);
        // Action 4 brings a table for the next part. The last part gets action 5 without one, so
        // the loop ends before the table is read.
        if (response._result->action != 4) break;
        ASSERT_NE(response._result->table, nullptr);
        const auto& rows = response._result->table->rows;
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0]->cells[0]->content, "Article");
        firstArticles.push_back(rows[1]->cells[0]->content);
        // The server does not know how many rows the next frame will hold, so it sends the header
        // and all that is left; the last row is therefore the same each time.
        EXPECT_EQ(rows.back()->cells[0]->content, "HB-M8-160");  // all the rows left
        mounted->state = response._result->state;
    }
    EXPECT_EQ(actions, (std::vector<int>{4, 4, 5}));
    EXPECT_EQ(states, (std::vector<std::string>{"", "next=9", "next=16"}));
    // Two entries for three reports, since the last answer has no table. They are the rows at
    // which the second and the third part begin.
    EXPECT_EQ(firstArticles, (std::vector<std::string>{"HB-M8-050", "HB-M8-090"}));

    struct Case {
        std::string table, state;
        size_t rows;  // row heights reported, the header's included
        int action;
        std::string answer;
    } cases[] = {
        {"variants", "next=3", 1, 2, "next=3"},    // only the header: nothing of the body in this part
        {"variants", "next=3", 0, 2, "next=3"},    // an empty part
        {"variants", "next=20", 5, 5, "next=20"},  // the four last rows: done
        {"variants", "next=20", 9, 5, "next=20"},  // more rows reported than are left: done
        {"variants", "garbage", 3, 99, "Unknown plug-in state garbage"},
        {"specs", "", 3, 99, "Table specs has no mount plug-in"},
        {"missing", "", 3, 99, "Table not found: missing"},
    };
    // From next=20, five heights mean four body rows, and 20 + 4 = 24 ends the table; nine heights
    // mean eight, more than the four that are left, with the same result. Where nothing of the
    // body was placed the state comes back unchanged, and for the three failures the state carries
    // the message.
    for (const Case& k : cases) {
        r->selector->tableIDs = {k.table};
        mounted->state = k.state;
        mounted->rowHeights.assign(k.rows, 6.0);
        _obj__tableMountResponse response;
        ASSERT_EQ(soap_call___obj__tableMount(soap_, endpoint(), nullptr, user(), r, mounted, response), SOAP_OK);
        ASSERT_NE(response._result, nullptr);
        EXPECT_EQ(response._result->action, k.action) << k.state << " " << k.rows;
        EXPECT_EQ(response._result->state, k.answer);
        EXPECT_EQ(response._result->table, nullptr);
    }
}

TEST_F(ObjectRetrievalServer, PlanStatesAndNodeFilters) {
    obj__PagePlanStateList* plans = s_.planList();  // PP-1, PP-2
    // A third plan that the server does not know. It must come back in its place with state 0
    // instead of being dropped or failing the whole list.
    plans->elements.push_back(s_.planState(3, "PP-9", nullptr));
    _obj__checkPlansForPublicationResponse check;
    ASSERT_EQ(soap_call___obj__checkPlansForPublication(soap_, endpoint(), nullptr, user(), "PUB-1", plans, check), SOAP_OK);
    ASSERT_NE(check._result, nullptr);
    EXPECT_EQ(check._result->status, "OK");
    ASSERT_EQ(check._result->elements.size(), 3u);
    EXPECT_EQ(*check._result->elements[0]->state, 2);
    // The path sent with the first plan comes back with the answer, next to the state that was not
    // sent.
    EXPECT_EQ(*check._result->elements[0]->planPath, "/PUB-1/S-1/PP-1");
    EXPECT_EQ(*check._result->elements[1]->state, 1);
    EXPECT_EQ(check._result->elements[2]->pageNumber, 3);
    EXPECT_EQ(*check._result->elements[2]->state, 0);

    ASSERT_EQ(soap_call___obj__checkPlansForPublication(soap_, endpoint(), nullptr, user(), "", plans, check), SOAP_OK);
    // The text ends with a blank because the id that follows it is empty. Although the plans are
    // the same as before, none of them is answered without a known publication.
    EXPECT_EQ(check._result->status, "Unknown Publication ");
    EXPECT_TRUE(check._result->elements.empty());

    _obj__getPlanStateResponse state;
    ASSERT_EQ(soap_call___obj__getPlanState(soap_, endpoint(), nullptr, user(), "DOC-1", "S-1", plans, state), SOAP_OK);
    ASSERT_NE(state._result, nullptr);
    ASSERT_EQ(state._result->elements.size(), 3u);
    EXPECT_EQ(*state._result->elements[1]->planID, "PP-2");
    EXPECT_EQ(*state._result->elements[1]->state, 1);
    // PUB-1 exists, but as a publication. The id is looked up as a section, so an object of the
    // wrong kind counts as unknown.
    ASSERT_EQ(soap_call___obj__getPlanState(soap_, endpoint(), nullptr, user(), "DOC-1", "PUB-1", plans, state), SOAP_OK);
    EXPECT_EQ(state._result->status, "Unknown PublicationSection PUB-1");

    _obj__getNodeFiltersResponse filters;
    ASSERT_EQ(soap_call___obj__getNodeFilters(soap_, endpoint(), nullptr, user(), filters), SOAP_OK);
    ASSERT_NE(filters._result, nullptr);
    EXPECT_EQ(filters._result->status, "OK");
    EXPECT_EQ(filters._result->filterIDs, (std::vector<std::string>{"nf-products", "nf-publishing", "nf-media"}));
}

// A client in nil output mode sends every absent item and null list entry as a nil element; the
// server passes over them and answers every operation.
TEST_F(ObjectRetrievalServer, NilEntriesInRequestsAreAnswered) {
    // Changes only what this client writes, and stays in force for all the calls of this test.
    soap_set_omode(soap_, SOAP_XML_NIL);
    obj__ObjectDetailRetriever* r = retriever("P-100");
    // The null stands before the real selector, so a server that stopped at the first nil entry
    // would miss the attribute. The other three lists hold nothing but a null.
    r->selector->attribSelectors = {nullptr, s_.attrib("thread")};
    r->selector->assetRefTypes = {nullptr};
    r->selector->attributeGroups = {nullptr};
    r->selector->objectSelector = {nullptr};
    const auto list = details({nullptr, r});
    // A null request is answered at its own position with a status, so the answers still line up
    // with the requests.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->status, "No object requested");
    ASSERT_EQ(list[1]->attributes.size(), 1u);
    EXPECT_EQ(list[1]->attributes[0]->attribValue, (std::vector<std::string>{"M8"}));
    // Shows that the nil element really was sent, as the test would prove nothing if the client
    // left null entries out. The journal's last entry is the call just made, so this has to come
    // before the next one.
    EXPECT_NE(server_->journal().back().body.find("<value xsi:nil=\"true\"/>"), std::string::npos);

    obj__PagePlanStateList plans;
    plans.elements = {nullptr, s_.planState(1, "PP-1", nullptr)};
    _obj__getPlanStateResponse state;
    ASSERT_EQ(soap_call___obj__getPlanState(soap_, endpoint(), nullptr, user(), "DOC-1", "S-1", &plans, state), SOAP_OK);
    ASSERT_NE(state._result, nullptr);
    // In a plan list the null entry is passed over without an answer, unlike in the list of object
    // requests above.
    ASSERT_EQ(state._result->elements.size(), 1u);
    EXPECT_EQ(*state._result->elements[0]->state, 2);

    _obj__getPathsToObjectResponse paths;
    // From here on a whole item is null and not just an entry of a list. Each call must still
    // succeed; most of the answers say in their status or action that something was missing.
    ASSERT_EQ(soap_call___obj__getPathsToObject(soap_, endpoint(), nullptr, user(), nullptr, paths), SOAP_OK);
    _obj__searchResponse search;
    ASSERT_EQ(soap_call___obj__search(soap_, endpoint(), nullptr, user(), nullptr, search), SOAP_OK);
    EXPECT_EQ(*search._result->status, "No search parameters");
    _obj__getMountSettingsResponse mount;
    ASSERT_EQ(soap_call___obj__getMountSettings(soap_, endpoint(), nullptr, user(), nullptr, nullptr, mount), SOAP_OK);
    EXPECT_EQ(*mount._result->status, "No mount request");
    _obj__tableMountResponse table;
    ASSERT_EQ(soap_call___obj__tableMount(soap_, endpoint(), nullptr, user(), nullptr, nullptr, table), SOAP_OK);
    // A table mount without a request gets the same action as the failures in the table mounting
    // test.
    EXPECT_EQ(table._result->action, 99);
    _obj__typeAheadSearchResponse typeAhead;
    ASSERT_EQ(soap_call___obj__typeAheadSearch(soap_, endpoint(), nullptr, user(), nullptr, typeAhead), SOAP_OK);
    EXPECT_EQ(typeAhead._result->status, "No type-ahead parameters");
}
