// The frame of every SOAP call against the test server: which faults are sent again, and the
// limit on the length of a reply. The conversion client serves as the probe.

#include "dtpConvInterface.h"
#include "serviceClientSupport.h"

#include <gtest/gtest.h>

using namespace servicetest;

namespace {

class dtpSoapClientCallTest : public ServiceClientTest {
protected:
    dtpSoapClientCallTest() : ServiceClientTest({{"generic/dbinterface/dtpConvInterface.cpp", "error"}}) {}

    dtpConvInterface& conv = dtpConvInterface::getInstance();
};

}  // namespace

TEST_F(dtpSoapClientCallTest, OnlyTheEnvelopesServerFaultsAreSentAgain) {
    data.changeSettings([](dtpVORNAppDataHolder& s) { s.MSR = 2; });
    const struct {
        const char* namespaces;
        const char* code;
        size_t sent;
    } cases[] = {
        {"", "SOAP-ENV:Server", 3},
        {"xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"", "soapenv:Server", 3},
        // An application's own code that happens to be called Server is its answer.
        {"xmlns:x=\"urn:example:application\"", "x:Server", 1},
        {"xmlns:conv=\"urn:ConvWS\"", "conv:Server", 1},
        {"", "SOAP-ENV:Client", 1},
    };
    for (const auto& c : cases) {
        server->server->clearJournal();
        vorntest::Injection fault = rawReply(
            "ConvWS", c.namespaces,
            std::string("<SOAP-ENV:Fault><faultcode>") + c.code + "</faultcode><faultstring>no</faultstring></SOAP-ENV:Fault>");
        fault.count = 0;
        inject(fault);
        EXPECT_TRUE(conv.getConvDetails().empty()) << c.code;
        EXPECT_EQ(calls("getConvDetail"), c.sent) << c.code;
        server->server->clearInjections();
    }
}

TEST_F(dtpSoapClientCallTest, AReplyLongerThanTheLimitFailsWithoutShowingIt) {
    dbtest::DataFolder limited({{"generic/dbinterface/dtpConvInterface.cpp", "error"}}, {{"maxReplySize", "64K"}});
    inject(rawReply("ConvWS", "xmlns:conv=\"urn:ConvWS\"",
                    "<conv:getConvDetailResponse><result><value><status>" + std::string(100 * 1024, 'y') +
                        "</status></value></result></conv:getConvDetailResponse>"));
    EXPECT_TRUE(conv.getConvDetails().empty());
    const auto messages = alerts();
    ASSERT_EQ(messages.size(), 1u);
    const std::string alert = dtpVORNStringUtils::toUTF8(messages[0].text);
    EXPECT_NE(alert.find("longer than 65536 bytes, the limit of the setting \"maxReplySize\""), std::string::npos)
        << alert;
    EXPECT_EQ(alert.find("yyyy"), std::string::npos);

    // Within the limit the same service answers.
    EXPECT_FALSE(conv.getConvDetails().empty());
}

// An HTTP error says its status and the server's own text, never the raw reply.
TEST_F(dtpSoapClientCallTest, AnHttpErrorSaysItsStatusAndTheServersText) {
    data.changeSettings([](dtpVORNAppDataHolder& s) { s.MSR = -1; });
    const struct {
        vorntest::Injection reply;
        const char* alert;
    } cases[] = {
        {vorntest::Injection::HttpStatus(503, "ConvWS", 1, "busy"), "SOAP FAULT: HTTP 503: busy"},
        {vorntest::Injection::HttpStatus(503, "ConvWS", 1, ""), "SOAP FAULT: HTTP 503"},
        // A 500's body is read as an envelope, and nothing of a text that is none is kept.
        {vorntest::Injection::HttpStatus(500, "ConvWS", 1, "database offline"), "SOAP FAULT: HTTP 500"},
        {vorntest::Injection::HttpStatus(502, "ConvWS", 1, "<html><body><h1>Bad \x07Gateway</h1>\r\n<p>upstream\x1b[2J down</p></body></html>"),
         "SOAP FAULT: HTTP 502: Bad Gateway upstream[2J down"},
        {vorntest::Injection::HttpStatus(504, "ConvWS", 1, "<?xml version=\"1.0\"?><e:Envelope xmlns:e=\"urn:x\"><e:Body><e:Fault>"
                                                          "<faultcode>e:Server</faultcode><faultstring>the gateway timed out</faultstring>"
                                                          "</e:Fault></e:Body></e:Envelope>"),
         "SOAP FAULT: HTTP 504: the gateway timed out"},
        // A SOAP fault gSOAP reads is told as the server's fault, its control characters left out.
        {rawReply("ConvWS", "", "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>no\x07 such\x1b table"
                                "</faultstring></SOAP-ENV:Fault>"),
         "SOAP FAULT: SOAP-ENV:Client no such table"},
    };
    for (const auto& c : cases) {
        dtpUserMessageRecorder::getInstance().clear();
        inject(c.reply);
        EXPECT_TRUE(conv.getConvDetails().empty());
        const auto messages = alerts();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(dtpVORNStringUtils::toUTF8(messages[0].text), c.alert);
        server->server->clearInjections();
    }
}
