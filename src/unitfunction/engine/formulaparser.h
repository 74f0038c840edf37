// SPDX-License-Identifier: GPL-3.0-or-later
// The formula reader: one expression in x, as the user types it into the function dialog, checked and
// evaluated. muParser does the parsing and the evaluation behind this small interface; the rest of the
// program sees only TFormulaParser and TFormulaError, and the messages come in the program's languages
// (FormulaErrorText), not in the library's English.
#pragma once

#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <QString>

#include <memory>

// How numbers and argument lists are written. "1.5" and "min(a, b)" always work with the decimal
// point; under a locale with a decimal comma "1,5" is read as well, and arguments are then separated
// by ";" as in that locale's spreadsheets: "min(a; 1,5)".
enum class TFormulaNotation { DecimalPoint, DecimalComma };

// The longest formula and the deepest nesting of parentheses that are read; longer or deeper input is
// refused with its own message before the parser sees it.
constexpr int MaxFormulaLength = 2000;
constexpr int MaxFormulaDepth = 100;

enum class TFormulaErrorKind {
    None,
    Empty,
    TooLong,
    TooDeep,
    InvalidCharacter,
    UnknownName,
    InvalidNumber,
    NumberTooLarge,
    MissingClosingParenthesis,
    MissingOpeningParenthesis,
    UnexpectedEnd,
    Unexpected,
    MissingOperator,
    TooFewArguments,
    TooManyArguments,
    MissingElse,
    MisplacedColon,
    Unreadable,
    // Found when f is sampled, not when it is read.
    NotFinite,
    TooLarge,
};

// Why a formula was refused: the kind, where (a character position from 1; 0 when the message names
// none), the piece of the text it names, and for NotFinite and TooLarge the x where f failed.
struct TFormulaError {
    TFormulaErrorKind Kind = TFormulaErrorKind::None;
    int Position = 0;
    QString Token;
    double X = 0;
};

// The message of an error in a language, numbers with the given decimal separator. Empty for None.
QString FormulaErrorText(const TFormulaError &error, TLanguage language, QChar decimalSeparator = u'.');

// The same formula in the other notation: the settings file keeps formulas with the decimal point, the
// function dialog shows them in the user's notation. Only separators change, so positions stay.
QString FormulaInNotation(const QString &text, TFormulaNotation from, TFormulaNotation to);

// The names a formula may use, with the argument separator of the notation, for the dialog's line
// that says what may be used.
QString FormulaNamesText(TLanguage language, TFormulaNotation notation);

class TFormulaParser {
public:
    TFormulaParser();
    ~TFormulaParser();
    TFormulaParser(const TFormulaParser &) = delete;
    TFormulaParser &operator=(const TFormulaParser &) = delete;

    // Reads text as f(x). False when it is no formula: Error() says why, and the formula read before
    // stays in force.
    bool SetFormula(const QString &text, TFormulaNotation notation);
    const TFormulaError &Error() const;
    bool HasFormula() const;

    // f at x as the formula says (x is not reduced to a period), NaN without a formula. A parser may
    // be used from several threads; the calls take turns.
    double Evaluate(double x) const;
    void Evaluate(const double *x, double *f, int count) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl;
};
