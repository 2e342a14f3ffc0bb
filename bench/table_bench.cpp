// Tables in the stand-in host. Placing: a table of a header and 199 body rows is paginated over a
// thread of ten frames the way the table pagination does it, one appended row at a time, reading
// the table's parts after each row (each read composes the story again). Fitting: the ten columns of
// a 50-row table get widths from their measured content and are resized, the table composed after
// each column. Counters: compositions per run, and the parts the table ends in.

#include "CmdUtils.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "ISpreadList.h"
#include "ITableCommands.h"
#include "InterfacePtr.h"
#include "Tables.h"
#include "TextFrames.h"
#include "dtpLineStyleMap.h"
#include "dtpTable.h"
#include "dtpTableRef.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int32_t kPlacedRows = 200;
constexpr int32_t kFrames = 10;
constexpr double kFrameHeight = 420;  // a header of 20 and 20 rows of 20 per frame
constexpr int32_t kFittedRows = 50;
constexpr int32_t kFittedColumns = 10;

struct Document {
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    UID story = kInvalidUID;
    explicit Document(int32_t frames) {
        app.GetJournal().SetUndoEnabled(false);
        UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        UID previous = kInvalidUID;
        for (int32_t i = 0; i < frames; ++i) {
            UID item = TextFrames::CreateTextFrame(db, spread, {0, i * 500.0, 400, i * 500.0 + kFrameHeight});
            if (previous == kInvalidUID) story = TextFrames::GetStory(db, item);
            else TextFrames::Link(db, previous, item);
            previous = item;
        }
    }
    template <class F>
    void run(UID table, F make) {
        InterfacePtr<ITableCommands> commands(db, table, IID_ITABLECOMMANDS);
        InterfacePtr<ICommand> cmd(make(commands.get()));
        CmdUtils::ProcessCommand(cmd.get());
    }
};

TableData fixedRows(int32_t rows, int32_t columns) {
    TableData data(rows, columns, 20, 90);
    for (int32_t r = 0; r < rows; ++r) {
        TableRow row = data.Rows()[static_cast<size_t>(r)];
        row.autoGrow = false;
        data.SetRow(r, row);
    }
    return data;
}

void BM_PaginateTableOverTenFrames(benchmark::State& state) {
    uint64_t compositions = 0;
    size_t parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Document doc(kFrames);
        state.ResumeTiming();
        const uint64_t before = TextComposer::CompositionCount();
        UID table = Tables::InsertTable(doc.db, doc.story, 0, fixedRows(2, 4));
        doc.run(table, [](ITableCommands* c) { return c->SetHeaderRowsCmd(1); });
        for (int32_t row = 1; row < kPlacedRows; ++row) {
            if (row > 1) doc.run(table, [row](ITableCommands* c) { return c->InsertRowsCmd(row, 1, 20); });
            for (int32_t column = 0; column < 4; ++column)
                Tables::SetCellText(doc.db, table, row, column, u"R" + std::u16string(1, u'0' + column));
            parts = Tables::Composition(doc.db, table).parts.size();
        }
        compositions = TextComposer::CompositionCount() - before;
    }
    state.counters["compositions"] = static_cast<double>(compositions);
    state.counters["parts"] = static_cast<double>(parts);
}

void BM_FitColumnsOf50x10Table(benchmark::State& state) {
    uint64_t compositions = 0;
    const dtpLineStyleMap noStyles;
    for (auto _ : state) {
        state.PauseTiming();
        Document doc(1);
        UID table = Tables::InsertTable(doc.db, doc.story, 0, fixedRows(kFittedRows, kFittedColumns));
        state.ResumeTiming();
        const uint64_t before = TextComposer::CompositionCount();
        dtpTable server;
        server.fColumns.resize(kFittedColumns);
        server.fWidth.fUnit = dtpTableRef::kPointsUnit;
        server.fWidth.fSize = 400;
        std::vector<double> measured;
        for (int32_t column = 0; column < kFittedColumns; ++column) measured.push_back(30.0 + column * 5);
        dtpTableRef::distributeColumnWidths(server, measured, 400, 56.7, true, noStyles);
        for (int32_t column = 0; column < kFittedColumns; ++column) {
            const double width = server.fColumns[static_cast<size_t>(column)].fWidth.fSize;
            doc.run(table, [=](ITableCommands* c) { return c->ResizeColumnsCmd(column, column + 1, width); });
            benchmark::DoNotOptimize(Tables::Composition(doc.db, table));
        }
        compositions = TextComposer::CompositionCount() - before;
    }
    state.counters["compositions"] = static_cast<double>(compositions);
}

BENCHMARK(BM_PaginateTableOverTenFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitColumnsOf50x10Table)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
