// SPDX-License-Identifier: GPL-3.0-or-later
// The functions the user-defined set can be made from, a typed formula and a drawing, as exact
// functions of the program (TExactFunction): f over the period 2π, given on [0, 2π) or on [−π, π), its
// series and its name. Making one computes its series too; MakeUserDefinedSet then lets the
// user-defined set come from it.
#pragma once

#include "unitmain/engine/exactfunction.h"
#include "unitfunction/engine/formulaparser.h"
#include "unitfunction/engine/functionsampling.h"

#include <memory>
#include <variant>

// f typed as a formula over one period, [0, 2π) or [−π, π), repeated with period 2π.
class TFormulaFunction final : public TExactFunction {
public:
    void Evaluate(const double *x, double *f, int count) const override;
    const TFunctionSeries &Series() const override { return FSeries; }
    void WindowIntegrals(double start, double length, TWindowIntegrals &integrals) const override;
    QString Name(TLanguage language) const override;
    TPeriodInterval Interval() const override { return FInterval; }

    // The formula as typed, and in the settings file's notation (decimal point, "," between arguments).
    const QString &Text() const { return FText; }
    QString SettingsText() const { return FormulaInNotation(FText, FNotation, TFormulaNotation::DecimalPoint); }

private:
    friend struct TFormulaFunctionMaker;
    TFormulaParser Parser;
    QString FText;
    TFormulaNotation FNotation = TFormulaNotation::DecimalPoint;
    TPeriodInterval FInterval = TPeriodInterval::ZeroToTwoPi;
    TFunctionSeries FSeries;
};

// f drawn with the mouse: straight from one column's value to the next, 1000 columns over the period the
// graph showed, [0, 2π) or [−π, π).
class TDrawnFunction final : public TExactFunction {
public:
    TDrawnFunction(const TDrawnValues &values, const TFunctionSeries &series, TPeriodInterval interval)
        : Values(values), FSeries(series), FInterval(interval) {}
    void Evaluate(const double *x, double *f, int count) const override;
    const TFunctionSeries &Series() const override { return FSeries; }
    void WindowIntegrals(double start, double length, TWindowIntegrals &integrals) const override;
    QString Name(TLanguage language) const override;
    TPeriodInterval Interval() const override { return FInterval; }

private:
    TDrawnValues Values;
    TFunctionSeries FSeries;
    TPeriodInterval FInterval;
};

// A function with its coefficients, ready to become the user-defined set.
struct TUserFunction {
    std::shared_ptr<const TExactFunction> Function;
    TFunctionSeries Coefficients;
};

// Reads and samples a formula (trimmed of blanks around it), read on the period given: the function, or
// why it is none (an x it names lies in that period).
std::variant<TUserFunction, TFormulaError> MakeFormulaFunction(
    const QString &text, TFormulaNotation notation, TPeriodInterval interval = TPeriodInterval::ZeroToTwoPi);
// The drawn function through these column values, the columns spread over the period given.
TUserFunction MakeDrawnFunction(const TDrawnValues &values, TPeriodInterval interval = TPeriodInterval::ZeroToTwoPi);

// The user-defined set comes from the function from now on: its coefficients with fore factor 1, f
// known for the graph and the error, its name; no coefficient file is its origin any more. The window
// then makes the set current (or leaves the preset shown).
void MakeUserDefinedSet(const TUserFunction &function);

// The notation of formulas under the user's number format.
TFormulaNotation UserFormulaNotation();

// The formula the user-defined set comes from, in the settings file's notation; empty when it comes
// from anything else (a coefficient file, a drawing, nothing) or was saved as a file since.
QString UserDefinedSetFormula();
// The period that formula is read on; [0, 2π) when there is none.
TPeriodInterval UserDefinedSetInterval();
