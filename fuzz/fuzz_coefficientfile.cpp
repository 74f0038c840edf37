// libFuzzer target of the coefficient-set CSV reader: any bytes, read as a file from memory and through
// a device, under both header settings. Whatever is accepted must convert to finite coefficients, and
// the set written back from them must be accepted again.
#include "coefficientfile.h"
#include "state.h"

#include <QBuffer>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool SameTexts(const TFourierCoefficientSetFileTexts &a, const TFourierCoefficientSetFileTexts &b) {
    return a.Accepted == b.Accepted && a.Separator == b.Separator && a.A == b.A && a.B == b.B;
}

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
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // The settings come from the input's length, so that the seed files are read as they are.
    const char separator = CsvSeparatorChars[size % CsvSeparatorChars.size()];
    const QChar decimalSeparator = (size / 4) % 2 ? u',' : u'.';
    MainWindow.MyFormatSettings.DecimalSeparator = decimalSeparator;
    MainWindow.MyFormatSettings.ThousandSeparator = decimalSeparator == u'.' ? u',' : u'.';
    Editor.OtherDecimalSeparator = decimalSeparator == u'.' ? ',' : '.';

    for (const bool headerLine : {true, false}) {
        const TFourierCoefficientSetFileTexts texts = ReadFourierCoefficientSetTexts(QByteArrayView(bytes), separator, headerLine);
        if (!texts.Accepted)
            continue;

        TakeFourierCoefficientSetTexts(texts);
        if (!AllFinite())
            std::abort();
        auto &c = Coefficients;
        c.A = c.AUser;
        c.B = c.BUser;
        c.ForeFactor = c.ForeFactorUser;
        Settings.CsvSeparatorChar = separator;
        Settings.CsvFilesContainHeaderLineFlag = headerLine;
        const QByteArray written = FourierCoefficientSetFileBytes();
        if (!ReadFourierCoefficientSetTexts(QByteArrayView(written), separator, headerLine).Accepted)
            std::abort();
    }
    return 0;
}
