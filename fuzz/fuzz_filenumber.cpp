// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target of the coefficient file's number conversion: for any text, the quick conversion
// must give exactly what the number fields' general conversion gives, under a decimal point and a
// decimal comma.
#include "unitmain/engine/coefficientfile.h"
#include "unitmain/engine/numbertext.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    for (const QChar decimalSeparator : {QChar(u'.'), QChar(u',')}) {
        const char other = decimalSeparator == u'.' ? ',' : '.';
        QString replaced = text;
        if (const qsizetype at = replaced.indexOf(QLatin1Char(other)); at >= 0)
            replaced[at] = decimalSeparator;
        double expected = 42, converted = 42;
        const bool expectedOk = NumberTextToDouble(replaced, decimalSeparator, expected);
        const bool ok = FileNumberTextToDouble(bytes, decimalSeparator, other, converted);
        if (ok != expectedOk || std::memcmp(&expected, &converted, sizeof expected) != 0)
            std::abort();
    }
    return 0;
}
