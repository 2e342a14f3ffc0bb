// The update model at 5,000 and 50,000 entries: loading, drawing every row of both groupings (its
// text, icon and check state) and ticking the root, each as time per entry after one untimed pass,
// which stays flat as the entries grow; and a write back of 1,000 objects against a fake write (one
// write per object).

#include "dtpDBUpdateModel.h"
#include "dtpObjectWriteDetail.h"
#include "uiModelFakes.h"
#include "updateModelFakes.h"

#include <benchmark/benchmark.h>

namespace {

const int kDatabase = 0;

// Four entries per frame: name and price of one object, an asset and a table; ten frames per object.
dtpFrameUpdateDataMap generated(int entries) {
    dtpFrameUpdateDataMap records;
    for (int i = 0; i < entries / 4; ++i) {
        const std::u16string object = u"P-" + dtpVORNStringUtils::toString(i / 10, false);
        const dtpPageItemIDData frame(&kDatabase, static_cast<uint32_t>(i + 1));
        const dtpFrameUpdateData::FrameKey key = updatefakes::frameKey(object);
        records[frame].addUpdateItem(key, updatefakes::attribute(u"name", u"old " + object, u"new " + object));
        records[frame].addUpdateItem(key, updatefakes::attribute(u"price", u"1", u"2"));
        records[frame].addUpdateItem(key, updatefakes::item(dtpFrameUpdateData::kAsset, u"image"));
        records[frame].addUpdateItem(key, updatefakes::item(dtpFrameUpdateData::kTable, u"specs"));
    }
    return records;
}

int64_t drawRows(const dtpDBUpdateModel& model, const dtpIntPath& path) {
    int64_t rows = 0;
    for (int32_t i = 0; i < model.getNumChildren(path); ++i) {
        const dtpIntPath child = path.child(i);
        const dtpDBUpdateModel::Node& node = model.nodeAtPath(child);
        benchmark::DoNotOptimize(model.getLabel(node));
        benchmark::DoNotOptimize(model.getIconName(node));
        benchmark::DoNotOptimize(model.getCheckState(child));
        rows += 1 + drawRows(model, child);
    }
    return rows;
}

struct Session {
    Session() {
        logic.attributeNames = [](const dtpAttribID& attribute) { return attribute.id; };
        logic.writeAnswer = [](const dtpObjectWriteDetail& request) {
            dtpObjectWriteDetail reply = request;
            reply.status = u"OK";
            for (dtpObjectWriteDetail::Attrib& attribute : reply.attributes) attribute.result = 0;
            return reply;
        };
    }
    updatefakes::ShortKeys keys;
    FakeLogicSession logic;
    FakeLogicSession::Installation installation{logic};
};

void BM_LoadDrawTick(benchmark::State& state) {
    Session session;
    const dtpFrameUpdateDataMap records = generated(static_cast<int>(state.range(0)));
    dtpDBUpdateModel model;
    int64_t rows = 0;
    const auto pass = [&] {
        model.loadUpdateData(records);
        for (int32_t grouping : {dtpDBUpdateModel::kByFrame, dtpDBUpdateModel::kByObject}) {
            model.setGrouping(grouping);
            rows = drawRows(model, {});
            model.setCheckState({}, true);
            model.setCheckState({0}, false);
        }
    };
    // Untimed: the first pass of the process faults in the pages of its heap, which would count
    // whole in the one timed pass at 50,000 entries and an eighth of it at 5,000 (eight passes).
    pass();
    for (auto _ : state) pass();
    state.counters["entries"] = model.countEntries();
    state.counters["rows"] = double(rows);
    state.counters["per entry"] =
        benchmark::Counter(double(model.countEntries()) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadDrawTick)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_WriteBack(benchmark::State& state) {
    Session session;
    const dtpFrameUpdateDataMap records = generated(1000 * 10 * 4);  // 1,000 objects in ten frames each
    dtpDBUpdateModel model;
    model.loadUpdateData(records);
    model.checkAll();
    for (auto _ : state) {
        session.logic.writes.clear();
        model.writeBackObjects(dtpWorkspaceID(), false);
    }
    state.counters["writes"] = double(session.logic.writes.size());
    state.counters["written"] = model.getWriteResultCount(0);
    state.counters["per object"] =
        benchmark::Counter(double(session.logic.writes.size()) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WriteBack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
