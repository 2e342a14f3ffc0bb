// Document scans that a section update costs: a document update over one template section of
// 100 and 1,000 parts scans the document once for the section, against once per part when each
// part asks for the section's parts by itself (no run). Wall time for both.

#include "docmodelFakes.h"

#include "dtpSectionPartCache.h"
#include "dtpUpdateCounts.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNStringUtils.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace docmodel_test;

namespace {

void addSection(HostModel& model, FakeRetrieval& retrieval, int64_t parts) {
    auto& objects = retrieval.refObjects[u"PARENT"];
    for (int64_t i = 0; i < parts; ++i) {
        HostItem part;
        part.uid = static_cast<uint32_t>(i + 1);
        part.top = 50.0 * static_cast<double>(i), part.bottom = part.top + 40, part.right = 100;
        part.data.attribute.setSourceRefID(u"accessories", u"");
        part.data.sid = 1;
        part.data.parentObject = product(u"PARENT");
        part.data.object = product(u"P" + dtpVORNStringUtils::fromUTF8(std::to_string(i)));
        objects.push_back(objectDetail(part.data.object.objectID));
        model.add(part);
    }
}

dtpUpdateOptions sectionUpdate() {
    dtpUpdateOptions options;
    options.templateSection = true;
    options.displayUpdateCount = false;
    return options;
}

// The document update: one run over all parts.
void BM_SectionUpdateInARun(benchmark::State& state) {
    HostModel model;
    FakeFactory factory(model);
    FakeRetrieval retrieval;
    addSection(model, retrieval, state.range(0));
    dtpDocument document(std::make_unique<FakeDocumentHelper>(model));
    for (auto _ : state) {
        factory.sectionScans = 0;
        document.prefetchUpdateData(sectionUpdate());
    }
    state.counters["section_scans_per_update"] = factory.sectionScans;
}

// The reference: every part updated on its own, each asking for the section's parts.
void BM_SectionUpdatePartByPart(benchmark::State& state) {
    HostModel model;
    FakeFactory factory(model);
    FakeRetrieval retrieval;
    addSection(model, retrieval, state.range(0));
    for (auto _ : state) {
        factory.sectionScans = 0;
        for (const HostItem& part : std::vector<HostItem>(model.items))
            FakeItem(model, part.uid).update(sectionUpdate());
    }
    state.counters["section_scans_per_update"] = factory.sectionScans;
}

BENCHMARK(BM_SectionUpdateInARun)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SectionUpdatePartByPart)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
