// The attribute tree with 10,000 loaded attributes (100 groups of 100) over a fake server: the time
// of findAttribute through the identifier index, beside the walk over every loaded node in key
// order that the index replaces; and the server requests of collecting the checked selection of a
// ticked root and of ten ticked groups (one recursive request per ticked group).
#include "attrTreeFakes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kGroups = 100;
constexpr int kAttributesPerGroup = 100;

std::u16string text(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A fake server with the groups and attributes, installed, and the tree loaded in full.
struct LoadedTree {
    AttrTreeFakeLogic logic;
    FakeLogicSession::Installation installed{logic};
    LoadedTree() {
        AttrTreeFakeLogic::Group root{u"Attributes", {}, {}};
        for (int g = 0; g < kGroups; ++g) {
            const std::u16string id = text("G" + std::to_string(g));
            root.groups.push_back(id);
            AttrTreeFakeLogic::Group group{id, {}, {}};
            for (int a = 0; a < kAttributesPerGroup; ++a) {
                const std::string name = "a" + std::to_string(g) + "_" + std::to_string(a);
                group.attributes.push_back({text(name), text(name)});
            }
            logic.groups[id] = group;
        }
        logic.groups[u""] = root;
        resetAttributeTree();
        dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
        tree.getRootPath();
        for (int32_t g = 0; g < kGroups; ++g) tree.loadChildren({0, g});
    }
    ~LoadedTree() { resetAttributeTree(); }
};

// The last attribute of the last group: the walk meets it near the end.
const dtpAttribID kSought(text("a" + std::to_string(kGroups - 1) + "_" + std::to_string(kAttributesPerGroup - 1)));

void BM_FindAttributeIndexed(benchmark::State& state) {
    LoadedTree loaded;
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    for (auto _ : state) {
        tree.searchKey = dtpAttribID();  // not the repeated search, which answers at once
        benchmark::DoNotOptimize(tree.findAttribute(kSought, false));
    }
    state.counters["loaded_nodes"] = static_cast<double>(dtpAttrTreeModel::getInstance().nodes().size());
}
BENCHMARK(BM_FindAttributeIndexed)->Unit(benchmark::kMicrosecond);

// The reference: every loaded node visited in key order, as a search without the index does.
void BM_FindAttributeByWalk(benchmark::State& state) {
    LoadedTree loaded;
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    for (auto _ : state) {
        dtpIntPath found;
        for (const auto& [key, node] : dtpAttrTreeModel::getInstance().nodes())
            if (!tree.isAssetPath(key) && node.id == kSought) {
                found = key;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
    state.counters["loaded_nodes"] = static_cast<double>(dtpAttrTreeModel::getInstance().nodes().size());
}
BENCHMARK(BM_FindAttributeByWalk)->Unit(benchmark::kMicrosecond);

// Ticked: 0 the whole root, else that many groups of [0].
void BM_CollectChecked(benchmark::State& state) {
    LoadedTree loaded;
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    const auto groups = static_cast<int32_t>(state.range(0));
    if (groups == 0) tree.setCheckedAndUpdateParents({}, true);
    for (int32_t g = 0; g < groups; ++g) tree.setCheckedAndUpdateParents({0, g}, true);
    loaded.logic.calls.clear();
    size_t attributes = 0;
    for (auto _ : state) attributes = tree.resetState().attributes.size();
    const double runs = static_cast<double>(state.iterations());
    state.counters["recursive_requests"] = loaded.logic.calls["group recursive"] / runs;
    state.counters["other_group_requests"] = loaded.logic.calls["group"] / runs;
    state.counters["attributes"] = static_cast<double>(attributes);
}
BENCHMARK(BM_CollectChecked)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
