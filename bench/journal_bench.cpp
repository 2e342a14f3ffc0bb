// The cost of the host's journal: 1,600 one-character edits of a 100,000-character object, each in a
// command of its own (one undo step each), against the same edits made directly (no journal).
// The object reports its edits with what undoes them, as a story does; with undo switched off the
// journal still keeps them, so that a failing command undoes itself. For comparison, the same
// edits journalled by snapshots of the object. Then the same edits of a story of 100,000
// characters in paragraphs of 500, through its insert command and directly. Counters: time per edit, and the memory the
// object's undo steps hold afterwards next to the database's undo limits.

#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "Command.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "ITextModel.h"
#include "ITextModelCmds.h"
#include "InterfacePtr.h"
#include "JournalChange.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "StoryObjects.h"
#include "medianRatios.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr size_t kTextLength = 100000;
constexpr int kEdits = 1600;
constexpr int kRepetitions = 5;
constexpr size_t kParagraphLength = 500;

constexpr PMIID IID_IBENCHTEXT{0x99200};
constexpr ImplementationID kBenchTextImpl{0x99200};
constexpr ImplementationID kBenchInsertCmdImpl{0x99201};
constexpr ClassID kBenchInsertCmdBoss{0x99200};

class IBenchText : public IPMUnknown {
public:
    virtual size_t Length() const = 0;
    virtual void Insert(size_t position, char16_t c) = 0;
    virtual void Reset(std::u16string text) = 0;
};

// A persistent text, as a story keeps its characters.
class BenchText : public CPMUnknown<IBenchText> {
public:
    explicit BenchText(Boss* boss) : CPMUnknown<IBenchText>(boss) {}
    // Off: the journal snapshots the whole text before each edit.
    static inline bool reportsChanges = true;
    size_t Length() const override { return text_.size(); }
    void Insert(size_t position, char16_t c) override {
        if (reportsChanges)
            ReportChange(MakeJournalChange<BenchText>([position](BenchText& text) {
                text.text_.erase(position, 1);
            }));
        else
            PreDirty();
        text_.insert(text_.begin() + static_cast<long>(position), c);
    }
    void Reset(std::u16string text) override { text_ = std::move(text); }
    void Properties(PropertySet& p) { p.Value("text", text_); }

private:
    std::u16string text_;
};
CREATE_HOST_PERSIST_PMINTERFACE(BenchText, kBenchTextImpl);

// Inserts one character into the text of its target.
class BenchInsertCmd : public Command {
public:
    explicit BenchInsertCmd(Boss* boss) : Command(boss) {}
    static inline size_t position = 0;

protected:
    void Do() override {
        InterfacePtr<IBenchText> text(GetItemList().GetRef(0), IID_IBENCHTEXT);
        text->Insert(position, u'x');
    }
};
CREATE_PMINTERFACE(BenchInsertCmd, kBenchInsertCmdImpl);

struct Bench {
    HostApp app;
    IDataBase* db;
    InterfacePtr<IBenchText> text;
    Bench() {
        app.AddLibrary(PluginID(0x99200), PlugInRegistrationList(),
                       PlugInResources{{{kBenchInsertCmdBoss, {{IID_ICOMMAND, kBenchInsertCmdImpl}}}},
                                       {{kDocBoss, {{IID_IBENCHTEXT, kBenchTextImpl}}}},
                                       {},
                                       {}});
        db = DocumentModel::NewDocument();
        text = InterfacePtr<IBenchText>(db, db->GetRootUID(), IID_IBENCHTEXT);
    }
    void reset() {
        text->Reset(std::u16string(kTextLength, u'a'));
        db->GetUndoList().Clear();
    }
    // Positions spread over the text, the same in every run.
    static size_t positionOf(int edit) { return (static_cast<size_t>(edit) * 7919) % kTextLength; }
    void report(benchmark::State& state) {
        state.counters["edits"] = kEdits;
        state.counters["us_per_edit"] = benchmark::Counter(
            static_cast<double>(kEdits) * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        state.counters["undo_steps"] = static_cast<double>(db->GetUndoList().Names().size());
        state.counters["undo_MB"] = static_cast<double>(db->GetUndoList().HeldBytes()) / (1 << 20);
        state.counters["limit_steps"] = UndoList::kDefaultStepLimit;
        state.counters["limit_MB"] = static_cast<double>(UndoList::kDefaultByteLimit) / (1 << 20);
    }
};

void runCommands(Bench& bench, benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
        for (int i = 0; i < kEdits; ++i) {
            InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kBenchInsertCmdBoss));
            cmd->SetItemList(UIDList(UIDRef(bench.db, bench.db->GetRootUID())));
            BenchInsertCmd::position = Bench::positionOf(i);
            CmdUtils::ProcessCommand(cmd.get());
        }
    }
    bench.report(state);
}

void BM_EditsInCommands(benchmark::State& state) {
    Bench bench;
    runCommands(bench, state);
}

void BM_EditsInCommandsBySnapshots(benchmark::State& state) {
    Bench bench;
    BenchText::reportsChanges = false;
    runCommands(bench, state);
    BenchText::reportsChanges = true;
}

void BM_EditsInCommandsWithoutUndo(benchmark::State& state) {
    Bench bench;
    bench.app.GetJournal().SetUndoEnabled(false);
    runCommands(bench, state);
}

void BM_EditsWithoutJournal(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
        for (int i = 0; i < kEdits; ++i) bench.text->Insert(Bench::positionOf(i), u'x');
    }
    bench.report(state);
}

// A story of kTextLength characters; its undo steps cleared.
struct StoryBench {
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<ITextModel> model{db, StoryObjects::NewStory(db), IID_ITEXTMODEL};
    void reset() {
        std::u16string text(kTextLength, u'a');
        for (size_t i = kParagraphLength - 1; i < text.size(); i += kParagraphLength) text[i] = u'\r';
        StoryText content;
        content.Insert(0, text);
        model->SetContent(content);
        db->GetUndoList().Clear();
    }
};

void BM_StoryEditsWithoutJournal(benchmark::State& state) {
    StoryBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
        for (int i = 0; i < kEdits; ++i) bench.model->Insert(static_cast<int32_t>(Bench::positionOf(i)), u"x");
    }
}

void BM_StoryEditsInCommands(benchmark::State& state) {
    StoryBench bench;
    InterfacePtr<ITextModelCmds> cmds(bench.model, IID_ITEXTMODELCMDS);
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
        for (int i = 0; i < kEdits; ++i) {
            InterfacePtr<ICommand> cmd(cmds->InsertCmd(static_cast<int32_t>(Bench::positionOf(i)), u"x"));
            CmdUtils::ProcessCommand(cmd.get());
        }
    }
    state.counters["undo_MB"] = static_cast<double>(bench.db->GetUndoList().HeldBytes()) / (1 << 20);
}

BENCHMARK(BM_EditsWithoutJournal)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_EditsInCommands)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_EditsInCommandsWithoutUndo)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_EditsInCommandsBySnapshots)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_StoryEditsWithoutJournal)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_StoryEditsInCommands)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv,
                         {{"Time ratio edits in commands / without journal", "BM_EditsInCommands", "BM_EditsWithoutJournal"},
                          {"Time ratio edits in commands by snapshots / without journal", "BM_EditsInCommandsBySnapshots",
                           "BM_EditsWithoutJournal"},
                          {"Time ratio story edits in commands / without journal", "BM_StoryEditsInCommands",
                           "BM_StoryEditsWithoutJournal"}});
}
