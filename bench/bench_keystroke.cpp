// Benchmark of the latency a user feels on the highest-harmonic field: the real main window, offscreen,
// with a 1600 × 900 graph, from an Up key on the field to the repainted graph, for the square wave
// around N = 500 and for a user-defined set with 200 non-zero coefficients. Each keystroke is timed on
// its own; the median over all keystrokes of a run is reported as the counter median_ms. The same
// keystroke while the tone plays adds the rebuild of the tone and the restart of its loop, once with a
// player that only takes a copy of the image, and once with the real QAudioSink player when a sound
// server is reachable.
#include "mainwindow.h"
#include "platform/locale.h"
#include "platform/pluginsoundplayer.h"
#include "platform/soundplayer.h"
#include "platform/ui.h"
#include "state.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QSpinBox>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int GraphWidth = 1600;
constexpr int GraphHeight = 900;

Platform::TUiRecorder Recorder;

// A window of a fresh start (no settings file, English number format, nothing rings), grown until its
// graph bitmap is GraphWidth × GraphHeight.
std::unique_ptr<TFormMain> StartWindow() {
    ResetProgramState();
    Platform::SetUiRecorderForTesting(&Recorder);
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
    form->SpinEditMaxHarmonic->setFocus();
    QCoreApplication::processEvents();
    return form;
}

bool GraphHasBenchSize() { return Geometry.PictureWidth == GraphWidth && Geometry.PictureHeight == GraphHeight; }

void PressKey(QSpinBox *spin, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(spin, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(spin, &release);
}

double Median(std::vector<double> samples) {
    if (samples.empty())
        return 0;
    const auto middle = samples.begin() + std::ptrdiff_t(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// Times Up keys from value `from`; after each one an untimed Down key brings the field back.
void TimeUpKeys(benchmark::State &state, TFormMain &form, int from) {
    if (!GraphHasBenchSize()) {
        state.SkipWithError("the graph could not be brought to 1600 x 900");
        return;
    }
    QSpinBox *spin = form.SpinEditMaxHarmonic;
    spin->setValue(from);
    const int nBefore = Coefficients.N;
    int nAfterUp = nBefore;
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PressKey(spin, Qt::Key_Up);
        QCoreApplication::processEvents();
        const auto stop = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(stop - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1e3);
        nAfterUp = Coefficients.N;
        if (nAfterUp <= nBefore) {
            state.SkipWithError("the Up key did not raise the highest harmonic");
            break;
        }
        PressKey(spin, Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    state.counters["median_ms"] = Median(samples);
    state.counters["N_after_up"] = nAfterUp;
}

// Square wave at 499: Up asks for 500, which is turned into 501 (the handler runs twice, draws once).
void BM_KeystrokeSquareWaveN500(benchmark::State &state) {
    auto form = StartWindow();
    form->SpeedButtonSquareWave->click();
    TimeUpKeys(state, *form, 499);
}
BENCHMARK(BM_KeystrokeSquareWaveN500)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// User-defined set with a[1..100] and b[1..100] non-zero, at 500: Up gives 501.
void BM_KeystrokeUserSet200Coefficients(benchmark::State &state) {
    auto form = StartWindow();
    Coefficients.AUser.fill(0);
    Coefficients.BUser.fill(0);
    for (int i = 1; i <= 100; ++i) {
        Coefficients.AUser[i] = 1.0 / i;
        Coefficients.BUser[i] = -0.5 / i;
    }
    Coefficients.ForeFactorUser = 1;
    form->SpeedButtonUserFunction->click();
    int nonZero = 0;
    for (int i = 0; i <= NMax; ++i)
        nonZero += (Coefficients.A[i] != 0) + (i > 0 && Coefficients.B[i] != 0);
    if (nonZero != 200) {
        state.SkipWithError("the user-defined set does not hold 200 non-zero coefficients");
        return;
    }
    TimeUpKeys(state, *form, 500);
}
BENCHMARK(BM_KeystrokeUserSet200Coefficients)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A player that does what every player must do on a start: keep its own copy of the image.
struct TCopyingSoundPlayer : Platform::TSoundPlayer {
    QByteArray Image;
    int Starts = 0;
    void PlayLooped(const QByteArray &wavImage) override {
        Image = QByteArray(wavImage.constData(), wavImage.size());
        ++Starts;
    }
    void Stop() override { Image.clear(); }
};

template <typename TPlayer, typename TStarts>
void TimeUpKeysWhileSoundPlays(benchmark::State &state, TPlayer &player, TStarts starts) {
    Platform::SetSoundPlayer(&player);
    auto form = StartWindow();
    form->SpeedButtonSquareWave->click();
    form->SpeedButtonSound->click();
    const int startsBefore = starts();
    if (!View.SoundOn) {
        state.SkipWithError("the sound button did not start the tone");
    } else {
        TimeUpKeys(state, *form, 499);
        // Each keystroke (and each untimed Down key) restarted the loop.
        state.counters["restarts"] = starts() - startsBefore;
    }
    form->SpeedButtonSound->click();
    form.reset();
    Platform::SetSoundPlayer(nullptr);
}

void BM_KeystrokeSquareWaveN500WhileSoundPlays(benchmark::State &state) {
    TCopyingSoundPlayer player;
    TimeUpKeysWhileSoundPlays(state, player, [&player] { return player.Starts; });
}
BENCHMARK(BM_KeystrokeSquareWaveN500WhileSoundPlays)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_KeystrokeSquareWaveN500WhileSoundPlaysRealPlayer(benchmark::State &state) {
    Platform::TPluginSoundPlayer player(Platform::SoundPluginFileSpec(QStringLiteral(SINUFLEX_PROGRAM_DIR)));
    if (!player.Load()) {
        state.SkipWithError(qPrintable(player.LoadError()));
        return;
    }
    if (!player.Plugin()->HasAudioOutput()) {
        state.SkipWithError("no audio output (no sound server reachable)");
        return;
    }
    TimeUpKeysWhileSoundPlays(state, player, [&player] { return player.Player()->StartCount(); });
    player.Stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_KeystrokeSquareWaveN500WhileSoundPlaysRealPlayer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads its settings from a folder of its own, never the user's.
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Platform::SetUiRecorderForTesting(nullptr);
    return 0;
}
