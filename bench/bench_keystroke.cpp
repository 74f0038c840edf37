// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark of the latency a user feels on the highest-harmonic field: the real main window, offscreen,
// with a 1600 × 900 graph, from an Up key on the field to the repainted graph, for the square wave
// around N = 500 and for a user-defined set with 200 non-zero coefficients. Each keystroke is timed on
// its own; the median over all keystrokes of a run is reported as the counter median_ms. The same
// keystroke while the tone plays adds the rebuild of the tone and the restart of its loop, once with a
// player that only takes a copy of the image, and once with the real QAudioSink player when a sound
// server is reachable.
// The function module's keystroke is one character typed into the function dialog's formula, from the
// key to the repainted graph (the formula read and sampled, its coefficients, the user-defined set
// assigned to the grid, every curve, the picture), for |sin x| and for a formula of ten pieces; a
// drawn stroke's step is one mouse move on the drawing layer, from the event to the repainted layer.
// These report besides the median of the wall-clock times the median processor time of the GUI thread
// (cpu_ms), which a busy machine does not inflate.
// A window of 3840 × 2160 times the square wave's keystroke against a plain window of that size that
// fills itself (the floor of a repaint there), and the memory both hold.
#include "benchsoundplayer.h"
#include "benchwindow.h"
#include "unitfunction/window/drawmode.h"
#include "unitmain/window/mainwindow.h"
#include "unitfunction/window/unitfunction.h"
#include "platform/locale.h"
#include "platform/pluginsoundplayer.h"
#include "platform/soundplayer.h"
#include "platform/ui.h"
#include "unitmain/engine/state.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace BenchWindow;

Platform::TUiRecorder Recorder;

// A fresh window with the focus on the highest-harmonic field.
std::unique_ptr<TFormMain> StartFocusedWindow() {
    auto form = BenchWindow::StartWindow(Recorder);
    form->SpinEditMaxHarmonic->setFocus();
    QCoreApplication::processEvents();
    return form;
}

// Times Up keys from value `from`; after each one an untimed Down key brings the field back.
void TimeUpKeys(benchmark::State &state, TFormMain &form, int from, bool sized = GraphHasBenchSize()) {
    if (!sized) {
        state.SkipWithError("the graph could not be brought to its size");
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
    auto form = StartFocusedWindow();
    form->SpeedButtonSquareWave->click();
    TimeUpKeys(state, *form, 499);
}
BENCHMARK(BM_KeystrokeSquareWaveN500)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// User-defined set with a[1..100] and b[1..100] non-zero, at 500: Up gives 501.
void BM_KeystrokeUserSet200Coefficients(benchmark::State &state) {
    auto form = StartFocusedWindow();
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

// Big screens: a window of 3840 × 2160, repainted on a keystroke, against the floor of any repaint of
// that size, a plain window that fills all of itself with one colour on each update. The counter
// frames_held is how many full frames of that size (32-bit pixels) the process's allocations hold more
// at that size than at the window's first size, for the floor and for the main window alike.
constexpr QSize BigScreen(3840, 2160);

void ReportFramesHeld(benchmark::State &state, double allocatedBefore) {
    state.counters["frames_held"] =
        (AllocatedBytes() - allocatedBefore) / (double(BigScreen.width()) * BigScreen.height() * 4);
}

class TFilledWindow : public QWidget {
public:
    QColor Color = Qt::white;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Color); }
};

void BM_RepaintFloorWindow3840x2160(benchmark::State &state) {
    {
        TFilledWindow window;
        window.show();
        QCoreApplication::processEvents();
        const double allocatedBefore = AllocatedBytes();
        window.resize(BigScreen);
        QCoreApplication::processEvents();
        TStepTimes times;
        for (auto _ : state) {
            window.Color = window.Color == Qt::white ? QColor(Qt::yellow) : QColor(Qt::white);
            times.Time(state, [&] {
                window.update();
                QCoreApplication::processEvents();
            });
        }
        times.Report(state);
        ReportFramesHeld(state, allocatedBefore);
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_RepaintFloorWindow3840x2160)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_KeystrokeSquareWaveN500Window3840x2160(benchmark::State &state) {
    {
        auto form = StartFirstSizeWindow(Recorder);
        form->SpinEditMaxHarmonic->setFocus();
        form->SpeedButtonSquareWave->click();
        QCoreApplication::processEvents();
        const double allocatedBefore = AllocatedBytes();
        form->resize(BigScreen);
        QCoreApplication::processEvents();
        TimeUpKeys(state, *form, 499, form->size() == BigScreen && Geometry.PictureWidth > 3000);
        ReportFramesHeld(state, allocatedBefore);
        state.counters["graph_width"] = Geometry.PictureWidth;
        state.counters["graph_height"] = Geometry.PictureHeight;
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_KeystrokeSquareWaveN500Window3840x2160)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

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
    auto form = StartFocusedWindow();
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
    if (!LoadRealPlayer(state, player))
        return;
    TimeUpKeysWhileSoundPlays(state, player, [&player] { return player.Player()->StartCount(); });
    player.Stop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_KeystrokeSquareWaveN500WhileSoundPlaysRealPlayer)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// One character typed at the end of the formula (a blank, so the formula stays valid and is read and
// shown again); an untimed Backspace takes it away.
void TimeFormulaKeystrokes(benchmark::State &state, const QString &formula) {
    auto form = StartFocusedWindow();
    if (!GraphHasBenchSize()) {
        state.SkipWithError("the graph could not be brought to 1600 x 900");
        return;
    }
    TFormFunction dialog(*form);
    dialog.show();
    dialog.EditFormula->setFocus();
    dialog.EditFormula->setText(formula);
    QCoreApplication::processEvents();
    if (Coefficients.FourierCoefficientSet != FourierCoefficientSetUserFunction) {
        state.SkipWithError("the formula did not become the user-defined set");
        return;
    }
    TStepTimes times;
    for (auto _ : state) {
        times.Time(state, [&] {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(dialog.EditFormula, &press);
            QCoreApplication::processEvents();
        });
        if (!dialog.EditFormula->text().endsWith(u' ')) {
            state.SkipWithError("the key did not reach the formula");
            break;
        }
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(dialog.EditFormula, &back);
        QCoreApplication::processEvents();
    }
    times.Report(state, "cpu_ms");
    dialog.reject();
}

void BM_KeystrokeFormulaSineAbsolute(benchmark::State &state) {
    TimeFormulaKeystrokes(state, QStringLiteral("abs(sin(x))"));
}
BENCHMARK(BM_KeystrokeFormulaSineAbsolute)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_KeystrokeFormulaTenPieces(benchmark::State &state) {
    TimeFormulaKeystrokes(state, QStringLiteral("x < 0.6 ? 1 : x < 1.2 ? 2*x : x < 1.8 ? x^2 : x < 2.4 ? sin(x) : "
                                                "x < 3 ? -1 : x < 3.6 ? cos(3*x) : x < 4.2 ? x/3 : x < 4.8 ? 0.5 : "
                                                "x < 5.4 ? abs(x-5) : exp(-x)"));
}
BENCHMARK(BM_KeystrokeFormulaTenPieces)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A stroke across the graph, back and forth: each step a mouse move of 7 pixels with the button held,
// timed to the repainted layer.
void BM_DrawnStrokeStep(benchmark::State &state) {
    auto form = StartFocusedWindow();
    if (!GraphHasBenchSize()) {
        state.SkipWithError("the graph could not be brought to 1600 x 900");
        return;
    }
    PopupMenuItemDrawFunctionOnClick(*form);
    auto *layer = form->ImageGraph->findChild<TFunctionDrawMode *>();
    if (!layer) {
        state.SkipWithError("no drawing layer");
        return;
    }
    QCoreApplication::processEvents();
    const int left = 40;
    const int right = GraphWidth - 60;
    int x = left;
    int step = 7;
    auto send = [layer](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, layer->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(layer, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(x, GraphHeight / 2), Qt::LeftButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    TStepTimes times;
    for (auto _ : state) {
        x += step;
        if (x > right || x < left) {
            step = -step;
            x += 2 * step;
        }
        const int y = GraphHeight / 2 + int(200 * std::sin(x * 0.02));
        times.Time(state, [&] {
            send(QEvent::MouseMove, QPoint(x, y), Qt::NoButton, Qt::LeftButton);
            QCoreApplication::processEvents();
        });
    }
    times.Report(state, "cpu_ms");
    if (layer->Drawing().IsEmpty())
        state.SkipWithError("the moves drew nothing");
    send(QEvent::MouseButtonRelease, QPoint(x, GraphHeight / 2), Qt::LeftButton, Qt::NoButton);
    layer->Finish(false);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_DrawnStrokeStep)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv) { return BenchWindow::RunBenchmarks(argc, argv); }
