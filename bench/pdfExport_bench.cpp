// The stand-in's PDF export per page: documents of 10 and 100 pages, each page holding a text frame
// of a few lines and an empty frame, written through the export command as the plug-ins run it.
// Counter: time per page.

#include "DocumentModel.h"
#include "HostApp.h"
#include "IPageList.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "pdfExportCommand.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

const std::u16string kText =
    u"Product description with a few words per line, long enough to break into several lines "
    u"of the frame, as a catalogue page shows them.";

IDataBase* newDocument(int32_t pages) {
    DocumentSetup setup;
    setup.pages = pages;
    IDataBase* db = DocumentModel::NewDocument(setup);
    for (int32_t index = 0; index < pages; ++index) {
        const UID page = DocumentModel::GetPageUID(db, index, 0);
        const UID spread = DocumentModel::GetSpread(db, page);
        const PMRect onSpread = SpreadBounds(db, page);
        const UID frame = TextFrames::CreateTextFrame(db, spread, PMRect(36, 36, 300, 200).Moved(onSpread.left, onSpread.top));
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL)->Insert(0, kText);
        DocumentModel::CreatePageItem(db, spread, PMRect(36, 300, 300, 500).Moved(onSpread.left, onSpread.top));
    }
    return db;
}

void BM_ExportPDF(benchmark::State& state) {
    HostApp app;
    const auto pages = static_cast<int32_t>(state.range(0));
    IDataBase* db = newDocument(pages);
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("vorn-pdfexport-" + std::to_string(::getpid()) + ".pdf")).string();
    for (auto _ : state) {
        if (!exportAllPagesToPDF(db, file)) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
    state.counters["per_page"] = benchmark::Counter(static_cast<double>(state.iterations()) * pages,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The export writes on a thread of its own while the caller waits: its time is the wall clock's.
BENCHMARK(BM_ExportPDF)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
