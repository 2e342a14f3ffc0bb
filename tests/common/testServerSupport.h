#pragma once
// The VORN test server run inside a test: http and https on free loopback ports, its https
// authority made for the run, and sample data of its own that a test may change.

#include "dbTestSupport.h"

#include "TestCertificates.h"
#include "TestServer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dbtest {

class RunningServer {
public:
    RunningServer() {
        char pattern[] = "/tmp/vorn-server-XXXXXX";
        folder = ::mkdtemp(pattern);
        std::filesystem::copy(VORN_TESTSERVER_DATA, folder + "/data", std::filesystem::copy_options::recursive);
        EXPECT_TRUE(vorntest::createTestCertificates(folder, certificates));
        EXPECT_TRUE(start());
    }
    ~RunningServer() {
        server->stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;
    // Stops the server and starts it afresh on new ports, so that it reads its changed data.
    bool restart() {
        server->stop();
        return start();
    }

    std::u16string http() const { return dtpVORNStringUtils::fromUTF8(server->httpUrl()); }
    std::u16string https() const { return dtpVORNStringUtils::fromUTF8(server->httpsUrl()); }
    // The authentication sample data, to be changed by a test.
    std::string authenticationData() const { return folder + "/data/AuthenticationWS.xml"; }
    // Makes the client trust the run's authority, as a site's own authority is trusted.
    void trustAuthority(const DataFolder& data) const {
        writeFile(data.path + "cacerts.local.pem", ReadFile(certificates.caFile));
    }
    size_t requests(const std::string& pathPart) const {
        size_t n = 0;
        for (const vorntest::JournalEntry& entry : server->journal()) n += entry.path.find(pathPart) != std::string::npos;
        return n;
    }

    std::string folder;
    vorntest::TestCertificates certificates;
    std::unique_ptr<vorntest::TestServer> server;

private:
    bool start() {
        vorntest::TestServerOptions options;
        options.dataDir = folder + "/data";
        options.httpPort = 0;
        options.httpsPort = 0;
        options.keyFile = certificates.serverKeyFile;
        server = std::make_unique<vorntest::TestServer>(options);
        return server->start();
    }
};

// The document saves among the requests, in order: the object write service's pre-writes and
// writes, and the uploads of document files.
inline std::vector<std::string> documentWriteCalls(const std::vector<vorntest::JournalEntry>& journal) {
    std::vector<std::string> calls;
    for (const vorntest::JournalEntry& entry : journal) {
        if (entry.path == "/IntegrationAPI/documentupload")
            calls.push_back("upload");
        else if (entry.path == "/IntegrationAPI/ObjectWriteWS")
            for (const char* operation : {"preDocumentWrite", "documentWrite"})
                if (entry.body.find(std::string("<objw:") + operation + ">") != std::string::npos)
                    calls.push_back(operation);
    }
    return calls;
}

// A whole HTTP reply with the SOAP body, sent instead of the service's answer to a request whose
// path contains path.
inline vorntest::Injection soapReply(const std::string& path, const std::string& namespaces, const std::string& body) {
    const std::string envelope =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
        "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" " +
        namespaces + "><SOAP-ENV:Body>" + body + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    vorntest::Injection injection;
    injection.kind = vorntest::Injection::Kind::Raw;
    injection.path = path;
    injection.body = "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " +
                     std::to_string(envelope.size()) + "\r\nConnection: close\r\n\r\n" + envelope;
    return injection;
}

}  // namespace dbtest
