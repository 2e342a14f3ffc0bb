#pragma once
// The console report of a bench program, followed by time ratios of pairs of its benchmarks,
// each taken from the medians of their repetitions (from the single run of one that ran once):
// of wall time, and of CPU time beside it, which is what to compare on a loaded machine (the
// benches against the test server measure the CPU time of the whole process, server included).

#include "growthFit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

class MedianRatioReporter : public benchmark::ConsoleReporter {
public:
    struct Ratio {
        std::string label;        // printed before the ratio
        std::string numerator;    // benchmark names, as registered
        std::string denominator;
        double factor = 1.0;      // applied to the quotient, e.g. to compare times per item
        // When set, the numerator's input is this many times the denominator's, and the growth
        // exponent log(time ratio) / log(sizes) is printed instead: 1 for linear, 2 for quadratic.
        double sizes = 0;
    };

    explicit MedianRatioReporter(std::vector<Ratio> ratios)
        // Colours only on a terminal, as the library's own reporter does by default.
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) continue;
            // The registered name with its arguments, without the settings that the library adds.
            const std::string& args = run.run_name.args;
            const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
            const Times times{run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians_[name] = times;
            else if (run.run_type == Run::RT_Iteration) singles_[name].push_back(times);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio& ratio : ratios_) {
            const Times numerator = median(ratio.numerator), denominator = median(ratio.denominator);
            if (numerator.real > 0 && denominator.real > 0 && ratio.sizes > 1)
                std::printf("%s: exponent %.2f (CPU time: %.2f)\n", ratio.label.c_str(),
                            growthExponent({1.0, ratio.sizes}, {denominator.real, numerator.real}),
                            denominator.cpu > 0 && numerator.cpu > 0
                                ? growthExponent({1.0, ratio.sizes}, {denominator.cpu, numerator.cpu})
                                : 0.0);
            else if (numerator.real > 0 && denominator.real > 0)
                std::printf("%s: %.2f (CPU time: %.2f)\n", ratio.label.c_str(),
                            numerator.real / denominator.real * ratio.factor,
                            denominator.cpu > 0 ? numerator.cpu / denominator.cpu * ratio.factor : 0.0);
        }
    }

    struct Times {
        double real = 0, cpu = 0;  // in the benchmark's own time unit
    };

    // The median times of a benchmark; zeros when it did not run.
    Times median(const std::string& name) const {
        if (auto found = medians_.find(name); found != medians_.end()) return found->second;
        auto found = singles_.find(name);
        return found != singles_.end() && found->second.size() == 1 ? found->second.front() : Times{};
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, Times> medians_;
    std::map<std::string, std::vector<Times>> singles_;
};

// Runs the registered benchmarks with the reporter; the exit code of main.
inline int runWithReporter(int argc, char** argv, MedianRatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

inline int runWithRatios(int argc, char** argv, std::vector<MedianRatioReporter::Ratio> ratios) {
    MedianRatioReporter reporter(std::move(ratios));
    return runWithReporter(argc, argv, reporter);
}
