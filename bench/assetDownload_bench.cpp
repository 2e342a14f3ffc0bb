// 200 picture downloads from the VORN test server over https (loopback), as the plug-in makes them
// (dtpObjectDetailAdaptor::downloadAssetDetail: a request of its own for each, from the handle
// pool of the log-in), against the floor: the same multipart requests through one libcurl handle
// set up once and reused, trusting the test authority alone. Prints the time per download, the
// connections the server saw and the time ratio from the medians of the repetitions. The CPU time
// is the process's, the in-process test server's included.

#include "benchServer.h"
#include "dtpBase64.h"
#include "dtpObjectDetailAdaptor.h"
#include "medianRatios.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kDownloads = 200;
constexpr int kRepetitions = 3;
// The sample catalogue's pictures of the range, 1.5 to 4 KB each.
const char* const kPictures[] = {"A-R-hammer-1", "A-R-hammer-2", "A-R-hammer-3", "A-R-screwdriver-1",
                                 "A-R-screwdriver-2", "A-R-screwdriver-3", "A-R-pliers-1", "A-R-pliers-2",
                                 "A-R-pliers-3", "A-R-spanner-1", "A-R-spanner-2", "A-R-spanner-3",
                                 "A-R-saw-1", "A-R-saw-2", "A-R-saw-3", "A-R-measure-1", "A-R-measure-2",
                                 "A-R-measure-3"};
constexpr size_t kPictureCount = sizeof kPictures / sizeof kPictures[0];
const dtpContextID kContext(u"ctx-en");
const dtpWorkspaceID kWorkspace(u"ws-main");

BenchServer* bench = nullptr;  // the one of main
std::string authority;         // the test authority's certificate file

void downloadThroughTheClient() {
    for (int i = 0; i < kDownloads; ++i) {
        const std::string id = kPictures[static_cast<size_t>(i) % kPictureCount];
        const dtpFetchResult<std::vector<uint8_t>> picture = dtpObjectDetailAdaptor::downloadAssetDetail(
            kContext, kWorkspace, dtpVORNObjectRef(dtpVORNStringUtils::fromUTF8(id), u"Asset"), 0);
        if (picture.failed || picture.value.empty()) std::abort();
    }
}

size_t count(char*, size_t size, size_t n, void* target) {
    *static_cast<size_t*>(target) += size * n;
    return size * n;
}

// The same requests as the client's: a multipart POST of the four fields with Basic authorisation.
void downloadThroughOneHandle() {
    CURL* curl = curl_easy_init();
    if (!curl) std::abort();
    const std::string url = bench->server().httpsUrl() + "/IntegrationAPI/assetdownload";
    curl_slist* headers = curl_slist_append(nullptr, ("Authorization: Basic " + base64Encode("demo:demo")).c_str());
    size_t received = 0;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    // The test authority alone, no folder of others: libcurl keeps the parsed file for the handle.
    curl_easy_setopt(curl, CURLOPT_CAINFO, authority.c_str());
    curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TCP_NODELAY, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &count);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &received);
    for (int i = 0; i < kDownloads; ++i) {
        curl_mime* form = curl_mime_init(curl);
        const std::pair<const char*, const char*> fields[] = {{"nodeID", kPictures[static_cast<size_t>(i) % kPictureCount]},
                                                              {"nodeType", "Asset"},
                                                              {"contextID", "ctx-en"},
                                                              {"workspaceID", "ws-main"}};
        for (const auto& [name, value] : fields) {
            curl_mimepart* part = curl_mime_addpart(form);
            curl_mime_name(part, name);
            curl_mime_data(part, value, CURL_ZERO_TERMINATED);
        }
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
        received = 0;
        long status = 0;
        if (curl_easy_perform(curl) != CURLE_OK || curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK ||
            status != 200 || received == 0)
            std::abort();
        curl_mime_free(form);
    }
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
}

void run(benchmark::State& state, void (*download)()) {
    std::set<int> connections;
    double perDownload = 0;
    for (auto _ : state) {
        bench->server().clearJournal();
        const auto start = std::chrono::steady_clock::now();
        download();
        perDownload = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kDownloads;
        connections.clear();
        for (const vorntest::JournalEntry& entry : bench->server().journal()) connections.insert(entry.connection);
    }
    state.counters["ms_per_download"] = perDownload;
    state.counters["connections"] = static_cast<double>(connections.size());
}

void BM_DownloadsThroughTheClient(benchmark::State& state) { run(state, &downloadThroughTheClient); }
void BM_DownloadsThroughOneReusedHandle(benchmark::State& state) { run(state, &downloadThroughOneHandle); }

// Each repetition runs the downloads once, timed by the wall clock.
void repeatOnce(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(kRepetitions)->ReportAggregatesOnly()->UseRealTime();
}
BENCHMARK(BM_DownloadsThroughTheClient)->Apply(repeatOnce);
BENCHMARK(BM_DownloadsThroughOneReusedHandle)->Apply(repeatOnce);

}  // namespace

int main(int argc, char** argv) {
    BenchServer server;
    bench = &server;
    if (!server.start("assetDownload_bench", nullptr, true)) return 1;
    authority = dtpVORNStringUtils::toUTF8(dtpVORNUtils::getVORNAppDataHolder().getWorkingFile(
        dtpVORNAppDataHolder::kDataFolder, u"cacerts.local.pem"));
    return runWithRatios(argc, argv,
                         {{"Time ratio client / one reused handle (the floor)", "BM_DownloadsThroughTheClient",
                           "BM_DownloadsThroughOneReusedHandle"}});
}
