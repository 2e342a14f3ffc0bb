// The authentication service against the running VORN test server, over http and https, and the
// server's journal and control endpoint.

#include "SoapContext.h"
#include "TestCertificates.h"
#include "TestServer.h"
#include "dtpOwners.h"
#include "vornSoap.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

// Drives the test server with the generated SOAP stubs and with hand-written HTTP messages, and
// checks its replies, its journal and the failures it is told to inject. The TestServerTest
// fixture makes certificates and starts a new server on free http and https ports for each test,
// so no journal or injection carries over. The TestServerData tests start http servers on folders
// of their own, and the last test spawns the program as a separate process. A refused login comes
// back as a status text in an ordinary reply, while faults and transport failures come back as the
// stub's return code.
class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X with the characters it chose, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/vorn-testserver-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// One SOAP context and the login call made with it. Tests reach through get() to set TLS or a
// bearer token before calling, and to read the fault text after a call that failed.
class Client {
public:
    Client() {
        // Positive gSOAP timeouts are in seconds. They make a server that does not answer fail the
        // test instead of hanging it, and they are far above the 300 ms delay that one test
        // injects.
        soap_->connect_timeout = 5;
        soap_->recv_timeout = 5;
        soap_->send_timeout = 5;
    }
    struct soap* get() { return soap_; }

    // Logs in at baseUrl; returns the stub's code and the reply's status.
    int authenticate(const std::string& baseUrl, const char* user, const char* password, std::string& status) {
        // The request holds pointers to these strings, so they must live until the stub returns. A
        // null user or password leaves its pointer null, which is a missing value and not the same
        // as an empty one.
        std::string userText = user ? user : "", passwordText = password ? password : "";
        auth__UserDetail detail;
        detail.userName = user ? &userText : nullptr;
        detail.password = password ? &passwordText : nullptr;
        _auth__authenticateResponse response;
        const std::string endpoint = baseUrl + "/IntegrationAPI/AuthenticationWS";
        const int code = soap_call___auth__authenticate(soap_, endpoint.c_str(), nullptr, &detail, response);
        // The status is emptied on a failed call, so a text left from an earlier login cannot pass
        // for the answer to this one.
        status = code == SOAP_OK && response._result ? response._result->status : "";
        lastReply_ = code == SOAP_OK ? response._result : nullptr;
        return code;
    }
    // The reply of the last login, or null when that call failed. It lives in memory of this
    // client's SOAP context, so read it while the client exists.
    const auth__AuthReply* lastReply() const { return lastReply_; }

private:
    // Must stay declared before soap_, whose initialiser takes its pointer from it: members are
    // initialised in the order of their declaration.
    SoapContext owned_;
    struct soap* soap_ = owned_.get();
    const auth__AuthReply* lastReply_ = nullptr;
};

// What http() got back. The status stays 0 when the transfer itself failed, which no test takes
// for an HTTP status it expects.
struct HttpReply {
    long status = 0;
    std::string body;
};

// A plain HTTP request: to the control endpoint, or a SOAP message (POST) written by hand.
HttpReply http(const char* method, const std::string& url, const std::string& body = "") {
    HttpReply reply;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
    curl_slist* headers = nullptr;
    if (std::string(method) == "POST") headers = curl_slist_append(headers, "Content-Type: text/xml; charset=utf-8");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // The request body goes through the POST options for PUT as well; CURLOPT_CUSTOMREQUEST above
    // puts the real method name on the request line. libcurl does not copy the body, which is fine
    // here because the caller's string outlives the transfer.
    if (std::string(method) == "PUT" || std::string(method) == "POST") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        // With the size given, libcurl does not look for a terminating zero, and an empty body is
        // sent as one of 0 bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
    // The plus turns the lambda into a plain function pointer, which is needed because
    // curl_easy_setopt takes variable arguments and would not convert it. Returning fewer bytes
    // than were delivered would make libcurl abort the transfer.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* out) {
        static_cast<std::string*>(out)->append(data, size * n);
        return size * n;
    });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    if (curl_easy_perform(curl) == CURLE_OK) curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.status);
    curl_easy_cleanup(curl);
    // The handle only refers to the header list, so the list is freed after the transfer and after
    // the handle.
    curl_slist_free_all(headers);
    return reply;
}

class TestServerTest : public ::testing::Test {
protected:
    // The certificates come first, as the server is given the key file made here. Both ports are
    // passed as 0, and the checks that follow make sure real ones were chosen. A failed ASSERT
    // here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(vorntest::createTestCertificates(tls_.path(), certificates_));
        server_ = std::make_unique<vorntest::TestServer>(vorntest::TestServerOptions{
            VORN_TESTSERVER_DATA, 0, 0, certificates_.serverKeyFile});
        ASSERT_TRUE(server_->start());
        ASSERT_GT(server_->httpPort(), 0);
        ASSERT_GT(server_->httpsPort(), 0);
    }
    void TearDown() override { server_->stop(); }

    // Members are destroyed in reverse order, so the server goes before the folder that holds its
    // key file is removed.
    TempDir tls_;
    vorntest::TestCertificates certificates_;
    std::unique_ptr<vorntest::TestServer> server_;
};

}  // namespace

TEST_F(TestServerTest, AuthenticatesOverHttpAndJournalsTheRequest) {
    Client client;
    std::string status;
    ASSERT_EQ(client.authenticate(server_->httpUrl(), "demo", "demo", status), SOAP_OK);
    EXPECT_EQ(status, "OK");
    const auth__AuthReply* reply = client.lastReply();
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->version, "8.13.0");
    // The folder the server serves media from: the catalogue's media lie below it.
    EXPECT_EQ(reply->defaultAssetPath, std::filesystem::weakly_canonical(VORN_TESTSERVER_DATA).string());
    EXPECT_TRUE(std::filesystem::is_regular_file(reply->defaultAssetPath + "/assets/hexbolt-m8.png"));
    ASSERT_EQ(reply->configValues.size(), 4u);
    EXPECT_EQ(reply->configValues[0]->name, "DTPSettingsTableSkipEmptyCellEntry");
    EXPECT_EQ(reply->configValues[0]->value, "true");

    const auto journal = server_->journal();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].path, "/IntegrationAPI/AuthenticationWS");
    // The login passes no SOAP action, and the journal shows that as an empty text.
    EXPECT_EQ(journal[0].soapAction, "");
    // The password stands first because the generated code writes the elements in its own order,
    // although authenticate() sets the user name first.
    EXPECT_NE(journal[0].body.find("<auth:authenticate><in0><password>demo</password><userName>demo</userName>"
                                   "</in0></auth:authenticate>"),
              std::string::npos)
        << journal[0].body;
}

TEST_F(TestServerTest, RefusedLoginsAndBearerTokens) {
    Client client;
    std::string status;
    ASSERT_EQ(client.authenticate(server_->httpUrl(), "demo", "wrong", status), SOAP_OK);
    EXPECT_EQ(status, "Login failed: wrong password for user demo");
    ASSERT_EQ(client.authenticate(server_->httpUrl(), "nobody", "demo", status), SOAP_OK);
    EXPECT_EQ(status, "Login failed: unknown user nobody");
    // Only the refusal is checked here: the wording for a login without user and password is left
    // open.
    ASSERT_EQ(client.authenticate(server_->httpUrl(), nullptr, nullptr, status), SOAP_OK);
    EXPECT_NE(status, "OK");
    // The user name holds a two-byte UTF-8 letter, and the password a space and characters that
    // XML must escape. The login succeeds only if both reach the server unchanged.
    ASSERT_EQ(client.authenticate(server_->httpUrl(), "j\xc3\xbcrgen", "p&<\"w >", status), SOAP_OK);
    EXPECT_EQ(status, "OK");

    Client withToken;
    // gSOAP sends this as an HTTP Authorization header, so the login succeeds without a user name
    // or password in the message.
    withToken.get()->bearer = "demo-access-token";
    ASSERT_EQ(withToken.authenticate(server_->httpUrl(), nullptr, nullptr, status), SOAP_OK);
    EXPECT_EQ(status, "OK");
    // Four logins came before this one on the same server, hence the newest entry and not the
    // first.
    EXPECT_EQ(server_->journal().back().bearer, "demo-access-token");
}

TEST_F(TestServerTest, GetConfigSetting) {
    Client client;
    std::string user = "demo", password = "demo";
    auth__UserDetail detail;
    detail.userName = &user;
    detail.password = &password;
    const std::string endpoint = server_->httpUrl() + "/IntegrationAPI/AuthenticationWS";
    // Deduction turns the literals into const char*, so both tuples have the same type, which the
    // braced list needs. An unknown setting is not a fault: the call succeeds, with the refusal in
    // the status and an empty value.
    for (const auto& [name, status, value] : {std::tuple{"ServerName", "OK", "VORN test server"},
                                              std::tuple{"NoSuchSetting", "Unknown setting", ""}}) {
        _auth__getConfigSettingResponse response;
        ASSERT_EQ(soap_call___auth__getConfigSetting(client.get(), endpoint.c_str(), nullptr, &detail, name, response),
                  SOAP_OK);
        ASSERT_NE(response._result, nullptr);
        EXPECT_EQ(response._result->status, status);
        EXPECT_EQ(response._result->value, value);
    }
}

TEST_F(TestServerTest, AuthenticatesOverHttpsWithTheTestAuthority) {
    Client client;
    // Only the authority's file is given, as the client shows no certificate of its own. With the
    // default flags gSOAP checks the server's certificate against that authority, so this call
    // must come before the first https request.
    ASSERT_EQ(soap_ssl_client_context(client.get(), SOAP_SSL_DEFAULT, nullptr, nullptr, certificates_.caFile.c_str(),
                                      nullptr, nullptr),
              SOAP_OK);
    std::string status;
    ASSERT_EQ(client.authenticate(server_->httpsUrl(), "demo", "demo", status), SOAP_OK);
    EXPECT_EQ(status, "OK");
    ASSERT_EQ(server_->journal().size(), 1u);
}

TEST_F(TestServerTest, UntrustedServerCertificateFailsCleanly) {
    // A second authority, made in its own folder, that did not sign the certificate of the running
    // server.
    TempDir otherDir;
    vorntest::TestCertificates other;
    ASSERT_TRUE(vorntest::createTestCertificates(otherDir.path(), other));
    Client client;
    ASSERT_EQ(soap_ssl_client_context(client.get(), SOAP_SSL_DEFAULT, nullptr, nullptr, other.caFile.c_str(), nullptr,
                                      nullptr),
              SOAP_OK);
    std::string status;
    EXPECT_EQ(client.authenticate(server_->httpsUrl(), "demo", "demo", status), SOAP_SSL_ERROR);
    EXPECT_EQ(status, "");
    // The TLS handshake fails before any HTTP is sent, so there is no request to record.
    EXPECT_TRUE(server_->journal().empty());

    // The server goes on serving clients that trust it.
    Client trusting;
    ASSERT_EQ(soap_ssl_client_context(trusting.get(), SOAP_SSL_DEFAULT, nullptr, nullptr,
                                      certificates_.caFile.c_str(), nullptr, nullptr),
              SOAP_OK);
    EXPECT_EQ(trusting.authenticate(server_->httpsUrl(), "demo", "demo", status), SOAP_OK);
}

// Injections are used up in the order they were put, one per request. Here that is a server fault,
// a client fault, status 503 twice because of count=2, a raw SOAP 1.2 fault, a raw cut-off reply
// and a delay, which cover logins one to seven. The eighth is answered normally, which also shows
// that the two injections refused with 400 were not queued.
TEST_F(TestServerTest, ControlEndpointInjectsFaultsStatusesRawRepliesAndDelays) {
    const std::string control = server_->httpUrl() + "/control/inject";
    ASSERT_EQ(http("PUT", control + "?kind=fault&code=Server&text=try%20again").status, 200);
    ASSERT_EQ(http("PUT", control + "?kind=fault&code=Client&text=bad").status, 200);
    ASSERT_EQ(http("PUT", control + "?kind=status&status=503&count=2", "busy").status, 200);
    // Receiver is the SOAP 1.2 name for what SOAP 1.1 calls Server, so the stub is expected to
    // report the same code for it as for the first injected fault.
    const std::string soap12Fault =
        "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body><env:Fault><env:Code>"
        "<env:Value>env:Receiver</env:Value></env:Code><env:Reason><env:Text xml:lang=\"en\">later</env:Text>"
        "</env:Reason></env:Fault></env:Body></env:Envelope>";
    ASSERT_EQ(http("PUT", control + "?kind=raw",
                   "HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/soap+xml\r\nContent-Length: " +
                       std::to_string(soap12Fault.size()) + "\r\n\r\n" + soap12Fault)
                  .status,
              200);
    // The header announces 500 bytes but only 12 follow, so the client finds the reply ending in
    // the middle of the body.
    ASSERT_EQ(http("PUT", control + "?kind=raw", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n<soapenv:Env").status,
              200);
    ASSERT_EQ(http("PUT", control + "?kind=delay&delay=300").status, 200);
    EXPECT_EQ(http("PUT", control + "?kind=teapot").status, 400);
    EXPECT_EQ(http("PUT", control + "?kind=status&status=9999").status, 400);

    Client client;
    std::string status;
    EXPECT_EQ(client.authenticate(server_->httpUrl(), "demo", "demo", status), SOAP_SVR_FAULT);
    EXPECT_STREQ(*soap_faultstring(client.get()), "try again");
    EXPECT_EQ(client.authenticate(server_->httpUrl(), "demo", "demo", status), SOAP_CLI_FAULT);
    EXPECT_EQ(client.authenticate(server_->httpUrl(), "demo", "demo", status), 503);
    EXPECT_EQ(client.authenticate(server_->httpUrl(), "demo", "demo", status), 503);
    EXPECT_EQ(client.authenticate(server_->httpUrl(), "demo", "demo", status), SOAP_SVR_FAULT);
    EXPECT_STREQ(*soap_faultstring(client.get()), "later");
    EXPECT_NE(client.authenticate(server_->httpUrl(), "demo", "demo", status), SOAP_OK);  // truncated reply
    // Taken just before the call, so that the measured time covers the whole delay. The delayed
    // reply is otherwise a normal one.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(client.authenticate(server_->httpUrl(), "demo", "demo", status), SOAP_OK);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
    EXPECT_EQ(client.authenticate(server_->httpUrl(), "demo", "demo", status), SOAP_OK);
    EXPECT_EQ(status, "OK");

    // Injections limited to a path leave other paths alone, and can be dropped.
    ASSERT_EQ(http("PUT", control + "?kind=status&status=500&count=0&path=ObjectRetrievalWS").status, 200);
    EXPECT_EQ(client.authenticate(server_->httpUrl(), "demo", "demo", status), SOAP_OK);
    ASSERT_EQ(http("DELETE", control).status, 200);

    const HttpReply journal = http("GET", server_->httpUrl() + "/control/journal");
    EXPECT_EQ(journal.status, 200);
    // Nine logins were sent up to here: seven that met an injection, one plain, and one while the
    // injection for the other path was in place.
    EXPECT_NE(journal.body.find("sequence=\"9\""), std::string::npos) << journal.body;
    // The journal is XML itself, so the markup of a recorded message appears escaped in it.
    EXPECT_NE(journal.body.find("&lt;auth:authenticate&gt;"), std::string::npos);
    EXPECT_EQ(http("DELETE", server_->httpUrl() + "/control/journal").status, 200);
    EXPECT_TRUE(server_->journal().empty());
    EXPECT_EQ(http("GET", server_->httpUrl() + "/control/nothing").status, 404);
}

// The server reads a request's items by their element names, as a schema-validating server does:
// in any order, a missing optional one as missing; a missing required item, an unknown item and an
// unknown operation are the client's fault, never answered with data.
TEST_F(TestServerTest, ReadsRequestItemsByNameAndRefusesMalformedRequests) {
    // Wraps an operation in a SOAP 1.1 envelope. It declares the prefixes of both services, so the
    // same wrapper serves table types and object retrieval.
    const auto envelope = [](const std::string& operation) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="
               "\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:tableType=\"urn:TableTypeWS\" "
               "xmlns:obj=\"urn:ObjectRetrievalWS\"><SOAP-ENV:Body>" +
               operation + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    };
    const std::string user = "<userDetail><userName>demo</userName><password>demo</password></userDetail>";
    // Left open after the search string: a case adds its search types, or none, and then closes
    // both elements.
    const std::string search = "<obj:search><UserDetail_1><userName>demo</userName><password>demo</password>"
                               "</UserDetail_1><SearchParameters_2 caseSensitive=\"false\" firstResult=\"0\" "
                               "resultCount=\"0\" searchFreeText=\"false\"><contextID>ctx-en</contextID>"
                               "<searchString>bolt</searchString>";
    const std::string clientFault = "<faultcode>SOAP-ENV:Client</faultcode>";
    // One message and the answer it must get. Refusals come as HTTP 500 with a SOAP fault, a
    // failed login among them, unlike in the authentication service. The envelope cut short keeps
    // 250 characters: the wrapper before the operation takes 199, so the text breaks off inside
    // the closing tag of the user name.
    struct Case {
        const char* label;
        std::string service;
        std::string message;
        int status;         // 200: answered with the data, else refused with a client fault
        std::string text;   // answered: a text of the data; refused: a text of the fault string
    } cases[] = {
        {"in order", "TableTypeWS",
         envelope("<tableType:getList>" + user +
                  "<parentID></parentID><contextID>ctx-en</contextID><workspaceID/></tableType:getList>"),
         200, "TT-product"},
        {"in another order", "TableTypeWS",
         envelope("<tableType:getList><workspaceID/><contextID>ctx-en</contextID><parentID/>" + user +
                  "</tableType:getList>"),
         200, "TT-product"},
        {"without user detail", "TableTypeWS",
         envelope("<tableType:getList><parentID/><contextID>ctx-en</contextID><workspaceID/></tableType:getList>"), 500,
         "Login failed"},
        {"wrong password", "TableTypeWS",
         envelope("<tableType:getList><userDetail><userName>demo</userName><password>x</password></userDetail>"
                  "<parentID/><contextID>ctx-en</contextID><workspaceID/></tableType:getList>"),
         500, "Login failed"},
        {"without a required item", "TableTypeWS",
         envelope("<tableType:getList>" + user + "<contextID>ctx-en</contextID><workspaceID/></tableType:getList>"), 500,
         "Missing required item: getList/parentID"},
        {"without a required attribute", "ObjectRetrievalWS",
         envelope("<obj:search><UserDetail_1><userName>demo</userName><password>demo</password></UserDetail_1>"
                  "<SearchParameters_2 caseSensitive=\"false\" resultCount=\"0\" searchFreeText=\"false\">"
                  "<searchTypes>1</searchTypes></SearchParameters_2></obj:search>"),
         500, "Missing required item: search/SearchParameters_2/@firstResult"},
        {"with an unknown item", "TableTypeWS",
         envelope("<tableType:getList>" + user +
                  "<parentID/><contextID>ctx-en</contextID><workspaceID/><x>1</x></tableType:getList>"),
         500, "'x'"},
        {"unknown operation", "TableTypeWS", envelope("<tableType:getEverything>" + user + "</tableType:getEverything>"),
         500, "tableType:getEverything"},
        // The schema asks for one search type at least.
        {"search without types", "ObjectRetrievalWS", envelope(search + "</SearchParameters_2></obj:search>"), 500,
         ""},
        {"search of products", "ObjectRetrievalWS",
         envelope(search + "<searchTypes>1</searchTypes></SearchParameters_2></obj:search>"), 200, "P-100"},
        // Every message read gets an answer, never a closed connection.
        {"not XML", "TableTypeWS", "hello, server", 500, "not a SOAP message"},
        {"an envelope cut short", "TableTypeWS",
         envelope("<tableType:getList>" + user + "<parentID/>").substr(0, 250), 500, "not a complete SOAP message"},
        {"another document", "TableTypeWS", "<html><body>hello</body></html>", 500, "not a SOAP message"},
        {"an empty body", "TableTypeWS", "", 500, ""},
    };
    for (const Case& c : cases) {
        const HttpReply reply = http("POST", server_->httpUrl() + "/IntegrationAPI/" + c.service, c.message);
        EXPECT_EQ(reply.status, c.status) << c.label << reply.body;
        // An empty text is found in any string, so for the cases that have one, only the status
        // and the fault code decide.
        EXPECT_NE(reply.body.find(c.text), std::string::npos) << c.label << reply.body;
        if (c.status == 200) continue;
        EXPECT_NE(reply.body.find(clientFault), std::string::npos) << c.label << reply.body;
        // A refusal must not carry data along with its fault.
        EXPECT_EQ(reply.body.find("TT-product"), std::string::npos) << c.label << reply.body;
    }
}

TEST(TestServerData, MissingSampleDataGivesServerFault) {
    TempDir empty;
    // The server starts even on an empty folder; the lack of data shows only when a request needs
    // it. Port -1 goes with an empty key file, as this test uses http alone.
    vorntest::TestServer server(vorntest::TestServerOptions{empty.path(), 0, -1, ""});
    ASSERT_TRUE(server.start());
    Client client;
    std::string status;
    EXPECT_EQ(client.authenticate(server.httpUrl(), "demo", "demo", status), SOAP_SVR_FAULT);
    EXPECT_STREQ(*soap_faultstring(client.get()), "sample data missing");
}

// The server keeps what it made of its sample files; a file changed, replaced or removed before a
// request is seen by that request, however small the change.
TEST(TestServerData, AChangedSampleFileIsSeenByTheNextRequest) {
    // Declared before the server, so the folder is removed only after the server is gone.
    TempDir folder;
    const std::string data = folder.path() + "/data", file = data + "/AuthenticationWS.xml";
    // The test rewrites and deletes a sample file, so it works on a copy and leaves the folder
    // that other tests serve from as it is.
    std::filesystem::copy(VORN_TESTSERVER_DATA, data, std::filesystem::copy_options::recursive);
    std::string original;
    {
        std::ifstream in(file);
        original.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Swaps the server's name in the original text, whatever the file holds at the moment. The 16
    // is the length of "VORN test server"; a new name may be longer or shorter.
    const auto withName = [&](const std::string& name) {
        std::string text = original;
        text.replace(text.find("VORN test server"), 16, name);
        return text;
    };
    // The stream is a temporary that closes at the end of the statement, so the whole text is in
    // the file before the next request is sent.
    const auto write = [](const std::string& path, const std::string& text) { std::ofstream(path) << text; };
    vorntest::TestServer server(vorntest::TestServerOptions{data, 0, -1, ""});
    ASSERT_TRUE(server.start());
    std::string user = "demo", password = "demo";
    auth__UserDetail detail;
    detail.userName = &user;
    detail.password = &password;
    const std::string endpoint = server.httpUrl() + "/IntegrationAPI/AuthenticationWS";
    Client client;
    // The server's name as the next request reads it; the fault text when there is none.
    const auto serverName = [&] {
        _auth__getConfigSettingResponse response;
        if (soap_call___auth__getConfigSetting(client.get(), endpoint.c_str(), nullptr, &detail, "ServerName",
                                               response) != SOAP_OK)
            return std::string(*soap_faultstring(client.get()));
        return response._result ? response._result->value : std::string();
    };
    // This first request also makes the server read the file. Without it the first change would
    // not be tested against anything the server had kept.
    ASSERT_EQ(serverName(), "VORN test server");
    // The cases run in this order on one server and one file, each starting from what the one
    // before left. The first new name has 16 characters like the old one, so the file size does
    // not give the change away. The last case brings the file back after its removal.
    const struct {
        const char* label;
        std::function<void()> change;
        const char* seen;
    } cases[] = {
        {"rewritten in place with as many bytes", [&] { write(file, withName("VORN TEST SERVER")); }, "VORN TEST SERVER"},
        {"replaced by renaming another file onto it",
         [&] {
             // Written under another name and then moved within the same folder, so the path goes
             // from the old file to a complete new one without being written to.
             write(data + "/replacement.tmp", withName("Renamed server"));
             std::filesystem::rename(data + "/replacement.tmp", file);
         },
         "Renamed server"},
        {"removed", [&] { std::filesystem::remove(file); }, "sample data missing"},
        {"written anew", [&] { write(file, original); }, "VORN test server"},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(serverName(), c.seen) << c.label;
        // The second request finds the file unchanged since the first, so an answer the server
        // kept must be as right as one freshly read.
        EXPECT_EQ(serverName(), c.seen) << c.label << ", asked again";
    }
}

TEST(TestServerProgram, StartsOnAFreePortServesAndStopsOnSignal) {
    const std::string program = std::string(VORN_BINARY_DIR) + "/tools/testserver/vorntestserver";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the write end of the pipe, and the child closes the read
    // end, which only the test uses.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const char* argv[] = {program.c_str(), "--port", "0", nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end. Otherwise fgets would wait forever if the program
    // ended without printing, because the pipe would never report its end.
    close(out[1]);
    const dtpFile output(fdopen(out[0], "r"));
    char line[256] = {};
    // Blocks until the program has printed its first line, which is the base URL with the port it
    // chose. The test thus needs no waiting time of its own.
    ASSERT_NE(fgets(line, sizeof line, output.get()), nullptr);
    std::string url(line);
    // Cuts the newline that fgets keeps: for "abc\n" the last other character is at 2, so erasing
    // starts at 3. For a line of newlines only, npos + 1 wraps to 0 and all of it goes.
    url.erase(url.find_last_not_of("\n") + 1);
    EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;

    Client client;
    std::string status;
    EXPECT_EQ(client.authenticate(url, "demo", "demo", status), SOAP_OK);
    EXPECT_EQ(status, "OK");

    // The program has to handle SIGTERM and exit by itself. If the signal's default action ended
    // it, WIFEXITED would be false and the check below would fail.
    kill(pid, SIGTERM);
    int exitStatus = -1;
    ASSERT_EQ(waitpid(pid, &exitStatus, 0), pid);
    EXPECT_TRUE(WIFEXITED(exitStatus) && WEXITSTATUS(exitStatus) == 0);
}
