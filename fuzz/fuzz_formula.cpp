// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the formula reader of the function dialog: any text, in either notation, is
// read or refused with a message in both languages and a position inside the text, never a crash; a
// formula that is read evaluates at a few points, and the same formula in the settings file's notation
// reads as the same function. The first byte chooses the notation and whether the rest is UTF-8 or
// single bytes (formulainput.h).
#include "formulainput.h"

#include <cmath>
#include <cstring>

using FuzzFormula::Check;

namespace {
bool Same(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0)
        return 0;
    const FuzzFormula::TInput input = FuzzFormula::Read(data, size);
    const TFormulaNotation notation = input.Notation;
    const QString &text = input.Text;

    TFormulaParser parser;
    if (!parser.SetFormula(text, notation)) {
        const TFormulaError &error = parser.Error();
        Check(error.Kind != TFormulaErrorKind::None);
        Check(error.Position >= 0 && error.Position <= text.size() + 1);
        Check(!FormulaErrorText(error, English).isEmpty());
        Check(!FormulaErrorText(error, German, u',').isEmpty());
        Check(!parser.HasFormula());
        return 0;
    }
    Check(parser.Error().Kind == TFormulaErrorKind::None);
    const double x[] = {0, 1, 3.14159, 6.2, -1e300};
    double f[std::size(x)];
    parser.Evaluate(x, f, int(std::size(x)));

    TFormulaParser again;
    Check(again.SetFormula(FormulaInNotation(text, notation, TFormulaNotation::DecimalPoint),
                           TFormulaNotation::DecimalPoint));
    for (std::size_t j = 0; j < std::size(x); ++j)
        Check(Same(again.Evaluate(x[j]), f[j]));
    return 0;
}
