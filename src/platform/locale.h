// SPDX-License-Identifier: GPL-3.0-or-later
// The user's locale as the platform layer reads it: the number format of the process (decimal and
// thousands separators) and the language identifier of the locale, in the numbering the language
// choice and the start-up guard compare. Tests replace both to run under another locale.
#pragma once

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

namespace Platform {

struct TNumberFormat {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
};

// The number format of QLocale::system(), or the one a test has set.
TNumberFormat UserNumberFormat();
void SetUserNumberFormatForTesting(std::optional<TNumberFormat> format);

// The identifier for English (United States): what C, POSIX, an unset or an unknown locale yields.
constexpr std::uint16_t EnglishUnitedStatesLanguageID = 0x0409;

// The Windows language identifier of a POSIX locale name such as "de_AT.UTF-8" or "sr_RS@latin";
// EnglishUnitedStatesLanguageID for C, POSIX, an empty name or one the table does not know.
std::uint16_t LanguageIDFromLocaleName(const QString &localeName);

// The locale name that decides the messages' language: on a desktop LC_ALL, else LC_MESSAGES, else
// LANG (the first that is set and not empty), empty when none is; in a browser the browser's language,
// completed with its chief country when the browser names none.
QString UserMessagesLocaleName();

// The language identifier of the user's locale, or the one a test has set.
std::uint16_t UserLocaleLanguageID();
// The language identifier the system gives for the user, never a test's: on a desktop and in a browser
// that of UserMessagesLocaleName, on Windows the user's user-interface language (Windows has no LANG).
std::uint16_t SystemUserLanguageID();
void SetUserLocaleLanguageIDForTesting(std::optional<std::uint16_t> languageID);

} // namespace Platform
