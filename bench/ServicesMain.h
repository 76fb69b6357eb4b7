#pragma once

// The main of the benchmarks that run the program's own controllers and windows: offscreen,
// under a temporary home (the preference store binds its file there and the real one is left
// alone), with the program's texts, on a heap tuned as the client tunes its own.

#include "platform/HeapTuning.h"
#include "platform/UiThread.h"

#include "BenchServices.h"

#include <QTemporaryDir>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <functional>

// release runs after the benchmarks, before the services and the application object go.
template <class Application>
int RunWithServices(int argc, char** argv, const std::function<void()>& release = {}) {
    platform::HeapTuning::Apply();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, home.path().toLocal8Bit());
    Application app(argc, argv);
    platform::UiThread::Attach();
    BenchServices services;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (release)
        release();
    return 0;
}
