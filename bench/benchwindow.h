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
// the recorder), with every module attached as in the program, grown until its graph bitmap is
// GraphWidth × GraphHeight.
inline std::unique_ptr<TFormMain> StartWindow(Platform::TUiRecorder &recorder) {
    ResetProgramState();
    InitializeModules();
    Platform::SetUiRecorderForTesting(&recorder);
    Platform::SetUserNumberFormatForTesting(Platform::TNumberFormat{u'.', u','});
    Language = English;
    auto form = std::make_unique<TFormMain>();
    QApplication::setActiveWindow(form.get());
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

// The main function of a window benchmark: offscreen, the settings in a folder of their own (never the
// user's); `beforeRun` runs once the application exists.
inline int RunBenchmarks(int argc, char **argv, const std::function<void()> &beforeRun = {}) {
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
