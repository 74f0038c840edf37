// The user's number format, read from the system locale.
#include "locale.h"

#include <QLocale>

namespace Platform {
namespace {
std::optional<TNumberFormat> TestNumberFormat;
}

TNumberFormat UserNumberFormat() {
    if (TestNumberFormat)
        return *TestNumberFormat;
    const QLocale system = QLocale::system();
    TNumberFormat format;
    // QLocale gives both as strings; every locale of interest uses a single character.
    const QString decimal = system.decimalPoint();
    const QString group = system.groupSeparator();
    if (!decimal.isEmpty())
        format.DecimalSeparator = decimal.front();
    if (!group.isEmpty())
        format.ThousandSeparator = group.front();
    return format;
}

void SetUserNumberFormatForTesting(std::optional<TNumberFormat> format) { TestNumberFormat = format; }

} // namespace Platform
