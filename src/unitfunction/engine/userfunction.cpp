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
constexpr double Period = 2 * std::numbers::pi;

} // namespace

struct TFormulaFunctionMaker {
    static std::variant<TUserFunction, TFormulaError> Make(const QString &typed, TFormulaNotation notation) {
        auto function = std::make_shared<TFormulaFunction>();
        const QString text = typed.trimmed();
        if (!function->Parser.SetFormula(text, notation))
            return function->Parser.Error();
        function->FText = text;
        function->FNotation = notation;
        TUserFunction made;
        TFormulaError error;
        const TFormulaParser &parser = function->Parser;
        if (!CoefficientsOfSampledFunction(
                [&parser](const double *x, double *f, int count) { parser.Evaluate(x, f, count); }, made.Coefficients,
                error))
            return error;
        function->FSeries = made.Coefficients;
        made.Function = std::move(function);
        return made;
    }
};

// Reduced to one period first. A value that is not finite (a pole that a window point between the
// sample points happens to hit) is given as 0, so that no curve or sum downstream turns into NaN.
void TFormulaFunction::Evaluate(const double *x, double *f, int count) const {
    constexpr int Chunk = 256;
    double reduced[Chunk];
    for (int start = 0; start < count; start += Chunk) {
        const int n = std::min(Chunk, count - start);
        for (int j = 0; j < n; ++j)
            reduced[j] = InPeriod(x[start + j]);
        Parser.Evaluate(reduced, f + start, n);
        for (int j = 0; j < n; ++j) {
            if (!std::isfinite(f[start + j]))
                f[start + j] = 0;
        }
    }
}

QString TFormulaFunction::Name(TLanguage language) const { return FunctionNamePrefix[language] + FText; }

namespace {
// Made only when the graph measures its error over part of the period, for the window of a zoom step.
// The sampling cannot refuse the function: its samples are those the function had when it was made
// (all finite and within bounds then) or 0. Should it all the same, the integrals are not a number, and
// so is the error shown, rather than a wrong one.
void SampledWindowIntegrals(const TExactFunction &function, double length, TWindowIntegrals &integrals) {
    integrals = TWindowIntegrals();
    integrals.Length = length;
    if (!WindowIntegralsOfSampledFunction(
            [&function](const double *x, double *f, int count) { function.Evaluate(x, f, count); }, length, integrals))
        integrals.Square = std::numeric_limits<double>::quiet_NaN();
}
} // namespace

void TFormulaFunction::WindowIntegrals(double length, TWindowIntegrals &integrals) const {
    SampledWindowIntegrals(*this, length, integrals);
}

void TDrawnFunction::Evaluate(const double *x, double *f, int count) const {
    constexpr int N = DrawnFunctionColumnCount;
    for (int j = 0; j < count; ++j) {
        const double column = InPeriod(x[j]) * (N / Period);
        const int left = std::min(static_cast<int>(column), N - 1);
        const double t = column - left;
        f[j] = Values[left] + (Values[(left + 1) % N] - Values[left]) * t;
    }
}

QString TDrawnFunction::Name(TLanguage language) const { return DrawnFunctionName[language]; }

void TDrawnFunction::WindowIntegrals(double length, TWindowIntegrals &integrals) const {
    SampledWindowIntegrals(*this, length, integrals);
}

std::variant<TUserFunction, TFormulaError> MakeFormulaFunction(const QString &text, TFormulaNotation notation) {
    return TFormulaFunctionMaker::Make(text, notation);
}

TUserFunction MakeDrawnFunction(const TDrawnValues &values) {
    TUserFunction made;
    CoefficientsOfDrawnFunction(values, made.Coefficients);
    made.Function = std::make_shared<TDrawnFunction>(values, made.Coefficients);
    return made;
}

void MakeUserDefinedSet(const TUserFunction &function) {
    auto &c = Coefficients;
    c.AUser = function.Coefficients.A;
    c.BUser = function.Coefficients.B;
    c.BUser[0] = 0;
    c.ForeFactorUser = 1;
    c.FourierCoefficientSetFileLoaded = false;
    UserExactFunction = function.Function;
}

TFormulaNotation UserFormulaNotation() {
    return MainWindow.MyFormatSettings.DecimalSeparator == u',' ? TFormulaNotation::DecimalComma
                                                                 : TFormulaNotation::DecimalPoint;
}

QString UserDefinedSetFormula() {
    const auto *formula = dynamic_cast<const TFormulaFunction *>(UserExactFunction.get());
    if (!formula || Coefficients.FourierCoefficientSetFileLoaded)
        return {};
    return formula->SettingsText();
}
