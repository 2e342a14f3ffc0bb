// Copying the base variant's content onto a variant's own layers: the items lie on four layers of
// the base; per copy the host commands (layers made, copy commands) and document walks, and the
// time per item, which stays flat as the items grow tenfold.

#include "variantFakes.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace variant_test;

namespace {

// Counts the walks over the whole document.
class CountingFactory : public PlaceFactory {
public:
    using PlaceFactory::PlaceFactory;
    std::unique_ptr<dtpPageItemIterator> createPageItemIterator(const dtpPageItemIteratorOptions& options,
                                                                dtpDocument& document) override {
        ++walks;
        return PlaceFactory::createPageItemIterator(options, document);
    }
    int32_t walks = 0;
};

// Copies from the first plan variant to the second. Each iteration starts from the same prepared
// items, and the costs are read off the fakes afterwards.
void BM_CopyVariantContent(benchmark::State& state) {
    const int64_t count = state.range(0);
    AnsweringUser user;
    PlaceModel target, templ;
    CountingFactory factory(target, templ);
    FakeVersions versions;
    for (const char16_t* id : {kStandard, kExport})
        versions.details[id] = versionDetail(id);
    dtpObjectDetail plan;
    plan.objectRef = dtpVORNObjectRef(kPlan, u"Planned Page");
    plan.pagePlan.useMarkets = true;
    plan.pagePlan.cells = {cell(u"C-common", {})};
    plan.pagePlan.planVariants = {variant(kStandard, u"Standard", true), variant(kExport, u"Export", false)};
    // This name prefixes the layer names of the items and of the document below, so the two sets
    // have to be built from the same value to match.
    const std::u16string base = plan.pagePlan.planVariants[0].getDisplayName();
    const std::u16string layers[] = {u"Text", u"Prices", u"Images", u"Notes"};

    std::vector<HostItem> mounted;
    for (int64_t i = 0; i < count; ++i) {
        HostItem item;
        item.uid = static_cast<uint32_t>(1000 + i);
        item.left = 50, item.right = 100, item.top = static_cast<double>(i % 700), item.bottom = item.top + 10;
        // Page and layer both follow i % 4, so the items of a page share one layer: item 5 lies on
        // page 1 and on the Prices layer.
        item.page = static_cast<int32_t>(i % 4);
        item.layer = base + u" - " + layers[i % 4];
        item.place.plannedPageID = kPlan;
        item.place.cellID = u"C-common";
        item.data.versions = {kStandard};
        item.data.mountVersion = kStandard;
        mounted.push_back(item);
    }
    int32_t commands = 0, walks = 0, copies = 0;
    for (auto _ : state) {
        // The reset stays out of the measured time. Without it, items copied by earlier iterations
        // would remain in the target and each copy would start from a larger document.
        state.PauseTiming();
        target.items = mounted;
        target.layers.clear();
        for (const std::u16string& layer : layers)
            target.layers.insert(base + u" - " + layer);
        target.copyCalls = 0;
        factory.walks = 0;
        auto owned = std::make_unique<LayeredHelper>(target);
        // The plain pointer is taken before the move hands the helper to the document, and is used
        // only while that document lives, within this iteration.
        LayeredHelper* helper = owned.get();
        dtpDocument document(std::move(owned));
        state.ResumeTiming();
        dtpVariantFlatPlanHandler handler(plan, plan.pagePlan.planVariants[1]);
        if (!handler.processVariantContent(document, false))
            state.SkipWithError("the content was not copied");
        // Assigned, not added up, so the counters describe one copy, the last, whatever the number
        // of iterations.
        commands = target.copyCalls + static_cast<int32_t>(helper->created.size());
        walks = factory.walks;
        copies = static_cast<int32_t>(target.items.size() - mounted.size());
    }
    state.counters["host_commands_per_copy"] = commands;
    state.counters["document_walks_per_copy"] = walks;
    state.counters["items_copied"] = copies;
    // The library multiplies the count by the iterations, divides by the time and inverts: 1,000
    // items, 10 iterations and 0.5 s give 50 microseconds per item.
    state.counters["seconds_per_item"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CopyVariantContent)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
