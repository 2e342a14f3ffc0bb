// Vertical page justification of a page of 40 mount ranges (two frames each, over three columns)
// on the paged fake document, aligned to the bottom and back to the top in turn: the time per
// justified page and the server calls per page (the distinct mount-settings requests).

#include "dtpJustifyPageHandler.h"
#include "pagedDocumentFakes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace pagination_test;

namespace {

constexpr int32_t kRanges = 40;
constexpr double kFrameHeight = 12.0;

// A page whose ranges are spread down its three columns; the server answers a gap of 2 mm.
struct Fixture {
    Fixture()
        : document(std::make_unique<ColumnDataHelper>(model, std::vector<FakePage>(1, threeColumnPage()),
                                                      std::make_shared<SaveLog>())) {
        retrieval.mount.status = u"OK";
        dtpMount::Info rule;
        rule.mountGap = 2.0;
        retrieval.mount.infos = {rule};
        for (int32_t range = 0; range < kRanges; ++range) {
            const double left = 36.0 + 180.0 * (range % 3);
            const double top = 40.0 + 50.0 * (range / 3);
            for (double offset : {0.0, kFrameHeight + 2.0}) {
                HostItem& item = addSectionItem(model, 0, left, top + offset, left + 160.0, top + offset + kFrameHeight,
                                                u"SEC", range);
                item.place.autopageMountObject = docmodel_test::product(u"P-" + std::u16string(1, u'A' + range % 26));
            }
        }
    }

    HostModel model;
    docmodel_test::FakeFactory factory{model};
    docmodel_test::FakeRetrieval retrieval;
    docmodel_test::FakeVersions versions;
    dtpDocument document;
};

void BM_JustifyPage(benchmark::State& state) {
    Fixture fixture;
    int32_t setting = dtpJustifyPageHandler::kAlignBottom;
    size_t calls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dtpJustifyPageHandler::justifyPage(fixture.document, 0, setting));
        setting = setting == dtpJustifyPageHandler::kAlignBottom ? dtpJustifyPageHandler::kAlignTop
                                                                 : dtpJustifyPageHandler::kAlignBottom;
        // The fake keeps every request: counted and emptied per page.
        calls += fixture.retrieval.mountRequests.size();
        fixture.retrieval.mountRequests.clear();
    }
    state.counters["server_calls_per_page"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
    state.counters["ranges"] = kRanges;
}

BENCHMARK(BM_JustifyPage)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly();

}  // namespace

BENCHMARK_MAIN();
