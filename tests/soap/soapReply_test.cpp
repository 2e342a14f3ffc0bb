// Replies of the authentication service: the result under any name, tolerant reading, and every
// kind of failure the stubs classify.

#include "soapTestTransport.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

// The name goes into both the opening and the closing tag, so a prefixed name works as long as
// soap11Reply binds that prefix. The content is inserted as raw markup, so callers must pass
// well-formed XML with special characters already written as entities.
std::string authenticateReply(const std::string& resultContent, const std::string& resultName = "return") {
    return soap11Reply("<a:authenticateResponse><" + resultName + ">" + resultContent + "</" + resultName +
                       "></a:authenticateResponse>");
}

// Returned by value while _result stays a pointer, so the tests read it while the transport that
// produced it is still in scope.
struct Call {
    // Starts at -1 because SOAP_OK is 0, so a code that was never assigned cannot pass for
    // success.
    int code = -1;
    _auth__authenticateResponse response;
};

// Runs a whole exchange, request and reply, with null endpoint, action and user detail, since
// these tests look at the reply only. The reply has to be set on the transport beforehand. The
// transport is taken by reference so that the caller can still read the fault from its context
// afterwards.
Call authenticate(SoapTestTransport& t) {
    Call call;
    call.code = soap_call___auth__authenticate(t.soap(), nullptr, nullptr, nullptr, call.response);
    return call;
}

// The soap_fault functions return the address of a string pointer, so both levels are checked. An
// absent text becomes "", which compares normally, whereas building a std::string from null is
// undefined.
std::string text(const char** value) { return value && *value ? *value : ""; }

}  // namespace

TEST(soapReply, ResultIsTheFirstChildWhateverItsName) {
    // The last name carries a prefix, so neither the local name nor the qualification of the
    // result element may matter.
    for (const char* name : {"return", "out", "result", "authReply", "a:qualified"}) {
        SoapTestTransport t;
        t.reply("200 OK", authenticateReply("<status>OK</status><version>8.13.0</version>", name));
        Call call = authenticate(t);
        ASSERT_EQ(call.code, SOAP_OK) << name;
        // The fatal assertion leaves the test before a null result is dereferenced below.
        ASSERT_NE(call.response._result, nullptr) << name;
        EXPECT_EQ(call.response._result->status, "OK");
        EXPECT_EQ(call.response._result->version, "8.13.0");
    }
}

TEST(soapReply, SecondChildOfTheResponseIsSkipped) {
    SoapTestTransport t;
    // Both children have the shape of a result. Reading "first" below shows that the second one
    // neither overwrites the result nor makes the call fail.
    t.reply("200 OK", soap11Reply("<a:authenticateResponse><first><status>first</status></first>"
                                  "<second><status>second</status></second></a:authenticateResponse>"));
    Call call = authenticate(t);
    ASSERT_EQ(call.code, SOAP_OK);
    ASSERT_NE(call.response._result, nullptr);
    EXPECT_EQ(call.response._result->status, "first");
}

TEST(soapReply, ReplyItemsInAnyOrderWithListsAndUnknownElements) {
    SoapTestTransport t;
    // The configValues entries are scattered between single items, and the second has its value
    // before its name, so a reader relying on schema order would fail here. The configValues
    // inside the unknown element must be skipped together with its parent.
    t.reply("200 OK", authenticateReply(
                          "<configValues><name>a</name><value>1</value></configValues>"
                          "<unknown><configValues><name>nested</name></configValues></unknown>"
                          "<configValues><value>2</value><name>b</name></configValues>"
                          "<defaultAssetPath>/srv/assets</defaultAssetPath><build>b42</build>"
                          "<configValues><name>c</name><value>x &amp; &lt;y&gt; &#x263A;</value></configValues>"
                          "<version>8.13.0</version><status>OK</status><status>second status</status>"));
    Call call = authenticate(t);
    ASSERT_EQ(call.code, SOAP_OK);
    const auth__AuthReply* reply = call.response._result;
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->status, "OK");  // a repeated single item keeps its first occurrence
    EXPECT_EQ(reply->version, "8.13.0");
    EXPECT_EQ(reply->build, "b42");
    EXPECT_EQ(reply->defaultAssetPath, "/srv/assets");
    // Entries a, b and c give three; counting the one nested in the unknown element would give
    // four. The assertion also guards the indexing that follows.
    ASSERT_EQ(reply->configValues.size(), 3u);
    EXPECT_EQ(reply->configValues[0]->name, "a");
    EXPECT_EQ(reply->configValues[1]->name, "b");
    EXPECT_EQ(reply->configValues[1]->value, "2");
    // The entities are decoded, and the character reference &#x263A; becomes the three UTF-8 bytes
    // E2 98 BA.
    EXPECT_EQ(reply->configValues[2]->value, "x & <y> \xe2\x98\xba");
}

TEST(soapReply, MissingItemsKeepTheirDefaults) {
    SoapTestTransport t;
    t.reply("200 OK", authenticateReply("<status>OK</status>"));
    Call call = authenticate(t);
    ASSERT_EQ(call.code, SOAP_OK);
    ASSERT_NE(call.response._result, nullptr);
    // The result object exists because its element was sent; a missing string item is empty and a
    // missing list has no entries, so callers cannot tell a missing item from an empty one.
    EXPECT_EQ(call.response._result->version, "");
    EXPECT_TRUE(call.response._result->configValues.empty());

    // A fresh transport keeps this exchange apart from the first. It checks the same rule for the
    // other operation, whose single value stays empty.
    SoapTestTransport c;
    c.reply("200 OK", soap11Reply("<a:getConfigSettingResponse><x><status>OK</status></x></a:getConfigSettingResponse>"));
    _auth__getConfigSettingResponse config;
    ASSERT_EQ(soap_call___auth__getConfigSetting(c.soap(), nullptr, nullptr, nullptr, "name", config), SOAP_OK);
    ASSERT_NE(config._result, nullptr);
    EXPECT_EQ(config._result->status, "OK");
    EXPECT_EQ(config._result->value, "");
}

TEST(soapReply, NoResultIsSuccessWithNullResult) {
    // One reply has an empty Body, the other a response element without children. Both return
    // SOAP_OK, so callers must check _result for null and not rely on the code alone.
    for (const std::string& body : {soap11Reply(""), soap11Reply("<a:authenticateResponse/>")}) {
        SoapTestTransport t;
        t.reply("200 OK", body);
        Call call = authenticate(t);
        EXPECT_EQ(call.code, SOAP_OK) << body;
        EXPECT_EQ(call.response._result, nullptr) << body;
    }
}

TEST(soapReply, HeaderIsAcceptedUnlessAnEntryMustBeUnderstood) {
    // The envelope is written out by hand because a Header has to stand before the Body and its
    // entries need the h prefix bound.
    const std::string envelope = "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                                 "xmlns:a=\"urn:AuthenticationWS\" xmlns:h=\"urn:header\">";
    const std::string body = "<soapenv:Body><a:authenticateResponse><r><status>OK</status></r>"
                             "</a:authenticateResponse></soapenv:Body></soapenv:Envelope>";
    SoapTestTransport t;
    t.reply("200 OK", envelope + "<soapenv:Header><h:trace>1</h:trace></soapenv:Header>" + body);
    Call call = authenticate(t);
    EXPECT_EQ(call.code, SOAP_OK);
    ASSERT_NE(call.response._result, nullptr);

    SoapTestTransport m;
    // With mustUnderstand set to 1, a receiver that does not process the entry has to refuse the
    // message, even though the Body is the same valid reply that was accepted above.
    m.reply("200 OK", envelope + "<soapenv:Header><h:session soapenv:mustUnderstand=\"1\">1</h:session>"
                                 "</soapenv:Header>" + body);
    EXPECT_EQ(authenticate(m).code, SOAP_MUSTUNDERSTAND);
}

// An HTTP success whose body is not the expected reply must never count as success.
TEST(soapReply, UnexpectedBodyElementWithHttp200IsNoData) {
    // The cases are an unknown element, the response of the other operation, and the right local
    // name without its prefix. The last one shows that matching goes by namespace as well as by
    // name.
    for (const std::string element : {"<a:somethingElse/>", "<a:getConfigSettingResponse><r/></a:getConfigSettingResponse>",
                                      "<authenticateResponse><r/></authenticateResponse>"}) {
        SoapTestTransport t;
        t.reply("200 OK", soap11Reply(element));
        Call call = authenticate(t);
        EXPECT_EQ(call.code, SOAP_NO_DATA) << element;
        // The code is returned and also kept in the context, and both must agree.
        EXPECT_EQ(t.soap()->error, SOAP_NO_DATA);
        EXPECT_EQ(call.response._result, nullptr);
        // The reply held no Fault, yet the context still offers a fault code, so error reporting
        // can treat this like a fault sent by the server.
        EXPECT_EQ(text(soap_faultcode(t.soap())), "SOAP-ENV:Client");
    }
}

TEST(soapReply, FaultsAreClassifiedByTheLocalNameOfTheirCode) {
    // Template for the SOAP 1.2 cases: regex_replace puts the code in place of %CODE%, so
    // "Receiver" gives env:Receiver. Reason and detail match those of the SOAP 1.1 cases, which
    // lets one loop check them all.
    const std::string soap12 = "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
                               "<env:Fault><env:Code><env:Value>env:%CODE%</env:Value></env:Code><env:Reason>"
                               "<env:Text xml:lang=\"en\">reason text</env:Text></env:Reason>"
                               "<env:Detail><info>more</info></env:Detail></env:Fault></env:Body></env:Envelope>";
    struct Case {
        std::string status, body;
        // Expected both as the return value and as the error left in the context.
        int code;
        std::string faultcode;
    } cases[] = {
        {"500 Internal Server Error", soap11Reply("<soapenv:Fault><faultcode>soapenv:Server</faultcode>"
                                                  "<faultstring>reason text</faultstring><detail><info>more</info>"
                                                  "</detail></soapenv:Fault>"),
         SOAP_SVR_FAULT, "SOAP-ENV:Server"},
        {"500 Internal Server Error",
         "<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body><S:Fault><faultcode>S:Server"
         "</faultcode><faultstring>reason text</faultstring><detail><info>more</info></detail></S:Fault></S:Body>"
         "</S:Envelope>",
         SOAP_SVR_FAULT, "SOAP-ENV:Server"},
        {"500 Internal Server Error", soap11Reply("<soapenv:Fault><faultcode>soapenv:Server.userException</faultcode>"
                                                  "<faultstring>reason text</faultstring><detail><info>more</info>"
                                                  "</detail></soapenv:Fault>"),
         SOAP_SVR_FAULT, "SOAP-ENV:Server.userException"},
        {"200 OK", soap11Reply("<soapenv:Fault><faultcode>soapenv:Client.Authentication</faultcode>"
                               "<faultstring>reason text</faultstring><detail><info>more</info></detail>"
                               "</soapenv:Fault>"),
         SOAP_CLI_FAULT, "SOAP-ENV:Client.Authentication"},
        {"500 Internal Server Error", std::regex_replace(soap12, std::regex("%CODE%"), "Receiver"), SOAP_SVR_FAULT,
         "SOAP-ENV:Receiver"},
        {"400 Bad Request", std::regex_replace(soap12, std::regex("%CODE%"), "Sender"), SOAP_CLI_FAULT,
         "SOAP-ENV:Sender"},
        {"500 Internal Server Error", std::regex_replace(soap12, std::regex("%CODE%"), "MustUnderstand"),
         SOAP_MUSTUNDERSTAND, "SOAP-ENV:MustUnderstand"},
        {"500 Internal Server Error", std::regex_replace(soap12, std::regex("%CODE%"), "VersionMismatch"),
         SOAP_VERSIONMISMATCH, "SOAP-ENV:VersionMismatch"},
        {"500 Internal Server Error", std::regex_replace(soap12, std::regex("%CODE%"), "DataEncodingUnknown"),
         SOAP_FAULT, "SOAP-ENV:DataEncodingUnknown"},
    };
    // The HTTP status does not decide the class: Client.Authentication arrives with 200 and is
    // still a client fault. A suffix after the dot is ignored for the class but kept in the text,
    // and a code without a class of its own, DataEncodingUnknown, ends as SOAP_FAULT.
    for (const Case& c : cases) {
        SoapTestTransport t;
        t.reply(c.status, c.body);
        Call call = authenticate(t);
        EXPECT_EQ(call.code, c.code) << c.body;
        EXPECT_EQ(t.soap()->error, c.code);
        // Whatever prefix the server used, soapenv, S or env, the code is reported with SOAP-ENV.
        EXPECT_EQ(text(soap_faultcode(t.soap())), c.faultcode);
        EXPECT_EQ(text(soap_faultstring(t.soap())), "reason text");
        // Only the markup inside the detail element is returned, without the element itself.
        EXPECT_EQ(text(soap_faultdetail(t.soap())), "<info>more</info>");
    }
}

TEST(soapReply, Http200WithoutAnyContentIsNoSuccess) {
    SoapTestTransport t;
    // Unlike an envelope with an empty Body, which succeeds with a null result, a reply with no
    // content at all is an error.
    t.reply("200 OK", "");
    EXPECT_EQ(authenticate(t).code, SOAP_NO_DATA);
}

TEST(soapReply, HttpErrorsWithoutSoapBodyGiveTheStatus) {
    // Deduction turns each literal into const char*, so the pairs share one type despite their
    // different text lengths and can form one list.
    for (const auto& [status, code] : {std::pair{"401 Unauthorized", 401}, std::pair{"503 Service Unavailable", 503},
                                       std::pair{"500 Internal Server Error", 500}}) {
        SoapTestTransport t;
        t.reply(status, "", "text/html");
        // With no fault to read, the HTTP status itself is the result: 500 here gives 500, while a
        // 500 carrying a Fault gives the class of that fault.
        EXPECT_EQ(authenticate(t).code, code) << status;
    }
}

TEST(soapReply, TruncatedReplyFails) {
    SoapTestTransport t;
    const std::string body = authenticateReply("<status>OK</status>");
    // The header announces the full size but only half of the bytes follow, so the raw form is
    // used to let the two disagree.
    t.replyRaw("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\n\r\n" + body.substr(0, body.size() / 2));
    Call call = authenticate(t);
    // Only failure is required, so the test does not depend on which error the cut leads to.
    EXPECT_NE(call.code, SOAP_OK);
}
