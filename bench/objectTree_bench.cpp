// The object tree's expansion of an object with 50 attributes and 20 assets (and, beside it, one
// with 5 and 2): time per expansion and server calls per expansion, which stay at three (the
// object, the names of its attributes, tables and assets, the objects behind its assets).

#include "objectTreeFakes.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace objectTreeFakes;

std::u16string numbered(const char16_t* prefix, int64_t i) {
    const std::string n = std::to_string(i);
    return prefix + std::u16string(n.begin(), n.end());
}

void BM_Expand(benchmark::State& state) {
    const int64_t attributes = state.range(0), assets = state.range(1);
    ObjectTreeLogic logic;
    FakeLogicSession::Installation installed(logic);
    ObjectTreeHost host;
    dtpUIDBFacade::installHost(&host);
    dtpTreeController::installHost(&host);
    emptyObjectTreeModel();
    logic.add(u"", u"F-root", u"folder", u"Catalogue");
    logic.catalogue[u""] = logic.catalogue[u"F-root"];
    logic.catalogue[u""].children = {u"P-1"};
    dtpObjectDetail& product = logic.add(u"F-root", u"P-1", u"Product", u"Product");
    for (int64_t i = 0; i < attributes; ++i) {
        dtpAttributeValue value;
        value.attribID = dtpAttribID(numbered(u"attr-", i));
        value.values = {numbered(u"value ", i)};
        product.attributes.push_back(std::move(value));
    }
    for (int64_t i = 0; i < assets; ++i) {
        product.assets.push_back(assetOf(i % 4 == 3 ? u"drawing" : u"image", numbered(u"M-", i)));
        logic.add(u"F-media", numbered(u"M-", i), u"Asset", numbered(u"picture-", i));
    }
    dtpTreeController& tree = dtpTreeController::getInstance();
    tree.loadRoot();
    int64_t calls = 0, expansions = 0;
    for (auto _ : state) {
        logic.listCalls = 0;
        logic.cachedAttributeNames.clear();
        benchmark::DoNotOptimize(tree.expandNode({0}));
        calls += logic.listCalls + static_cast<int64_t>(logic.cachedAttributeNames.size());
        ++expansions;
    }
    state.counters["server calls per expansion"] = static_cast<double>(calls) / static_cast<double>(expansions);
    state.counters["children"] = dtpTreeModel::getInstance().getNode({0}).childCount;
    emptyObjectTreeModel();
    dtpTreeController::installHost(nullptr);
    dtpUIDBFacade::installHost(nullptr);
}
BENCHMARK(BM_Expand)->Args({50, 20})->Args({5, 2})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
