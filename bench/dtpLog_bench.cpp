// Nanoseconds per log call of a disabled level beside the cost of a written line, and lines per
// second written to the rolling file, from the medians of the repetitions. Runs in a temporary
// home; the log is configured as the plug-in's start-up does.

#include "dtpLog.h"
#include "medianRatios.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Filled by configureLog() and needed again at the end of main, which removes the whole folder.
std::string benchHome;
constexpr int kRepetitions = 5;

void configureLog() {
    char pattern[] = "/tmp/vorn-log-bench-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, so the pattern has to be a writable
    // array.
    if (!mkdtemp(pattern)) std::abort();
    benchHome = pattern;
    setenv("HOME", benchHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (benchHome + "/config").c_str(), 1);
    const std::string data = benchHome + "/vorn-dtp/indesign/";
    std::filesystem::create_directories(data + "logs");
    // The rule's category is derived from this file's own path, so it follows the file when it is
    // moved or renamed.
    const std::string category = dtpLog::categoryFromPath(__FILE__);
    // The stream is a temporary: it is closed at the end of this statement, so the options are on
    // disk before configure() runs.
    std::ofstream(data + "inVORNLogOptions.xml")
        << "<dtpLogOptions>\n\t<dtpLogFile file=\"" << data
        << "logs/inVORN.0.log\" history=\"2\" maxsize=\"10M\" targetName=\"dtpLog\" />\n"
           "\t<dtpLogRule category=\""
        << category << "\" level=\"info\" target=\"dtpLog\" />\n</dtpLogOptions>\n";
    dtpLog::getInstance().configure();
}

void BM_DisabledLogCall(benchmark::State& state) {
    int64_t i = 0;
    for (auto _ : state) DTP_LOG(4, "debug value %lld of %s\n", static_cast<long long>(++i), "bench");
    state.SetLabel("ns per call whose level the rule does not let through");
}
BENCHMARK(BM_DisabledLogCall)->Repetitions(kRepetitions)->ReportAggregatesOnly();

void BM_EnabledLogLine(benchmark::State& state) {
    int64_t i = 0;
    for (auto _ : state) DTP_LOG(3, "info value %lld of %s\n", static_cast<long long>(++i), "bench");
    // One line per iteration, so 1,000,000 iterations in 2 s are reported as 500,000 items per
    // second.
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items_per_second = lines written per second");
}
BENCHMARK(BM_EnabledLogLine)->Repetitions(kRepetitions)->ReportAggregatesOnly();

// Same level as BM_EnabledLogLine, but with text shaped like credentials; it takes no part in the
// ratio main asks for.
void BM_EnabledLineWithSecrets(benchmark::State& state) {
    for (auto _ : state)
        DTP_LOG(3, "POST token=%s Authorization: Bearer %s <password>%s</password>\n", "abc", "eyJ", "pw");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EnabledLineWithSecrets)->Repetitions(kRepetitions)->ReportAggregatesOnly();

}  // namespace

int main(int argc, char** argv) {
    configureLog();
    // The names must match the registered benchmarks; 500 ns against 5 ns would be a ratio of 100.
    const int result = runWithRatios(
        argc, argv, {{"Time ratio written line / disabled call", "BM_EnabledLogLine", "BM_DisabledLogCall"}});
    // With an error code a failed removal does not throw, and the benchmarks' result is still
    // returned.
    std::error_code ec;
    std::filesystem::remove_all(benchHome, ec);
    return result;
}
