// Tree views: expanding a node of 1,000 to 100,000 children and scrolling to its last child, over the
// fixture plug-in's tree. Counters: node widgets made and rows filled per expansion (the rows the
// window shows, whatever the number of children). Printed after the report: the growth exponent
// of the time from the smallest to the largest node (0 is flat, 1 linear in the children).
#include "HostApp.h"
#include "IControlView.h"
#include "InterfacePtr.h"
#include "TreeViewMgr.h"
#include "UITreeFixture.h"
#include "medianRatios.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int64_t kSmallest = 1000;
constexpr int64_t kLargest = 100000;
constexpr int kRepetitions = 3;

void BM_ExpandAndScrollToLast(benchmark::State& state) {
    HostApp app;
    if (app.LoadPlugIns(FIXTURE_PLUGIN_DIR) != 1) {
        state.SkipWithError("cannot load the fixture plug-in");
        return;
    }
    app.Startup();
    app.UI().ShowPanel(UITreeFixture::kTreePanel, true);
    IControlView* tree = app.UI().FindWidget(UITreeFixture::kTree);
    InterfacePtr<ITreeViewMgr> manager(tree, IID_ITREEVIEWMGR);
    InterfacePtr<UITreeFixture::IFixtureTree> fixture(tree, UITreeFixture::IID_IFIXTURETREE);
    auto* rows = dynamic_cast<TreeViewMgr*>(manager.get());
    const auto children = static_cast<int32_t>(state.range(0));
    fixture->SetShape({1, children});
    size_t filled = 0;
    for (auto _ : state) {
        rows->ChangeRoot(true);
        fixture->ResetCounts();
        rows->ExpandNode(UITreeFixture::Node({0}));
        rows->ScrollToNode(UITreeFixture::Node({0, children - 1}), ITreeViewMgr::kScrollIntoView);
        filled += fixture->Fills().size();
    }
    state.counters["widgets_made"] = static_cast<double>(rows->WidgetsCreated());
    state.counters["rows_filled"] = static_cast<double>(filled) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ExpandAndScrollToLast)
    ->Arg(kSmallest)
    ->Arg(10000)
    ->Arg(kLargest)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();

}  // namespace

// The report, then the exponent k of time ~ children^k between the smallest and the largest node.
int main(int argc, char** argv) {
    MedianRatioReporter reporter({{"growth in children", "BM_ExpandAndScrollToLast/" + std::to_string(kLargest),
                                   "BM_ExpandAndScrollToLast/" + std::to_string(kSmallest), 1.0,
                                   static_cast<double>(kLargest) / static_cast<double>(kSmallest)}});
    return runWithReporter(argc, argv, reporter);
}
