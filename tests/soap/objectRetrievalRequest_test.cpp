// Requests of the object retrieval service compared byte for byte with expected messages: one per
// operation, with each operation's own item spellings.

#include "objectRetrievalSamples.h"
#include "soapTestTransport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The service's reply for every request here: an empty response element, read as success.
void replyEmpty(SoapTestTransport& t, const std::string& operation) {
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
    const std::vector<Case> cases = {
        {"getObjectList",
         [&](struct soap* soap) {
             auto items = s.getObjectList();
             _obj__getObjectListResponse r;
             return soap_call___obj__getObjectList(soap, nullptr, nullptr, items.user, items.retrievers, items.assets, r);
         }},
        {"getPathsToObject",
         [&](struct soap* soap) {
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
        SoapTestTransport t;
        replyEmpty(t, c.operation);
        EXPECT_EQ(c.call(t.soap()), SOAP_OK) << c.operation;
        EXPECT_EQ(t.sentBody(), readFixture("requests/" + c.operation + ".xml")) << c.operation;
        EXPECT_EQ(t.endpoint(), std::string("http://") + kVornSoapDefaultHostPort + "/IntegrationAPI/ObjectRetrievalWS");
        EXPECT_NE(t.sentHeader().find("\r\nSOAPAction: \"\"\r\n"), std::string::npos) << c.operation;
    }
}

TEST(objectRetrievalRequest, WritingLeavesTheCallersObjectsAsTheyWere) {
    ObjectRetrievalSamples s;
    auto items = s.getObjectList();
    obj__ObjectDetailRetriever* full = items.retrievers->value[0];
    SoapTestTransport t;
    replyEmpty(t, "getObjectList");
    _obj__getObjectListResponse r;
    ASSERT_EQ(soap_call___obj__getObjectList(t.soap(), nullptr, nullptr, items.user, items.retrievers, items.assets, r),
              SOAP_OK);
    EXPECT_EQ(r._result, nullptr);
    EXPECT_EQ(items.retrievers->value.size(), 3u);
    EXPECT_EQ(items.retrievers->value[2], nullptr);
    EXPECT_EQ(full->selector->objectSelector.size(), 1u);
    EXPECT_EQ(full->selector->soap, s.soap());
    EXPECT_EQ(items.assets->value[0]->content.size(), 2u);
    EXPECT_EQ(items.assets->value[0]->content[1].__ptr[0], 0xff);
}

// The request reader takes the items by position, whatever their names, as a server does.
TEST(objectRetrievalRequest, RequestReaderTakesItemsByPosition) {
    SoapContext context;
    struct soap* soap = context.get();
    std::istringstream in("<obj:getPlanState xmlns:obj=\"urn:ObjectRetrievalWS\"><a><userName>u</userName></a>"
                          "<b>DOC</b><c>SEC</c><d><elements><pageNumber>4</pageNumber></elements></d>"
                          "</obj:getPlanState>");
    soap->is = &in;
    struct _obj__getPlanState request;
    ASSERT_EQ(soap_begin_recv(soap), SOAP_OK);
    ASSERT_NE(soap_get__obj__getPlanState(soap, &request, "obj:getPlanState", nullptr), nullptr) << soap->error;
    ASSERT_NE(request._userDetail, nullptr);
    ASSERT_NE(request._userDetail->userName, nullptr);
    EXPECT_EQ(*request._userDetail->userName, "u");
    EXPECT_EQ(request._documentID, "DOC");
    EXPECT_EQ(request._sectionID, "SEC");
    ASSERT_NE(request._planList, nullptr);
    ASSERT_EQ(request._planList->elements.size(), 1u);
    EXPECT_EQ(request._planList->elements[0]->pageNumber, 4);
}
