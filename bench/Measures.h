// What the bundle benchmarks share: the floor's read of a whole file, as the app reads its cache
// (one read into a buffer of the file's size), and the costs of an iteration beside the main thread's
// time: the CPU time of every thread and the page faults the process took.
#pragma once

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline std::vector<uint8_t> ReadWholeFile(const std::string& path) {
    std::vector<uint8_t> bytes(std::filesystem::file_size(path));
    std::ifstream(path, std::ios::binary)
        .read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Counts all_threads_cpu_ms and minor_faults per iteration over its lifetime.
class ProcessCost {
public:
    explicit ProcessCost(benchmark::State& state) : state_(state), cpu_(CpuSeconds()), faults_(MinorFaults()) {}
    ~ProcessCost() {
        state_.counters["all_threads_cpu_ms"] =
            benchmark::Counter((CpuSeconds() - cpu_) * 1e3, benchmark::Counter::kAvgIterations);
        state_.counters["minor_faults"] =
            benchmark::Counter(static_cast<double>(MinorFaults() - faults_), benchmark::Counter::kAvgIterations);
    }
    ProcessCost(const ProcessCost&) = delete;
    ProcessCost& operator=(const ProcessCost&) = delete;

private:
    static double CpuSeconds() {
        timespec now{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }
    static long MinorFaults() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_minflt;
    }
    benchmark::State& state_;
    double cpu_;
    long faults_;
};

}  // namespace bench
