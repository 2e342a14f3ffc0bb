#pragma once
// What the benches against the VORN test server share: a temporary folder with the plug-in's
// data folder (a quiet log) and a copy of the sample data, the test server on it over http and
// https (with its own authority, which the plug-in then trusts), and a log-in as "demo".

#include "TestCertificates.h"
#include "TestServer.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

class BenchServer {
public:
    BenchServer() = default;
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;
    ~BenchServer() {
        dtpDBInterface::getInstance().updateAccessToken("");
        if (server_) server_->stop();
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

    // prepareData may change the copy of the sample data before the server starts. False, told on
    // stderr under the bench's name, when the server cannot be started or logged in to.
    bool start(const char* bench, const std::function<void(const std::string& dataDir)>& prepareData, bool https) {
        if (startAndLogIn(prepareData, https)) return true;
        std::fprintf(stderr, "%s: the test server could not be started or logged in to\n", bench);
        return false;
    }

    vorntest::TestServer& server() { return *server_; }

    // Requests whose body names the operation, and the connections they came on.
    size_t requests(const std::string& operation, std::set<int>* connections = nullptr) const {
        size_t count = 0;
        for (const vorntest::JournalEntry& entry : server_->journal()) {
            if (entry.body.find(operation) == std::string::npos) continue;
            ++count;
            if (connections) connections->insert(entry.connection);
        }
        return count;
    }

private:
    bool startAndLogIn(const std::function<void(const std::string& dataDir)>& prepareData, bool https) {
        char pattern[] = "/tmp/vorn-bench-XXXXXX";
        if (!mkdtemp(pattern)) return false;
        folder_ = pattern;
        const std::string data = folder_ + "/server-data";
        std::filesystem::copy(VORN_TESTSERVER_DATA, data, std::filesystem::copy_options::recursive);
        if (prepareData) prepareData(data);

        const std::string plugin = folder_ + "/plugin/";
        std::filesystem::create_directories(plugin + "logs");
        std::ofstream(plugin + "inVORNLogOptions.xml") << "<dtpLogOptions/>\n";
        dtpVORNAppDataHolder settings;
        settings.PF = dtpVORNStringUtils::fromUTF8(plugin);
        dtpVORNUtils::setVORNAppDataHolder(settings);
        dtpLog::getInstance().configure();

        vorntest::TestServerOptions options{data, 0, -1, ""};
        if (https) {
            vorntest::TestCertificates certificates;
            if (!vorntest::createTestCertificates(folder_, certificates)) return false;
            options.httpsPort = 0;
            options.keyFile = certificates.serverKeyFile;
            // The plug-in trusts a site's own authority when it is in this file of its data folder.
            std::filesystem::copy_file(certificates.caFile, plugin + "cacerts.local.pem");
        }
        server_ = std::make_unique<vorntest::TestServer>(options);
        if (!server_->start()) return false;
        const std::string url = https ? server_->httpsUrl() : server_->httpUrl();
        return dtpDBInterface::getInstance().authenticate(dtpVORNStringUtils::fromUTF8(url), u"demo", "demo", u"", 0,
                                                          u"", "");
    }

    std::string folder_;
    std::unique_ptr<vorntest::TestServer> server_;
};
