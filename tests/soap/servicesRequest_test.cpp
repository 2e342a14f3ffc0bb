// Requests of the attribute group, object write, workflow, object type, reference type, version,
// context, workspace, conversion table and table type services compared byte for byte with
// expected messages, and the items of their replies that are particular to a service.

#include "servicesSamples.h"
#include "soapTestTransport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A reply of the service with the namespace `ns` whose body holds `body`, under a prefix of the
// server's choice.
std::string reply(const std::string& ns, const std::string& body) {
    // The response elements inside `body` have to use the prefix "s", which is bound here to
    // "urn:" plus `ns`; "WfmWS", for instance, gives urn:WfmWS. `body` is inserted as it stands,
    // so a caller that wants an ampersand or angle bracket in a text must pass it already escaped.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><e:Envelope "
           "xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:s=\"urn:" +
           ns + "\"><e:Body>" + body + "</e:Body></e:Envelope>";
}

// One stub call together with what identifies it. A case is self-contained: `call` builds its
// arguments, runs the stub on the context it is given and returns the gSOAP error code, so the
// loop that runs the cases needs no knowledge of the service.
struct RequestCase {
    // Also printed when an expectation fails, to tell which case it was.
    std::string fixture;  // under requests/
    // Used twice per case: as the namespace of the prepared reply and as the last path segment of
    // the expected endpoint.
    std::string service;
    // Receives the context of a new transport. The request objects are made on the context of the
    // samples instead, so the two contexts are separate.
    std::function<int(struct soap*)> call;
};

}  // namespace

// To add a case, put the expected message under requests/ and append an entry to `cases`. The
// stubs get null for both endpoint and action, so that their built-in defaults are tested along
// with the message.
TEST(servicesRequest, EachServiceWritesItsExpectedMessages) {
    // The lambdas below capture `s` by reference and run later, in the loop at the end, so `s` has
    // to live as long as `cases`. It also owns the objects created with its context.
    ServiceSamples s;
    const std::vector<RequestCase> cases = {
        {"getAttributeGroup.xml", "AttributeGroupWS",
         [&](struct soap* soap) {
             _attrib__getAttributeGroupResponse r;
             return soap_call___attrib__getAttributeGroup(
                 soap, nullptr, nullptr, s.user(soap_new_attrib__UserDetail(s.soap()), "demo", "secret"), "G-product",
                 "ctx-de", "ws-main", true, r);
         }},
        {"getAttributeDetails.xml", "AttributeGroupWS",
         [&](struct soap* soap) {
             attrib__StringArray ids;
             // The ampersand in the second entry makes the case cover escaping of text inside a
             // list.
             ids.value = {"thread", "R&D"};
             _attrib__getAttributeDetailsResponse r;
             return soap_call___attrib__getAttributeDetails(
                 soap, nullptr, nullptr, s.user(soap_new_attrib__UserDetail(s.soap()), "demo", nullptr), "ctx-en",
                 "ws-main", &ids, r);
         }},
        {"getTransformations.xml", "AttributeGroupWS",
         [&](struct soap* soap) {
             _attrib__getTransformationsResponse r;
             // The user detail itself is null here. That differs from the workspace case further
             // down, which passes a detail whose items are unset.
             return soap_call___attrib__getTransformations(soap, nullptr, nullptr, nullptr, "ctx-de", "ws-main", "name",
                                                           false, r);
         }},
        {"write.xml", "ObjectWriteWS",
         [&](struct soap* soap) {
             _objw__writeResponse r;
             return soap_call___objw__write(soap, nullptr, nullptr,
                                            s.user(soap_new_objw__UserDetail(s.soap()), "demo", "secret"),
                                            s.productWrite(), r);
         }},
        {"documentWrite.xml", "ObjectWriteWS",
         [&](struct soap* soap) {
             _objw__documentWriteResponse r;
             return soap_call___objw__documentWrite(soap, nullptr, nullptr,
                                                    s.user(soap_new_objw__UserDetail(s.soap()), "demo", "secret"),
                                                    s.documentWrite("3", true), r);
         }},
        {"preDocumentWrite.xml", "ObjectWriteWS",
         [&](struct soap* soap) {
             // A record with every item at its default: required items only, "renameExisting" false.
             _objw__preDocumentWriteResponse r;
             return soap_call___objw__preDocumentWrite(soap, nullptr, nullptr, soap_new_objw__UserDetail(s.soap()),
                                                       soap_new_objw__ObjectWriteDetail(s.soap()), "", r);
         }},
        {"getTaskList.xml", "WfmWS",
         [&](struct soap* soap) {
             _wfm__getTaskListResponse r;
             return soap_call___wfm__getTaskList(
                 soap, nullptr, nullptr, s.user(soap_new_wfm__UserDetail(s.soap()), "demo", "secret"), "V-2024", r);
         }},
        {"releaseTask.xml", "WfmWS",
         [&](struct soap* soap) {
             _wfm__releaseTaskResponse r;
             return soap_call___wfm__releaseTask(soap, nullptr, nullptr,
                                                 s.user(soap_new_wfm__UserDetail(s.soap()), "demo", "secret"), "T-1",
                                                 false, s.variables("Proofread, 2 fixes"), r);
         }},
        {"getObjectUserTypeIcon.xml", "ObjectTypeWS",
         [&](struct soap* soap) {
             objt__StringList types;
             types.value = {"Product", "image"};
             _objt__getObjectUserTypeIconResponse r;
             return soap_call___objt__getObjectUserTypeIcon(
                 soap, nullptr, nullptr, s.user(soap_new_objt__UserDetail(s.soap()), "demo", nullptr), &types, true, r);
         }},
        {"getUserTypeDetail.xml", "ObjectTypeWS",
         [&](struct soap* soap) {
             _objt__getUserTypeDetailResponse r;
             return soap_call___objt__getUserTypeDetail(soap, nullptr, nullptr,
                                                        s.user(soap_new_objt__UserDetail(s.soap()), "demo", "secret"),
                                                        "ctx-de", "ws-main", "Product", r);
         }},
        {"getProductReferenceTypeDetailList.xml", "ReferenceTypeWS",
         [&](struct soap* soap) {
             _refType__getProductReferenceTypeDetailListResponse r;
             // The password holds an ampersand, an angle bracket in both directions and a double
             // quote because this service writes it as an attribute value, where the quote needs
             // escaping too. The next test uses this same expected message as its template and
             // relies on exactly these credentials.
             return soap_call___refType__getProductReferenceTypeDetailList(
                 soap, nullptr, nullptr, s.user(soap_new_refType__UserDetail(s.soap()), "demo", "p&<\"w >"), "ctx-de",
                 r);
         }},
        {"getMapping.xml", "VersionWS",
         [&](struct soap* soap) {
             version__VersionObjectArray ids;
             // The order of the three identifiers is part of the expectation, since the message is
             // compared as a whole.
             ids.versionObjectID = {"V-2024", "V-2024-dealer", "V-1999"};
             _version__getMappingResponse r;
             // `ids` is a local of the lambda, which is enough because the request is written and
             // the reply read before the stub returns.
             return soap_call___version__getMapping(
                 soap, nullptr, nullptr, s.user(soap_new_version__UserDetail(s.soap()), "demo", nullptr), &ids, r);
         }},
        {"getContextList.xml", "ContextWS",
         [&](struct soap* soap) {
             _context__getContextListResponse r;
             return soap_call___context__getContextList(
                 soap, nullptr, nullptr, s.user(soap_new_context__UserDetail(s.soap()), "demo", "secret"), r);
         }},
        {"getWorkspaceList.xml", "WorkspaceWS",
         [&](struct soap* soap) {
             // A connection with an access token sends neither credential.
             workspace__UserDetail tokenOnly;
             _workspace__getWorkspaceListResponse r;
             return soap_call___workspace__getWorkspaceList(soap, nullptr, nullptr, &tokenOnly, r);
         }},
        {"getConvDetail.xml", "ConvWS",
         [&](struct soap* soap) {
             // Like the other response objects in these cases it is filled by the stub and then
             // dropped: the reply has an empty body, so there is nothing in it to check.
             _conv__getConvDetailResponse r;
             return soap_call___conv__getConvDetail(
                 soap, nullptr, nullptr, s.user(soap_new_conv__UserDetail(s.soap()), "demo", "secret"), "InDesign", r);
         }},
        {"getList.xml", "TableTypeWS",
         [&](struct soap* soap) {
             _tableType__getListResponse r;
             return soap_call___tableType__getList(soap, nullptr, nullptr,
                                                   s.user(soap_new_tableType__UserDetail(s.soap()), "demo", nullptr),
                                                   "TT-product", "ctx-de", "ws-main", r);
         }},
    };
    for (const RequestCase& c : cases) {
        // A new transport per case keeps the recorded body, header and endpoint from mixing with
        // those of the case before. The reply has to be queued before the call, because the stub
        // sends and receives in one go.
        SoapTestTransport t;
        t.reply("200 OK", reply(c.service, ""));  // an empty body: success without a result
        EXPECT_EQ(c.call(t.soap()), SOAP_OK) << c.fixture;
        // A plain string comparison without any XML normalisation: a change in attribute order,
        // prefixes, white space or escaping fails here even if the message means the same.
        EXPECT_EQ(t.sentBody(), readFixture("requests/" + c.fixture)) << c.fixture;
        // With a null endpoint the stub falls back to its own address, built from the default host
        // and port and the service name; the task list case thus ends in /IntegrationAPI/WfmWS.
        EXPECT_EQ(t.endpoint(), std::string("http://") + kVornSoapDefaultHostPort + "/IntegrationAPI/" + c.service)
            << c.fixture;
        // A null action is still sent, as a header whose value is a pair of quotes with nothing
        // between them. The line breaks on both sides of the searched text make it match a
        // complete header line and not a part of another one.
        EXPECT_NE(t.sentHeader().find("\r\nSOAPAction: \"\"\r\n"), std::string::npos) << c.fixture;
    }
}

// The user detail of the reference type and version services carries its items as attributes;
// the four reference type requests differ only in the request element's name.
TEST(servicesRequest, AttributeFormUserDetail) {
    ServiceSamples s;
    // The expected messages of the other three kinds are derived from this one, so that a single
    // file covers four requests.
    const std::string product = readFixture("requests/getProductReferenceTypeDetailList.xml");
    // In an attribute value the ampersand, the opening angle bracket and the double quote are
    // escaped, while the closing angle bracket and the blank stay as they are. The password comes
    // before the user name, and the element is closed by a separate end tag even though it has no
    // content.
    const std::string userDetail = "<userDetail password=\"p&amp;&lt;&quot;w >\" userName=\"demo\"></userDetail>";
    // Checks the template before anything is derived from it. If the file lost this user detail,
    // the comparisons below would no longer say anything about the attribute form, so the test
    // stops.
    ASSERT_NE(product.find(userDetail), std::string::npos);
    using Stub = std::function<int(struct soap*, refType__UserDetail*)>;
    // The first item of a pair is the part of the request name that varies. "Asset" has to stay
    // first: the check of partly set credentials below calls `kinds[0]` and searches for the asset
    // request by name.
    const std::vector<std::pair<std::string, Stub>> kinds = {
        {"Asset",
         [](struct soap* soap, refType__UserDetail* u) {
             _refType__getAssetReferenceTypeDetailListResponse r;
             return soap_call___refType__getAssetReferenceTypeDetailList(soap, nullptr, nullptr, u, "ctx-de", r);
         }},
        {"Classification",
         [](struct soap* soap, refType__UserDetail* u) {
             _refType__getClassificationReferenceTypeDetailListResponse r;
             return soap_call___refType__getClassificationReferenceTypeDetailList(soap, nullptr, nullptr, u, "ctx-de",
                                                                                  r);
         }},
        {"Entity",
         [](struct soap* soap, refType__UserDetail* u) {
             _refType__getEntityReferenceTypeDetailListResponse r;
             return soap_call___refType__getEntityReferenceTypeDetailList(soap, nullptr, nullptr, u, "ctx-de", r);
         }},
        {"Product",
         [](struct soap* soap, refType__UserDetail* u) {
             _refType__getProductReferenceTypeDetailListResponse r;
             return soap_call___refType__getProductReferenceTypeDetailList(soap, nullptr, nullptr, u, "ctx-de", r);
         }},
    };
    for (const auto& [kind, call] : kinds) {
        std::string expected = product;
        // Turns "getProduct" (10 characters) into "get" plus the kind wherever "Reference"
        // follows, so other uses of the word "Product" are left alone. The search then resumes
        // behind the new text: for "Asset" that is 3 + 5 = 8 characters on. This step also ends
        // the loop for "Product", where the replacement equals the original and would otherwise be
        // found again forever.
        for (size_t at = 0; (at = expected.find("getProductReference", at)) != std::string::npos; at += 3 + kind.size())
            expected.replace(at, 10, "get" + kind);
        SoapTestTransport t;
        t.reply("200 OK", reply("ReferenceTypeWS", ""));
        // The same credentials as in the template, so the derived message may differ from it in
        // nothing but the request name.
        EXPECT_EQ(call(t.soap(), s.user(soap_new_refType__UserDetail(s.soap()), "demo", "p&<\"w >")), SOAP_OK);
        EXPECT_EQ(t.sentBody(), expected) << kind;
    }

    // Without credentials (an access token) the element stays, with no attributes; only the items
    // that are set are written.
    const std::vector<std::pair<refType__UserDetail*, std::string>> details = {
        {s.user(soap_new_refType__UserDetail(s.soap()), nullptr, nullptr), "<userDetail></userDetail>"},
        {s.user(soap_new_refType__UserDetail(s.soap()), "demo", nullptr),
         "<userDetail userName=\"demo\"></userDetail>"},
        {s.user(soap_new_refType__UserDetail(s.soap()), nullptr, ""), "<userDetail password=\"\"></userDetail>"},
    };
    // A null item and an empty one are different things: the null password in the second entry
    // leaves no attribute, while the empty password in the third is written as an attribute with
    // an empty value.
    for (const auto& [detail, written] : details) {
        SoapTestTransport t;
        t.reply("200 OK", reply("ReferenceTypeWS", ""));
        EXPECT_EQ(kinds[0].second(t.soap(), detail), SOAP_OK);
        // The searched text runs from the start of the request element to the start of the display
        // context, so the user detail has to stand directly between the two with nothing added or
        // missing.
        EXPECT_NE(t.sentBody().find("<refType:getAssetReferenceTypeDetailList>" + written + "<displayContext>"),
                  std::string::npos)
            << t.sentBody();
    }
    // The version service shares the attribute form. Here both arguments are freshly made objects
    // with nothing set, and both must still appear as empty elements, unlike unset items within
    // them.
    SoapTestTransport t;
    t.reply("200 OK", reply("VersionWS", ""));
    _version__getMappingResponse r;
    ASSERT_EQ(soap_call___version__getMapping(t.soap(), nullptr, nullptr, soap_new_version__UserDetail(s.soap()),
                                              soap_new_version__VersionObjectArray(s.soap()), r),
              SOAP_OK);
    EXPECT_NE(t.sentBody().find("<version:getMapping><userDetail></userDetail><versionObjectArray></versionObjectArray>"
                                "</version:getMapping>"),
              std::string::npos)
        << t.sentBody();
}

// A user detail that arrives in the other form is read as one without credentials: children of
// the attribute form and attributes of the element form are not its items.
TEST(servicesRequest, UserDetailFormsAreNotMixedUpOnReading) {
    // No service call is involved: the two readers are run directly on one small document, which
    // holds a user detail in each form.
    SoapContext context;
    struct soap* soap = context.get();
    std::istringstream in(
        "<r><userDetail><password>p</password><userName>u</userName></userDetail>"
        "<userDetail password=\"p\" userName=\"u\"/></r>");
    // The context reads from this stream through a plain pointer, so the stream has to stay alive
    // until the last reader has run.
    soap->is = &in;
    // The order of the calls follows the document: start receiving, enter the root element, then
    // read its two children one after the other. Both readers ask for the same element name, so it
    // is their position that decides which one gets which form.
    ASSERT_EQ(soap_begin_recv(soap), SOAP_OK);
    ASSERT_EQ(soap_element_begin_in(soap, "r", 0, nullptr), SOAP_OK);
    // Gets the first element, whose credentials are child elements. The reader must succeed and
    // skip them, leaving both pointers null.
    refType__UserDetail attributeForm;
    ASSERT_NE(soap_in_refType__UserDetail(soap, "userDetail", &attributeForm, nullptr), nullptr) << soap->error;
    EXPECT_EQ(attributeForm.userName, nullptr);
    EXPECT_EQ(attributeForm.password, nullptr);
    // Gets the second element, whose credentials are attributes. Reaching it also shows that the
    // first reader consumed its skipped children and its end tag; otherwise this one would not be
    // standing at a user detail.
    objw__UserDetail elementForm;
    ASSERT_NE(soap_in_objw__UserDetail(soap, "userDetail", &elementForm, nullptr), nullptr) << soap->error;
    EXPECT_EQ(elementForm.userName, nullptr);
    EXPECT_EQ(elementForm.password, nullptr);
}

namespace {

// Declares the prefix that the nil attributes in the replies below need. It begins with a blank so
// that it can be appended directly to an element name or to a preceding attribute inside a start
// tag.
const std::string kXsi = " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

}  // namespace

// documentWrite answers a text, read from the response's first child whatever its name; a
// response without one gives the empty text, except in strict mode.
TEST(servicesReply, DocumentWriteResultIsAText) {
    // The first case shows that escaped characters are decoded. The second has a child with a
    // different name followed by another one: the first counts, the later one is skipped. The
    // third has no child at all.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<s:documentWriteResponse><return>Saved &amp; checked</return></s:documentWriteResponse>", "Saved & checked"},
        {"<s:documentWriteResponse><out>OK</out><more>late</more></s:documentWriteResponse>", "OK"},
        {"<s:documentWriteResponse/>", ""},
    };
    for (const auto& [body, text] : cases) {
        SoapTestTransport t;
        t.reply("200 OK", reply("ObjectWriteWS", body));
        _objw__documentWriteResponse r;
        // Filled beforehand so that the third case means something: the stub has to reset the text
        // to empty, and a result left over from an earlier call must not survive.
        r._result = "stale";
        // The user detail and the write data are null since this test looks at the reply alone.
        EXPECT_EQ(soap_call___objw__documentWrite(t.soap(), nullptr, nullptr, nullptr, nullptr, r), SOAP_OK) << body;
        EXPECT_EQ(r._result, text) << body;
    }
    SoapTestTransport t;
    t.reply("200 OK", reply("ObjectWriteWS", "<s:documentWriteResponse/>"));
    // Sets the input mode of this one context and has to come before the call. The reply is the
    // same as in the third case above, where it was accepted with an empty text; here the missing
    // child is reported as SOAP_OCCURS.
    soap_set_imode(t.soap(), SOAP_XML_STRICT);
    _objw__documentWriteResponse r;
    EXPECT_EQ(soap_call___objw__documentWrite(t.soap(), nullptr, nullptr, nullptr, nullptr, r), SOAP_OCCURS);
}

// A task's dates are six attributes, the minute under "tm"; a nil date is absent, and items that
// are missing keep their defaults.
TEST(servicesReply, WorkflowTaskDatesAndDefaults) {
    SoapTestTransport t;
    // The reply mixes several oddities: blanks around the priority, a flag written as 1, an
    // unknown child inside the start date, a nil deadline, and a variable that lacks two of its
    // items. None of them may make the call fail.
    t.reply("200 OK",
            reply("WfmWS", "<s:getTaskListResponse><list" + kXsi +
                               "><values priority=\" 3 \" canRelease=\"1\"><taskID>T-9</taskID>"
                               "<startDate d=\"5\" m=\"3\" y=\"2021\" h=\"14\" tm=\"7\" s=\"9\"><x>skipped</x>"
                               "</startDate><deadline xsi:nil=\"true\"/><variables><name>v</name><type>2</type>"
                               "<value>x</value></variables></values><status>OK</status></list>"
                               "</s:getTaskListResponse>"));
    _wfm__getTaskListResponse r;
    ASSERT_EQ(soap_call___wfm__getTaskList(t.soap(), nullptr, nullptr, nullptr, "V-1", r), SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    EXPECT_EQ(r._result->status, "OK");
    // The size is asserted, not merely expected, because the next line takes the first entry.
    ASSERT_EQ(r._result->values.size(), 1u);
    const wfm__TaskInfo& task = *r._result->values[0];
    EXPECT_EQ(task.priority, 3);
    // The attribute is missing from the reply, so this is the default. A missing plain flag reads
    // as false, whereas the missing planned page number below shows up as a null pointer.
    EXPECT_FALSE(task.stepFlowSpecifics);
    EXPECT_TRUE(task.canRelease);
    EXPECT_EQ(task.plannedPageNumber, nullptr);
    ASSERT_NE(task.startDate, nullptr);
    const wfm__Date& d = *task.startDate;
    // The six values all differ, so two attributes swapped in the reader would be noticed. They
    // stand for 5 March 2021, 14:07:09.
    EXPECT_EQ(std::vector<int>({d.d, d.m, d.y, d.h, d.tm, d.s}), std::vector<int>({5, 3, 2021, 14, 7, 9}));
    // The element is present but nil, which a caller sees in the same way as if it had not been
    // sent.
    EXPECT_EQ(task.deadline, nullptr);
    ASSERT_EQ(task.variables.size(), 1u);
    EXPECT_EQ(task.variables[0]->type, 2);
    // The variable was sent with a name, a type and a value only; the missing text becomes empty
    // and the missing number 0.
    EXPECT_EQ(task.variables[0]->description, "");
    EXPECT_EQ(task.variables[0]->marking, 0);
}

// "convNo" is a 64-bit number in both directions; "wrapInTags", "convStart" and "convStop" may be
// absent, which is not the same as false or empty.
TEST(servicesReply, ConversionEntries) {
    SoapTestTransport t;
    // The first and last entries hold the largest and the smallest 64-bit number, the latter with
    // blanks around it, and give their attributes in different order. Between them stands a nil
    // entry.
    t.reply("200 OK",
            reply("ConvWS", "<s:getConvDetailResponse><table" + kXsi +
                                "><value pubID=\"1\" convNo=\"9223372036854775807\"><name>i</name></value>"
                                "<value xsi:nil=\"true\"/><value convNo=\" -9223372036854775808 \" pubID=\"-1\" "
                                "wrapInTags=\"false\"><name>x</name><convStart/><convStop>&lt;ct:&gt;</convStop>"
                                "</value></table></s:getConvDetailResponse>"));
    _conv__getConvDetailResponse r;
    ASSERT_EQ(soap_call___conv__getConvDetail(t.soap(), nullptr, nullptr, nullptr, "InDesign", r), SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    // The nil entry counts: it keeps its place as a null pointer, so the entry after it stays at
    // index 2. Code that walks such a list has to test an entry before using it.
    ASSERT_EQ(r._result->value.size(), 3u);
    const conv__ConvDetail& first = *r._result->value[0];
    EXPECT_EQ(first.convNo, INT64_MAX);
    // These three items were left out of the first entry and are null. The last entry sends them,
    // and its pointers are set even where the value is false or the text is empty.
    EXPECT_EQ(first.wrapInTags, nullptr);
    EXPECT_EQ(first.convStart, nullptr);
    EXPECT_EQ(first.convStop, nullptr);
    EXPECT_EQ(r._result->value[1], nullptr);
    const conv__ConvDetail& last = *r._result->value[2];
    EXPECT_EQ(last.convNo, INT64_MIN);
    EXPECT_EQ(last.pubID, -1);
    // The pointer says whether the flag was sent, the value behind it what was sent. Checking the
    // value alone could not tell a false flag from a missing one.
    ASSERT_NE(last.wrapInTags, nullptr);
    EXPECT_FALSE(*last.wrapInTags);
    // An empty element is a text of length zero, not a missing item.
    ASSERT_NE(last.convStart, nullptr);
    EXPECT_EQ(*last.convStart, "");
    ASSERT_NE(last.convStop, nullptr);
    EXPECT_EQ(*last.convStop, "<ct:>");

    // Numbers that must be refused even without strict mode. The first is one above the largest
    // 64-bit value and must not wrap around or be clipped. The third starts with valid digits, but
    // the rest may not be ignored. An empty attribute has an error code of its own, SOAP_EMPTY.
    for (const auto& [convNo, code] :
         {std::pair{"9223372036854775808", SOAP_TYPE}, std::pair{"", SOAP_EMPTY}, std::pair{"12abc", SOAP_TYPE}}) {
        // Starts from a new context, so that the error of one number cannot influence the next.
        SoapTestTransport bad;
        bad.reply("200 OK", reply("ConvWS", std::string("<s:getConvDetailResponse><t><value pubID=\"1\" convNo=\"") +
                                                convNo + "\"><name>n</name></value></t></s:getConvDetailResponse>"));
        EXPECT_EQ(soap_call___conv__getConvDetail(bad.soap(), nullptr, nullptr, nullptr, "InDesign", r), code)
            << convNo;
    }
}

// "typeIsAttr" reads as a boolean or stays absent; the two transformation lists take their
// entries only under their own spelling ("Transforms", "transforms").
TEST(servicesReply, TransformationLists) {
    // This operation takes the lower-case spelling. The reply also has an entry in the other
    // spelling, which is to be skipped, and three "appliesTo" entries with the flag set, cleared
    // and left out.
    SoapTestTransport all;
    all.reply("200 OK", reply("AttributeGroupWS",
                              "<s:getAllTransformationsResponse><list><transforms><transID>t</transID>"
                              "<transName>n</transName><appliesTo typeIsAttr=\"1\"><typeID>a</typeID></appliesTo>"
                              "<appliesTo typeIsAttr=\" false \"><typeID>b</typeID></appliesTo><appliesTo>"
                              "<typeID>c</typeID></appliesTo></transforms><Transforms><id>x</id></Transforms>"
                              "<status>OK</status></list></s:getAllTransformationsResponse>"));
    _attrib__getAllTransformationsResponse r;
    ASSERT_EQ(soap_call___attrib__getAllTransformations(all.soap(), nullptr, nullptr, nullptr, "", "", r), SOAP_OK);
    ASSERT_NE(r._result, nullptr);
    EXPECT_EQ(r._result->status, "OK");
    // One and not two: the entry spelled with a capital letter was passed over without an error,
    // and the status behind it was still read.
    ASSERT_EQ(r._result->transforms.size(), 1u);
    const auto& appliesTo = r._result->transforms[0]->appliesTo;
    ASSERT_EQ(appliesTo.size(), 3u);
    // Three outcomes for one flag: "1" gives true, "false" with blanks around it gives false, and
    // the third entry, which has no such attribute, gives a null pointer.
    ASSERT_NE(appliesTo[0]->typeIsAttr, nullptr);
    EXPECT_TRUE(*appliesTo[0]->typeIsAttr);
    ASSERT_NE(appliesTo[1]->typeIsAttr, nullptr);
    EXPECT_FALSE(*appliesTo[1]->typeIsAttr);
    EXPECT_EQ(appliesTo[2]->typeIsAttr, nullptr);
    EXPECT_EQ(appliesTo[2]->typeID, "c");

    // The reverse situation: this operation takes the capitalised spelling, so the lower-case
    // entry in the reply is skipped. The call succeeds with an empty list, and a misspelt element
    // therefore goes unnoticed by the caller.
    SoapTestTransport some;
    some.reply("200 OK", reply("AttributeGroupWS",
                               "<s:getTransformationsResponse><list><status>OK</status><transforms>"
                               "<id>x</id><name>y</name></transforms></list>"
                               "</s:getTransformationsResponse>"));
    _attrib__getTransformationsResponse s;
    ASSERT_EQ(soap_call___attrib__getTransformations(some.soap(), nullptr, nullptr, nullptr, "", "", "x", true, s),
              SOAP_OK);
    ASSERT_NE(s._result, nullptr);
    EXPECT_EQ(s._result->status, "OK");
    EXPECT_TRUE(s._result->Transforms.empty());

    // "yes" is not a boolean in XML Schema. Unlike an unknown element, a malformed value stops the
    // reading, although strict mode is off.
    SoapTestTransport bad;
    bad.reply("200 OK", reply("AttributeGroupWS",
                              "<s:getAllTransformationsResponse><list><transforms><appliesTo "
                              "typeIsAttr=\"yes\"/></transforms></list>"
                              "</s:getAllTransformationsResponse>"));
    EXPECT_EQ(soap_call___attrib__getAllTransformations(bad.soap(), nullptr, nullptr, nullptr, "", "", r), SOAP_TYPE);
}

// Groups nest to any depth and may send their own items before their lists.
TEST(servicesReply, AttributeGroupsNest) {
    SoapTestTransport t;
    // Within the middle levels the inner group comes before the group's own identifier and
    // attributes, so a reader that expected a fixed order would lose them. The outermost
    // "attributeGroups" element has no identifier and no attribute of its own.
    t.reply("200 OK", reply("AttributeGroupWS",
                            "<s:getAttributeGroupResponse><g><id>1</id><name>one</name><status>OK</status>"
                            "<attributeGroups><attributeGroups><attributeGroups><id>3</id><attributeDetails><id>c</id>"
                            "</attributeDetails></attributeGroups><id>2</id><attributeDetails><id>b</id>"
                            "</attributeDetails></attributeGroups></attributeGroups><attributeDetails><id>a</id>"
                            "</attributeDetails></g></s:getAttributeGroupResponse>"));
    _attrib__getAttributeGroupResponse r;
    ASSERT_EQ(soap_call___attrib__getAttributeGroup(t.soap(), nullptr, nullptr, nullptr, "1", "", "", true, r),
              SOAP_OK);
    std::string ids, attributes;
    // Walks from the result inwards along the first subgroup and collects the identifiers and
    // attributes on the way. The numbers come out ascending although 3 stands before 2 in the
    // reply, because the order follows the nesting; the element without items adds nothing to
    // either text.
    for (const attrib__AttributeGroupDetail* g = r._result; g;
         g = g->attributeGroups.empty() ? nullptr : g->attributeGroups[0]) {
        ids += g->id;
        for (const attrib__AttributeDetail* a : g->attributeDetails) attributes += a->id;
    }
    EXPECT_EQ(ids, "123");
    EXPECT_EQ(attributes, "abc");
    EXPECT_EQ(r._result->name, "one");
}

// List answers with a status take it before, between or after their entries; a nil entry is a
// null one, and flags and texts that are missing keep their defaults.
TEST(servicesReply, ListAnswers) {
    // Here the status comes before the single entry, and the mapping in that entry lacks its
    // document layer, which is read as an empty text.
    SoapTestTransport version;
    version.reply("200 OK", reply("VersionWS",
                                  "<s:getMappingResponse><a><status>OK</status><value><versionID>V</versionID>"
                                  "<mappingList><templateLayer>T</templateLayer></mappingList></value>"
                                  "</a></s:getMappingResponse>"));
    _version__getMappingResponse v;
    ASSERT_EQ(soap_call___version__getMapping(version.soap(), nullptr, nullptr, nullptr, nullptr, v), SOAP_OK);
    ASSERT_NE(v._result, nullptr);
    EXPECT_EQ(v._result->status, "OK");
    ASSERT_EQ(v._result->value.size(), 1u);
    ASSERT_EQ(v._result->value[0]->mappingList.size(), 1u);
    EXPECT_EQ(v._result->value[0]->mappingList[0]->templateLayer, "T");
    EXPECT_EQ(v._result->value[0]->mappingList[0]->documentLayer, "");

    // Here the status stands between the entries, so the list has to go on collecting after it.
    // The nil entry again keeps its position, and the third entry has no group flag.
    SoapTestTransport tableTypes;
    tableTypes.reply("200 OK",
                     reply("TableTypeWS", "<s:getListResponse><a" + kXsi +
                                              "><value><id>1</id><isGroup>1</isGroup></value><status>Partly"
                                              "</status><value xsi:nil=\"true\"/><value><id>3</id></value></a>"
                                              "</s:getListResponse>"));
    _tableType__getListResponse l;
    ASSERT_EQ(soap_call___tableType__getList(tableTypes.soap(), nullptr, nullptr, nullptr, "", "", "", l), SOAP_OK);
    ASSERT_NE(l._result, nullptr);
    EXPECT_EQ(l._result->status, "Partly");
    ASSERT_EQ(l._result->value.size(), 3u);
    EXPECT_TRUE(l._result->value[0]->isGroup);
    EXPECT_EQ(l._result->value[1], nullptr);
    EXPECT_FALSE(l._result->value[2]->isGroup);

    // This answer has no status. The unknown element after the list is skipped, since the result
    // is taken from the first child of the response.
    SoapTestTransport workspaces;
    workspaces.reply("200 OK", reply("WorkspaceWS",
                                     "<s:getWorkspaceListResponse><a><value terminated=\"1\"><workspaceID>w"
                                     "</workspaceID></value><value><name>n</name></value></a><b/>"
                                     "</s:getWorkspaceListResponse>"));
    _workspace__getWorkspaceListResponse w;
    ASSERT_EQ(soap_call___workspace__getWorkspaceList(workspaces.soap(), nullptr, nullptr, nullptr, w), SOAP_OK);
    ASSERT_NE(w._result, nullptr);
    ASSERT_EQ(w._result->value.size(), 2u);
    EXPECT_TRUE(w._result->value[0]->terminated);
    // The attribute is missing in the second entry, which without strict mode means false.
    EXPECT_FALSE(w._result->value[1]->terminated);

    SoapTestTransport types;
    types.reply("200 OK", reply("ObjectTypeWS", "<s:getUserTypeDetailResponse><d status=\"Unknown\"" + kXsi +
                                                    "><info xsi:nil=\"true\"/><validAttr>a</validAttr><validAttr>b"
                                                    "</validAttr></d></s:getUserTypeDetailResponse>"));
    // Strict mode is on here although the call is meant to succeed: a nil "info" must be accepted
    // there too and give a null pointer.
    soap_set_imode(types.soap(), SOAP_XML_STRICT);
    _objt__getUserTypeDetailResponse u;
    ASSERT_EQ(soap_call___objt__getUserTypeDetail(types.soap(), nullptr, nullptr, nullptr, "", "", "x", u), SOAP_OK);
    ASSERT_NE(u._result, nullptr);
    EXPECT_EQ(u._result->status, "Unknown");
    EXPECT_EQ(u._result->info, nullptr);
    // Repeated elements become one list in the order in which they were sent.
    EXPECT_EQ(u._result->validAttr, std::vector<std::string>({"a", "b"}));
}

namespace {

// Reads `xml` with `read` on a fresh context, in strict mode or not; the context's error code.
int readFragment(const std::string& xml, bool strict, const std::function<bool(struct soap*)>& read) {
    // The strict flag is part of the context's mode from the start, so it already applies when the
    // reading begins. The UTF flag is set in both modes.
    SoapContext context(SOAP_C_UTFSTRING | (strict ? SOAP_XML_STRICT : 0));
    struct soap* soap = context.get();
    std::istringstream in(xml);
    soap->is = &in;
    int code = soap_begin_recv(soap);
    // `read` runs only if the start succeeded, and its false result stands for failure, with the
    // reason in the context. The code is copied before returning because the context ends with
    // this function.
    if (code == SOAP_OK && !read(soap)) code = soap->error;
    return code;
}

}  // namespace

// What each type requires shows only in strict mode: there a missing required element fails with
// SOAP_OCCURS, a missing required attribute with SOAP_REQUIRED; otherwise both keep defaults.
TEST(servicesTypes, StrictReadingNeedsTheRequiredItems) {
    // `strictCode` is the result in strict mode; without it the expected result is SOAP_OK for
    // every case, so it has no field.
    struct Case {
        std::string what, xml;
        // The lambdas return the pointer that the reader gives back, and the conversion to bool
        // makes a null pointer a failure. They pass no object to fill because the error code is
        // what counts here.
        std::function<bool(struct soap*)> read;
        int strictCode;
    };
    // The first nine fragments lack something required: a missing element leads to SOAP_OCCURS, a
    // missing attribute to SOAP_REQUIRED. The date, for example, has five of its six attributes
    // and lacks "s". The last three show the other side, items that are optional or may be nil and
    // are accepted even in strict mode. A fragment for a new failing case should lack a single
    // item, so that the code can be traced to it.
    const std::vector<Case> cases = {
        {"version list without identifiers", "<a></a>",
         [](struct soap* s) { return soap_in_version__VersionObjectArray(s, "a", nullptr, nullptr); }, SOAP_OCCURS},
        {"further write without values", "<a><objectRef objectTypeID=\"t\"><objectID>o</objectID></objectRef></a>",
         [](struct soap* s) { return soap_in_objw__AdditionalWrites(s, "a", nullptr, nullptr); }, SOAP_OCCURS},
        {"variable without marking", "<a><name>n</name><type>1</type><value>v</value><description/></a>",
         [](struct soap* s) { return soap_in_wfm__Variable(s, "a", nullptr, nullptr); }, SOAP_OCCURS},
        {"date without seconds", "<a d=\"1\" m=\"2\" y=\"3\" h=\"4\" tm=\"5\"/>",
         [](struct soap* s) { return soap_in_wfm__Date(s, "a", nullptr, nullptr); }, SOAP_REQUIRED},
        {"workspace without terminated", "<a><workspaceID>w</workspaceID><name>n</name><status>s</status></a>",
         [](struct soap* s) { return soap_in_workspace__WorkspaceDetail(s, "a", nullptr, nullptr); }, SOAP_REQUIRED},
        {"conversion without number", "<a pubID=\"1\"><name>n</name></a>",
         [](struct soap* s) { return soap_in_conv__ConvDetail(s, "a", nullptr, nullptr); }, SOAP_REQUIRED},
        {"table types without status", "<a><value><id>i</id><name>n</name><isGroup>true</isGroup></value></a>",
         [](struct soap* s) { return soap_in_tableType__TableTypeDetailArray(s, "a", nullptr, nullptr); }, SOAP_OCCURS},
        {"icon without status", "<a iconName=\"i\"/>",
         [](struct soap* s) { return soap_in_objt__ObjectUserTypeIcon(s, "a", nullptr, nullptr); }, SOAP_REQUIRED},
        {"display context without identifier", "<a/>",
         [](struct soap* s) { return soap_in_refType__DisplayContext(s, "a", nullptr, nullptr); }, SOAP_REQUIRED},
        {"applies-to without flag", "<a><typeID>x</typeID></a>",
         [](struct soap* s) { return soap_in_attrib__TransformationAppliesTo(s, "a", nullptr, nullptr); }, SOAP_OK},
        {"note with attributes only", "<a l=\"1\" t=\"2\" r=\"3\" b=\"4\" noteID=\"n\"/>",
         [](struct soap* s) { return soap_in_objw__NoteSetting(s, "a", nullptr, nullptr); }, SOAP_OK},
        {"placed item without its object", "<a><item" + kXsi + " xsi:nil=\"true\"/></a>",
         [](struct soap* s) { return soap_in_objw__PlacedItem(s, "a", nullptr, nullptr); }, SOAP_OK},
    };
    for (const Case& c : cases) {
        // Reads the fragment twice, on a separate context each time. The lenient reading shows
        // that the fragment is otherwise well formed, so an error in the strict one comes from the
        // missing item.
        EXPECT_EQ(readFragment(c.xml, false, c.read), SOAP_OK) << c.what;
        EXPECT_EQ(readFragment(c.xml, true, c.read), c.strictCode) << c.what;
    }
}
