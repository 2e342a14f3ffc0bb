// Every operation of the attribute group, object write, workflow, object type, reference type,
// version, context, workspace, conversion table and table type services against the running VORN
// test server, answered from its sample data; the server's exact replies where a service has its
// own encodings; and what the server journals of a write.

#include "servicesSamples.h"
#include "TestServer.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Runs every test against a test server of its own: SetUp starts one on the sample data, TearDown
// stops it, so locks and saved revisions never reach the next test. Two SOAP contexts are in play:
// soap_ makes the calls and owns the replies, while s_ builds most request objects in a context of
// its own. The tests call the generated stubs through soap_, except where exact reply bytes
// matter; there post() sends a stored message with libcurl. A refusal by a service normally
// arrives as a status text inside a successful reply, while bad credentials or absent sample data
// arrive as SOAP faults.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { start(VORN_TESTSERVER_DATA); }
    void TearDown() override {
        server_->stop();
    }

    // Also called from a test body to swap servers, after the running one was stopped. The
    // assignment destroys the old server object, and TearDown then stops whichever server is
    // current.
    void start(const std::string& dataDir) {
        // server_ is assigned before the assertion, so TearDown has an object to stop even when
        // the start fails. A fatal failure during SetUp also makes GoogleTest skip the test body.
        server_ = std::make_unique<vorntest::TestServer>(vorntest::TestServerOptions{dataDir, 0, -1, ""});
        ASSERT_TRUE(server_->start());
        // Positive gSOAP timeouts are seconds, so a server that hangs fails a call after about
        // five seconds of waiting instead of blocking the test run.
        soap_->connect_timeout = soap_->recv_timeout = soap_->send_timeout = 5;
    }

    // Returns a temporary: callers take c_str() inside the call expression itself, which keeps the
    // string alive until the stub or libcurl function returns. Storing that pointer for later
    // would leave it dangling.
    std::string url(const char* service) const { return server_->httpUrl() + "/IntegrationAPI/" + service; }

    // The body of the server's reply to a request message sent as it is.
    std::string post(const char* service, const std::string& message) const {
        // Goes around gSOAP altogether, so the request bytes are the caller's and the reply is
        // neither parsed nor written anew. The HTTP status is not looked at: a fault sent with
        // status 500 still comes back as the body.
        std::string body;
        CURL* curl = curl_easy_init();
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
        // curl_slist_append returns the head of the list, which has to be kept for the next append
        // and for freeing.
        headers = curl_slist_append(headers, "SOAPAction: \"\"");
        // The fixed messages carry no credentials of the sample data; the token stands for them.
        headers = curl_slist_append(headers, "Authorization: Bearer demo-access-token");
        // libcurl copies the URL during this call, so the temporary string may go right after it.
        // The header list and the POST fields are not copied and must last until the transfer is
        // done.
        curl_easy_setopt(curl, CURLOPT_URL, url(service).c_str());
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, message.c_str());
        // The explicit size makes libcurl send exactly the message's bytes instead of measuring up
        // to the first null character. The cast matters because the option is read from a variable
        // argument list as a long.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(message.size()));
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
        // The unary plus turns the lambda into a plain function pointer; the variable arguments of
        // curl_easy_setopt would otherwise receive a closure object.
        curl_easy_setopt(
            curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* out) {
                // libcurl may deliver one body in several pieces, so each piece is appended to
                // what came before.
                static_cast<std::string*>(out)->append(data, size * n);
                // Any other count than the one delivered tells libcurl to abort the transfer with
                // a write error.
                return size * n;
            });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
        // EXPECT rather than ASSERT: a fatal assertion cannot be used in a function that returns a
        // value, and the list and the handle below still have to be released after a failure.
        EXPECT_EQ(curl_easy_perform(curl), CURLE_OK);
        // The list is released only after the transfer, as the handle refers to it until then.
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        return body;
    }

    // Plain enumerators print as numbers in failure messages: "1 3" in the refusal test means the
    // wrong password (1) at the fourth call of the list (index 3), the object type service.
    enum Who { kDemo, kWrongPassword, kNobody };

    // One call of every service but authentication, with the user detail of the demo user, the
    // demo user with a wrong password, or none.
    std::vector<std::function<int()>> oneCallPerService(Who mode) {
        // Each service has a user detail type of its own, so the generic lambda takes the matching
        // gSOAP factory. The return type is spelled out because the two returns, a null pointer
        // and a typed pointer, could not be deduced to one type. The -1 asks the factory for a
        // single object instead of an array; it must be passed here because a function pointer
        // carries no default arguments.
        const auto who = [this, mode](auto make) -> decltype(make(nullptr, -1)) {
            if (mode == kNobody) return nullptr;
            return s_.user(make(soap_, -1), "demo", mode == kDemo ? "demo" : "wrong");
        };
        // Each closure copies the helper, and with it the mode, but keeps a pointer to the
        // fixture, so the list must not outlive the test. The reply is local to the closure:
        // callers see the gSOAP code it returns and read the fault text from soap_. The position
        // in the list is what failure messages print, so a new entry is best added at the end.
        return {
            [=, this] {
                _attrib__getAllTransformationsResponse r;
                return soap_call___attrib__getAllTransformations(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                                 who(soap_new_attrib__UserDetail), "ctx-de", "ws-main",
                                                                 r);
            },
            [=, this] {
                // The write record is left null because the callers expect a fault before it
                // matters. With valid credentials and sample data the same call gets an ordinary
                // reply with the text "No object to write".
                _objw__documentWriteResponse r;
                return soap_call___objw__documentWrite(soap_, url("ObjectWriteWS").c_str(), nullptr,
                                                       who(soap_new_objw__UserDetail), nullptr, r);
            },
            [=, this] {
                // With accepted credentials this call would lock T-1 on the server; the tests that
                // use the list expect a fault in its place.
                _wfm__lockTaskResponse r;
                return soap_call___wfm__lockTask(soap_, url("WfmWS").c_str(), nullptr, who(soap_new_wfm__UserDetail),
                                                 "T-1", r);
            },
            [=, this] {
                _objt__getObjectUserTypeIconResponse r;
                return soap_call___objt__getObjectUserTypeIcon(soap_, url("ObjectTypeWS").c_str(), nullptr,
                                                               who(soap_new_objt__UserDetail), nullptr, true, r);
            },
            [=, this] {
                _refType__getEntityReferenceTypeDetailListResponse r;
                return soap_call___refType__getEntityReferenceTypeDetailList(soap_, url("ReferenceTypeWS").c_str(), nullptr,
                                                                             who(soap_new_refType__UserDetail), "", r);
            },
            [=, this] {
                _version__getMappingResponse r;
                return soap_call___version__getMapping(soap_, url("VersionWS").c_str(), nullptr,
                                                       who(soap_new_version__UserDetail), nullptr, r);
            },
            [=, this] {
                _context__getContextListResponse r;
                return soap_call___context__getContextList(soap_, url("ContextWS").c_str(), nullptr,
                                                           who(soap_new_context__UserDetail), r);
            },
            [=, this] {
                _workspace__getWorkspaceListResponse r;
                return soap_call___workspace__getWorkspaceList(soap_, url("WorkspaceWS").c_str(), nullptr,
                                                               who(soap_new_workspace__UserDetail), r);
            },
            [=, this] {
                _conv__getConvDetailResponse r;
                return soap_call___conv__getConvDetail(soap_, url("ConvWS").c_str(), nullptr,
                                                       who(soap_new_conv__UserDetail), "InDesign", r);
            },
            [=, this] {
                _tableType__getListResponse r;
                return soap_call___tableType__getList(soap_, url("TableTypeWS").c_str(), nullptr,
                                                      who(soap_new_tableType__UserDetail), "", "", "", r);
            },
            [=, this] {
                // No other test here calls the object retrieval service; this entry brings it into
                // the fault and credential checks.
                _obj__getNodeFiltersResponse r;
                return soap_call___obj__getNodeFilters(soap_, url("ObjectRetrievalWS").c_str(), nullptr,
                                                       who(soap_new_obj__UserDetail), r);
            },
        };

    }

    // Declared before soap_, because members are initialised in the order of declaration and soap_
    // is taken from this one.
    SoapContext context_;
    // Replies read through this context belong to it, so pointers into an earlier reply stay valid
    // when the response variable is used for another call.
    struct soap* soap_ = context_.get();
    std::unique_ptr<vorntest::TestServer> server_;
    // Has its own SOAP context, which lasts as long as the fixture. A user detail made in soap_
    // can therefore point to texts made here for the whole test.
    ServiceSamples s_;
};

// Keeps the order of the details, so comparing the result checks the order as well as the members.
// Entries must not be null, as each one is dereferenced.
std::vector<std::string> ids(const std::vector<attrib__AttributeDetail*>& details) {
    std::vector<std::string> result;
    for (const attrib__AttributeDetail* d : details) result.push_back(d->id);
    return result;
}

}  // namespace

// ---- attribute groups and transformations

TEST_F(ServicesTest, AttributeGroupWithAndWithoutRecursion) {
    // The same response variable takes the reply of one call after another, so each block checks
    // its values before the next call fills it again.
    _attrib__getAttributeGroupResponse r;
    ASSERT_EQ(soap_call___attrib__getAttributeGroup(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                    s_.user(soap_new_attrib__UserDetail(s_.soap()), "demo", "demo"),
                                                    "G-product", "ctx-de", "ws-main", true, r),
              SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    EXPECT_EQ(r._result->id, "G-product");
    EXPECT_EQ(r._result->name, "Produktdaten");
    EXPECT_EQ(r._result->status, "OK");
    EXPECT_EQ(ids(r._result->attributeDetails),
              std::vector<std::string>({"name", "description", "features", "price", "note"}));
    // The call passed true for recursion, so the subgroup comes with its own attributes; the call
    // with false below gets the same subgroup without them.
    ASSERT_EQ(r._result->attributeGroups.size(), 1u);
    const attrib__AttributeGroupDetail& tech = *r._result->attributeGroups[0];
    EXPECT_EQ(tech.name, "Technische Daten");
    EXPECT_EQ(ids(tech.attributeDetails), std::vector<std::string>({"thread", "length", "weight"}));
    // The name is compared byte by byte with the literal, so this source and the strings gSOAP
    // delivers must use the same encoding for the umlaut.
    EXPECT_EQ(tech.attributeDetails[1]->name, "Länge");

    ASSERT_EQ(soap_call___attrib__getAttributeGroup(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                    s_.demo(soap_new_attrib__UserDetail), "G-product", "ctx-en",
                                                    "ws-main", false, r),
              SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    // The name follows the context: "Produktdaten" in ctx-de, "Product data" in ctx-en, for the
    // same group G-product.
    EXPECT_EQ(r._result->name, "Product data");
    EXPECT_EQ(r._result->attributeDetails.size(), 5u);
    // Without recursion the group still lists its own five attributes and names its subgroup; just
    // the subgroup's content is left out.
    ASSERT_EQ(r._result->attributeGroups.size(), 1u);
    EXPECT_EQ(r._result->attributeGroups[0]->id, "G-tech");
    EXPECT_TRUE(r._result->attributeGroups[0]->attributeDetails.empty());

    // An empty identifier asks for the root group.
    ASSERT_EQ(soap_call___attrib__getAttributeGroup(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                    s_.demo(soap_new_attrib__UserDetail), "", "ctx-en", "ws-main",
                                                    false, r),
              SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    EXPECT_EQ(r._result->id, "G-root");
    EXPECT_EQ(r._result->attributeGroups.size(), 2u);

    // Each row holds group, context, workspace and the expected status, with one bad value per
    // row, so the status shows which argument the server objected to.
    const std::vector<std::vector<std::string>> refused = {
        {"G-none", "ctx-de", "ws-main", "Unknown attribute group G-none"},
        {"G-tech", "ctx-fr", "ws-main", "Unknown context ctx-fr"},
        {"G-tech", "ctx-de", "ws-gone", "Unknown workspace ws-gone"},
    };
    for (const auto& c : refused) {
        // An unknown name is no SOAP fault: the call succeeds, the reply repeats the group
        // identifier that was asked for, and the reason stands in its status.
        ASSERT_EQ(
            soap_call___attrib__getAttributeGroup(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                  s_.demo(soap_new_attrib__UserDetail), c[0], c[1], c[2], true, r),
            SOAP_OK);
        ASSERT_NE(r._result, nullptr);
        EXPECT_EQ(r._result->id, c[0]);
        EXPECT_EQ(r._result->status, c[3]);
        EXPECT_TRUE(r._result->attributeDetails.empty());
    }
}

TEST_F(ServicesTest, AttributeDetailsReferenceAttributesAndPaths) {
    // A local object will do for a request, as the stub reads it during the call and the variable
    // outlives both.
    attrib__StringArray wanted;
    wanted.value = {"thread", "nope"};
    _attrib__getAttributeDetailsResponse details;
    ASSERT_EQ(soap_call___attrib__getAttributeDetails(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                      s_.demo(soap_new_attrib__UserDetail), "ctx-de", "ws-draft",
                                                      &wanted, details),
              SOAP_OK);
    ASSERT_NE(details._result, nullptr);
    // The reply has one entry per requested identifier, in the order of the request. The unknown
    // "nope" keeps its place with a status of its own and does not spoil the entry for "thread".
    ASSERT_EQ(details._result->attributeDetails.size(), 2u);
    EXPECT_EQ(details._result->attributeDetails[0]->name, "Gewinde");
    EXPECT_EQ(details._result->attributeDetails[0]->status, "OK");
    EXPECT_EQ(details._result->attributeDetails[1]->id, "nope");
    EXPECT_EQ(details._result->attributeDetails[1]->status, "Unknown attribute nope");
    // No list at all asks for nothing: the reply is empty, not every attribute there is.
    ASSERT_EQ(soap_call___attrib__getAttributeDetails(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                      s_.demo(soap_new_attrib__UserDetail), "ctx-de", "ws-main",
                                                      nullptr, details),
              SOAP_OK);
    ASSERT_NE(details._result, nullptr);
    EXPECT_TRUE(details._result->attributeDetails.empty());

    // The pairs in a braced list must share one type, so even the empty expectations spell out
    // their vector. "alternative" has no attributes and "nope" is not a known type, yet both give
    // an empty list: this operation does not tell the two apart by its details.
    for (const auto& [refType, expected] :
         {std::pair{"accessory", std::vector<std::string>{"quantity", "position", "accessoryNote"}},
          std::pair{"alternative", std::vector<std::string>{}}, std::pair{"nope", std::vector<std::string>{}}}) {
        _attrib__getRefAttributesResponse r;
        ASSERT_EQ(
            soap_call___attrib__getRefAttributes(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                 s_.demo(soap_new_attrib__UserDetail), "ctx-en", "ws-main", refType, r),
            SOAP_OK);
        ASSERT_NE(r._result, nullptr);
        EXPECT_EQ(ids(r._result->attributeDetails), expected) << refType;
    }

    // A path is the chain of groups from the root group; that to an attribute ends with it.
    _attrib__getPathToAttributeResponse toAttribute;
    ASSERT_EQ(soap_call___attrib__getPathToAttribute(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                     s_.demo(soap_new_attrib__UserDetail), "ctx-en", "ws-main",
                                                     "length", toAttribute),
              SOAP_OK);
    ASSERT_NE(toAttribute._result, nullptr);
    // The expected chain is G-root, G-product, G-tech, "length". Each group on the way holds one
    // child, the next step, so siblings such as the root's second subgroup are left out.
    EXPECT_EQ(toAttribute._result->id, "G-root");
    EXPECT_TRUE(toAttribute._result->attributeDetails.empty());
    ASSERT_EQ(toAttribute._result->attributeGroups.size(), 1u);
    const attrib__AttributeGroupDetail* product = toAttribute._result->attributeGroups[0];
    EXPECT_EQ(product->id, "G-product");
    ASSERT_EQ(product->attributeGroups.size(), 1u);
    EXPECT_EQ(product->attributeGroups[0]->id, "G-tech");
    // G-tech has three attributes, but the path names just the one that was asked for.
    EXPECT_EQ(ids(product->attributeGroups[0]->attributeDetails), std::vector<std::string>({"length"}));

    _attrib__getPathToAttributeGroupResponse toGroup;
    ASSERT_EQ(soap_call___attrib__getPathToAttributeGroup(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                          s_.demo(soap_new_attrib__UserDetail), "ctx-en", "ws-main",
                                                          "G-tech", toGroup),
              SOAP_OK);
    ASSERT_NE(toGroup._result, nullptr);
    EXPECT_EQ(toGroup._result->id, "G-root");
    ASSERT_EQ(toGroup._result->attributeGroups.size(), 1u);
    ASSERT_EQ(toGroup._result->attributeGroups[0]->attributeGroups.size(), 1u);
    const attrib__AttributeGroupDetail* tech = toGroup._result->attributeGroups[0]->attributeGroups[0];
    EXPECT_EQ(tech->name, "Technical data");
    // A path to a group ends with the bare group: its three attributes are not listed, unlike in
    // the reply of getAttributeGroup.
    EXPECT_TRUE(tech->attributeDetails.empty());
    EXPECT_TRUE(tech->attributeGroups.empty());

    // "quantity" exists, but as an attribute of the "accessory" reference type above. It hangs in
    // no group, so there is no path and the server calls it unknown.
    ASSERT_EQ(soap_call___attrib__getPathToAttribute(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                     s_.demo(soap_new_attrib__UserDetail), "ctx-en", "ws-main",
                                                     "quantity", toAttribute),
              SOAP_OK);
    ASSERT_NE(toAttribute._result, nullptr);
    EXPECT_EQ(toAttribute._result->status, "Unknown attribute quantity");
    ASSERT_EQ(soap_call___attrib__getPathToAttributeGroup(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                          s_.demo(soap_new_attrib__UserDetail), "ctx-en", "ws-main",
                                                          "G-none", toGroup),
              SOAP_OK);
    ASSERT_NE(toGroup._result, nullptr);
    EXPECT_EQ(toGroup._result->status, "Unknown attribute group G-none");
}

TEST_F(ServicesTest, Transformations) {
    // The identifier and the flag are matched together: "Asset" finds "thumb" with the flag false
    // and nothing with it true, and "symbol" behaves the other way round.
    struct Case {
        const char* typeID;
        bool isAttribute;
        std::vector<std::string> expected;
    };
    // An entry of the data without "attribute" applies to an attribute.
    for (const Case& c : {Case{"name", true, {"upper"}}, Case{"Asset", false, {"thumb"}}, Case{"Asset", true, {}},
                          Case{"symbol", true, {"thumb"}}, Case{"symbol", false, {}}}) {
        _attrib__getTransformationsResponse r;
        ASSERT_EQ(soap_call___attrib__getTransformations(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                         s_.demo(soap_new_attrib__UserDetail), "ctx-de", "ws-main",
                                                         c.typeID, c.isAttribute, r),
                  SOAP_OK);
        ASSERT_NE(r._result, nullptr);
        // Finding no transformation is still a success, so the status is OK for the empty cases as
        // well.
        EXPECT_EQ(r._result->status, "OK");
        std::vector<std::string> found;
        for (const attrib__Transformation* t : r._result->Transforms) found.push_back(t->id);
        EXPECT_EQ(found, c.expected) << c.typeID << " " << c.isAttribute;
    }

    _attrib__getAllTransformationsResponse all;
    ASSERT_EQ(soap_call___attrib__getAllTransformations(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                        s_.demo(soap_new_attrib__UserDetail), "ctx-de", "ws-main", all),
              SOAP_OK);
    ASSERT_NE(all._result, nullptr);
    EXPECT_EQ(all._result->status, "OK");
    ASSERT_EQ(all._result->transforms.size(), 2u);
    const attrib__TransformationInfo& thumb = *all._result->transforms[1];
    EXPECT_EQ(thumb.transID, "thumb");
    EXPECT_EQ(thumb.transName, "Thumbnail");
    ASSERT_EQ(thumb.appliesTo.size(), 2u);
    EXPECT_EQ(thumb.appliesTo[0]->typeID, "Asset");
    ASSERT_NE(thumb.appliesTo[0]->typeIsAttr, nullptr);
    EXPECT_FALSE(*thumb.appliesTo[0]->typeIsAttr);
    // The second entry has no flag in the data and is passed on without one, so the pointer is
    // null. A client has to read that as true, which is what getTransformations does for "symbol".
    EXPECT_EQ(thumb.appliesTo[1]->typeIsAttr, nullptr);

    ASSERT_EQ(soap_call___attrib__getAllTransformations(soap_, url("AttributeGroupWS").c_str(), nullptr,
                                                        s_.demo(soap_new_attrib__UserDetail), "ctx-xx", "ws-main", all),
              SOAP_OK);
    ASSERT_NE(all._result, nullptr);
    EXPECT_EQ(all._result->status, "Unknown context ctx-xx");
    EXPECT_TRUE(all._result->transforms.empty());
}

// ---- object write

TEST_F(ServicesTest, WriteBackAnswersEveryValueAndIsJournaled) {
    // The record is built once and sent by two calls of this test; the objectID is changed in
    // between, after the checks that the first call left it untouched.
    objw__ObjectWriteDetail* detail = s_.productWrite();
    _objw__writeResponse r;
    ASSERT_EQ(soap_call___objw__write(soap_, url("ObjectWriteWS").c_str(), nullptr,
                                      s_.user(soap_new_objw__UserDetail(s_.soap()), "demo", "demo"), detail, r),
              SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    ASSERT_NE(r._result->status, nullptr);
    EXPECT_EQ(*r._result->status, "OK");
    std::vector<int> results;
    // A value without a result counts as -1, so an unanswered value cannot pass for 0, the result
    // of a written one.
    for (const objw__AttributeWriteValue* v : r._result->attributes) results.push_back(v->result ? *v->result : -1);
    // One result per sent attribute, in the order of productWrite: "name" 0, "features" 0, "price"
    // 2. The status of the whole write is OK all the same, so a client has to look at each result.
    EXPECT_EQ(results, std::vector<int>({0, 0, 2}));  // "price" is read-only
    EXPECT_EQ(r._result->attributes[1]->attribValue,
              std::vector<std::string>({"DIN 933", "Zinc plated", "Fully threaded"}));
    ASSERT_EQ(r._result->pages.size(), 1u);
    const objw__PageDetail& page = *r._result->pages[0];
    ASSERT_EQ(page.attributes.size(), 1u);
    ASSERT_NE(page.attributes[0]->result, nullptr);
    EXPECT_EQ(*page.attributes[0]->result, 0);
    ASSERT_EQ(page.placedItems.size(), 2u);
    // The sample's second placed item was sent without an object and comes back without one; an
    // absent item must not turn into an empty reference.
    EXPECT_EQ(page.placedItems[1]->item, nullptr);
    ASSERT_EQ(page.noteSettings.size(), 2u);
    // Exact equality is intended: 0.1 has no exact binary form, so the text in both messages must
    // carry enough digits to give back the same double.
    EXPECT_EQ(page.noteSettings[0]->b, 0.1);
    ASSERT_NE(page.noteSettings[0]->newText, nullptr);
    EXPECT_EQ(*page.noteSettings[0]->newText, "Check <price> & size");
    ASSERT_EQ(r._result->AdditionalWrites.size(), 1u);
    // A refusal for the further object shows up just in its own attribute result. The record's
    // status stays OK and the product's own attributes are written.
    const objw__AttributeWriteValue& locked = *r._result->AdditionalWrites[0]->attributes[0];
    ASSERT_NE(locked.result, nullptr);
    EXPECT_EQ(*locked.result, 3);  // P-400 is locked
    // The request leaves the caller's record as it was.
    EXPECT_EQ(detail->attributes[2]->result, nullptr);
    EXPECT_EQ(detail->status, nullptr);

    // Read before the next writes, as the count of one holds just for the first call.
    const auto journal = server_->journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].path, "/IntegrationAPI/ObjectWriteWS");
    const std::string expected = readFixture("requests/write.xml");
    // Cuts the stored message down to the part from the write record to its end, so envelope and
    // user detail are not compared. The second tag is searched without its closing bracket, which
    // allows for attributes on it. If a tag is not found, substr throws and the test fails instead
    // of comparing nothing.
    const std::string sent = expected.substr(expected.find("<UserDetail_1>"));
    EXPECT_NE(journal[0].body.find(sent.substr(sent.find("<ObjectDetail_2"))), std::string::npos) << journal[0].body;

    // P-400 is the object that was locked as a further object. As the main object of the write,
    // the lock refuses the whole record, and the reason moves to its status.
    detail->objectID = s_.text("P-400");
    ASSERT_EQ(soap_call___objw__write(soap_, url("ObjectWriteWS").c_str(), nullptr, s_.demo(soap_new_objw__UserDetail),
                                      detail, r),
              SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    ASSERT_NE(r._result->status, nullptr);
    EXPECT_EQ(*r._result->status, "Locked by anna");
    // A null record is answered like other refusals, by a status in a successful reply.
    ASSERT_EQ(soap_call___objw__write(soap_, url("ObjectWriteWS").c_str(), nullptr, s_.demo(soap_new_objw__UserDetail),
                                      nullptr, r),
              SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    EXPECT_EQ(*r._result->status, "No object to write");
}

TEST_F(ServicesTest, DocumentValidationAndSaving) {
    // One row is sent twice, first to preDocumentWrite, then to documentWrite. The detail is
    // therefore a function, which builds a new record for each of the two calls.
    struct Case {
        const char* what;
        std::function<objw__ObjectWriteDetail*()> detail;
        const char* userType;
        std::string validated;  // preDocumentWrite
        std::string saved;      // documentWrite
    };
    // A null objectID makes the sample a new document instead of an update of DOC-1, and its
    // revision is empty. The lambda refers to locals of this test, which the rows below rely on
    // when they are called later.
    auto newDocument = [&](const char* name, bool rename, bool withFile = true) {
        objw__ObjectWriteDetail* d = s_.documentWrite("", withFile);
        d->objectID = nullptr;
        d->name = name;
        d->renameExisting = rename;
        return d;
    };
    // The order of the rows matters, as they share one server. The first save sends revision 3 and
    // raises it to 4; the stale row sends 3 again and is refused, which leaves 4 for the third
    // row. Likewise "Flyer" is free until the row "new" has saved it. The two expected texts
    // differ where one operation checks more: just saving asks for the file of a new document, and
    // just validation receives the user type.
    const std::vector<Case> cases = {
        // Each write is kept and counts the revision up.
        {"current", [&] { return s_.documentWrite("3", true); }, "DTPDocument", "OK", "OK"},
        {"stale", [&] { return s_.documentWrite("3", true); }, "DTPDocument",
         "Revision conflict: the server has revision 4", "Revision conflict: the server has revision 4"},
        {"later write without file", [&] { return s_.documentWrite("4", false); }, "DTPDocument", "OK", "OK"},
        {"first write without file", [&] { return newDocument("Leaflet", false, false); }, "DTPDocument", "OK",
         "No document file"},
        {"new", [&] { return newDocument("Flyer", false); }, "DTPDocument", "OK", "OK"},
        {"name of the new one", [&] { return newDocument("Flyer", false); }, "DTPDocument",
         "A document named Flyer exists", "A document named Flyer exists"},
        {"taken name", [&] { return newDocument("Price list", false); }, "DTPDocument",
         "A document named Price list exists", "A document named Price list exists"},
        {"renamed", [&] { return newDocument("Price list", true); }, "DTPDocument", "OK", "OK"},
        {"wrong type", [&] { return newDocument("Poster", false); }, "image", "Unknown user type image", "OK"},
        {"no name", [&] { return newDocument("", false); }, "DTPDocument", "Name missing", "Name missing"},
    };
    for (const Case& c : cases) {
        // Validation must store nothing: if it did, the save that follows it would meet a raised
        // revision or a name already taken.
        _objw__preDocumentWriteResponse validated;
        ASSERT_EQ(
            soap_call___objw__preDocumentWrite(soap_, url("ObjectWriteWS").c_str(), nullptr,
                                               s_.demo(soap_new_objw__UserDetail), c.detail(), c.userType, validated),
            SOAP_OK);
        ASSERT_NE(validated._result, nullptr);
        ASSERT_NE(validated._result->status, nullptr);
        EXPECT_EQ(*validated._result->status, c.validated) << c.what;
        _objw__documentWriteResponse saved;
        ASSERT_EQ(soap_call___objw__documentWrite(soap_, url("ObjectWriteWS").c_str(), nullptr,
                                                  s_.demo(soap_new_objw__UserDetail), c.detail(), saved),
                  SOAP_OK);
        // This operation answers with a plain text, not with a record that carries a status, so
        // there is no pointer to check first.
        EXPECT_EQ(saved._result, c.saved) << c.what;
    }
    _objw__documentWriteResponse saved;
    ASSERT_EQ(soap_call___objw__documentWrite(soap_, url("ObjectWriteWS").c_str(), nullptr,
                                              s_.demo(soap_new_objw__UserDetail), nullptr, saved),
              SOAP_OK);
    EXPECT_EQ(saved._result, "No object to write");
    // The first entry is the validation of the first row. Its expected ending shows that the user
    // type is sent as the last item, after the write record.
    const auto journal = server_->journal();
    ASSERT_FALSE(journal.empty());
    EXPECT_NE(journal[0].body.find("<newObjectUserType_3>DTPDocument</newObjectUserType_3></objw:preDocumentWrite>"),
              std::string::npos)
        << journal[0].body;
}

// ---- workflow

TEST_F(ServicesTest, TaskListLockAndRelease) {
    auto* demo = s_.user(soap_new_wfm__UserDetail(s_.soap()), "demo", "demo");
    _wfm__getTaskListResponse list;
    ASSERT_EQ(soap_call___wfm__getTaskList(soap_, url("WfmWS").c_str(), nullptr, demo, "V-2024", list), SOAP_OK);
    ASSERT_NE(list._result, nullptr);
    EXPECT_EQ(list._result->status, "OK");
    ASSERT_EQ(list._result->values.size(), 2u);
    // The first task has its optional items, the second has neither date. Absent items are null
    // pointers, so each one is checked before it is read.
    const wfm__TaskInfo& first = *list._result->values[0];
    EXPECT_EQ(first.taskID, "T-1");
    ASSERT_NE(first.startDate, nullptr);
    EXPECT_EQ(first.startDate->tm, 7);
    EXPECT_EQ(first.startDate->m, 3);
    ASSERT_NE(first.deadline, nullptr);
    EXPECT_EQ(first.deadline->y, 2024);
    ASSERT_NE(first.plannedPageNumber, nullptr);
    EXPECT_EQ(*first.plannedPageNumber, 1);
    ASSERT_EQ(first.variables.size(), 2u);
    EXPECT_EQ(first.variables[0]->description, "Page approved");
    EXPECT_EQ(first.variables[0]->marking, 1);
    EXPECT_EQ(list._result->values[1]->startDate, nullptr);
    EXPECT_EQ(list._result->values[1]->deadline, nullptr);
    // A version without tasks gives a reply with an empty list, not a fault or an absent result.
    ASSERT_EQ(soap_call___wfm__getTaskList(soap_, url("WfmWS").c_str(), nullptr, demo, "V-none", list), SOAP_OK);
    ASSERT_NE(list._result, nullptr);
    EXPECT_TRUE(list._result->values.empty());

    // The expected holder is compared as text, because the reply's side is a std::string.
    struct Case {
        const char* task;
        std::string status;
        const char* lockedBy;  // after the call; null: absent
    };
    // T-1 is free and goes to the caller; T-2 stays with anna. The refusal still brings the task's
    // data, so a client can show who holds it. The lock on T-1 remains on the server for the
    // releases below.
    for (const Case& c : {Case{"T-1", "OK", "demo"}, Case{"T-2", "Locked by anna", "anna"}}) {
        _wfm__lockTaskResponse r;
        ASSERT_EQ(soap_call___wfm__lockTask(soap_, url("WfmWS").c_str(), nullptr, demo, c.task, r), SOAP_OK);
        ASSERT_NE(r._result, nullptr);
        EXPECT_EQ(r._result->status, c.status);
        ASSERT_NE(r._result->taskInfo, nullptr);
        ASSERT_NE(r._result->taskInfo->lockedBy, nullptr);
        EXPECT_EQ(*r._result->taskInfo->lockedBy, c.lockedBy);
    }
    _wfm__lockTaskResponse unknown;
    ASSERT_EQ(soap_call___wfm__lockTask(soap_, url("WfmWS").c_str(), nullptr, s_.demo(soap_new_wfm__UserDetail), "T-9",
                                        unknown),
              SOAP_OK);
    ASSERT_NE(unknown._result, nullptr);
    EXPECT_EQ(unknown._result->status, "Unknown task T-9");
    // An unknown task has no data to send, unlike the refused lock on T-2, so a client must check
    // taskInfo before using it.
    EXPECT_EQ(unknown._result->taskInfo, nullptr);

    // A release hands back the variables sent, a cancelled one keeps the task's.
    for (const auto& [cancel, approved] : {std::pair{false, "true"}, std::pair{true, "false"}}) {
        // T-1 is released twice with the same variables, where "approved" is "true". The plain
        // release answers that value. The cancelled one answers "false", the task's own value,
        // which also shows that the first release did not change it. The second call finds the
        // task unlocked already and is still answered OK.
        _wfm__releaseTaskResponse r;
        ASSERT_EQ(soap_call___wfm__releaseTask(soap_, url("WfmWS").c_str(), nullptr, demo, "T-1", cancel,
                                               s_.variables("Done"), r),
                  SOAP_OK);
        ASSERT_NE(r._result, nullptr);
        EXPECT_EQ(r._result->status, "OK");
        ASSERT_NE(r._result->taskInfo, nullptr);
        // The lock is gone after a plain release and after a cancelled one.
        EXPECT_EQ(r._result->taskInfo->lockedBy, nullptr);
        EXPECT_EQ(r._result->taskInfo->variables[0]->value, approved) << cancel;
    }
    _wfm__releaseTaskResponse refused;
    // Even anna, the holder named in the lock, is refused for T-2. The answer is a status and not
    // a login fault, so her credentials were accepted.
    ASSERT_EQ(soap_call___wfm__releaseTask(soap_, url("WfmWS").c_str(), nullptr,
                                           s_.user(soap_new_wfm__UserDetail(s_.soap()), "anna", "anna"), "T-2", false,
                                           nullptr, refused),
              SOAP_OK);
    ASSERT_NE(refused._result, nullptr);
    EXPECT_EQ(refused._result->status, "Task T-2 cannot be released");
    const auto journal = server_->journal();
    // The null variables leave no element behind: the message closes right after isCancel.
    EXPECT_NE(journal.back().body.find("<taskID>T-2</taskID><isCancel>false</isCancel></wfm:releaseTask>"),
              std::string::npos)
        << journal.back().body;
}

// ---- object types, reference types, versions

TEST_F(ServicesTest, UserTypeIconsAndDetails) {
    objt__StringList types;
    types.value = {"Product", "nope"};
    _objt__getObjectUserTypeIconResponse icons;
    ASSERT_EQ(soap_call___objt__getObjectUserTypeIcon(soap_, url("ObjectTypeWS").c_str(), nullptr,
                                                      s_.demo(soap_new_objt__UserDetail), &types, true, icons),
              SOAP_OK);
    ASSERT_NE(icons._result, nullptr);
    std::vector<std::string> found;
    // The identifier is optional in the reply; a dash takes its place, so an absent one shows up
    // in the comparison instead of being dereferenced.
    for (const objt__ObjectUserTypeIcon* i : icons._result->value)
        found.push_back((i->objectUserTypeID ? *i->objectUserTypeID : "-") + ":" + i->status);
    // The two requested types come first, in the order of the request, the unknown one with its
    // own status. Two more types follow that the list did not name; this call passes true as its
    // last argument, while the one below, with false and no list, gets nothing.
    EXPECT_EQ(found,
              std::vector<std::string>({"Product:OK", "nope:Unknown user type nope", "folder:OK", "DTPDocument:OK"}));
    // "Product" names a built-in image; "DTPDocument" has a PNG of its own.
    ASSERT_NE(icons._result->value[0]->iconName, nullptr);
    EXPECT_EQ(*icons._result->value[0]->iconName, "Product.gif");
    EXPECT_EQ(icons._result->value[0]->icon, nullptr);
    ASSERT_NE(icons._result->value[3]->icon, nullptr);
    // Searching backwards from position 0 can match just at the start, so this tests a prefix
    // without scanning the long icon text.
    EXPECT_EQ(icons._result->value[3]->icon->rfind("iVBORw0KGgo", 0), 0u);  // base64 of the PNG signature
    EXPECT_EQ(icons._result->value[1]->icon, nullptr);
    ASSERT_EQ(soap_call___objt__getObjectUserTypeIcon(soap_, url("ObjectTypeWS").c_str(), nullptr,
                                                      s_.demo(soap_new_objt__UserDetail), nullptr, false, icons),
              SOAP_OK);
    ASSERT_NE(icons._result, nullptr);
    EXPECT_TRUE(icons._result->value.empty());

    _objt__getUserTypeDetailResponse detail;
    ASSERT_EQ(soap_call___objt__getUserTypeDetail(soap_, url("ObjectTypeWS").c_str(), nullptr,
                                                  s_.demo(soap_new_objt__UserDetail), "ctx-de", "ws-main",
                                                  "productgroup", detail),
              SOAP_OK);
    ASSERT_NE(detail._result, nullptr);
    EXPECT_EQ(detail._result->status, "OK");
    ASSERT_NE(detail._result->info, nullptr);
    EXPECT_EQ(detail._result->info->name, "Produktgruppe");
    ASSERT_EQ(detail._result->children.size(), 1u);
    ASSERT_NE(detail._result->children[0]->userTypeID, nullptr);
    EXPECT_EQ(*detail._result->children[0]->userTypeID, "Product");
    EXPECT_EQ(detail._result->validAttr, std::vector<std::string>({"name", "description"}));

    // Clients name the main workspace "Main"; other workspaces by their identifiers.
    for (const auto& [context, workspace, type, status] :
         {std::tuple{"ctx-de", "ws-main", "nope", "Unknown user type nope"},
          std::tuple{"ctx-fr", "ws-main", "Product", "Unknown context ctx-fr"},
          std::tuple{"ctx-de", "main", "Product", "Unknown workspace main"},
          std::tuple{"ctx-de", "Main", "Product", "OK"}}) {
        // One response variable serves all rows, and each row has at most one bad value. "main"
        // and "Main" differ in case alone, and just the second is accepted.
        ASSERT_EQ(
            soap_call___objt__getUserTypeDetail(soap_, url("ObjectTypeWS").c_str(), nullptr,
                                                s_.demo(soap_new_objt__UserDetail), context, workspace, type, detail),
            SOAP_OK);
        ASSERT_NE(detail._result, nullptr);
        EXPECT_EQ(detail._result->status, status) << workspace;
        // Checks both directions: the info must be there when the status is OK and must be null
        // otherwise. The status is wrapped in a std::string because comparing two character
        // pointers would compare addresses.
        EXPECT_EQ(detail._result->info == nullptr, std::string(status) != "OK") << "sent as nil on failure";
    }
}

TEST_F(ServicesTest, ReferenceTypesOfEachKind) {
    using Call = std::function<int(refType__ReferenceTypeDetailList*&)>;
    // One user detail serves the four calls; the closures below copy the pointer, and the object
    // lives in the samples' context.
    auto* user = s_.user(soap_new_refType__UserDetail(s_.soap()), "demo", "demo");
    const std::string endpoint = url("ReferenceTypeWS");
    // The four operations differ in stub and response type but not in arguments or result, so this
    // wraps each in a function of one signature. The response argument is an empty value that
    // supplies the type. The closure keeps its own copy, which the stub fills, and therefore has
    // to be mutable.
    auto call = [&](auto stub, auto response) {
        return Call([=, this](refType__ReferenceTypeDetailList*& result) mutable {
            const int code = stub(soap_, endpoint.c_str(), nullptr, user, "ctx-de", response);
            // Taken after the call, as the stub sets the pointer. The list belongs to soap_ and
            // not to the closure, so the caller can go on reading it.
            result = response._result;
            return code;
        });
    };
    // Each expected text joins identifier and name of the types in order, with a blank after each
    // one, the last included. The names are German because the calls use ctx-de.
    const std::vector<std::pair<Call, std::string>> kinds = {
        {call(soap_call___refType__getAssetReferenceTypeDetailList,
              _refType__getAssetReferenceTypeDetailListResponse()),
         "mainImage:Hauptbild symbol:Symbol "},
        {call(soap_call___refType__getProductReferenceTypeDetailList,
              _refType__getProductReferenceTypeDetailListResponse()),
         "accessory:Zubehör alternative:Alternative "},
        {call(soap_call___refType__getClassificationReferenceTypeDetailList,
              _refType__getClassificationReferenceTypeDetailListResponse()),
         "topProducts:Topprodukte "},
        {call(soap_call___refType__getEntityReferenceTypeDetailList,
              _refType__getEntityReferenceTypeDetailListResponse()),
         "supplier:Lieferant "},
    };
    for (const auto& [kind, expected] : kinds) {
        // Starts as null, so a call that delivers no list is caught below.
        refType__ReferenceTypeDetailList* list = nullptr;
        ASSERT_EQ(kind(list), SOAP_OK);
        ASSERT_NE(list, nullptr);
        std::string found;
        for (const refType__ReferenceTypeDetail* d : list->referenceTypeDetails) found += d->id + ":" + d->name + " ";
        EXPECT_EQ(found, expected);
    }
}

TEST_F(ServicesTest, VersionMappings) {
    version__VersionObjectArray wanted;
    wanted.versionObjectID = {"V-2024"};
    _version__getMappingResponse r;
    ASSERT_EQ(
        soap_call___version__getMapping(soap_, url("VersionWS").c_str(), nullptr,
                                        s_.user(soap_new_version__UserDetail(s_.soap()), "demo", "demo"), &wanted, r),
        SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    EXPECT_EQ(r._result->status, "OK");
    ASSERT_EQ(r._result->value.size(), 1u);
    const version__VersionDetail& v = *r._result->value[0];
    EXPECT_EQ(v.versionID, "V-2024");
    EXPECT_EQ(v.contextID, "ctx-de");
    EXPECT_EQ(v.workspaceID, "ws-main");
    ASSERT_EQ(v.mappingList.size(), 2u);
    const version__LayerMapping& prices = *v.mappingList[1];
    // The five texts are compared as one list, so a failure prints the whole mapping. The layer
    // "Prices" belongs to another version and workspace than the version asked for: V-2024-dealer
    // in ws-draft.
    EXPECT_EQ(std::vector<std::string>({prices.templateLayer, prices.documentLayer, prices.ownerVersionID,
                                        prices.ownerContextID, prices.ownerWorkspaceID}),
              std::vector<std::string>({"Prices", "Prices dealer", "V-2024-dealer", "ctx-de", "ws-draft"}));

    // An unknown version in the middle does not stop the reply: the status names V-1999 and the
    // two known versions are still delivered. Results therefore do not line up with the request,
    // and index 1 is V-2024-dealer, the third one asked for.
    wanted.versionObjectID = {"V-2024", "V-1999", "V-2024-dealer"};
    ASSERT_EQ(soap_call___version__getMapping(soap_, url("VersionWS").c_str(), nullptr,
                                              s_.demo(soap_new_version__UserDetail), &wanted, r),
              SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    EXPECT_EQ(r._result->status, "Unknown version V-1999");
    EXPECT_EQ(r._result->value.size(), 2u);
    EXPECT_TRUE(r._result->value[1]->mappingList.empty());
    // No list asks for no versions, which counts as a success with an empty reply.
    ASSERT_EQ(soap_call___version__getMapping(soap_, url("VersionWS").c_str(), nullptr,
                                              s_.demo(soap_new_version__UserDetail), nullptr, r),
              SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    EXPECT_EQ(r._result->status, "OK");
    EXPECT_TRUE(r._result->value.empty());
}

// ---- contexts, workspaces, conversion table, table types

TEST_F(ServicesTest, ContextsAndWorkspaces) {
    _context__getContextListResponse contexts;
    ASSERT_EQ(soap_call___context__getContextList(soap_, url("ContextWS").c_str(), nullptr,
                                                  s_.demo(soap_new_context__UserDetail), contexts),
              SOAP_OK);
    ASSERT_NE(contexts._result, nullptr);
    // The whole list goes into one text, which checks number, order and fields together and prints
    // them all on a failure.
    std::string found;
    for (const context__ContextDetail* c : contexts._result->value)
        found += c->id + "," + c->name + "," + c->status + "," + c->locale + " ";
    EXPECT_EQ(found, "ctx-de,Deutsch,OK,de_DE ctx-en,English,OK,en_GB ");

    _workspace__getWorkspaceListResponse workspaces;
    ASSERT_EQ(soap_call___workspace__getWorkspaceList(soap_, url("WorkspaceWS").c_str(), nullptr,
                                                      s_.demo(soap_new_workspace__UserDetail), workspaces),
              SOAP_OK);
    ASSERT_NE(workspaces._result, nullptr);
    // The text is used again for the workspaces and must be emptied first.
    found.clear();
    for (const workspace__WorkspaceDetail* w : workspaces._result->value)
        found += w->workspaceID + "," + w->name + "," + w->status + (w->terminated ? ",terminated " : " ");
    // A terminated workspace is still listed with status OK; just the flag sets it apart, so
    // clients have to look at it.
    EXPECT_EQ(found, "ws-main,Main,OK ws-draft,Draft,OK ws-2023,Catalogue 2023,OK,terminated ");
}

TEST_F(ServicesTest, ConversionTable) {
    _conv__getConvDetailResponse r;
    ASSERT_EQ(soap_call___conv__getConvDetail(soap_, url("ConvWS").c_str(), nullptr, s_.demo(soap_new_conv__UserDetail),
                                              "InDesign", r),
              SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    ASSERT_EQ(r._result->value.size(), 6u);
    const auto& table = r._result->value;
    EXPECT_EQ(table[0]->name, "lt");
    ASSERT_NE(table[0]->convStart, nullptr);
    // The C++ literal stands for two characters, a backslash and a less-than sign.
    EXPECT_EQ(*table[0]->convStart, "\\<");
    EXPECT_EQ(table[0]->convStop, nullptr);
    // Absent and false are different answers here: this entry has no flag at all, so the pointer
    // is null, while entry 4 below sends the flag with the value false.
    EXPECT_EQ(table[0]->wrapInTags, nullptr);
    // Bold and italic end with the same stop text.
    ASSERT_NE(table[1]->convStop, nullptr);
    ASSERT_NE(table[2]->convStop, nullptr);
    EXPECT_EQ(*table[1]->convStop, *table[2]->convStop);
    // 4294967298 is 2^32 + 2, so a number cut to 32 bits anywhere on the way would arrive as 2.
    // The largest 64-bit value and -1 below check the upper end and the sign.
    EXPECT_EQ(table[1]->convNo, 4294967298LL);
    EXPECT_EQ(table[2]->convNo, INT64_MAX);
    ASSERT_NE(table[4]->wrapInTags, nullptr);
    EXPECT_FALSE(*table[4]->wrapInTags);
    EXPECT_EQ(table[5]->convStart, nullptr);
    EXPECT_EQ(table[5]->convNo, -1);
    EXPECT_EQ(table[5]->pubID, 2);

    // A name without a table gives an empty list and no fault.
    ASSERT_EQ(soap_call___conv__getConvDetail(soap_, url("ConvWS").c_str(), nullptr, s_.demo(soap_new_conv__UserDetail),
                                              "QuarkXPress", r),
              SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    EXPECT_TRUE(r._result->value.empty());
}

TEST_F(ServicesTest, TableTypes) {
    // The types are expected as one text of identifier, name and, for a group, a mark, each entry
    // followed by a blank.
    struct Case {
        const char* parent;
        const char* context;
        const char* workspace;
        std::string status;
        std::string types;
    };
    // An empty parent asks for the top level, which here consists of groups. TT-product then gives
    // its two types, without the group mark. TT-price is known but empty and TT-none is unknown:
    // both lists are empty, and just the status tells them apart.
    for (const Case& c :
         {Case{"", "ctx-en", "ws-main", "OK", "TT-product:Product tables:group TT-price:Price tables:group "},
          Case{"TT-product", "ctx-de", "ws-main", "OK", "specs:Technische Daten variants:Artikelvarianten "},
          Case{"TT-price", "ctx-de", "ws-main", "OK", ""},
          Case{"TT-none", "ctx-de", "ws-main", "Unknown table type TT-none", ""},
          Case{"TT-product", "ctx-de", "ws-gone", "Unknown workspace ws-gone", ""}}) {
        _tableType__getListResponse r;
        ASSERT_EQ(soap_call___tableType__getList(soap_, url("TableTypeWS").c_str(), nullptr,
                                                 s_.demo(soap_new_tableType__UserDetail), c.parent, c.context,
                                                 c.workspace, r),
                  SOAP_OK);
        ASSERT_NE(r._result, nullptr);
        EXPECT_EQ(r._result->status, c.status) << c.parent;
        std::string types;
        for (const tableType__TableTypeDetail* t : r._result->value)
            types += t->id + ":" + t->name + (t->isGroup ? ":group " : " ");
        EXPECT_EQ(types, c.types) << c.parent;
    }
}

// ---- the server's own messages

// The exact replies where a service has encodings of its own: the date attributes of tasks (a
// missing date sent as nil), 64-bit conversion numbers, and the text that documentWrite answers.
// gSOAP keeps the attribute names of a message in the order it first met them, so an optional
// attribute ("wrapInTags") that an earlier sibling lacked comes after the required ones.
TEST_F(ServicesTest, RepliesMatchTheExpectedMessages) {
    // Each operation is sent once to a server just started, so the reply to documentWrite does not
    // depend on earlier saves.
    for (const auto& [service, operation] : {std::pair{"WfmWS", "getTaskList"}, std::pair{"ConvWS", "getConvDetail"},
                                             std::pair{"ObjectWriteWS", "documentWrite"}}) {
        const std::string request = readFixture(std::string("requests/") + operation + ".xml");
        // An unreadable or empty request would otherwise be posted as an empty message and fail
        // with a misleading difference.
        ASSERT_FALSE(request.empty()) << operation;
        // Compares the complete bodies byte for byte, so a change in prefixes, attribute order or
        // white space fails here although a client would read the same values.
        EXPECT_EQ(post(service, request), readFixture(std::string("replies/") + operation + ".xml")) << operation;
    }
}

// Without its sample data every service answers a server fault.
TEST_F(ServicesTest, MissingSampleDataGivesServerFaults) {
    // The server from SetUp has the sample data, so it is stopped first and replaced by one on an
    // empty directory.
    server_->stop();
    // The process number keeps test processes that run at the same time out of each other's
    // directory.
    const std::string empty = std::filesystem::temp_directory_path() / ("vorn-services-" + std::to_string(getpid()));
    std::filesystem::create_directories(empty);
    start(empty);
    // Uses valid credentials, so the faults can be put down to the data and not to the login.
    const std::vector<std::function<int()>> calls = oneCallPerService(kDemo);
    for (size_t i = 0; i < calls.size(); ++i) {
        // The code separates the two causes: a server fault for absent data, a client fault for
        // refused credentials. The text is checked as well, since another failure in the server
        // could give the same code.
        EXPECT_EQ(calls[i](), SOAP_SVR_FAULT) << i;
        EXPECT_STREQ(*soap_faultstring(soap_), "sample data missing") << i;
    }
    std::filesystem::remove_all(empty);
}

// Every service checks the credentials as the authentication service does: a wrong password or
// a request without its user detail gets the refusal as a client fault, never data.
TEST_F(ServicesTest, EveryServiceRefusesAWrongPasswordAndAMissingUserDetail) {
    // The calls are built anew for each kind, because the closures keep the mode they were made
    // with.
    for (const Who who : {kWrongPassword, kNobody}) {
        const std::vector<std::function<int()>> calls = oneCallPerService(who);
        for (size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i](), SOAP_CLI_FAULT) << who << " " << i;
            // Both kinds get the same text, so the reply does not reveal whether the user, the
            // password or the whole user detail was at fault.
            EXPECT_STREQ(*soap_faultstring(soap_), "Login failed: unknown user or wrong password") << who << " " << i;
        }
    }
    // A known bearer token stands for the credentials, an unknown one does not.
    for (const auto& [token, code] : {std::pair{"demo-access-token", SOAP_OK}, std::pair{"forged", SOAP_CLI_FAULT}}) {
        // gSOAP sends this as the bearer token of the Authorization header. It keeps just the
        // pointer, which is fine for a string literal; a temporary string would have to outlive
        // the call.
        soap_->bearer = token;
        _context__getContextListResponse r;
        // The user detail is present but has neither name nor password, so the token alone
        // decides. Leaving the detail out would shift the request items, which the server reads by
        // position.
        EXPECT_EQ(soap_call___context__getContextList(soap_, url("ContextWS").c_str(), nullptr,
                                                      soap_new_context__UserDetail(soap_, -1), r),
                  code)
            << token;
    }
    // Cleared so that a later call through this context would not carry the last token along.
    soap_->bearer = nullptr;
}
