// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the places where other modules attach to the main module's computation: its notices, heard by
// any number of listeners in the order they began to listen, and the extensions of the series, any
// number of which weight the sum, change the tone, add curves and notes to the graph.
#include "testsupport.h"

#include "unitmain/engine/graph.h"
#include "unitmain/engine/seriesextension.h"
#include "unitmain/engine/sound.h"

#include <QTest>

#include <array>
#include <cmath>

using namespace TestSupport;

namespace {

// Writes what it hears into a shared log, with its name.
struct TLoggingListener : TMainListener {
    TLoggingListener(QStringList &log, QString name) : Log(log), Name(std::move(name)) {}
    QStringList &Log;
    QString Name;
    void FourierCoefficientSetAssigned(TFourierCoefficientSet set) override {
        Log << Name + QStringLiteral(" set %1").arg(int(set));
    }
    void WindowTitleChanged(const QString &title) override { Log << Name + QStringLiteral(" title") + title; }
    void XWindowChanged() override { Log << Name + QStringLiteral(" x window %1").arg(View.XZoomFactorIndex); }
    void GraphRepainted() override { Log << Name + QStringLiteral(" repainted"); }
};

// An extension that weights every harmonic k by Factor^k, adds Offset to the tone's values, draws the
// constant Level in Colour and writes Note.
struct TTestExtension : TSeriesExtension {
    double Factor = 1;
    double Offset = 0;
    double Level = 0;
    TColor Colour = 0;
    QString Note;
    std::array<double, NMax + 1> Weights{};
    TSampleValues Tone{};
    TSampleValues Curve{};

    const double *PartialSumWeights(int n) override {
        if (Factor == 1)
            return nullptr;
        for (int k = 0; k <= n; ++k)
            Weights[std::size_t(k)] = std::pow(Factor, k);
        return Weights.data();
    }
    const TSampleValues &ToneValues(const TSampleValues &values) override {
        if (Offset == 0)
            return values;
        for (int j = 0; j < NumSamplePoints; ++j)
            Tone[j] = values[j] + Offset;
        return Tone;
    }
    const TSampleValues *ExtraCurve(TColor &color, int &) override {
        if (Colour == 0)
            return nullptr;
        Curve.fill(Level);
        color = Colour;
        return &Curve;
    }
    QString GraphNote(TLanguage) override { return Note; }
};

// Registered for as long as the case runs.
struct TRegistered {
    explicit TRegistered(TSeriesExtension &extension) : Extension(extension) { AddSeriesExtension(&Extension); }
    ~TRegistered() { RemoveSeriesExtension(&Extension); }
    TSeriesExtension &Extension;
};

} // namespace

class TestExtensions : public QObject {
    Q_OBJECT
private slots:
    void init() { StartFresh(); }
    void cleanup() { ResetProgramState(); }

    void noticesReachEveryListenerInOrder();
    void aListenerThatStoppedHearsNothing();
    void withoutExtensionsEverythingIsAsDesigned();
    void weightsOfSeveralExtensionsMultiply();
    void toneValuesPassThroughEveryExtension();
    void everyExtraCurveAndNoteIsDrawn();
};

void TestExtensions::noticesReachEveryListenerInOrder() {
    QStringList log;
    TLoggingListener first(log, QStringLiteral("first"));
    TLoggingListener second(log, QStringLiteral("second"));
    AddMainListener(&first);
    AddMainListener(&second);
    AddMainListener(&first); // once is enough
    Geometry.PictureWidth = 200;
    Geometry.PictureHeight = 150;
    ShowSet(FourierCoefficientSetTriangle, 5);
    ResetFourierCoefficientSetUserFunction();
    RemoveMainListener(&first);
    RemoveMainListener(&second);
    QCOMPARE(log, (QStringList{"first set 3", "second set 3", "first repainted", "second repainted",
                               "first x window 1", "second x window 1", "first title Sinuflex",
                               "second title Sinuflex"}));
}

void TestExtensions::aListenerThatStoppedHearsNothing() {
    QStringList log;
    TLoggingListener listener(log, QStringLiteral("gone"));
    AddMainListener(&listener);
    RemoveMainListener(&listener);
    ShowSet(FourierCoefficientSetSine, 3);
    DrawGraph();
    QVERIFY(log.isEmpty());
}

// An extension that asks for nothing changes nothing: the sum, the tone and the picture stay the design's.
void TestExtensions::withoutExtensionsEverythingIsAsDesigned() {
    Geometry.PictureWidth = 300;
    Geometry.PictureHeight = 200;
    ShowSet(FourierCoefficientSetSquareWave, 9);
    const TSampleValues sum = Samples.YFlt;
    const QByteArray tone = MemWavFile;
    const QImage picture = GraphBitmap.copy();
    TTestExtension idle;
    const TRegistered registered(idle);
    ShowSet(FourierCoefficientSetSquareWave, 9);
    QVERIFY(Samples.YFlt == sum);
    QCOMPARE(MemWavFile, tone);
    QCOMPARE(GraphBitmap, picture);
    QCOMPARE(PartialSumWeights(9), nullptr);
}

// Weights of 1/2^k and 1/3^k together are those of 1/6^k: b[1] = 1, b[2] = 1 at n = 2 gives
// s(x) = sin x / 6 + sin 2x / 36.
void TestExtensions::weightsOfSeveralExtensionsMultiply() {
    TTestExtension half;
    half.Factor = 0.5;
    TTestExtension third;
    third.Factor = 1.0 / 3;
    const TRegistered first(half);
    const TRegistered second(third);
    ShowUserSet({{2, 1, 1.0}, {2, 2, 1.0}}, 2);
    const double *weights = PartialSumWeights(2);
    QVERIFY(weights);
    QCOMPARE(weights[0], 1.0);
    QCOMPARE(weights[1], 1.0 / 6);
    QCOMPARE(weights[2], 1.0 / 36);
    for (const int j : {0, 125, 250, 400, 777}) {
        const double x = Samples.XFlt[j];
        QVERIFY(std::abs(Samples.YFlt[j] - (std::sin(x) / 6 + std::sin(2 * x) / 36)) <= 1e-15);
    }
}

// The tone is made of the sum's values as every extension in turn changes them.
void TestExtensions::toneValuesPassThroughEveryExtension() {
    ShowUserSet({{2, 1, 1.0}}, 1);
    const QByteArray plain = MemWavFile;
    TTestExtension a;
    a.Offset = 0.25;
    TTestExtension b;
    b.Offset = 0.5;
    const TRegistered first(a);
    const TRegistered second(b);
    ShowUserSet({{2, 1, 1.0}}, 1);
    const TSampleValues &tone = ToneValues();
    for (int j = 0; j < NumFunctionValues; ++j)
        QCOMPARE(tone[j], (Samples.YFlt[j] + 0.25) + 0.5);
    QVERIFY(MemWavFile != plain);
    // Without the extensions the tone is the sum again.
    RemoveSeriesExtension(&a);
    RemoveSeriesExtension(&b);
    CalculateSoundData();
    QCOMPARE(MemWavFile, plain);
}

// Two curves over the graph, each in its colour at its level, and both notes beside the error.
void TestExtensions::everyExtraCurveAndNoteIsDrawn() {
    constexpr int Width = 400;
    constexpr int Height = 300;
    Geometry.PictureWidth = Width;
    Geometry.PictureHeight = Height;
    TTestExtension upper;
    upper.Level = 0.5;
    upper.Colour = 0x0000FF; // red
    upper.Note = QStringLiteral("upper");
    TTestExtension lower;
    lower.Level = -0.5;
    lower.Colour = 0x00FF00; // green
    lower.Note = QStringLiteral("lower");
    const TRegistered first(upper);
    const TRegistered second(lower);
    QCOMPARE(GraphNote(English), QStringLiteral("upper  lower"));
    View.ShowFunctionFlag = View.ShowFourierSeriesFlag = View.ShowHarmonicsFlag = false;
    ShowSet(FourierCoefficientSetSine, 1);
    // The graph area runs from row 30 to Height − 30; ±1 lie half its height from the axis.
    const int halfHeight = (Height - 30 - 30 + 1) / 2;
    const int centerY = 30 + halfHeight;
    const int column = 30 + (Width - 30 - 10 - 30 + 1) / 3;
    QCOMPARE(GraphBitmap.pixel(column, centerY - halfHeight / 2), qRgb(255, 0, 0));
    QCOMPARE(GraphBitmap.pixel(column, centerY + halfHeight / 2), qRgb(0, 255, 0));
}

QTEST_MAIN(TestExtensions)
#include "test_extensions.moc"
