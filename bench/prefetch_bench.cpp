// Reading two attributes of each of 1,000 products from the VORN test server (over loopback):
// prefetched in one batch and then read from the caches, against each product fetched by a
// request of its own. Counts the server calls and measures the wall time. The catalogue of
// 1,000 products is generated into a temporary folder for the run.

#include "TestServer.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kProducts = 1000;
const dtpContextID kContext(u"ctx-en");
const dtpWorkspaceID kWorkspace(u"ws-main");
const dtpAttribID kName(u"name");
const dtpAttribID kLength(u"length");

std::string benchFolder;
std::unique_ptr<vorntest::TestServer> server;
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

// A temporary data folder for the plug-in's settings and a quiet log, and the test server on a
// copy of the sample data whose catalogue holds the generated products.
bool setUp() {
    char pattern[] = "/tmp/vorn-prefetch-bench-XXXXXX";
    if (!mkdtemp(pattern)) return false;
    benchFolder = pattern;
    const std::string data = benchFolder + "/server-data";
    std::filesystem::create_directories(data);
    for (const auto& entry : std::filesystem::directory_iterator(VORN_TESTSERVER_DATA))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), data + "/" + entry.path().filename().string());
    writeCatalogue(data + "/catalogue.xml");

    const std::string plugin = benchFolder + "/plugin/";
    std::filesystem::create_directories(plugin + "logs");
    std::ofstream(plugin + "inVORNLogOptions.xml") << "<dtpLogOptions/>\n";
    dtpVORNAppDataHolder settings;
    settings.PF = dtpVORNStringUtils::fromUTF8(plugin);
    dtpVORNUtils::setVORNAppDataHolder(settings);
    dtpLog::getInstance().configure();

    server = std::make_unique<vorntest::TestServer>(vorntest::TestServerOptions{data, 0, -1, ""});
    if (!server->start()) return false;
    return dtpDBInterface::getInstance().authenticate(dtpVORNStringUtils::fromUTF8(server->httpUrl()), u"demo", "demo",
                                                      u"", 0, u"", "");
}

size_t serverCalls() {
    size_t calls = 0;
    for (const vorntest::JournalEntry& entry : server->journal())
        calls += entry.body.find("getObjectList") != std::string::npos;
    return calls;
}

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
    size_t calls = 0;
    for (auto _ : state) {
        server->clearJournal();
        client.prefetchData(all, true);
        for (const dtpVORNObjectRef& product : products) {
            const dtpAttributeValue name = client.getAttributeValue(kContext, kWorkspace, product, kName, u"", u"");
            const dtpAttributeValue length = client.getAttributeValue(kContext, kWorkspace, product, kLength, u"", u"");
            if (name.values.size() != 1 || length.values.size() != 1) std::abort();
        }
        calls = serverCalls();
    }
    state.counters["server_calls"] = static_cast<double>(calls);
    state.SetLabel("1,000 products, two attributes each: prefetched in one batch, read from the caches");
}
BENCHMARK(BM_PrefetchThenRead)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_OneByOne(benchmark::State& state) {
    dtpObjectRetrievalClient& client = dtpObjectRetrievalClient::getInstance();
    const std::vector<dtpObjectDetailRequest> all = requests();
    size_t calls = 0;
    for (auto _ : state) {
        server->clearJournal();
        for (const dtpObjectDetailRequest& request : all) {
            const dtpFetchResult<dtpObjectDetail> detail = client.fetchSingleObjectDetail(request, true);
            if (detail.failed || detail.value.attributes.size() != 2) std::abort();
        }
        calls = serverCalls();
    }
    state.counters["server_calls"] = static_cast<double>(calls);
    state.SetLabel("the same products, each fetched by a request of its own");
}
BENCHMARK(BM_OneByOne)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    const bool ready = setUp();
    int result = 0;
    if (ready) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    } else {
        std::fprintf(stderr, "prefetch_bench: the test server could not be started or logged in to\n");
        result = 1;
    }
    dtpDBInterface::getInstance().updateAccessToken("");
    if (server) server->stop();
    std::error_code ec;
    std::filesystem::remove_all(benchFolder, ec);
    return result;
}
