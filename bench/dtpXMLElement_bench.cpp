// Read and write throughput of dtpXMLElement on a record of about 1 MB with 10,000 children,
// next to pugixml on the same document, and the reading cost per child from 1,000 to 100,000
// children. Each side works on its native text: UTF-16 for the element, UTF-8 for pugixml; bytes
// are counted in UTF-8 for both so that the rates compare. The last lines give the time ratios
// element / pugixml and 100,000 / 1,000 children per child, from the medians of the repetitions.

#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"
#include "medianRatios.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kChildren = 10000;
constexpr int kFewChildren = 1000, kManyChildren = 100000;
constexpr int kRepetitions = 5;

std::u16string number(int n) {
    return dtpVORNStringUtils::toString(n, false);
}

// The shape of the persistent records: a root, children written as single tags, every tenth
// one (under another name, as the reader's first end tag of a name wins) with a child of its
// own, values with the odd entity.
std::u16string makeRecord(int children) {
    dtpXMLElement root;
    root.setName(u"VORNDOCDATA", false);
    root.setAttribute(u"V", u"8.13.0");
    for (int i = 0; i < children; ++i) {
        dtpXMLElement item;
        item.setName(i % 10 == 0 ? u"group" : u"item", false);
        item.setIntAttribute(u"O", 100000 + i);
        item.setAttribute(u"OT", u"Product");
        item.setAttribute(u"A", u"attribute-" + number(i % 97));
        item.setAttribute(u"V", u"Value " + number(i) + u" with \u201cquotes\u201d & more text here");
        item.setDoubleAttribute(u"PV", i * 0.25);
        if (i % 10 == 0) {
            dtpXMLElement ref;
            ref.setName(u"ref", false);
            ref.setAttribute(u"ID", u"R" + number(i));
            item.addChild(ref);
        }
        root.addChild(item);
    }
    return root.toString(dtpXMLElement::kTree);
}

const std::u16string& recordText() {
    static const std::u16string text = makeRecord(kChildren);
    return text;
}

const std::string& recordUtf8() {
    static const std::string text = dtpVORNStringUtils::toUTF8(recordText());
    return text;
}

void checkOrDie(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "benchmark input check failed: %s\n", what);
    std::exit(1);
}

void BM_Parse_dtpXMLElement(benchmark::State& state) {
    const std::u16string& text = recordText();
    for (auto _ : state) {
        dtpXMLElement root;
        root.fromString(text);
        benchmark::DoNotOptimize(root.children.size());
    }
    dtpXMLElement check;
    check.fromString(text);
    checkOrDie(check.children.size() == kChildren, "dtpXMLElement children");
    state.SetBytesProcessed(state.iterations() * recordUtf8().size());
}

void BM_Parse_pugixml(benchmark::State& state) {
    const std::string& text = recordUtf8();
    for (auto _ : state) {
        pugi::xml_document doc;
        doc.load_buffer(text.data(), text.size());
        benchmark::DoNotOptimize(doc.first_child());
    }
    pugi::xml_document check;
    check.load_buffer(text.data(), text.size());
    const auto children = check.first_child().children();
    checkOrDie(std::distance(children.begin(), children.end()) == kChildren, "pugixml children");
    state.SetBytesProcessed(state.iterations() * text.size());
}

void BM_Write_dtpXMLElement(benchmark::State& state) {
    dtpXMLElement root;
    root.fromString(recordText());
    for (auto _ : state) {
        std::u16string text = root.toString(dtpXMLElement::kTree);
        benchmark::DoNotOptimize(text.data());
    }
    checkOrDie(root.toString(dtpXMLElement::kTree) == recordText(), "dtpXMLElement round trip");
    state.SetBytesProcessed(state.iterations() * recordUtf8().size());
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

void BM_Write_pugixml(benchmark::State& state) {
    pugi::xml_document doc;
    doc.load_buffer(recordUtf8().data(), recordUtf8().size());
    for (auto _ : state) {
        StringWriter writer;
        doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
        benchmark::DoNotOptimize(writer.text.data());
    }
    state.SetBytesProcessed(state.iterations() * recordUtf8().size());
}

// Reading records of state.range(0) children: the time per child should not grow with them.
void BM_ParseChildren(benchmark::State& state) {
    const int children = static_cast<int>(state.range(0));
    const std::u16string text = makeRecord(children);
    for (auto _ : state) {
        dtpXMLElement root;
        root.fromString(text);
        benchmark::DoNotOptimize(root.children.size());
    }
    state.counters["ns_per_child"] = benchmark::Counter(static_cast<double>(children) * state.iterations(),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Parse_dtpXMLElement)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_Parse_pugixml)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_Write_dtpXMLElement)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_Write_pugixml)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly();
BENCHMARK(BM_ParseChildren)
    ->Arg(kFewChildren)
    ->Arg(kManyChildren)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
    const std::string few = "BM_ParseChildren/" + std::to_string(kFewChildren);
    const std::string many = "BM_ParseChildren/" + std::to_string(kManyChildren);
    return runWithRatios(argc, argv,
                         {{"Parse time ratio dtpXMLElement / pugixml", "BM_Parse_dtpXMLElement", "BM_Parse_pugixml"},
                          {"Write time ratio dtpXMLElement / pugixml", "BM_Write_dtpXMLElement", "BM_Write_pugixml"},
                          {"Parse time per child, 100,000 / 1,000 children", many, few,
                           static_cast<double>(kFewChildren) / kManyChildren}});
}
