// Automatic pagination at scale: a generated section of 100, 1,000 and 5,000 products of mixed
// description lengths paginated into the publication template's three-column pages on the
// stand-in host against the test server (loopback). Each size runs in a process of its own (the
// program starts itself with --size N), as document runs that go on where the last reply left
// off, until the section is done. The test server runs as a process of its own too, as a real
// server does, so that the CPU time and the peak memory measured are the host's and its
// plug-ins'. Per size one line with the pages made, pages per minute of the host's CPU time, the
// host commands processed, the server's round trips (its journal) per product and the CPU time the
// server spent on them, the pages per minute of wall time end to end (host and server take turns,
// so it is their sum where the machine is idle; a loaded machine adds its waits), and the host's
// peak memory, and below it the round trips by operation; then the growth exponent of the time
// per product from the smallest to the largest size.
//
// Line shapes:
//   autopage <n> products: <p> pages, <r> pages/min, <c> host commands, <t> round trips (<q> per product, server <s> s CPU), <w> pages/min of wall time, peak <m> MB
//     calls <operation>=<count> ...

#include "AutopageData.h"
#include "HostApp.h"
#include "PlugInRegistration.h"
#include "benchServer.h"
#include "dtpAutoPlaceHandler2.h"
#include "dtpXMLElement.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "processMeasures.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int32_t kSizes[] = {100, 1000, 5000};
constexpr uint32_t kSeed = 38;
// A run that makes no progress ends the size instead of asking for ever.
constexpr int32_t kMaxRuns = 10000;

struct Result {
    int32_t products = 0;
    int32_t pages = 0;
    double cpu = 0;
    double wall = 0;
    int32_t commands = 0;
    size_t roundTrips = 0;
    double peak = 0;
    double serverCpu = 0;
    std::map<std::string, size_t> operations;
};

bool runSize(int32_t products, Result& result) {
    const benchserver::ScopedHome home("vorn-autopage");
    if (home.path().empty()) return false;
    BenchServerProcess server;
    const auto prepare = [products](const std::string& data) {
        vorntest::writeGeneratedSection(data, products, kSeed);
    };
    if (!server.start("autopage_bench", prepare)) return false;
    HostApp app;
    app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    app.Startup();
    server.takeRoundTrips();
    app.Commands().ResetCounts();
    resetPeak();
    int32_t mountNth = 0, firstPage = 1;
    for (int32_t run = 0; run < kMaxRuns && mountNth < products; ++run) {
        const std::string request = "<autopage2 V=\"V-AP\" processInternalID=\"bench\" firstPage=\"" +
                                    std::to_string(firstPage) + "\"><mount sectionID=\"" +
                                    vorntest::kGeneratedSection + "\" mountNth=\"" + std::to_string(mountNth) +
                                    "\"/></autopage2>";
        dtpXMLElement reply;
        // Only the runs are timed, not the bench's reading of the server's journal.
        const double start = cpuSeconds(), serverStart = server.cpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        reply.fromString(dtpAutoPlaceHandler2::performDocumentRun(dtpVORNStringUtils::fromUTF8(request)));
        result.cpu += cpuSeconds() - start;
        result.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        result.serverCpu += server.cpuSeconds() - serverStart;
        const int32_t next = reply.children.empty() ? mountNth : reply.children.front().getIntAttribute(u"mountNth");
        if (next <= mountNth) {
            std::fprintf(stderr, "autopage: no progress at product %d\n", mountNth);
            break;
        }
        mountNth = next;
        firstPage = std::max(firstPage, reply.getIntAttribute(u"firstPage"));
        // The server's journal keeps every request's body: counted and emptied per run.
        result.roundTrips += server.takeRoundTrips(&result.operations);
    }
    result.products = products;
    result.pages = firstPage - 1;
    result.commands = app.Commands().TotalCount();
    result.peak = peakMB();
    app.Shutdown();
    return mountNth >= products;
}

void print(const Result& r) {
    std::printf(
        "autopage %d products: %d pages, %.0f pages/min, %d host commands, %zu round trips (%.3f per product, server "
        "%.1f s CPU), %.0f pages/min of wall time, peak %.0f MB\n",
        r.products, r.pages, r.cpu > 0 ? r.pages * 60.0 / r.cpu : 0.0, r.commands, r.roundTrips,
        r.products > 0 ? static_cast<double>(r.roundTrips) / r.products : 0.0, r.serverCpu,
        r.wall > 0 ? r.pages * 60.0 / r.wall : 0.0, r.peak);
    std::printf("  calls");
    for (const auto& [operation, count] : r.operations) std::printf(" %s=%zu", operation.c_str(), count);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--size") == 0) {
        Result result;
        const bool done = runSize(std::atoi(argv[2]), result);
        // The parent reads this line.
        std::printf("%d %d %.6f %d %zu %.1f %.2f %.6f", result.products, result.pages, result.cpu, result.commands,
                    result.roundTrips, result.peak, result.serverCpu, result.wall);
        // Operation names hold no spaces but for a download's method and path, written with "_".
        for (const auto& [operation, count] : result.operations) {
            std::string name = operation;
            std::replace(name.begin(), name.end(), ' ', '_');
            std::printf(" %s %zu", name.c_str(), count);
        }
        std::printf("\n");
        return done ? 0 : 1;
    }
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 1;
    std::vector<Result> results;
    for (int32_t size : kSizes) {
        const std::string command = std::string(self) + " --size " + std::to_string(size);
        FILE* child = popen(command.c_str(), "r");
        Result r;
        if (!child || std::fscanf(child, "%d %d %lf %d %zu %lf %lf %lf", &r.products, &r.pages, &r.cpu, &r.commands,
                                  &r.roundTrips, &r.peak, &r.serverCpu, &r.wall) != 8) {
            std::fprintf(stderr, "autopage %d products: the run failed\n", size);
            if (child) pclose(child);
            return 1;
        }
        char name[512];
        size_t count = 0;
        while (std::fscanf(child, "%511s %zu", name, &count) == 2) r.operations[name] = count;
        pclose(child);
        print(r);
        results.push_back(r);
    }
    const Result& small = results.front();
    const Result& large = results.back();
    const double exponent =
        std::log(large.cpu / small.cpu) / std::log(static_cast<double>(large.products) / small.products);
    std::printf("growth exponent %d -> %d: %.2f\n", small.products, large.products, exponent);
    return 0;
}
