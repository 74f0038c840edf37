// SPDX-License-Identifier: GPL-3.0-or-later
// What the window benchmarks share: the real main window of a fresh start with a 1600 × 900 graph,
// keys on a field, and the times they report (medians of wall-clock and thread processor times).
#pragma once

#include "programstart.h"
#include "unitmain/window/mainwindow.h"
#include "platform/locale.h"
#include "platform/ui.h"
#include "unitmain/engine/state.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QSpinBox>
#include <QTemporaryDir>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace BenchWindow {

constexpr int GraphWidth = 1600;
constexpr int GraphHeight = 900;

// A window of a fresh start (no settings file, English number format, every message and beep going to
// the recorder), with every module attached as in the program, at its first size.
inline std::unique_ptr<TFormMain> StartFirstSizeWindow(Platform::TUiRecorder &recorder) {
    ResetProgramState();
    InitializeModules();
    Platform::SetUiRecorderForTesting(&recorder);
    Platform::SetUserNumberFormatForTesting(Platform::TNumberFormat{u'.', u','});
    Language = English;
    auto form = std::make_unique<TFormMain>();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    return form;
}

// That window grown until its graph bitmap is GraphWidth × GraphHeight.
inline std::unique_ptr<TFormMain> StartWindow(Platform::TUiRecorder &recorder) {
    auto form = StartFirstSizeWindow(recorder);
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int dx = GraphWidth - Geometry.PictureWidth;
        const int dy = GraphHeight - Geometry.PictureHeight;
        if (dx == 0 && dy == 0)
            break;
        form->resize(form->width() + dx, form->height() + dy);
        QCoreApplication::processEvents();
    }
    return form;
}

// The memory the process's allocations hold, in bytes, whether the allocator took it from the heap or
// mapped it of its own.
inline double AllocatedBytes() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks) + double(info.hblkhd);
}

inline bool GraphHasBenchSize() { return Geometry.PictureWidth == GraphWidth && Geometry.PictureHeight == GraphHeight; }

inline void PressKey(QSpinBox *spin, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(spin, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(spin, &release);
}

// Processor time of the calling thread, in milliseconds.
inline double ThreadMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) * 1e-6;
}

inline double Median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    const auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// Wall-clock and processor time of each timed step, kept for the medians that Report gives as the
// counters median_ms and (named by the benchmark) the processor time's.
struct TStepTimes {
    std::vector<double> Wall;
    std::vector<double> Cpu;
    template <typename TStep>
    void Time(benchmark::State &state, TStep step) {
        const double cpuStart = ThreadMilliseconds();
        const auto start = std::chrono::steady_clock::now();
        step();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Cpu.push_back(ThreadMilliseconds() - cpuStart);
        state.SetIterationTime(seconds);
        Wall.push_back(seconds * 1e3);
    }
    void Report(benchmark::State &state, const char *cpuCounter = "median_cpu_ms") const {
        state.counters["median_ms"] = Median(Wall);
        state.counters[cpuCounter] = Median(Cpu);
    }
};

// The main function of a window benchmark: offscreen (unless QT_QPA_PLATFORM names another platform, such
// as xcb for a display), the settings in a folder of their own (never the user's); `beforeRun` runs once
// the application exists.
inline int RunBenchmarks(int argc, char **argv, const std::function<void()> &beforeRun = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    QApplication application(argc, argv);
    if (beforeRun)
        beforeRun();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Platform::SetUiRecorderForTesting(nullptr);
    return 0;
}

} // namespace BenchWindow
