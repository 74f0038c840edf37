// SPDX-License-Identifier: GPL-3.0-or-later
// Shared fixtures of the tests: a program state with the defaults of a fresh start, and the chain of
// computations that the program runs when a coefficient set or the highest harmonic changes.
#pragma once

#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/evaluation.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/graph.h"
#include "platform/locale.h"
#include "platform/soundplayer.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/mainnotices.h"

#include <QByteArray>
#include <QList>

#include <cmath>
#include <memory>
#include <utility>

namespace TestSupport {

// Every variable at its start value and every setting at its default, as after a start without a
// settings file, with the given decimal separator as the user's number format.
inline void StartFresh(QChar decimalSeparator = u'.') {
    ResetProgramState();
    ApplyDefaultSettings();
    Language = English;
    Platform::SetUserNumberFormatForTesting(
        Platform::TNumberFormat{decimalSeparator, decimalSeparator == u'.' ? u',' : u'.'});
    MainWindow.MyFormatSettings.DecimalSeparator = decimalSeparator;
    Coefficients.ForeFactorUser = 1;
}

// Makes a set current with highest harmonic n at the current zoom step and computes every curve, as
// start-up does; LastMaxHarmonic is then set as the highest-harmonic field leaves it.
inline void ShowSet(TFourierCoefficientSet set, int n) {
    Coefficients.FourierCoefficientSet = set;
    Coefficients.FourierCoefficientSetIsUserDefined = set == FourierCoefficientSetUserFunction;
    Coefficients.N = n;
    AssignFourierCoefficients(set);
    Samples.HarmonicsGraphCount = GetHarmonicsGraphCount();
    ChangeXZoomFactorIndex();
    Coefficients.LastMaxHarmonic = n;
}

// A listener of the main module's notices for as long as it exists, standing for the main window; it
// hears every notice and does nothing, and tests override what they watch.
struct TListener : TMainListener {
    TListener() { AddMainListener(this); }
    TListener(const TListener &) : TMainListener() { AddMainListener(this); }
    TListener &operator=(const TListener &) = default;
    ~TListener() override { RemoveMainListener(this); }
};

// A user-defined set with the given non-zero coefficients: {column, index, value}, column 1 for a[i],
// 2 for b[i].
struct TCoefficientEntry {
    int Col;
    int Index;
    double Value;
};
inline void ShowUserSet(const QList<TCoefficientEntry> &entries, int n, double foreFactor = 1) {
    Coefficients.AUser.fill(0);
    Coefficients.BUser.fill(0);
    for (const auto &entry : entries)
        (entry.Col == 1 ? Coefficients.AUser : Coefficients.BUser)[entry.Index] = entry.Value;
    Coefficients.ForeFactorUser = foreFactor;
    ShowSet(FourierCoefficientSetUserFunction, n);
}

// A sound player that keeps what it was asked to play, to glide to, and the volume, in place of the
// real one.
struct TRecordingPlayer final : Platform::TSoundPlayer {
    QList<QByteArray> Played;
    QList<QByteArray> Replaced;
    double Volume = -1;
    void PlayLooped(const QByteArray &image) override { Played << image; }
    void ReplaceLooped(const QByteArray &image) override { Replaced << image; }
    void Stop() override {}
    void SetVolume(double volume) override { Volume = volume; }
};

// sin x given on [−π, π), as a formula read there would be: the graph centres its window on 0.
struct TCentredSine final : TExactFunction {
    void Evaluate(const double *x, double *f, int count) const override {
        for (int j = 0; j < count; ++j)
            f[j] = std::sin(x[j]);
    }
    const TFunctionSeries &Series() const override {
        static const TFunctionSeries series = [] {
            TFunctionSeries s;
            s.B[1] = 1;
            s.MeanSquare = 0.5;
            s.MaxAbs = 1;
            return s;
        }();
        return series;
    }
    void WindowIntegrals(double, double, TWindowIntegrals &) const override {}
    TPeriodInterval Interval() const override { return TPeriodInterval::MinusPiToPi; }
};

// The user-defined set sin x made from TCentredSine, up to harmonic n, at the current zoom step.
inline void ShowCentredSine(int n) {
    UserExactFunction = std::make_shared<TCentredSine>();
    ShowUserSet({{2, 1, 1.0}}, n);
}

} // namespace TestSupport
