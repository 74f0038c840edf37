// SPDX-License-Identifier: GPL-3.0-or-later
// Formula and drawn functions as the exact functions of the user-defined set.
#include "unitfunction/engine/userfunction.h"

#include "unitfunction/engine/functiontexts.h"

#include "unitmain/engine/exactfunction.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
// Turns a typed formula or drawn column values into a TUserFunction, which pairs an exact function
// with its Fourier coefficients. MakeUserDefinedSet then installs both in the global Coefficients
// and UserExactFunction, and UserDefinedSetFormula reads the formula back from there. Making a
// function leaves those two globals alone, so a refused formula does not disturb the current set.
constexpr double Period = 2 * std::numbers::pi;

// x reduced to the period a function is given on.
double InInterval(double x, TPeriodInterval interval) {
    return interval == TPeriodInterval::MinusPiToPi ? InCentredPeriod(x) : InPeriod(x);
}

// The formula at x reduced to its period, chunk by chunk.
void EvaluateInInterval(const TFormulaParser &parser, TPeriodInterval interval, const double *x, double *f, int count) {
    constexpr int Chunk = 256;
    double reduced[Chunk];
    for (int start = 0; start < count; start += Chunk) {
        const int n = std::min(Chunk, count - start);
        for (int j = 0; j < n; ++j)
            reduced[j] = InInterval(x[start + j], interval);
        parser.Evaluate(reduced, f + start, n);
    }
}

// The name of a function given on [−π, π) says so; on [0, 2π) it is the designed one.
QString NameInInterval(const QString &name, TPeriodInterval interval, TLanguage language) {
    return interval == TPeriodInterval::MinusPiToPi ? name + FunctionNameCentredSuffix[language] : name;
}
} // namespace

struct TFormulaFunctionMaker {
    static std::variant<TUserFunction, TFormulaError> Make(const QString &typed, TFormulaNotation notation,
                                                           TPeriodInterval interval) {
        auto function = std::make_shared<TFormulaFunction>();
        const QString text = typed.trimmed();
        if (!function->Parser.SetFormula(text, notation))
            return function->Parser.Error();
        function->FText = text;
        function->FNotation = notation;
        function->FInterval = interval;
        TUserFunction made;
        TFormulaError error;
        const TFormulaParser &parser = function->Parser;
        // The sampler walks [0, 2π); a formula given on [−π, π) reads its second half at x − 2π.
        const bool centred = interval == TPeriodInterval::MinusPiToPi;
        const TPeriodFunction sampled = [&parser, centred, interval](const double *x, double *f, int count) {
            if (centred)
                EvaluateInInterval(parser, interval, x, f, count);
            else
                parser.Evaluate(x, f, count);
        };
        if (!CoefficientsOfSampledFunction(sampled, made.Coefficients, error)) {
            error.X = InInterval(error.X, interval); // named where the formula is read
            return error;
        }
        function->FSeries = made.Coefficients;
        made.Function = std::move(function);
        return made;
    }
};

// Reduced to its period first. A value that is not finite (a pole that a window point between the
// sample points happens to hit) is given as 0, so that no curve or sum downstream turns into NaN.
void TFormulaFunction::Evaluate(const double *x, double *f, int count) const {
    EvaluateInInterval(Parser, FInterval, x, f, count);
    for (int j = 0; j < count; ++j)
        if (!std::isfinite(f[j]))
            f[j] = 0;
}

QString TFormulaFunction::Name(TLanguage language) const {
    return NameInInterval(FunctionNamePrefix[language] + FText, FInterval, language);
}

namespace {
// Made only when the graph measures its error over part of the period, for the window of a zoom step.
// The sampling cannot refuse the function: its samples are those the function had when it was made
// (all finite and within bounds then) or 0. Should it all the same, the integrals are not a number, and
// so is the error shown, rather than a wrong one.
void SampledWindowIntegrals(const TExactFunction &function, double start, double length, TWindowIntegrals &integrals) {
    integrals = TWindowIntegrals();
    integrals.Start = start;
    integrals.Length = length;
    if (!WindowIntegralsOfSampledFunction(
            [&function](const double *x, double *f, int count) { function.Evaluate(x, f, count); }, start, length,
            integrals))
        integrals.Square = std::numeric_limits<double>::quiet_NaN();
}
} // namespace

void TFormulaFunction::WindowIntegrals(double start, double length, TWindowIntegrals &integrals) const {
    SampledWindowIntegrals(*this, start, length, integrals);
}

// Column 0 stands at the period's left end: 0, or −π.
void TDrawnFunction::Evaluate(const double *x, double *f, int count) const {
    constexpr int N = DrawnFunctionColumnCount;
    const double left = FInterval == TPeriodInterval::MinusPiToPi ? -std::numbers::pi : 0.0;
    for (int j = 0; j < count; ++j) {
        const double column = InPeriod(x[j] - left) * (N / Period);
        const int left = std::min(static_cast<int>(column), N - 1);
        const double t = column - left;
        f[j] = Values[left] + (Values[(left + 1) % N] - Values[left]) * t;
    }
}

QString TDrawnFunction::Name(TLanguage language) const {
    return NameInInterval(DrawnFunctionName[language], FInterval, language);
}

void TDrawnFunction::WindowIntegrals(double start, double length, TWindowIntegrals &integrals) const {
    SampledWindowIntegrals(*this, start, length, integrals);
}

std::variant<TUserFunction, TFormulaError> MakeFormulaFunction(const QString &text, TFormulaNotation notation,
                                                               TPeriodInterval interval) {
    return TFormulaFunctionMaker::Make(text, notation, interval);
}

// Columns spread over [−π, π) are the function of columns over [0, 2π) moved left by π: f(x) = d(x + π),
// whose harmonic k is d's times cos kπ = (−1)^k. Energies, mean square and largest value stay.
TUserFunction MakeDrawnFunction(const TDrawnValues &values, TPeriodInterval interval) {
    TUserFunction made;
    CoefficientsOfDrawnFunction(values, made.Coefficients);
    if (interval == TPeriodInterval::MinusPiToPi) {
        for (int k = 1; k <= NMax; k += 2) {
            made.Coefficients.A[k] = -made.Coefficients.A[k];
            made.Coefficients.B[k] = -made.Coefficients.B[k];
        }
    }
    made.Function = std::make_shared<TDrawnFunction>(values, made.Coefficients, interval);
    return made;
}

void MakeUserDefinedSet(const TUserFunction &function) {
    auto &c = Coefficients;
    c.AUser = function.Coefficients.A;
    c.BUser = function.Coefficients.B;
    c.BUser[0] = 0;
    c.ForeFactorUser = 1;
    // Must be cleared, or UserDefinedSetFormula would return an empty string for a new formula.
    c.FourierCoefficientSetFileLoaded = false;
    UserExactFunction = function.Function;
}

TFormulaNotation UserFormulaNotation() {
    return MainWindow.MyFormatSettings.DecimalSeparator == u',' ? TFormulaNotation::DecimalComma
                                                                 : TFormulaNotation::DecimalPoint;
}

QString UserDefinedSetFormula() {
    // The cast gives null both for a drawing and when no function is set.
    const auto *formula = dynamic_cast<const TFormulaFunction *>(UserExactFunction.get());
    if (!formula || Coefficients.FourierCoefficientSetFileLoaded)
        return {};
    return formula->SettingsText();
}

TPeriodInterval UserDefinedSetInterval() {
    const auto *formula = dynamic_cast<const TFormulaFunction *>(UserExactFunction.get());
    if (!formula || Coefficients.FourierCoefficientSetFileLoaded)
        return TPeriodInterval::ZeroToTwoPi;
    return formula->Interval();
}
