// Time per item of the pagination mount record at 1,000 and 10,000 recorded items, four per page,
// every section item split from the foot of one page to the head of the next: recording an item
// (which looks for the earlier parts of its section item) and counting the items before a point.
// Printed after the report: the ratio of the time per item, 10,000 against 1,000 (1 means the
// cost does not grow with the pages done).

#include "dtpAutoPlaceHandler2.h"
#include "medianRatios.h"
#include "pagedDocumentFakes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace pagination_test;
using Record = dtpAutoPlaceHandler2::PageMountRecord;

namespace {

constexpr int64_t kSmall = 1000;
constexpr int64_t kLarge = 10000;
constexpr int64_t kPerPage = 4;

// A document of items/4 pages: per page the end of the previous section item, two whole ones
// and the start of the next.
struct Fixture {
    explicit Fixture(int64_t items)
        : helper(model, std::vector<FakePage>(static_cast<size_t>(items / kPerPage + 1), threeColumnPage()),
                 std::make_shared<SaveLog>()) {
        int32_t nth = 0;
        for (int32_t page = 0; page < items / kPerPage; ++page) {
            uids.push_back(addSectionItem(model, page, 36, 36, 204, 200, u"S", nth).uid);
            uids.push_back(addSectionItem(model, page, 36, 220, 204, 700, u"S", ++nth).uid);
            uids.push_back(addSectionItem(model, page, 216, 36, 384, 700, u"S", ++nth).uid);
            uids.push_back(addSectionItem(model, page, 396, 36, 564, 764, u"S", ++nth).uid);
        }
    }
    HostModel model;
    docmodel_test::FakeFactory factory{model};
    PagedDocumentHelper helper;
    std::vector<uint32_t> uids;
};

void recordAll(Fixture& fixture, Record& record) {
    for (uint32_t uid : fixture.uids) {
        docmodel_test::FakeItem item(fixture.model, uid);
        record.recordItem(&item, false, fixture.helper.getNumPages());
    }
}

void BM_RecordItem(benchmark::State& state) {
    Fixture fixture(state.range(0));
    for (auto _ : state) {
        dtpAutoPlaceHandler2::ItemColumnLocation location(&fixture.helper, u"", 0);
        Record record(location);
        recordAll(fixture, record);
        benchmark::DoNotOptimize(record.getPages().size());
    }
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CountItemsBefore(benchmark::State& state) {
    Fixture fixture(state.range(0));
    dtpAutoPlaceHandler2::ItemColumnLocation location(&fixture.helper, u"", 0);
    Record record(location);
    recordAll(fixture, record);
    int64_t counted = 0;
    for (auto _ : state)
        for (int64_t i = 0; i < state.range(0); ++i) {
            const int32_t page = static_cast<int32_t>(i / kPerPage);
            counted += record.countItemsBefore(page, 216, PagedDocumentHelper::offset(page) + 400).first;
        }
    benchmark::DoNotOptimize(counted);
    state.counters["per_item"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_RecordItem)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();
BENCHMARK(BM_CountItemsBefore)
    ->Arg(kSmall)
    ->Arg(kLarge)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace

// Time per item at 10,000 items against 1,000: the total times' ratio divided by ten.
int main(int argc, char** argv) {
    const double perItem = static_cast<double>(kSmall) / static_cast<double>(kLarge);
    MedianRatioReporter reporter(
        {{"recordItem time per item, 10,000 against 1,000", "BM_RecordItem/" + std::to_string(kLarge),
          "BM_RecordItem/" + std::to_string(kSmall), perItem},
         {"countItemsBefore time per item, 10,000 against 1,000", "BM_CountItemsBefore/" + std::to_string(kLarge),
          "BM_CountItemsBefore/" + std::to_string(kSmall), perItem}});
    return runWithReporter(argc, argv, reporter);
}
