// Tagged imports of 100 server values (P-100's description of the sample catalogue, each with its
// paragraph and character style) at the end of a stand-in story through the text frame helper.
// Counters: values imported per second and host commands processed per value. Then the merge of one
// large value full of '<' that open no complete tag, at two sizes, with the growth exponent.

#include "DocumentModel.h"
#include "HostApp.h"
#include "ISpreadList.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TaggedStringMerge.h"
#include "TextFrames.h"
#include "inVORNLogicID.h"
#include "inVORNLogicResources.h"
#include "inVORNPageItemTextHelper.h"
#include "medianRatios.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kValues = 100;
const std::u16string kDescription =
    u"<ParaStyle:Body>Zinc-plated steel, <CharStyle:Bold>strength 8.8<CharStyle:>, thread to the head.";

// A data folder of its own for the logic plug-in's log, removed afterwards.
class BenchHome {
public:
    BenchHome() {
        char pattern[] = "/tmp/vorn-import-bench-XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
        setenv("HOME", path.c_str(), 1);
    }
    ~BenchHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

void TaggedImports(benchmark::State& state) {
    BenchHome home;
    HostApp app;
    app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    int64_t values = 0, commands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        IDataBase* db = DocumentModel::NewDocument();
        UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        UID frame = TextFrames::CreateTextFrame(db, spread, {10, 10, 400, 800});
        InterfacePtr<ITextModel> model(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL);
        inVORNPageItemTextHelper helper(UIDRef(db, frame));
        app.Commands().ResetCounts();
        state.ResumeTiming();
        for (int i = 0; i < kValues; ++i)
            if (!helper.importTaggedText(kDescription, model->TotalLength() - 1, false)) state.SkipWithError("import failed");
        state.PauseTiming();
        values += kValues;
        commands += app.Commands().TotalCount();
        model.reset();
        DocumentModel::Close(db);
        state.ResumeTiming();
    }
    state.counters["values_per_second"] = benchmark::Counter(static_cast<double>(values), benchmark::Counter::kIsRate);
    state.counters["commands_per_value"] = values ? static_cast<double>(commands) / static_cast<double>(values) : 0.0;
}
BENCHMARK(TaggedImports)->Unit(benchmark::kMillisecond);

// A value of state.range(0) characters: tags cut short by the next '<', and tags never closed.
void MergeUnmatchedTags(benchmark::State& state) {
    BenchHome home;
    HostApp app;
    app.AddLibrary(kVORNLogicPluginID, PlugInRegistrationList(), inVORNLogicResources());
    IDataBase* db = DocumentModel::NewDocument();
    UID spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
    const UID frame = TextFrames::CreateTextFrame(db, spread, {10, 10, 400, 800});
    InterfacePtr<ITextModel> model(db, TextFrames::GetStory(db, frame), IID_ITEXTMODEL);
    std::u16string value;
    while (value.size() < static_cast<size_t>(state.range(0))) value += u"a<b <ct:x<c:";
    value.resize(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        TaggedStringMerge merge(value, model.get());
        benchmark::DoNotOptimize(merge.getBody().size());
    }
    model.reset();
    DocumentModel::Close(db);
}
constexpr int64_t kMergeSize = 1 << 20;
BENCHMARK(MergeUnmatchedTags)->Arg(kMergeSize / 2)->Arg(kMergeSize)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const std::string large = "MergeUnmatchedTags/" + std::to_string(kMergeSize);
    const std::string half = "MergeUnmatchedTags/" + std::to_string(kMergeSize / 2);
    return runWithRatios(argc, argv, {{"merge of 1 M against 512 K characters", large, half, 1.0, 2.0}});
}
