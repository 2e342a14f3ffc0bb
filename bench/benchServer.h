#pragma once
// What the benches against the VORN test server share: a temporary folder with the plug-in's
// data folder (a quiet log) and a copy of the sample data, the test server on it over http and
// https (with its own authority, which the plug-in then trusts), and a log-in as "demo". The
// server runs in the bench's process (BenchServer) or as a process of its own
// (BenchServerProcess), as a real server does, for benches that measure the host's process alone.

#include "TestCertificates.h"
#include "TestServer.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <curl/curl.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace benchserver {

using PrepareData = std::function<void(const std::string& dataDir)>;

// A temporary folder holding a copy of the sample data (changed by prepareData) in "server-data"
// and the plug-in's data folder with a quiet log in "plugin", which the plug-in is set to use.
inline bool prepareFolder(std::string& folder, const PrepareData& prepareData) {
    char pattern[] = "/tmp/vorn-bench-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    folder = pattern;
    const std::string data = folder + "/server-data";
    std::filesystem::copy(VORN_TESTSERVER_DATA, data, std::filesystem::copy_options::recursive);
    if (prepareData) prepareData(data);

    const std::string plugin = folder + "/plugin/";
    std::filesystem::create_directories(plugin + "logs");
    std::ofstream(plugin + "inVORNLogOptions.xml") << "<dtpLogOptions/>\n";
    dtpVORNAppDataHolder settings;
    settings.PF = dtpVORNStringUtils::fromUTF8(plugin);
    dtpVORNUtils::setVORNAppDataHolder(settings);
    dtpLog::getInstance().configure();
    return true;
}

inline bool logIn(const std::string& url) {
    return dtpDBInterface::getInstance().authenticate(dtpVORNStringUtils::fromUTF8(url), u"demo", "demo", u"", 0, u"",
                                                      "");
}

// A home of the process's own for as long as it lives: the plug-in's working files (downloaded
// templates) would otherwise be shared with every other run on the machine, which overwrites and
// deletes them. Empty path when it could not be made.
class ScopedHome {
public:
    explicit ScopedHome(const char* prefix) {
        std::string pattern = std::string("/tmp/") + prefix + "-home-XXXXXX";
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
            setenv("HOME", path_.c_str(), 1);
        }
    }
    ~ScopedHome() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

inline void removeFolder(const std::string& folder) {
    dtpDBInterface::getInstance().updateAccessToken("");
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

}  // namespace benchserver

class BenchServer {
public:
    BenchServer() = default;
    BenchServer(const BenchServer&) = delete;
    BenchServer& operator=(const BenchServer&) = delete;
    ~BenchServer() {
        if (server_) server_->stop();
        benchserver::removeFolder(folder_);
    }

    // prepareData may change the copy of the sample data before the server starts. False, told on
    // stderr under the bench's name, when the server cannot be started or logged in to.
    bool start(const char* bench, const benchserver::PrepareData& prepareData, bool https) {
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
    bool startAndLogIn(const benchserver::PrepareData& prepareData, bool https) {
        if (!benchserver::prepareFolder(folder_, prepareData)) return false;
        vorntest::TestServerOptions options{folder_ + "/server-data", 0, -1, ""};
        if (https) {
            vorntest::TestCertificates certificates;
            if (!vorntest::createTestCertificates(folder_, certificates)) return false;
            options.httpsPort = 0;
            options.keyFile = certificates.serverKeyFile;
            // The plug-in trusts a site's own authority when it is in this file of its data folder.
            std::filesystem::copy_file(certificates.caFile, folder_ + "/plugin/cacerts.local.pem");
        }
        server_ = std::make_unique<vorntest::TestServer>(options);
        if (!server_->start()) return false;
        return benchserver::logIn(https ? server_->httpsUrl() : server_->httpUrl());
    }

    std::string folder_;
    std::unique_ptr<vorntest::TestServer> server_;
};

#ifdef VORN_TESTSERVER_PROGRAM
// The test server program over http, started for the bench and stopped with it; the bench reads
// its journal through the control endpoint.
class BenchServerProcess {
public:
    BenchServerProcess() = default;
    BenchServerProcess(const BenchServerProcess&) = delete;
    BenchServerProcess& operator=(const BenchServerProcess&) = delete;
    ~BenchServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        benchserver::removeFolder(folder_);
    }

    // As BenchServer::start, over http.
    bool start(const char* bench, const benchserver::PrepareData& prepareData) {
        if (benchserver::prepareFolder(folder_, prepareData) && startProgram() && benchserver::logIn(url_)) return true;
        std::fprintf(stderr, "%s: the test server could not be started or logged in to\n", bench);
        return false;
    }

    // The requests the server received since the last call (its journal, emptied). The journal
    // holds every request's body: it is counted as it arrives, not kept. With byOperation, each
    // request is also counted under its operation's name (Operations).
    size_t takeRoundTrips(std::map<std::string, size_t>* byOperation = nullptr) {
        RequestCount count;
        count.operations = byOperation;
        control("GET", +[](char* data, size_t size, size_t n, void* target) {
            static_cast<RequestCount*>(target)->feed(std::string_view(data, size * n));
            return size * n;
        }, &count);
        count.finish();
        control("DELETE", +[](char*, size_t size, size_t n, void*) { return size * n; }, nullptr);
        return count.requests;
    }

    // The server's CPU time so far, from the kernel's accounting of its process.
    double cpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The fields after the command name, which is in parentheses and may hold spaces.
        const size_t close = line.rfind(')');
        if (close == std::string::npos) return 0;
        std::istringstream fields(line.substr(close + 2));
        std::string field;
        unsigned long long user = 0, system = 0;
        for (int index = 3; fields >> field && index <= 15; ++index) {
            if (index == 14) user = std::stoull(field);
            if (index == 15) system = std::stoull(field);
        }
        return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }

private:
    // Starts the program on a free port and waits for its "ready" line.
    bool startProgram() {
        int out[2];
        if (pipe(out) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            const std::string data = folder_ + "/server-data";
            execl(VORN_TESTSERVER_PROGRAM, VORN_TESTSERVER_PROGRAM, "--data", data.c_str(), "--port", "0",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* lines = fdopen(out[0], "r");
        if (!lines) return false;
        char line[256];
        while (std::fgets(line, sizeof line, lines)) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            if (text.rfind("http://", 0) == 0) url_ = text;
            if (text == "ready") break;
        }
        std::fclose(lines);
        return !url_.empty();
    }

    // Counts the journal's request elements in a reply that comes in pieces, and with operations
    // each under its operation's name: the first element of a SOAP body, else the method and the
    // path (a download).
    struct RequestCount {
        static constexpr std::string_view kTag = "<request ";
        // What follows a request's start tag, enough to hold its body's first element.
        static constexpr size_t kHead = 2048;
        std::string tail;
        size_t requests = 0;
        std::map<std::string, size_t>* operations = nullptr;
        void feed(std::string_view piece) {
            std::string text = tail;
            text.append(piece);
            size_t kept = text.size() - std::min(text.size(), kTag.size() - 1);
            for (size_t at = text.find(kTag); at != std::string::npos; at = text.find(kTag, at + 1)) {
                if (operations && text.size() - at < kHead) {
                    // Named once the rest of its head has arrived (or the journal ends: finish).
                    kept = std::min(kept, at);
                    break;
                }
                ++requests;
                if (operations) ++(*operations)[operationOf(std::string_view(text).substr(at, kHead))];
            }
            // A tag cut between two pieces is found with the next one; a whole tag is counted once.
            tail = text.substr(kept);
        }
        void finish() {
            const std::string rest = std::move(tail);
            tail.clear();
            for (size_t at = rest.find(kTag); at != std::string::npos; at = rest.find(kTag, at + 1)) {
                ++requests;
                if (operations) ++(*operations)[operationOf(std::string_view(rest).substr(at))];
            }
        }
        static std::string attribute(std::string_view head, std::string_view name) {
            const std::string key = " " + std::string(name) + "=\"";
            const size_t at = head.find(key);
            if (at == std::string_view::npos) return "";
            const size_t end = head.find('"', at + key.size());
            return std::string(head.substr(at + key.size(), end - at - key.size()));
        }
        static std::string operationOf(std::string_view head) {
            // The body is escaped text: "...Body&gt;&lt;ns:operation ...".
            static constexpr std::string_view kBody = "Body&gt;";
            const size_t body = head.find(kBody);
            const size_t open = body == std::string_view::npos ? body : head.find("&lt;", body);
            if (open != std::string_view::npos) {
                std::string_view name = head.substr(open + 4);
                name = name.substr(0, name.find_first_of(" /&"));
                const size_t prefix = name.find(':');
                if (prefix != std::string_view::npos) name.remove_prefix(prefix + 1);
                if (!name.empty()) return std::string(name);
            }
            std::string path = attribute(head, "path");
            path = path.substr(0, path.find('?'));
            return attribute(head, "method") + " " + path;
        }
    };

    void control(const char* method, curl_write_callback write, void* target) const {
        CURL* curl = curl_easy_init();
        if (!curl) return;
        const std::string url = url_ + "/control/journal";
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, write);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, target);
        curl_easy_perform(curl);
        curl_easy_cleanup(curl);
    }

    std::string folder_;
    std::string url_;
    pid_t pid_ = -1;
};
#endif
