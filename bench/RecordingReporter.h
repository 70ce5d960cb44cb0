#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace quibblo::bench {

// Keeps each benchmark's real time per iteration and its counters, by name,
// besides the console, so that a program can print ratios of runs measured in
// the same process. With repetitions the kept figure is the median of the
// repetitions, whether the individual runs are reported or only the
// aggregates (--benchmark_report_aggregates_only).
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.error_occurred || run.iterations <= 0) {
                continue;
            }
            const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
            const double cpuPerIteration = run.cpu_accumulated_time / static_cast<double>(run.iterations);
            if (run.run_type == Run::RT_Iteration) {
                Samples& samples = samples_[name];
                samples.seconds.push_back(perIteration);
                samples.cpuSeconds.push_back(cpuPerIteration);
                for (const auto& [counter, value] : run.counters) {
                    samples.counters[counter].push_back(value.value);
                }
                if (!reportedMedian_.contains(name)) {
                    seconds[name] = Median(samples.seconds);
                    cpuSeconds[name] = Median(samples.cpuSeconds);
                    for (const auto& [counter, values] : samples.counters) {
                        counters[name][counter] = Median(values);
                    }
                }
            } else if (run.aggregate_name == "median") {
                reportedMedian_[name] = true;
                seconds[name] = perIteration;
                cpuSeconds[name] = cpuPerIteration;
                for (const auto& [counter, value] : run.counters) {
                    counters[name][counter] = value.value;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median real seconds per iteration of a benchmark; 0 when it did
    // not run.
    double SecondsOf(const std::string& name) const {
        const auto found = seconds.find(name);
        return found == seconds.end() ? 0 : found->second;
    }

    // Median real and CPU seconds per iteration (the CPU time of the
    // benchmark's thread) and median counter values, by benchmark.
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;
    std::map<std::string, std::map<std::string, double>> counters;

private:
    struct Samples {
        std::vector<double> seconds;
        std::vector<double> cpuSeconds;
        std::map<std::string, std::vector<double>> counters;
    };

    static double Median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    std::map<std::string, Samples> samples_;
    std::map<std::string, bool> reportedMedian_;
};

// Initialises Google Benchmark from the command line, asking for nine
// repetitions unless the command line names a number of its own. False,
// with the unknown arguments reported, when the command line has any.
inline bool InitializeWithRepetitions(int argc, char** argv) {
    static std::vector<char*> arguments;
    static std::string repetitions = "--benchmark_repetitions=9";
    arguments.assign(argv, argv + argc);
    if (std::none_of(arguments.begin(), arguments.end(), [](const char* argument) {
            return std::string(argument).rfind("--benchmark_repetitions", 0) == 0;
        })) {
        arguments.push_back(repetitions.data());
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    return !benchmark::ReportUnrecognizedArguments(count, arguments.data());
}

}  // namespace quibblo::bench
