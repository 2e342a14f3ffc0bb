// vorntestserver: runs the VORN test server until it is interrupted (`vorntestserver --help`).

#include "TestCertificates.h"
#include "TestServer.h"

#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Turns the command line into server options, starts the server, prints its URLs and sleeps until
// a stop signal arrives. The options are parsed first, then the data folder and the TLS files are
// checked, and the stop signals are blocked before the server exists. Nothing goes to stdout
// before a successful start, except the help text.
const char* kUsage =
    "usage: vorntestserver [--data DIR] [--port N] [--https-port N --tls-dir DIR]\n"
    "\n"
    "Serves the VORN services from sample data on 127.0.0.1: prints the base URL of each port\n"
    "(\"http://127.0.0.1:PORT\", \"https://127.0.0.1:PORT\"), then \"ready\", and serves until SIGINT\n"
    "or SIGTERM.\n"
    "\n"
    "  --data DIR        the sample data folder (default: the data folder of the sources)\n"
    "  --port N          http port; 0 (default) takes a free one; -1 serves no http\n"
    "  --https-port N    also serve https on this port (0: a free one); needs --tls-dir\n"
    "  --tls-dir DIR     folder with the test authority \"ca.pem\" and the server key \"server.pem\";\n"
    "                    both are created when \"server.pem\" is missing (use a temporary folder:\n"
    "                    it holds a key)\n"
    "  --help            show this text\n"
    "\n"
    "Exit status: 0 stopped by a signal, 1 could not start, 2 the command line is wrong.\n";

// Exit statuses.
enum ExitStatus : int {
    kExitSuccess = 0,
    kExitFailure = 1,  // the server could not start (a data folder that is not one, a port taken, ...)
    kExitUsage = 2,    // the command line is wrong
};

// Writes why the command line is wrong; the exit status for it.
int usageError(const std::string& why) {
    std::fprintf(stderr, "vorntestserver: %s\n(vorntestserver --help lists the options)\n", why.c_str());
    return kExitUsage;
}

// The end pointer catches trailing text: "80x" stops at the x and is refused. An empty string
// needs its own test, because strtol leaves the end at its terminator too. Numbers too big for a
// long are clamped by strtol and then fail the range test. On failure port keeps its old value.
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
        if (option == "--help") {
            std::fputs(kUsage, stdout);
            return kExitSuccess;
        }
        // Tested before the value is looked for, so an unknown option at the end of the line is
        // reported as unknown, not as lacking a value.
        const bool known = option == "--data" || option == "--tls-dir" || option == "--port" || option == "--https-port";
        if (!known) return usageError("unknown option " + option);
        if (i + 1 >= argc) return usageError(option + " needs a value");
        const char* value = argv[++i];
        if (option == "--data") options.dataDir = value;
        else if (option == "--tls-dir") tlsDir = value;
        else if (!readPort(value, option == "--port" ? options.httpPort : options.httpsPort))
            return usageError(option + " needs a port from -1 to 65535, not \"" + value + "\"");
    }
    struct stat status;
    if (stat(options.dataDir.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        std::fprintf(stderr, "vorntestserver: the data folder %s is not a folder\n", options.dataDir.c_str());
        return kExitFailure;
    }
    if (options.httpsPort >= 0) {
        if (tlsDir.empty()) return usageError("--https-port needs --tls-dir");
        vorntest::TestCertificates certificates{tlsDir + "/ca.pem", tlsDir + "/server.pem"};
        // Only the server key file is looked for: when it exists, the files are used as they are
        // and nothing is created.
        if (stat(certificates.serverKeyFile.c_str(), &status) != 0 &&
            !vorntest::createTestCertificates(tlsDir, certificates))
            return kExitFailure;
        options.keyFile = certificates.serverKeyFile;
    }

    // The signals are taken by sigwait below, in this thread only.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Threads inherit the mask of the thread that creates them, so this must come before the
    // server starts. A signal that arrives during the start stays pending, and sigwait then
    // returns at once.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the client has closed then gives an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);

    vorntest::TestServer server(options);
    if (!server.start()) return kExitFailure;
    if (server.httpPort() >= 0) std::printf("%s\n", server.httpUrl().c_str());
    if (server.httpsPort() >= 0) std::printf("%s\n", server.httpsUrl().c_str());
    std::printf("ready\n");
    // Into a pipe stdout is fully buffered, so without the flush a parent process waiting for
    // "ready" would see nothing while sigwait blocks.
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return kExitSuccess;
}
