// SPDX-License-Identifier: GPL-3.0-or-later
// What the formula fuzzers make of their bytes: the first byte chooses the notation (bit 0) and whether
// the rest is UTF-8 or single bytes (bit 1, which lets NUL and every control character through); its
// other bits are the fuzzer's own. A broken expectation aborts, which libFuzzer reports.
#pragma once

#include "unitfunction/engine/formulaparser.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace FuzzFormula {

inline void Check(bool condition) {
    if (!condition)
        std::abort();
}

struct TInput {
    TFormulaNotation Notation;
    QString Text;
    std::uint8_t Choice; // the first byte's bits above the two
};

// size ≥ 1.
inline TInput Read(const std::uint8_t *data, std::size_t size) {
    const auto notation = (data[0] & 1) ? TFormulaNotation::DecimalComma : TFormulaNotation::DecimalPoint;
    const char *rest = reinterpret_cast<const char *>(data + 1);
    const qsizetype length = qsizetype(size - 1);
    return {notation, (data[0] & 2) ? QString::fromLatin1(rest, length) : QString::fromUtf8(rest, length),
            std::uint8_t(data[0] >> 2)};
}

} // namespace FuzzFormula
