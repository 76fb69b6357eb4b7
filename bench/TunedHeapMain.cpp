// The main of the benchmarks whose heap behaves as in the client, which tunes it at start.

#include "platform/HeapTuning.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    platform::HeapTuning::Apply();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
