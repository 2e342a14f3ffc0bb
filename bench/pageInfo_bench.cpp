// How the info job grows with the page count: opening a saved document of 1,000 to 9,999 pages (a
// page per spread) and describing its structure, as `vornhost info` does. Printed after the
// report: the growth exponent of the median time from the smallest to the largest document
// (1 is linear, 2 quadratic).

#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "HostApp.h"
#include "medianRatios.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr int64_t kSmallest = 1000;
constexpr int64_t kLargest = 9999;
constexpr int kRepetitions = 3;

void BM_OpenAndDescribe(benchmark::State& state) {
    HostApp app;
    DocumentSetup setup;
    setup.pages = static_cast<int32_t>(state.range(0));
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("vorn-pageinfo-" + std::to_string(::getpid()) + ".vdoc")).string();
    IDataBase* created = DocumentModel::NewDocument(setup);
    if (!DocumentModel::SaveAs(created, file)) {
        state.SkipWithError("cannot save the document");
        return;
    }
    DocumentModel::Close(created);
    size_t described = 0;
    for (auto _ : state) {
        IDataBase* db = DocumentModel::Open(file);
        described += DocumentStructure::Describe(db).size();
        DocumentModel::Close(db);
    }
    benchmark::DoNotOptimize(described);
    std::filesystem::remove(file);
    state.counters["per_1000_pages"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)) / 1000.0,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_OpenAndDescribe)
    ->Arg(kSmallest)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(kLargest)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();

}  // namespace

// The report, then the exponent k of time ~ pages^k between the smallest and the largest document.
int main(int argc, char** argv) {
    MedianRatioReporter reporter({{"growth in pages", "BM_OpenAndDescribe/" + std::to_string(kLargest),
                                   "BM_OpenAndDescribe/" + std::to_string(kSmallest), 1.0,
                                   static_cast<double>(kLargest) / static_cast<double>(kSmallest)}});
    return runWithReporter(argc, argv, reporter);
}
