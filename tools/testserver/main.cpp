// vorntestserver: runs the VORN test server until it is interrupted.
//
//   vorntestserver [--data DIR] [--port N] [--https-port N --tls-dir DIR]
//
// --data      the sample data folder (default: the data folder of the sources)
// --port      http port on 127.0.0.1; 0 (default) takes a free one; -1 serves no http
// --https-port  also serve https on this port (0: a free one); needs --tls-dir
// --tls-dir   folder with the test authority "ca.pem" and the server key "server.pem"; both are
//             created when "server.pem" is missing (use a temporary folder: it holds a key)
//
// Prints the base URL of each port ("http://127.0.0.1:PORT", "https://127.0.0.1:PORT") and then
// "ready" on standard output, and serves until SIGINT or SIGTERM.

#include "TestCertificates.h"
#include "TestServer.h"

#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr, "usage: vorntestserver [--data DIR] [--port N] [--https-port N --tls-dir DIR]\n");
    return 2;
}

bool readPort(const char* text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < -1 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    vorntest::TestServerOptions options;
    options.dataDir = VORN_TESTSERVER_DATA;
    std::string tlsDir;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc) return usage();
        const char* value = argv[++i];
        if (option == "--data") options.dataDir = value;
        else if (option == "--tls-dir") tlsDir = value;
        else if (option == "--port") { if (!readPort(value, options.httpPort)) return usage(); }
        else if (option == "--https-port") { if (!readPort(value, options.httpsPort)) return usage(); }
        else return usage();
    }
    if (options.httpsPort >= 0) {
        if (tlsDir.empty()) return usage();
        vorntest::TestCertificates certificates{tlsDir + "/ca.pem", tlsDir + "/server.pem"};
        struct stat status;
        if (stat(certificates.serverKeyFile.c_str(), &status) != 0 &&
            !vorntest::createTestCertificates(tlsDir, certificates))
            return 1;
        options.keyFile = certificates.serverKeyFile;
    }

    // The signals are taken by sigwait below, in this thread only.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    vorntest::TestServer server(options);
    if (!server.start()) return 1;
    if (server.httpPort() >= 0) std::printf("%s\n", server.httpUrl().c_str());
    if (server.httpsPort() >= 0) std::printf("%s\n", server.httpsUrl().c_str());
    std::printf("ready\n");
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
