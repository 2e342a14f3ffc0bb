// Reading two attributes of each of 1,000 products from the VORN test server (over loopback):
// prefetched in one batch and then read from the caches, against each product fetched by a
// request of its own. Counts the server calls and measures the wall time, with the server
// answering at once (argument 0) and after the 1 ms a real server's round trip takes (argument 1,
// the test server's injected delay per request). Beside them, the batch's generated SOAP writing
// and reading alone (the request written, the server's recorded reply read and converted, no
// network): what a product costs in a batch when the round trips are gone. The catalogue of
// 1,000 products is generated into a temporary folder for the run. The CPU time is the process's,
// the in-process test server's included.

#include "benchServer.h"
#include "dtpObjectDetailAdaptor.h"
#include "dtpObjectRequestAdaptor.h"
#include "dtpObjectRetrievalClient.h"
#include "medianRatios.h"
#include "soapTestTransport.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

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
        out << "      <object type=\"Product\" id=\"" << id << "\" name=\"Bolt " << i << "\">\n"
            << "        <attribute id=\"name\"><value>Bolt M8x" << i << "</value></attribute>\n"
            << "        <attribute id=\"length\"><value>" << i << " mm</value></attribute>\n"
            << "        <attribute id=\"weight\"><value>" << i * 0.4 << " g</value></attribute>\n"
            << "      </object>\n";
        products.emplace_back(dtpVORNStringUtils::fromUTF8(id), u"Product");
    }
    out << "    </object>\n  </tree>\n</catalogue>\n";
}

// The calls of the last iteration (the journal is emptied at the start of each), counted outside
// the timing: a real server keeps no journal to copy.
size_t serverCalls() { return bench->requests("getObjectList"); }

// Wall time per product and iteration (printed in seconds with an SI prefix: 12u is 12 us).
benchmark::Counter perProduct() {
    return benchmark::Counter(kProducts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// While alive, the server answers every request after the delay (none for 0).
class RoundTrip {
public:
    explicit RoundTrip(int64_t milliseconds) {
        if (milliseconds <= 0) return;
        vorntest::Injection delay;
        delay.kind = vorntest::Injection::Kind::Delay;
        delay.delayMs = static_cast<int>(milliseconds);
        delay.count = 0;
        bench->server().inject(delay);
    }
    ~RoundTrip() { bench->server().clearInjections(); }
    RoundTrip(const RoundTrip&) = delete;
    RoundTrip& operator=(const RoundTrip&) = delete;
};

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
    const RoundTrip roundTrip(state.range(0));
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
    state.counters["s_per_product"] = perProduct();
    state.SetLabel("1,000 products, two attributes each: prefetched in one batch, read from the caches");
}
BENCHMARK(BM_PrefetchThenRead)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_OneByOne(benchmark::State& state) {
    dtpObjectRetrievalClient& client = dtpObjectRetrievalClient::getInstance();
    const std::vector<dtpObjectDetailRequest> all = requests();
    const RoundTrip roundTrip(state.range(0));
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
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The batch's request as the server received it, and the reply the server gives to it, taken once
// over http outside any timing.
struct RecordedBatch {
    std::string reply;
    bool ok = false;
};
RecordedBatch recordBatch() {
    RecordedBatch batch;
    bench->server().clearJournal();
    dtpObjectRetrievalClient::getInstance().prefetchData(requests(), true);
    std::vector<vorntest::JournalEntry> sent = bench->server().journal();
    if (sent.size() != 1) return batch;
    CURL* curl = curl_easy_init();
    if (!curl) return batch;
    const std::string url = bench->server().httpUrl() + sent[0].path;
    struct curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, "Content-Type: text/xml; charset=utf-8");
    headers = curl_slist_append(headers, ("SOAPAction: \"" + sent[0].soapAction + "\"").c_str());
    if (!sent[0].bearer.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + sent[0].bearer).c_str());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, sent[0].body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(sent[0].body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
    });
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &batch.reply);
    long status = 0;
    batch.ok = curl_easy_perform(curl) == CURLE_OK &&
               curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK && status == 200;
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return batch;
}

void BM_BatchSoapOnly(benchmark::State& state) {
    const RecordedBatch batch = recordBatch();
    if (!batch.ok) {
        state.SkipWithError("the batch's reply could not be recorded");
        return;
    }
    const std::vector<dtpObjectDetailRequest> all = requests();
    for (auto _ : state) {
        SoapTestTransport transport;
        transport.reply("200 OK", batch.reply);
        struct soap* soap = transport.soap();
        _obj__getObjectListResponse response;
        if (soap_call___obj__getObjectList(soap, "http://batch.invalid/IntegrationAPI/ObjectRetrievalWS", nullptr,
                                           soap_new_obj__UserDetail(soap),
                                           dtpObjectRequestAdaptor::toRetrievers(soap, all, "InDesign"),
                                           dtpObjectRequestAdaptor::toAssetDetails(soap, {}), response) != SOAP_OK ||
            !response._result || response._result->value.size() != all.size())
            std::abort();
        for (const obj__ObjectDetail* detail : response._result->value) {
            dtpObjectDetailAdaptor::Downloads downloads;
            benchmark::DoNotOptimize(dtpObjectDetailAdaptor::toObjectDetail(detail, downloads));
        }
    }
    state.counters["s_per_product"] = perProduct();
    state.SetLabel("the same batch's SOAP writing, reading and conversion alone, no network");
}
BENCHMARK(BM_BatchSoapOnly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly()
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    BenchServer server;
    bench = &server;
    const auto prepare = [](const std::string& data) { writeCatalogue(data + "/catalogue.xml"); };
    if (!server.start("prefetch_bench", prepare, false)) return 1;
    // A running server has read its catalogue already: neither way pays for that in its first run.
    if (dtpObjectRetrievalClient::getInstance().fetchSingleObjectDetail(requests().front(), true).failed) {
        std::fprintf(stderr, "prefetch_bench: the generated catalogue could not be read\n");
        return 1;
    }
    return runWithRatios(
        argc, argv,
        {{"Time ratio one by one / prefetched, no delay", "BM_OneByOne/0", "BM_PrefetchThenRead/0"},
         {"Time ratio one by one / prefetched, 1 ms round trip", "BM_OneByOne/1", "BM_PrefetchThenRead/1"},
         {"Prefetched (no delay) / SOAP writing and reading alone", "BM_PrefetchThenRead/0", "BM_BatchSoapOnly"}});
}
