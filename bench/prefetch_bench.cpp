// Reading two attributes of each of 1,000 products from the VORN test server (over loopback):
// prefetched in one batch and then read from the caches, against each product fetched by a
// request of its own. Counts the server calls and measures the wall time. The catalogue of
// 1,000 products is generated into a temporary folder for the run. The CPU time is the process's,
// the in-process test server's included.

#include "benchServer.h"
#include "dtpObjectRetrievalClient.h"
#include "medianRatios.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kProducts = 1000;
constexpr int kRepetitions = 3;
const dtpContextID kContext(u"ctx-en");
const dtpWorkspaceID kWorkspace(u"ws-main");
const dtpAttribID kName(u"name");
const dtpAttribID kLength(u"length");

BenchServer* bench = nullptr;  // the one of main
std::vector<dtpVORNObjectRef> products;

void writeCatalogue(const std::string& path) {
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalogue>\n  <attributeGroups/>\n  <tree>\n"
           "    <object type=\"folder\" id=\"F-root\" name=\"Generated catalogue\">\n";
    for (int i = 0; i < kProducts; ++i) {
        const std::string id = "P-" + std::to_string(10000 + i);
        out << "      <object type=\"product\" id=\"" << id << "\" name=\"Bolt " << i << "\">\n"
            << "        <attribute id=\"name\"><value>Bolt M8x" << i << "</value></attribute>\n"
            << "        <attribute id=\"length\"><value>" << i << " mm</value></attribute>\n"
            << "        <attribute id=\"weight\"><value>" << i * 0.4 << " g</value></attribute>\n"
            << "      </object>\n";
        products.emplace_back(dtpVORNStringUtils::fromUTF8(id), u"product");
    }
    out << "    </object>\n  </tree>\n</catalogue>\n";
}

// The calls of the last iteration (the journal is emptied at the start of each), counted outside
// the timing: a real server keeps no journal to copy.
size_t serverCalls() { return bench->requests("getObjectList"); }

std::vector<dtpObjectDetailRequest> requests() {
    std::vector<dtpObjectDetailRequest> all;
    for (const dtpVORNObjectRef& product : products) {
        dtpObjectDetailRequest& request = all.emplace_back(kWorkspace, kContext, product, kContext, u"", u"");
        request.getOrCreateSelector().attributes = {kName, kLength};
    }
    return all;
}

void BM_PrefetchThenRead(benchmark::State& state) {
    dtpObjectRetrievalClient& client = dtpObjectRetrievalClient::getInstance();
    const std::vector<dtpObjectDetailRequest> all = requests();
    for (auto _ : state) {
        bench->server().clearJournal();
        client.prefetchData(all, true);
        for (const dtpVORNObjectRef& product : products) {
            const dtpAttributeValue name = client.getAttributeValue(kContext, kWorkspace, product, kName, u"", u"");
            const dtpAttributeValue length = client.getAttributeValue(kContext, kWorkspace, product, kLength, u"", u"");
            if (name.values.size() != 1 || length.values.size() != 1) std::abort();
        }
    }
    state.counters["server_calls"] = static_cast<double>(serverCalls());
    state.SetLabel("1,000 products, two attributes each: prefetched in one batch, read from the caches");
}
BENCHMARK(BM_PrefetchThenRead)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_OneByOne(benchmark::State& state) {
    dtpObjectRetrievalClient& client = dtpObjectRetrievalClient::getInstance();
    const std::vector<dtpObjectDetailRequest> all = requests();
    for (auto _ : state) {
        bench->server().clearJournal();
        for (const dtpObjectDetailRequest& request : all) {
            const dtpFetchResult<dtpObjectDetail> detail = client.fetchSingleObjectDetail(request, true);
            if (detail.failed || detail.value.attributes.size() != 2) std::abort();
        }
    }
    state.counters["server_calls"] = static_cast<double>(serverCalls());
    state.SetLabel("the same products, each fetched by a request of its own");
}
BENCHMARK(BM_OneByOne)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    BenchServer server;
    bench = &server;
    if (!server.start([](const std::string& data) { writeCatalogue(data + "/catalogue.xml"); }, false)) {
        std::fprintf(stderr, "prefetch_bench: the test server could not be started or logged in to\n");
        return 1;
    }
    // A running server has read its catalogue already: neither way pays for that in its first run.
    if (dtpObjectRetrievalClient::getInstance().fetchSingleObjectDetail(requests().front(), true).failed) {
        std::fprintf(stderr, "prefetch_bench: the generated catalogue could not be read\n");
        return 1;
    }
    return runWithRatios(argc, argv, {{"Time ratio one by one / prefetched", "BM_OneByOne", "BM_PrefetchThenRead"}});
}
