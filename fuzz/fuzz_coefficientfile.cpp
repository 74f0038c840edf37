// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target of the coefficient-set CSV reader: any bytes, read as a file with the configured
// separator and the locale's decimal mark taken from the input's length.
// Whatever is accepted must convert to finite coefficients.
#include "unitmain/engine/coefficientfile.h"
#include "unitmain/engine/state.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool AllFinite() {
    const auto &c = Coefficients;
    if (!std::isfinite(c.ForeFactorUser))
        return false;
    for (int i = 0; i <= NMax; ++i)
        if (!std::isfinite(c.AUser[i]) || !std::isfinite(c.BUser[i]))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    // The settings come from the input's length, so that the seed files are read as they are.
    const char separator = CsvSeparatorChars[size % CsvSeparatorChars.size()];
    const QChar decimalSeparator = (size / 4) % 2 ? u',' : u'.';
    MainWindow.MyFormatSettings.DecimalSeparator = decimalSeparator;
    MainWindow.MyFormatSettings.ThousandSeparator = decimalSeparator == u'.' ? u',' : u'.';
    Editor.OtherDecimalSeparator = decimalSeparator == u'.' ? ',' : '.';

    const TFourierCoefficientSetFileTexts texts = ReadFourierCoefficientSetTexts(bytes, separator);
    if (texts.Accepted) {
        TakeFourierCoefficientSetTexts(texts);
        if (!AllFinite())
            std::abort();
    }
    return 0;
}
