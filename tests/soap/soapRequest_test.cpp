// Requests of the authentication service compared byte for byte with expected messages, and the
// HTTP frame every stub sends.

#include "soapTestSupport.h"
#include "soapTestTransport.h"

#include <gtest/gtest.h>

namespace {

// The check is non-fatal because gtest's fatal assertions need a function returning void. It names
// an empty fixture, which would otherwise show up only as a mismatch of the body.
std::string expectedRequest(const std::string& name) {
    const std::string text = readFixture("requests/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

// Built during static initialization, so soap11Reply must not rely on globals of another source
// file that may not be set up yet.
const std::string okReply = soap11Reply("<a:authenticateResponse><return><status>OK</status></return></a:authenticateResponse>");

}  // namespace

TEST(soapRequest, AuthenticateWritesUserDetailItemsInOrderEscapedAndUnqualified) {
    SoapTestTransport t;
    t.reply("200 OK", okReply);
    // The password mixes markup characters, a quote and a space; the user name holds a two-byte
    // UTF-8 letter. The hex escape ends before the r, which is no hex digit.
    std::string password = "p&<\"w >", user = "j\xc3\xbcrgen";
    auth__UserDetail detail;
    // The fields point at the caller's strings, which must live until the call returns.
    detail.password = &password;
    detail.userName = &user;
    _auth__authenticateResponse response;
    ASSERT_EQ(soap_call___auth__authenticate(t.soap(), nullptr, nullptr, &detail, response), SOAP_OK);
    EXPECT_EQ(t.sentBody(), expectedRequest("authenticate.xml"));
    // The writer leaves the caller's object as it was.
    EXPECT_EQ(detail.password, &password);
    // Comparing pointers alone would miss escaping done in place, which would change the text
    // behind an unchanged pointer.
    EXPECT_EQ(password, "p&<\"w >");
}

TEST(soapRequest, AbsentAndEmptyUserDetail) {
    SoapTestTransport t;
    t.reply("200 OK", okReply);
    _auth__authenticateResponse response;
    ASSERT_EQ(soap_call___auth__authenticate(t.soap(), nullptr, nullptr, nullptr, response), SOAP_OK);
    EXPECT_EQ(t.sentBody(), expectedRequest("authenticate-without-user-detail.xml"));

    // The transport is reused, so the first request is dropped and the comparison below sees the
    // second one alone.
    t.clearSent();
    t.reply("200 OK", okReply);
    auth__UserDetail tokenOnly;  // a connection with an access token sends neither item
    // An object with both pointers null is a different message from a null object, hence the
    // second fixture.
    ASSERT_EQ(soap_call___auth__authenticate(t.soap(), nullptr, nullptr, &tokenOnly, response), SOAP_OK);
    EXPECT_EQ(t.sentBody(), expectedRequest("authenticate-empty-user-detail.xml"));
}

TEST(soapRequest, GetConfigSettingWritesRequiredNameEvenWhenEmpty) {
    SoapTestTransport t;
    t.reply("200 OK", soap11Reply("<a:getConfigSettingResponse/>"));
    std::string user = "demo";
    auth__UserDetail detail;
    detail.userName = &user;
    _auth__getConfigSettingResponse response;
    // The name is passed as text and not through an optional pointer, so "" is a value to send and
    // not an absent item.
    ASSERT_EQ(soap_call___auth__getConfigSetting(t.soap(), nullptr, nullptr, &detail, "", response), SOAP_OK);
    EXPECT_EQ(t.sentBody(), expectedRequest("getConfigSetting.xml"));
}

TEST(soapRequest, NullEndpointAndActionGiveDefaultEndpointAndEmptySOAPAction) {
    SoapTestTransport t;
    t.reply("200 OK", okReply);
    _auth__authenticateResponse response;
    ASSERT_EQ(soap_call___auth__authenticate(t.soap(), nullptr, nullptr, nullptr, response), SOAP_OK);
    EXPECT_EQ(t.endpoint(), std::string("http://") + kVornSoapDefaultHostPort + "/IntegrationAPI/AuthenticationWS");
    const std::string header = t.sentHeader();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // header begins with this request line.
    EXPECT_EQ(header.rfind("POST /IntegrationAPI/AuthenticationWS HTTP/1.1\r\n", 0), 0u) << header;
    // The line breaks on both sides make the whole header line match, so an action with any text
    // between the quotes would fail.
    EXPECT_NE(header.find("\r\nSOAPAction: \"\"\r\n"), std::string::npos) << header;
    EXPECT_NE(header.find("\r\nContent-Type: text/xml; charset=utf-8\r\n"), std::string::npos) << header;
    // The length counts bytes and not characters, as size() does.
    EXPECT_NE(header.find("\r\nContent-Length: " + std::to_string(t.sentBody().size()) + "\r\n"), std::string::npos)
        << header;
}

TEST(soapRequest, GivenEndpointIsUsedAndHalvesWorkAlone) {
    SoapTestTransport t;
    // Sending returns before any reply has been set, so a caller can do other work between the two
    // halves.
    ASSERT_EQ(soap_send___auth__getConfigSetting(t.soap(), "http://127.0.0.1:8080/IntegrationAPI/AuthenticationWS",
                                                 nullptr, nullptr, "DTPSettingsTableSkipEmptyCellEntry"),
              SOAP_OK);
    EXPECT_EQ(t.endpoint(), "http://127.0.0.1:8080/IntegrationAPI/AuthenticationWS");
    EXPECT_NE(t.sentBody().find("<auth:getConfigSetting><configName>DTPSettingsTableSkipEmptyCellEntry</configName>"
                                "</auth:getConfigSetting>"),
              std::string::npos);

    t.reply("200 OK", soap11Reply("<a:getConfigSettingResponse><r><status>OK</status><value>true</value></r>"
                                  "</a:getConfigSettingResponse>"));
    _auth__getConfigSettingResponse response;
    // Receiving uses the same context that sent the request, so the two halves must run in this
    // order.
    ASSERT_EQ(soap_recv___auth__getConfigSetting(t.soap(), response), SOAP_OK);
    ASSERT_NE(response._result, nullptr);
    EXPECT_EQ(response._result->value, "true");
}
