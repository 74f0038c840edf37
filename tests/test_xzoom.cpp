// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the x window: the zoom table, the recomputation on every step and the sound button rule.
#include "testsupport.h"

#include "platform/soundplayer.h"
#include "unitmain/engine/sound.h"

#include <QTest>

#include <cmath>

using namespace TestSupport;

namespace {
// Records what the x window announces to the main window (whether the sound button may be used) and
// asks of the sound player.
struct TRecordingWindow : TListener, Platform::TSoundPlayer {
    // Kept as a history rather than a last value, so a test can check both the order and the
    // number of the calls.
    QList<bool> SoundButtonStates;
    int Repaints = 0;
    int Plays = 0;
    int Stops = 0;

    void GraphRepainted() override { ++Repaints; }
    void XWindowChanged() override { SoundButtonStates << (View.XZoomFactorIndex == 1); }
    void PlayLooped(const QByteArray &) override { ++Plays; }
    void Stop() override { ++Stops; }
};

} // namespace

class TestXZoom : public QObject {
    Q_OBJECT
private slots:
    void init() {
        StartFresh();
        window = TRecordingWindow{};
        Platform::SetSoundPlayer(&window);
    }
    void cleanup() {
        Platform::SetSoundPlayer(nullptr);
    }

    void zoomSteps_data();
    void zoomSteps();
    void sameStepRecomputes();
    void outOfRangeStepIsFullPeriod_data();
    void outOfRangeStepIsFullPeriod();
    void zoomingInStopsTheTone();
    void zoomingBackAllowsWithoutPlaying();
    void windowCentredOnZero_data();
    void windowCentredOnZero();
    void presetBringsTheDesignedWindowBack();

private:
    TRecordingWindow window;
};

// The labels stand at the quarters of the visible range 2π / factor: at step 3 the range is 2π / 5
// = 0.4·π, which gives 0.1·π, 0.2·π, 0.3·π and 0.4·π.
void TestXZoom::zoomSteps_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("1") << 1 << 1.0 << QStringList{"π/2", "π", "3π/2", "2π"};
    QTest::newRow("2") << 2 << 2.0 << QStringList{"0.25·π", "0.50·π", "0.75·π", "1.00·π"};
    QTest::newRow("3") << 3 << 5.0 << QStringList{"0.1·π", "0.2·π", "0.3·π", "0.4·π"};
    QTest::newRow("4") << 4 << 10.0 << QStringList{"0.05·π", "0.10·π", "0.15·π", "0.20·π"};
    QTest::newRow("5") << 5 << 20.0 << QStringList{"0.025·π", "0.050·π", "0.075·π", "0.100·π"};
    QTest::newRow("6") << 6 << 50.0 << QStringList{"0.01·π", "0.02·π", "0.03·π", "0.04·π"};
    QTest::newRow("7") << 7 << 100.0 << QStringList{"0.005·π", "0.010·π", "0.015·π", "0.020·π"};
}

void TestXZoom::zoomSteps() {
    QFETCH(int, step);
    QFETCH(double, factor);
    QFETCH(QStringList, labels);
    View.XZoomFactorIndex = step;
    ShowSet(FourierCoefficientSetSine, 1);
    QCOMPARE(Samples.XZoomFactor, factor);
    QCOMPARE(Samples.XRange, TwoPi / factor);
    QCOMPARE(Samples.XInterval, Samples.XRange / 1000);
    QCOMPARE(Samples.XFlt[1000], 1000 * Samples.XInterval);
    QCOMPARE(Samples.XStart, 0.0);
    QCOMPARE(Samples.XFlt[0], 0.0);
    QVERIFY(!XWindowCentred());
    QVERIFY(Geometry.XAxisLabel[0].isEmpty());
    for (int k = 1; k <= 4; ++k)
        QCOMPARE(Geometry.XAxisLabel[k], labels[k - 1]);
    QCOMPARE(window.SoundButtonStates, QList<bool>{step == 1});
    // The curves follow the window: s(x) = sin x at the right end of it.
    QVERIFY(std::abs(Samples.YFlt[1000] - std::sin(TwoPi / factor)) < 1e-12);
    QCOMPARE(window.Repaints, 1);
}

void TestXZoom::sameStepRecomputes() {
    View.XZoomFactorIndex = 3;
    ShowSet(FourierCoefficientSetSquareWave, 7);
    // A marker that differs from both values expected at index 0; without it, results left over
    // from ShowSet would pass for recomputed ones.
    Samples.YFlt.fill(42);
    Samples.FFlt.fill(42);
    ChangeXZoomFactorIndex();
    QCOMPARE(Samples.YFlt[0], 0.0);
    QCOMPARE(Samples.FFlt[0], 1.0);
    // One repaint comes from ShowSet, the second from the call with the unchanged step.
    QCOMPARE(window.Repaints, 2);
}

void TestXZoom::outOfRangeStepIsFullPeriod_data() {
    QTest::addColumn<int>("step");
    QTest::newRow("0") << 0;
    QTest::newRow("8") << 8;
    QTest::newRow("negative") << -5;
}

// A hand-edited settings file can hold any step; it is taken as the full period.
void TestXZoom::outOfRangeStepIsFullPeriod() {
    QFETCH(int, step);
    View.XZoomFactorIndex = step;
    ShowSet(FourierCoefficientSetTriangle, 9);
    // The corrected step must be written back to View, not merely used for the computation.
    QCOMPARE(View.XZoomFactorIndex, 1);
    QCOMPARE(Samples.XRange, TwoPi);
    QCOMPARE(Geometry.XAxisLabel[4], QString("2π"));
    QVERIFY(!MemWavFile.isEmpty());
}

void TestXZoom::zoomingInStopsTheTone() {
    ShowSet(FourierCoefficientSetSquareWave, 9);
    SwitchSound(true);
    QCOMPARE(window.Plays, 1);
    View.XZoomFactorIndex = 7;
    ChangeXZoomFactorIndex();
    QVERIFY(!View.SoundOn);
    QCOMPARE(window.Stops, 1);
    // Only the last entry counts here, as showing the set has already reported a state.
    QCOMPARE(window.SoundButtonStates.last(), false);
    QCOMPARE(Samples.XRange, TwoPi / 100);
}

void TestXZoom::zoomingBackAllowsWithoutPlaying() {
    View.XZoomFactorIndex = 2;
    ShowSet(FourierCoefficientSetSquareWave, 9);
    View.XZoomFactorIndex = 1;
    ChangeXZoomFactorIndex();
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    QCOMPARE(window.SoundButtonStates, (QList<bool>{false, true}));
    QVERIFY(!View.SoundOn);
    QCOMPARE(window.Plays, 0);
}

void TestXZoom::windowCentredOnZero_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("labels"); // [0..4]: the left end, the quarters, none at the y axis
    QTest::newRow("1") << 1 << QStringList{"–π", "–π/2", "", "π/2", "π"};
    QTest::newRow("2") << 2 << QStringList{"–0.50·π", "–0.25·π", "", "0.25·π", "0.50·π"};
    QTest::newRow("5") << 5 << QStringList{"–0.050·π", "–0.025·π", "", "0.025·π", "0.050·π"};
    QTest::newRow("7") << 7 << QStringList{"–0.010·π", "–0.005·π", "", "0.005·π", "0.010·π"};
}

// A function given on [−π, π) is shown on a window centred on 0 at every zoom step: from −XRange/2 to
// XRange/2, 0 in the middle, labelled at its left end and its quarters with the step's texts.
void TestXZoom::windowCentredOnZero() {
    QFETCH(int, step);
    QFETCH(QStringList, labels);
    View.XZoomFactorIndex = step;
    ShowCentredSine(1);
    QVERIFY(XWindowCentred());
    QCOMPARE(Samples.XStart, -Samples.XRange / 2);
    QCOMPARE(Samples.XFlt[0], -Samples.XRange / 2);
    QVERIFY(std::abs(Samples.XFlt[500]) < 1e-15);
    QVERIFY(std::abs(Samples.XFlt[1000] - Samples.XRange / 2) < 1e-15);
    for (int k = 0; k <= 4; ++k)
        QCOMPARE(Geometry.XAxisLabel[k], labels[k]);
    // The curves follow the window: s(x) = sin x from −XRange/2 on, f with it.
    QVERIFY(std::abs(Samples.YFlt[0] - std::sin(-Samples.XRange / 2)) < 1e-12);
    QVERIFY(std::abs(Samples.FFlt[250] - std::sin(-Samples.XRange / 4)) < 1e-12);
    // A full period is still one period of the tone.
    QCOMPARE(window.SoundButtonStates, QList<bool>{step == 1});
}

// Back to a preset, the window is the designed one again, with every curve on it, told as a new x
// window; and back to the function, centred again.
void TestXZoom::presetBringsTheDesignedWindowBack() {
    ShowCentredSine(1);
    QVERIFY(XWindowCentred());
    window.SoundButtonStates.clear();
    Coefficients.FourierCoefficientSet = FourierCoefficientSetSquareWave;
    AssignFourierCoefficients(FourierCoefficientSetSquareWave);
    RecalculateAndDrawGraph(TRecalculation::SeriesFunctionAndError);
    QVERIFY(!XWindowCentred());
    QCOMPARE(Samples.XFlt[0], 0.0);
    QCOMPARE(Geometry.XAxisLabel[4], QString("2π"));
    QCOMPARE(Samples.FFlt[1], 1.0);
    QCOMPARE(window.SoundButtonStates, QList<bool>{true});
    Coefficients.FourierCoefficientSet = FourierCoefficientSetUserFunction;
    AssignFourierCoefficients(FourierCoefficientSetUserFunction);
    RecalculateAndDrawGraph(TRecalculation::SeriesFunctionAndError);
    QVERIFY(XWindowCentred());
    QCOMPARE(Samples.XFlt[0], -TwoPi / 2);
}

QTEST_GUILESS_MAIN(TestXZoom)
#include "test_xzoom.moc"
