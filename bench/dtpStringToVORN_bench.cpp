// Converting placed tagged text of 1k and 10k characters with 0, 5 and 10 ambiguous places (two
// table entries on "<ct:Bold>"): candidates compared, time and peak heap, beside the exhaustive
// form with the full distance table at 1k.

#include "dtpStringToVORN.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <malloc.h>
#include <new>
#include <vector>

namespace {

// Heap in use and its peak, counted by the replaced global allocation functions below.
size_t heapInUse = 0;
size_t heapPeak = 0;

dtpConvDetail entry(const std::u16string& name, const std::u16string& start, const std::u16string& stop) {
    dtpConvDetail detail;
    detail.name = name;
    detail.convStart = start;
    detail.convStop = stop;
    detail.wrapInTags = true;
    return detail;
}

const std::vector<dtpConvDetail> kTable = {
    entry(u"b", u"<ct:Bold>", u"<ct:>"),       entry(u"strong", u"<ct:Bold>", u"<ct:>"),
    entry(u"i", u"<ct:Italic>", u"<ct:>"),     entry(u"sup", u"<cp:Superscript>", u"<cp:>"),
    entry(u"bullet", u"<0x2022>", u""),        entry(u"lt", u"\\<", u""),
};

// Placed text of about `length` characters: sentences with italics, bullets and superscripts,
// `places` of them with a bold word. The comparison is the server's reading: "strong" at every
// second place, "b" elsewhere, with one word changed.
struct Sample {
    std::u16string placed;
    std::u16string server;
};

Sample makeSample(size_t length, size_t places) {
    Sample sample;
    const std::u16string sentence = u"Hex bolt <ct:Italic>M8<ct:> zinc plated, 10<cp:Superscript>3<cp:> pieces <0x2022> ";
    const std::u16string serverSentence = u"Hex bolt <i>M8</i> zinc plated, 10<sup>3</sup> pieces <bullet/> ";
    size_t sentences = std::max<size_t>(1, length / sentence.size());
    for (size_t k = 0; k < sentences; ++k) {
        const bool bold = places > 0 && k % std::max<size_t>(1, sentences / places) == 0 &&
                          k / std::max<size_t>(1, sentences / places) < places;
        sample.placed += sentence;
        sample.server += k == sentences / 2 ? u"Hex nut <i>M8</i> zinc plated, 10<sup>3</sup> pieces <bullet/> "
                                            : serverSentence;
        if (bold) {
            const std::u16string name = (k / std::max<size_t>(1, sentences / places)) % 2 ? u"strong" : u"b";
            sample.placed += u"<ct:Bold>steel<ct:> ";
            sample.server += u"<" + name + u">steel</" + name + u"> ";
        }
    }
    return sample;
}

// The exhaustive form of the comparison: every reading, each ranked with the full table.
class FullTableForm : public dtpStringToVORN {
public:
    FullTableForm() : dtpStringToVORN(kTable, std::numeric_limits<size_t>::max()) {}

protected:
    int32_t distance(const std::u16string& a, const std::u16string& b, int32_t) const override {
        // The whole table in one block, row after row.
        const size_t columns = b.size() + 1;
        std::vector<int32_t> cell((a.size() + 1) * columns, 0);
        for (size_t i = 1; i <= a.size(); ++i)
            for (size_t j = 1; j <= b.size(); ++j)
                cell[i * columns + j] = std::min({cell[(i - 1) * columns + j] + 1, cell[i * columns + j - 1] + 1,
                                                  cell[(i - 1) * columns + j - 1] + (a[i - 1] != b[j - 1])});
        return cell[a.size() * columns + b.size()];
    }
};

void run(benchmark::State& state, dtpStringToVORN& converter) {
    const Sample sample = makeSample(static_cast<size_t>(state.range(0)), static_cast<size_t>(state.range(1)));
    size_t peak = 0;
    for (auto _ : state) {
        std::u16string text = sample.placed;
        const size_t before = heapInUse;
        heapPeak = heapInUse;
        converter.convert(text, sample.server);
        peak = std::max(peak, heapPeak - before);
        benchmark::DoNotOptimize(text);
    }
    state.counters["candidates"] = static_cast<double>(converter.lastCandidateCount());
    state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
}

void BM_Convert(benchmark::State& state) {
    dtpStringToVORN converter(kTable);
    run(state, converter);
}

void BM_ConvertFullTableForm(benchmark::State& state) {
    FullTableForm converter;
    run(state, converter);
}

}  // namespace

BENCHMARK(BM_Convert)->ArgsProduct({{1000, 10000}, {0, 5, 10}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFullTableForm)->ArgsProduct({{1000}, {0, 5, 10}})->Unit(benchmark::kMillisecond)->Iterations(1);

void* operator new(size_t size) {
    void* block = std::malloc(size ? size : 1);
    if (!block) throw std::bad_alloc();
    heapInUse += malloc_usable_size(block);
    heapPeak = std::max(heapPeak, heapInUse);
    return block;
}

void operator delete(void* block) noexcept {
    if (!block) return;
    heapInUse -= malloc_usable_size(block);
    std::free(block);
}

void operator delete(void* block, size_t) noexcept { operator delete(block); }

BENCHMARK_MAIN();
