// Server tables placed through the logic plug-in against the VORN test server (over loopback).
// Paginating: a table of a header and 199 rows that the server's mount plug-in paginates is placed
// from its tag by an update of the first of ten threaded frames (one per page). Fitting: the ten
// automatic columns of a 50-row table are fitted to a frame and the table is placed. Counters per
// run: compositions of the stand-in, tables and rows it measured alone, the table commands and the copies of
// a whole table they made (none: tables are edited in place), the table's parts and the mount steps
// the server answered.
// The tables are generated into the server's copy of the sample catalogue.

#include "DocumentModel.h"
#include "HostApp.h"
#include "ISpreadList.h"
#include "ITableTextContainer.h"
#include "ITextModel.h"
#include "TableIDs.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TextFrames.h"
#include "benchServer.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpPageItemText.h"
#include "dtpPageItemTextHelper.h"
#include "dtpTableRef.h"
#include "dtpUpdateOptions.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageFactory.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int kPaginatedRows = 200;  // the header and 199 body rows
constexpr int kFrames = 10;
constexpr int kFittedRows = 50;
constexpr int kFittedColumns = 10;
const dtpContextID kContext(u"ctx-en");
const dtpWorkspaceID kWorkspace(u"ws-main");
const dtpVORNObjectRef kProduct(u"P-900", u"Product");

BenchServer* bench = nullptr;  // the one of main

std::string row(int cells, const std::string& prefix) {
    std::string text = "<row>";
    for (int c = 0; c < cells; ++c) text += "<cell>" + prefix + std::to_string(c) + "</cell>";
    return text + "</row>\n";
}

// A product with both tables, put first into the copy of the sample catalogue.
void addProduct(const std::string& dataDir) {
    const std::string path = dataDir + "/catalogue.xml";
    std::stringstream catalogue;
    catalogue << std::ifstream(path).rdbuf();
    std::string text = catalogue.str();
    std::string product = "<object type=\"Product\" id=\"P-900\" name=\"Bench bolt\">\n"
                          "<table id=\"paginated\" width=\"160\" mountPlugin=\"rowsPerFrame\">\n";
    for (int c = 0; c < 4; ++c) product += "<column width=\"40\"/>\n";
    product += "<row type=\"1\">" + row(4, "Head ").substr(5);
    for (int r = 1; r < kPaginatedRows; ++r) product += row(4, "R" + std::to_string(r) + "/");
    product += "</table>\n<table id=\"fitted\">\n";
    for (int c = 0; c < kFittedColumns; ++c) product += "<column width=\"0\"/>\n";
    for (int r = 0; r < kFittedRows; ++r) product += row(kFittedColumns, std::string(1 + r % 7, 'x'));
    product += "</table>\n</object>\n";
    const std::string root = "name=\"VORN sample catalogue\">";
    text.insert(text.find(root) + root.size(), "\n" + product);
    std::ofstream(path) << text;
}

// A document of the given pages, a frame on each, threaded in page order.
struct Thread {
    IDataBase* db = nullptr;
    UID first = kInvalidUID;
    explicit Thread(int32_t pages) {
        DocumentSetup setup;
        setup.pages = pages;
        db = DocumentModel::NewDocument(setup);
        InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
        UID previous = kInvalidUID;
        for (int32_t i = 0; i < pages; ++i) {
            const UID frame = TextFrames::CreateTextFrame(db, spreads->GetNthSpreadUID(i), {36, 36, 536, 336});
            if (previous == kInvalidUID) first = frame;
            else TextFrames::Link(db, previous, frame);
            previous = frame;
        }
    }
    ~Thread() { DocumentModel::Close(db); }
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    UID story() const { return TextFrames::GetStory(db, first); }
    size_t tables() const {
        size_t found = 0;
        for (UID uid = 1; uid < db->GetNextUID(); ++uid) {
            InterfacePtr<ITableTextContainer> container(db, uid, IID_ITABLETEXTCONTAINER);
            found += container && container->GetStoryUID() == story() && container->GetAnchorPosition() >= 0;
        }
        return found;
    }
};

// What the stand-in did during a timed run: compositions, tables and rows measured alone, table
// commands and copies of a whole table.
struct HostWork {
    uint64_t compositions = 0, measures = 0, rows = 0, commands = 0, copies = 0;
    static HostWork now() {
        return {TextComposer::CompositionCount(), TextComposer::TableMeasureCount(), TextComposer::RowMeasureCount(),
                static_cast<uint64_t>(HostApp::Current()->Commands().CountOf(kTableEditCmdBoss)), TableData::CopyCount()};
    }
    HostWork since(const HostWork& before) const {
        return {compositions - before.compositions, measures - before.measures, rows - before.rows,
                commands - before.commands, copies - before.copies};
    }
    void report(benchmark::State& state) const {
        state.counters["compositions"] = static_cast<double>(compositions);
        state.counters["table_measures"] = static_cast<double>(measures);
        state.counters["row_measures"] = static_cast<double>(rows);
        state.counters["table_commands"] = static_cast<double>(commands);
        state.counters["table_copies"] = static_cast<double>(copies);
    }
};

// The logic plug-in in a stand-in host, its page factory and the client installed.
struct Logic {
    HostApp app;
    inVORNPageFactory factory;
    Logic() {
        app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
        app.GetJournal().SetUndoEnabled(false);
        dtpPageFactory::setInstance(&factory);
        dtpObjectRetrievalInterface::setInstance(&dtpObjectRetrievalClient::getInstance());
    }
    ~Logic() {
        dtpObjectRetrievalInterface::setInstance(nullptr);
        dtpPageFactory::setInstance(nullptr);
    }
};

void BM_PlacePaginatedTableOverTenFrames(benchmark::State& state) {
    Logic logic;
    HostWork work;
    size_t parts = 0, steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Thread thread(kFrames);
        InterfacePtr<ITextModel>(thread.db, thread.story(), IID_ITEXTMODEL)
            ->Insert(0, u"<VORNTABLE TT=\"paginated\" C=\"ctx-en\" O=\"P-900\" OT=\"Product\" W=\"ws-main\" />");
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(thread.db, thread.first));
        dtpUpdateOptions options;
        options.initDefaults(false);
        dtpObjectRetrievalClient::getInstance().clearCaches(false);
        bench->server().clearJournal();
        const HostWork before = HostWork::now();
        state.ResumeTiming();
        if (!item->update(options)) state.SkipWithError("the update failed");
        state.PauseTiming();
        work = HostWork::now().since(before);
        parts = thread.tables();
        steps = bench->requests("tableMount");
        state.ResumeTiming();
    }
    work.report(state);
    state.counters["parts"] = static_cast<double>(parts);
    state.counters["mount_steps"] = static_cast<double>(steps);
}

void BM_FitColumnsOf50x10Table(benchmark::State& state) {
    Logic logic;
    HostWork work;
    for (auto _ : state) {
        state.PauseTiming();
        Thread thread(1);
        std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(thread.db, thread.first));
        auto& text = dynamic_cast<dtpPageItemText&>(*item);
        dtpTable table;
        if (!dtpTableRef::getValue(table, kContext, kWorkspace, kProduct, dtpAttribID(u"fitted"), item.get(), u""))
            state.SkipWithError("the table could not be fetched");
        dtpXMLElement element;
        element.name = dtpTableRef::kTagName;
        element.setAttribute(dtpTableRef::kTableType, u"fitted");
        const dtpTableRef reference(element, nullptr);
        const HostWork before = HostWork::now();
        state.ResumeTiming();
        dtpTableRef::fitColumnWidths(table, text);
        benchmark::DoNotOptimize(text.getTextHelper()->insertTableFragment(text, table, reference, 0, kFittedRows, true, 0));
        state.PauseTiming();
        work = HostWork::now().since(before);
        state.ResumeTiming();
    }
    work.report(state);
}

BENCHMARK(BM_PlacePaginatedTableOverTenFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FitColumnsOf50x10Table)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    BenchServer server;
    if (!server.start("tablePlace_bench", addProduct, false)) return 1;
    bench = &server;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
