// Nanoseconds per drawn row of the object tree's placed-data test, with 100 and with 10,000 placed
// objects; the ratio of the two should stay near 1 (each row is a lookup, not a scan).

#include "dtpTreeModel.h"
#include "medianRatios.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int64_t kFew = 100;
constexpr int64_t kMany = 10000;
constexpr int kRows = 64;  // rows of one drawn screen
const dtpContextID kContext(u"ctx");
const dtpWorkspaceID kWorkspace(u"ws");

dtpVORNObjectRef object(int64_t i) {
    const std::string id = "P-" + std::to_string(i);
    return dtpVORNObjectRef(std::u16string(id.begin(), id.end()), u"Product");
}

// Every other placed object shows its attribute A; the rows are attribute nodes of objects spread
// over the placed ones, half of them placed, and objects that are not placed at all.
void BM_PlacedRow(benchmark::State& state) {
    const int64_t placedCount = state.range(0);
    dtpTreeModel model;
    std::vector<dtpObjectDetailRequest> placed;
    for (int64_t i = 0; i < placedCount; ++i) {
        dtpObjectDetailRequest request(kWorkspace, kContext, object(i), {}, u"", u"");
        if (i % 2 == 0) request.getOrCreateSelector().attributes.insert(dtpAttribID(u"A"));
        placed.push_back(std::move(request));
    }
    model.setPlacedObjects(std::move(placed));
    model.setDocumentFilter(true);
    std::vector<dtpTreeModel::Node> rows;
    for (int r = 0; r < kRows; ++r)
        rows.push_back(dtpTreeModel::Node::value(dtpTreeModel::Node::kAttribute,
                                                 object(r % 2 ? placedCount + r : r * placedCount / kRows),
                                                 dtpAttribID(u"A"), u""));
    int64_t found = 0;
    for (auto _ : state)
        for (const dtpTreeModel::Node& row : rows) found += model.isPlacedInDocument(row, kContext, kWorkspace);
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetLabel("ns per drawn row = time / (iterations x " + std::to_string(kRows) + ")");
}
BENCHMARK(BM_PlacedRow)->Arg(kFew)->Arg(kMany)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace

// The report, then the cost of a row with 10,000 placed objects beside that with 100.
int main(int argc, char** argv) {
    MedianRatioReporter reporter({{"row cost, 10,000 beside 100 placed objects",
                                   "BM_PlacedRow/" + std::to_string(kMany), "BM_PlacedRow/" + std::to_string(kFew)}});
    return runWithReporter(argc, argv, reporter);
}
