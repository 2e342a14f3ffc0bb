// Tests of SOAP call preparation, fault texts and the retry rule.
#include "ScopedInstall.h"
#include "SoapRetryCounter.h"
#include "dbTestSupport.h"
#include "dtpConnectionData.h"
#include "dtpPerformance.h"
#include "dtpSoapCall.h"
#include "dtpSoapProxy.h"
#include "dtpTrustStore.h"
#include "TestCertificates.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <stdsoap2.h>
#include <sys/stat.h>

#include <set>
#include <string>

using dbtest::DataFolder;
using dbtest::Settings;

namespace {
// Sets nothing but the server, so a test adds any further field it needs, such as the access
// token, by itself.
dtpConnectionData serverOnly(const std::u16string& server) {
    dtpConnectionData connection;
    connection.server = server;
    return connection;
}
}  // namespace

TEST(dtpSoapCall, EndpointFromTheConfiguredServer) {
    // The scheme, host and port of this base address are the placeholder that getEndpoint swaps
    // for the configured server; the path stays as it is. The server text goes in unchanged, so
    // one that ends in a slash gives a double slash before the path.
    const char* kAuth = "http://serverip:80/IntegrationAPI/AuthenticationWS";
    const struct {
        const char16_t* server;
        const char* endpoint;
        bool tls;
    } cases[] = {
        // A server without a scheme is reached over https.
        {u"vorn.example:8080", "https://vorn.example:8080/IntegrationAPI/AuthenticationWS", true},
        {u"127.0.0.1", "https://127.0.0.1/IntegrationAPI/AuthenticationWS", true},
        {u"http://vorn.example:8080", "http://vorn.example:8080/IntegrationAPI/AuthenticationWS", false},
        {u"https://vorn.example", "https://vorn.example/IntegrationAPI/AuthenticationWS", true},
        // An upper-case scheme is not a scheme to this rule: it is put after "https://".
        {u"HTTPS://vorn.example", "https://HTTPS://vorn.example/IntegrationAPI/AuthenticationWS", true},
        {u"https://vorn.example/", "https://vorn.example//IntegrationAPI/AuthenticationWS", true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so a call that left the flag untouched
        // would fail the check below.
        bool tls = !c.tls;
        EXPECT_EQ(getEndpoint(kAuth, serverOnly(c.server), tls), c.endpoint);
        EXPECT_EQ(tls, c.tls) << c.endpoint;
    }
}

TEST(dtpSoapCall, EndpointWithoutPlaceholderIsReportedAndKept) {
    // Turns on error logging for the source under test, since the report is looked up in the log
    // below.
    DataFolder data(Settings{{"generic/dbinterface/dtpSoapCall.cpp", "error"}});
    // The server is an https one and the flag starts true, so the later check shows only that the
    // call does not clear it.
    bool tls = true;
    EXPECT_EQ(getEndpoint("http://fixed/IntegrationAPI/X", serverOnly(u"https://a"), tls), "http://fixed/IntegrationAPI/X");
    EXPECT_TRUE(tls);
    EXPECT_NE(data.log().find("Base end point configuration wrong http://fixed/IntegrationAPI/X"), std::string::npos);
}

TEST(dtpSoapCall, PreparationSetsEndpointTimeoutsTokenAndTiming) {
    DataFolder data;
    data.changeSettings([](dtpVORNAppDataHolder& s) { s.STO = 42; });
    // Nothing has to listen on this port: the test prepares calls and sends none.
    dtpConnectionData connection = serverOnly(u"http://127.0.0.1:9");
    connection.accessToken = "the-token";
    {
        // The proxy lives in its own block because its end closes the timing record, which the
        // check after the block relies on.
        dtpSoapProxy proxy("AuthenticationWS");
        EXPECT_TRUE(prepareSoapCall(proxy.soap_endpoint, connection, proxy.soap, "probe::operation", u"object 7"));
        EXPECT_STREQ(proxy.soap_endpoint, "http://127.0.0.1:9/IntegrationAPI/AuthenticationWS");
        EXPECT_EQ(proxy.soap->recv_timeout, 42);
        EXPECT_TRUE(proxy.soap->omode & SOAP_IO_KEEPALIVE);
        EXPECT_TRUE(proxy.soap->imode & SOAP_C_UTFSTRING);
        EXPECT_STREQ(proxy.soap->bearer, "the-token");
        // maxlevel limits how deeply received XML may nest. The test pins a range, not one value,
        // so the limit can be tuned between 100 and 1000.
        EXPECT_GE(proxy.soap->maxlevel, 100u);
        EXPECT_LE(proxy.soap->maxlevel, 1000u);
        ASSERT_NE(proxy.soap->user, nullptr);
        const dtpPerformance::Record* open = dtpPerformance::Item::findActiveRecord();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open->subCategory, u"probe::operation");
        EXPECT_EQ(open->information, u"object 7");
    }
    // Cleaning up the context ends the call's timing record.
    EXPECT_EQ(dtpPerformance::Item::findActiveRecord(), nullptr);

    // An empty token must leave bearer null, not pointing to an empty string. A new proxy is used,
    // so the token of the first call cannot linger in the context.
    connection.accessToken.clear();
    dtpSoapProxy proxy("AuthenticationWS");
    prepareSoapCall(proxy.soap_endpoint, connection, proxy.soap, "probe::operation", u"");
    EXPECT_EQ(proxy.soap->bearer, nullptr);
}

// Every certificate of the set-up's store is of the built-in set or the site's: none of the
// machine's certificate store comes with them.
TEST(dtpSoapCall, HttpsTrustsTheBuiltInSetAndTheLocalAuthorityOnly) {
    DataFolder data;
    const std::string folder = data.path + "authority";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    vorntest::TestCertificates local;
    ASSERT_TRUE(vorntest::createTestCertificates(folder, local));
    // The authority has to be in the data folder under this name before the trust store is asked
    // for its certificates below.
    dbtest::writeFile(data.path + "cacerts.local.pem", ReadFile(local.caFile));
    // Reduces a store to its subject names, so two stores compare equal whatever the order of
    // their certificates. The get0 calls lend pointers that stay owned by the store, so nothing is
    // freed here; objects that are not certificates, such as revocation lists, give null and are
    // skipped.
    const auto subjects = [](X509_STORE* store) {
        std::set<std::string> names;
        STACK_OF(X509_OBJECT)* objects = X509_STORE_get0_objects(store);
        for (int i = 0; i < sk_X509_OBJECT_num(objects); ++i)
            if (X509* certificate = X509_OBJECT_get0_X509(sk_X509_OBJECT_value(objects, i))) {
                char name[256] = {};
                X509_NAME_oneline(X509_get_subject_name(certificate), name, sizeof name);
                names.insert(name);
            }
        return names;
    };
    // The reference is a context filled by the trust store directly. Its names are copied out as
    // strings, so it can be freed before the comparison.
    SSL_CTX* expected = SSL_CTX_new(TLS_client_method());
    ASSERT_TRUE(dtpTrustStore::getInstance().useIn(expected));
    const std::set<std::string> trusted = subjects(SSL_CTX_get_cert_store(expected));
    SSL_CTX_free(expected);
    // Without this check the comparison at the end would also pass if both stores lacked the local
    // authority.
    EXPECT_EQ(trusted.count("/O=VORN test/CN=VORN test authority"), 1u);

    dtpSoapProxy proxy("AuthenticationWS");
    ASSERT_TRUE(prepareSoapCall(proxy.soap_endpoint, serverOnly(u"https://127.0.0.1:9"), proxy.soap, "probe::tls", u""));
    ASSERT_NE(proxy.soap->ctx, nullptr);
    EXPECT_EQ(subjects(SSL_CTX_get_cert_store(proxy.soap->ctx)), trusted);
}

TEST(dtpSoapCall, FaultText) {
    dtpSoapProxy proxy("AuthenticationWS");
    struct soap* soap = proxy.soap;
    EXPECT_EQ(getSoapFaultText(nullptr), "");
    EXPECT_EQ(getSoapFaultText(soap), "");

    // The soap_fault helpers give the address of the fault's fields, creating the fault if there
    // is none, so assigning through them stands in for a received fault.
    soap->error = SOAP_SVR_FAULT;
    *soap_faultcode(soap) = "SOAP-ENV:Server";
    *soap_faultstring(soap) = "it broke";
    *soap_faultdetail(soap) = "deep inside";
    EXPECT_EQ(getSoapFaultText(soap), "SOAP FAULT: SOAP-ENV:Server it broke\nDetail: deep inside");

    // An HTTP 401 asks to connect again instead of showing the detail.
    soap->status = 401;
    EXPECT_EQ(getSoapFaultText(soap),
              "SOAP FAULT: SOAP-ENV:Server it broke\n\nPlease re-authenticate using \"Connect to DB...\"");

    // Without a received fault, the engine's own text for the error is used.
    dtpSoapProxy other("AuthenticationWS");
    // A second proxy is needed because the first one already holds fault strings. Only the prefix
    // and the presence of further text are checked, as the wording belongs to the engine.
    other.soap->error = 503;
    const std::string text = getSoapFaultText(other.soap);
    EXPECT_EQ(text.rfind("SOAP FAULT: ", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("SOAP FAULT: ").size());
}

// Drives the retry rule without a server: the error is put into the context by hand and the
// counter is asked until it refuses.
class SoapRetryCounterTest : public testing::Test {
protected:
    // Returns the number of sendings, the first one included: with error 503 and a maximum of 5,
    // retry agrees five times and the result is 6. Without a fault code none is written, which
    // covers a server fault that names no code.
    int attempts(int error, int32_t maximum, const char* faultCode = nullptr) {
        data.changeSettings([maximum](dtpVORNAppDataHolder& s) { s.MSR = maximum; });
        dtpSoapProxy proxy("AuthenticationWS");
        proxy.soap->error = error;
        if (faultCode) *soap_faultcode(proxy.soap) = faultCode;
        SoapRetryCounter retries;
        int sent = 1;
        while (retries.retry(proxy.soap)) ++sent;
        return sent;
    }

    DataFolder data{Settings{{"generic/dbinterface/SoapRetryCounter.cpp", "info"}}};
    // Declared ahead of the sleeper, whose lambda fills it: members are destroyed in reverse
    // order, so the vector outlives the lambda.
    std::vector<std::chrono::milliseconds> pauses;
    // Records each pause instead of waiting; five real retries would take 50 seconds.
    ScopedSetting<SoapRetryCounter::Sleeper> sleeper{
        SoapRetryCounter::setSleeper, [this](std::chrono::milliseconds pause) { pauses.push_back(pause); }};
};

TEST_F(SoapRetryCounterTest, ServerErrorsAreRetriedUpToTheMaximum) {
    EXPECT_EQ(attempts(503, 5), 6);
    EXPECT_EQ(pauses.size(), 5u);
    // The pause stays the same from the first retry to the last; it does not grow.
    for (auto pause : pauses) EXPECT_EQ(pause, std::chrono::milliseconds(10000));
    const std::string log = data.log();
    for (int n = 1; n <= 5; ++n)
        EXPECT_NE(log.find("Retrying (" + std::to_string(n) + "/5) in 10 seconds."), std::string::npos) << n;
    EXPECT_EQ(log.find("Retrying (6/5)"), std::string::npos);
    EXPECT_NE(log.find("INF "), std::string::npos);
}

// With a maximum of 2, three sendings mean the error is retried and one means it is final. Status
// 598 is the last one retried, and a server fault counts only with a Server or Receiver code in
// the envelope's own namespace.
TEST_F(SoapRetryCounterTest, OnlyServerFaultsAndStatus500To598) {
    const struct {
        int error;
        const char* code;
        int sent;
    } cases[] = {
        {SOAP_SVR_FAULT, "SOAP-ENV:Server", 3},
        {SOAP_SVR_FAULT, "SOAP-ENV:Receiver", 3},
        // A Server code of another namespace is the application's own answer.
        {SOAP_SVR_FAULT, "x:Server", 1},
        {SOAP_SVR_FAULT, "\"urn:app\":Server", 1},
        {SOAP_SVR_FAULT, nullptr, 1},
        {500, nullptr, 3},
        {598, nullptr, 3},
        {599, nullptr, 1},
        {404, nullptr, 1},
        {401, nullptr, 1},
        {SOAP_CLI_FAULT, "SOAP-ENV:Client", 1},
        {SOAP_FAULT, nullptr, 1},
        {SOAP_OK, nullptr, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(attempts(c.error, 2, c.code), c.sent) << c.error << " " << (c.code ? c.code : "");
}

TEST_F(SoapRetryCounterTest, NoRetriesWhenSwitchedOff) {
    // A negative maximum means no retries, just like zero, and not an unlimited number.
    EXPECT_EQ(attempts(503, -1), 1);
    EXPECT_EQ(attempts(503, 0), 1);
    EXPECT_TRUE(pauses.empty());
}

TEST(SoapRetryCounterOptions, MaximumComesFromTheLogOptions) {
    int pauses = 0;
    const ScopedSetting sleeper(SoapRetryCounter::setSleeper, [&](std::chrono::milliseconds) { ++pauses; });
    const struct {
        const char* value;
        int sent;
    } cases[] = {{"3", 4}, {"0", 1}, {"", 6}};
    for (const auto& c : cases) {
        // The empty value stands for the option being absent, which leaves the default of 5
        // retries and so 6 sendings.
        DataFolder data(Settings{}, *c.value ? Settings{{"maxSOAPRetries", c.value}} : Settings{});
        dtpSoapProxy proxy("AuthenticationWS");
        proxy.soap->error = 503;
        SoapRetryCounter retries;
        int sent = 1;
        while (retries.retry(proxy.soap)) ++sent;
        EXPECT_EQ(sent, c.sent) << c.value;
    }
    // One pause for each retry, summed over the three cases, as the counter is not reset between
    // them.
    EXPECT_EQ(pauses, 3 + 0 + 5);
}
