// The user's locale as the platform layer reads it: the number format of the process (decimal and
// thousands separators). Tests replace it to run under another locale.
#pragma once

#include <QChar>

#include <optional>

namespace Platform {

struct TNumberFormat {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
};

// The number format of QLocale::system(), or the one a test has set.
TNumberFormat UserNumberFormat();
void SetUserNumberFormatForTesting(std::optional<TNumberFormat> format);

} // namespace Platform
