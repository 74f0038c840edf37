// SPDX-License-Identifier: GPL-3.0-or-later
// How soon a switch of the playing loop is heard (Ctrl+B compares two sounds this way; the goal is 50 ms):
// the sound plugin's player, as the program loads it, plays a quiet 400 Hz loop and is switched to a
// loud 1 kHz loop and back; the sink's monitor, recorded through libpulse, tells when each loud onset is
// heard by the server's own latency figures. Each iteration is one switch, timed from the call to
// ReplaceLooped to the onset heard. Needs a sound server (scripts/bench.sh starts a private one).
#include "benchsoundplayer.h"
#include "monitorrecording.h"

#include "platform/pluginsoundplayer.h"
#include "platform/soundplugin.h"

#include "guibenchmarkmain.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using SoundSupport::TMonitorRecording;
using TClock = TMonitorRecording::TClock;

// Lets the player's reports through while time passes.
void WaitWithEvents(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Waits with events until the condition holds, at most the given time; whether it came to hold.
template <typename TCondition> bool WaitFor(TCondition condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        WaitWithEvents(10);
    }
    return true;
}

void BM_LoopSwitchHeard(benchmark::State &state) {
    Platform::TPluginSoundPlayer player(Platform::SoundPluginFileSpec(QStringLiteral(SINUFLEX_PROGRAM_DIR)));
    if (!LoadRealPlayer(state, player))
        return;
    constexpr int rate = 40000;
    const QByteArray quiet = SoundSupport::SineImage(rate, 100, 1.0 / 16);
    const QByteArray loud = SoundSupport::SineImage(rate, 40, 1);
    player.PlayLooped(quiet);
    TMonitorRecording recording(rate);
    if (const QString why = recording.Start(); !why.isEmpty()) {
        state.SkipWithError(qPrintable(why));
        return;
    }
    if (!WaitFor([&recording] { return recording.Settled(); }, 10000)) {
        state.SkipWithError("the sound server's latency figures did not settle");
        return;
    }
    const int starts = player.Player()->StartCount();
    std::vector<TClock::time_point> switches;
    for (auto _ : state) {
        WaitWithEvents(250);
        switches.push_back(TClock::now());
        player.ReplaceLooped(loud);
        WaitWithEvents(250);
        player.ReplaceLooped(quiet);
    }
    const bool heardAll =
        WaitFor([&] { return recording.NewestHeard() > switches.back() + std::chrono::milliseconds(300); }, 5000);
    player.Stop();
    recording.Close();
    if (!heardAll || player.Player()->StartCount() != starts) {
        state.SkipWithError(heardAll ? "a switch started a new output" : "the recording stopped");
        return;
    }
    const std::vector<double> samples = recording.Samples();
    // The quiet tone stays below a sixteenth of full scale; the glide passes a quarter 2 ms in.
    const double level = 0.25 * 32768;
    std::vector<double> delays;
    for (const TClock::time_point switched : switches) {
        const std::size_t onset = SoundSupport::FirstLouder(samples, std::size_t(recording.FrameAt(switched)), level);
        const auto heard = recording.FrameHeard(static_cast<long long>(onset));
        if (!heard) {
            state.SkipWithError("a switch was never heard");
            return;
        }
        delays.push_back(std::chrono::duration<double, std::milli>(*heard - switched).count());
    }
    std::sort(delays.begin(), delays.end());
    state.counters["median_ms"] = delays[delays.size() / 2];
    state.counters["worst_ms"] = delays.back();
    state.counters["goal_ms"] = 50;
    state.counters["monitor_ahead_ms"] = -recording.LatencyMilliseconds();
}
// The onsets are found in the recording after the run: the figures are the counters, not the time.
BENCHMARK(BM_LoopSwitchHeard)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

SINUFLEX_GUI_BENCHMARK_MAIN()
