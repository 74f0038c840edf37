// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the number-text rules with any text a user could paste into the grid or the fore-factor field:
// no input may crash them, and a text that converts is a valid number whose value is finite.
#include "unitmain/engine/numbertext.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const bool valid = NumberTextIsValid(text);
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        double value = 0;
        if (NumberTextToDouble(text, separator, value) && (!valid || !std::isfinite(value)))
            std::abort();
    }
    SignFitsForeFactorText(text, static_cast<int>(size % 20));
    return 0;
}
