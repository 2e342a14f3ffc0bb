// Requests of the object retrieval service compared byte for byte with expected messages: one per
// operation, with each operation's own item spellings.

#include "objectRetrievalSamples.h"
#include "soapTestTransport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// The service's reply for every request here: an empty response element, read as success.
void replyEmpty(SoapTestTransport& t, const std::string& operation) {
    // The response element is named after the operation, search giving o:searchResponse, because
    // each stub looks for its own response element in the body.
    t.reply("200 OK", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><e:Envelope "
                      "xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:o=\"urn:ObjectRetrievalWS\">"
                      "<e:Body><o:" + operation + "Response/></e:Body></e:Envelope>");
}

}  // namespace

TEST(objectRetrievalRequest, EachOperationWritesItsExpectedMessage) {
    ObjectRetrievalSamples s;
    struct Case {
        std::string operation;
        std::function<int(struct soap*)> call;
    };
    // The two null arguments after soap are the endpoint and the action, so the calls fall back to
    // the default address and an empty SOAPAction, which the loop below checks. The operation name
    // also picks the reply and the fixture file. The lambdas hold s by reference and run within
    // this function.
    const std::vector<Case> cases = {
        {"getObjectList",
         [&](struct soap* soap) {
             auto items = s.getObjectList();
             _obj__getObjectListResponse r;
             return soap_call___obj__getObjectList(soap, nullptr, nullptr, items.user, items.retrievers, items.assets, r);
         }},
        {"getPathsToObject",
         [&](struct soap* soap) {
             // The user here is an object with neither name nor password, a different case from
             // the null user passed to getNodeFilters below.
             _obj__getPathsToObjectResponse r;
             return soap_call___obj__getPathsToObject(soap, nullptr, nullptr, s.user(nullptr, nullptr),
                                                      s.pathsRetriever(), r);
         }},
        {"search",
         [&](struct soap* soap) {
             _obj__searchResponse r;
             return soap_call___obj__search(soap, nullptr, nullptr, s.user("demo", nullptr), s.searchParameters(), r);
         }},
        {"getMountSettings",
         [&](struct soap* soap) {
             _obj__getMountSettingsResponse r;
             return soap_call___obj__getMountSettings(soap, nullptr, nullptr, s.user("demo", "secret"),
                                                      s.mountRequest(), nullptr, r);
         }},
        {"tableMount",
         [&](struct soap* soap) {
             _obj__tableMountResponse r;
             return soap_call___obj__tableMount(soap, nullptr, nullptr, s.user(nullptr, nullptr), s.tableRetriever(),
                                                s.tableMounted(), r);
         }},
        {"checkPlansForPublication",
         [&](struct soap* soap) {
             _obj__checkPlansForPublicationResponse r;
             return soap_call___obj__checkPlansForPublication(soap, nullptr, nullptr, s.user("demo", nullptr), "",
                                                              s.planList(), r);
         }},
        {"getPlanState",
         [&](struct soap* soap) {
             // The plan list passed here is empty, not null, so the message shows how a list
             // without elements is written.
             _obj__getPlanStateResponse r;
             return soap_call___obj__getPlanState(soap, nullptr, nullptr, s.user("demo", nullptr), "DOC-9", "S-1",
                                                  soap_new_obj__PagePlanStateList(s.soap()), r);
         }},
        {"getNodeFilters",
         [&](struct soap* soap) {
             _obj__getNodeFiltersResponse r;
             return soap_call___obj__getNodeFilters(soap, nullptr, nullptr, nullptr, r);
         }},
        {"typeAheadSearch",
         [&](struct soap* soap) {
             _obj__typeAheadSearchResponse r;
             return soap_call___obj__typeAheadSearch(soap, nullptr, nullptr, s.user("demo", nullptr),
                                                     s.typeAheadParams(), r);
         }},
    };
    for (const Case& c : cases) {
        // A transport of its own for each operation keeps sentBody to that one request. The reply
        // is set before the call because the stub sends and then reads the answer in one step.
        SoapTestTransport t;
        replyEmpty(t, c.operation);
        EXPECT_EQ(c.call(t.soap()), SOAP_OK) << c.operation;
        EXPECT_EQ(t.sentBody(), readFixture("requests/" + c.operation + ".xml")) << c.operation;
        EXPECT_EQ(t.endpoint(), std::string("http://") + kVornSoapDefaultHostPort + "/IntegrationAPI/ObjectRetrievalWS");
        // The line breaks on both sides make the search match a whole header line, with nothing
        // but the two quotes as its value.
        EXPECT_NE(t.sentHeader().find("\r\nSOAPAction: \"\"\r\n"), std::string::npos) << c.operation;
    }
}

TEST(objectRetrievalRequest, WritingLeavesTheCallersObjectsAsTheyWere) {
    ObjectRetrievalSamples s;
    auto items = s.getObjectList();
    // Taken before the call, so the checks below look at the object the caller built, whatever the
    // list holds afterwards.
    obj__ObjectDetailRetriever* full = items.retrievers->value[0];
    SoapTestTransport t;
    replyEmpty(t, "getObjectList");
    _obj__getObjectListResponse r;
    ASSERT_EQ(soap_call___obj__getObjectList(t.soap(), nullptr, nullptr, items.user, items.retrievers, items.assets, r),
              SOAP_OK);
    EXPECT_EQ(r._result, nullptr);
    // The null third entry is left out of the message, yet it must still be in the caller's list:
    // it is skipped in writing, not removed.
    EXPECT_EQ(items.retrievers->value.size(), 3u);
    EXPECT_EQ(items.retrievers->value[2], nullptr);
    EXPECT_EQ(full->selector->objectSelector.size(), 1u);
    // A generated object carries a pointer to its context. It must still name the samples' context
    // after being written through the transport's.
    EXPECT_EQ(full->selector->soap, s.soap());
    EXPECT_EQ(items.assets->value[0]->content.size(), 2u);
    EXPECT_EQ(items.assets->value[0]->content[1].__ptr[0], 0xff);
}

// The request reader takes the items by their names, in any order, as a server does: a missing
// item stays absent instead of taking its neighbour's value, and a strict reader refuses a request
// without a required item or with an unknown one.
TEST(objectRetrievalRequest, RequestReaderTakesItemsByName) {
    // The context keeps what it read, so each reading has its own.
    std::vector<SoapContext> contexts;
    // Returns the context's error, whether starting or parsing failed. What the request points to
    // belongs to the context, so contexts has to outlive the checks on the request.
    const auto read = [&](const std::string& items, soap_mode mode, struct _obj__getPlanState& request) {
        struct soap* soap = contexts.emplace_back(mode).get();
        auto in = std::make_shared<std::istringstream>("<obj:getPlanState xmlns:obj=\"urn:ObjectRetrievalWS\">" +
                                                       items + "</obj:getPlanState>");
        // The stream ends with this function while the context stays in contexts, so the pointer
        // is taken back before returning.
        soap->is = in.get();
        if (soap_begin_recv(soap) == SOAP_OK) soap_get__obj__getPlanState(soap, &request, "obj:getPlanState", nullptr);
        soap->is = nullptr;
        return soap->error;
    };
    struct _obj__getPlanState request;
    // The client call passes user, documentID, sectionID and planList in that order. Here none of
    // the four stands at its own position, so a reader that went by position could not fill the
    // request correctly.
    ASSERT_EQ(read("<sectionID>SEC</sectionID><planList><elements><pageNumber>4</pageNumber></elements></planList>"
                   "<documentID>DOC</documentID><userDetail><userName>u</userName></userDetail>",
                   0, request),
              SOAP_OK);
    ASSERT_NE(request.userDetail, nullptr);
    ASSERT_NE(request.userDetail->userName, nullptr);
    EXPECT_EQ(*request.userDetail->userName, "u");
    EXPECT_EQ(request.documentID, "DOC");
    EXPECT_EQ(request.sectionID, "SEC");
    ASSERT_NE(request.planList, nullptr);
    ASSERT_EQ(request.planList->elements.size(), 1u);
    EXPECT_EQ(request.planList->elements[0]->pageNumber, 4);

    struct _obj__getPlanState withoutUser;
    // With the user missing, documentID comes first; userDetail must stay null and documentID must
    // still get its own text.
    ASSERT_EQ(read("<documentID>DOC</documentID><sectionID>SEC</sectionID>", 0, withoutUser), SOAP_OK);
    EXPECT_EQ(withoutUser.userDetail, nullptr);
    EXPECT_EQ(withoutUser.documentID, "DOC");
    EXPECT_EQ(withoutUser.sectionID, "SEC");

    struct _obj__getPlanState refused;
    // The missing documentID gives the error for a wrong number of occurrences. For the unknown
    // element in the next request only a failure is expected, not a certain code.
    EXPECT_EQ(read("<userDetail/><sectionID>SEC</sectionID>", SOAP_XML_STRICT, refused), SOAP_OCCURS);
    EXPECT_NE(read("<userDetail/><documentID>D</documentID><sectionID>S</sectionID><a>x</a>", SOAP_XML_STRICT,
                   refused),
              SOAP_OK);
}
