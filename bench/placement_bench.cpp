// One place request of 200 products, each a module of two frames flowed down three columns and
// onto new pages: host commands (copies and moves) and server calls (version mappings and
// prefetch batches) per request, and the time per product.

#include "placeFakes.h"

#include "dtpPlaceHandler.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace place_test;

namespace {

class CountingVersions : public FakeVersions {
public:
    dtpFetchResult<std::vector<dtpVersionDetail>> fetchMapping(const std::vector<std::u16string>& ids) override {
        ++calls;
        return FakeVersions::fetchMapping(ids);
    }
    int32_t calls = 0;
};

void BM_PlaceProductsInOneRequest(benchmark::State& state) {
    const int64_t products = state.range(0);
    PlaceModel target, templ;
    templ.frame(50, 50, 150, 150);
    templ.frame(50, 160, 150, 260);
    PlaceFactory factory(target, templ);
    FakeRetrieval retrieval;
    CountingVersions versions;
    dtpVersionDetail version;
    version.versionID = u"V1";
    versions.details[u"V1"] = version;
    dtpPlaceData request;
    request.addVersionID(u"V1");
    request.versionDetail = version;
    request.setMountSource(TemplateCacheHelper::kName, 1);
    request.multiPlaceGap = 10;
    for (int64_t i = 0; i < products; ++i)
        request.addObjectPlace(product(u"P-" + std::u16string(std::to_string(i).begin(), std::to_string(i).end())));
    int32_t commands = 0, mappings = 0, prefetches = 0;
    for (auto _ : state) {
        state.PauseTiming();
        target.items.clear();
        target.pages = 1;
        templ.copyCalls = target.moveCalls = 0;
        retrieval.prefetches = versions.calls = 0;
        dtpPlaceData place = request;
        place.setPosition(target.layout.columnLeft(0), 50);
        dtpDocument document(std::make_unique<PlaceDocumentHelper>(target));
        state.ResumeTiming();
        if (!dtpPlaceHandler::mountPlaceData(document, place, u""))
            state.SkipWithError("the request was not placed");
        // Copies are asked of the template's document, moves of the target's.
        commands = templ.copyCalls + target.moveCalls;
        mappings = versions.calls;
        prefetches = retrieval.prefetches;
    }
    dtpCachedDoc::resetCache();
    state.counters["host_commands_per_request"] = commands;
    state.counters["version_mappings_per_request"] = mappings;
    // Each mount prefetches once and closes its prefetch with an empty batch.
    state.counters["prefetch_batches_per_request"] = prefetches;
    state.counters["pages"] = target.pages;
    state.counters["seconds_per_product"] =
        benchmark::Counter(static_cast<double>(products), benchmark::Counter::kIsIterationInvariantRate |
                                                              benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlaceProductsInOneRequest)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
