// 200 small SOAP calls (the detail of one product) to the VORN test server over https (loopback):
// on the kept-alive connection of the connection pool, against a new connection and TLS
// handshake for every call (the pool emptied before each). Prints the connections the server
// saw and the time ratio from the medians of the repetitions.

#include "benchServer.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpSoapConnectionPool.h"
#include "medianRatios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

constexpr int kCalls = 200;
constexpr int kRepetitions = 3;

BenchServer* bench = nullptr;  // the one of main

void callServer(bool reuse) {
    dtpObjectDetailRequest request(dtpWorkspaceID(u"ws-main"), dtpContextID(u"ctx-en"),
                                   dtpVORNObjectRef(u"P-100", u"Product"), dtpContextID(u"ctx-en"), u"", u"");
    request.getOrCreateSelector().attributes = {dtpAttribID(u"name")};
    dtpObjectRetrievalClient& client = dtpObjectRetrievalClient::getInstance();
    for (int i = 0; i < kCalls; ++i) {
        if (!reuse) dtpSoapConnectionPool::getInstance().clear();
        if (client.fetchSingleObjectDetail(request, true).failed) std::abort();
    }
}

void run(benchmark::State& state, bool reuse) {
    std::set<int> connections;
    size_t calls = 0;
    for (auto _ : state) {
        bench->server().clearJournal();
        callServer(reuse);
        connections.clear();
        calls = bench->requests("getObjectList", &connections);
    }
    state.counters["server_calls"] = static_cast<double>(calls);
    state.counters["connections"] = static_cast<double>(connections.size());
}

void BM_CallsReusingTheConnection(benchmark::State& state) { run(state, true); }
void BM_CallsEachOnANewConnection(benchmark::State& state) { run(state, false); }

BENCHMARK(BM_CallsReusingTheConnection)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->UseRealTime();
BENCHMARK(BM_CallsEachOnANewConnection)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    BenchServer server;
    bench = &server;
    if (!server.start("soapReuse_bench", nullptr, true)) return 1;
    return runWithRatios(argc, argv,
                         {{"Time ratio new connections / reused connection", "BM_CallsEachOnANewConnection",
                           "BM_CallsReusingTheConnection"}});
}
