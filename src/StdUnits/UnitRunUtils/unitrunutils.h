// SPDX-License-Identifier: GPL-3.0-or-later
// UnitRunUtils: the start-up guard. Before any window exists it compares the language of the user's
// locale with a fixed list; for a listed language it shows a stop message, and main ends the program
// with UnwantedUserLanguageExitCode. Nothing else in the program reads it.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace UnitRunUtils {

constexpr int UnwantedUserLanguageCount = 31;
// The exit code of a run that the guard refused.
constexpr int UnwantedUserLanguageExitCode = 197;

// Windows language identifiers, compared as whole 16-bit numbers; index 0 is unused so that the
// entries keep their numbers 1..31.
extern const std::array<std::uint16_t, UnwantedUserLanguageCount + 1> UnwantedUserLanguageIDs;

extern bool UserLanguageIsAmongUnwantedUserLanguages;
extern std::uint16_t UserLocaleLanguageID;
// The identifier as four hexadecimal digits, as the locale reports it (for diagnostics).
extern QString UserLocaleLanguageIDStr;

// Caption and text of the stop message, UTF-8, scrambled until the module start unscrambles them.
extern QByteArray MsgCaption;
extern QByteArray MsgPrompt;

// True when the language identifier of the user's locale is one of UnwantedUserLanguageIDs. A locale
// that yields no identifier of its own counts as English (United States), which is not listed.
bool CheckIfUserLanguageIsAmongUnwantedUserLanguages();

// Unscrambles S in place: from the last byte down to the second, each byte is XORed with the
// complement of the byte before it (still as stored); then the first byte is complemented.
void DecryptString(QByteArray &S);

// The inverse of DecryptString, usable at compile time: each byte is XORed with the complement of
// the scrambled byte before it, the first byte is complemented.
template <std::size_t N>
consteval std::array<char, N - 1> ScrambledString(const char (&plain)[N]) {
    std::array<char, N - 1> scrambled{};
    unsigned char previous = 0;
    for (std::size_t p = 0; p + 1 < N; ++p) {
        const auto c = static_cast<unsigned char>(plain[p]);
        const unsigned char s = p == 0 ? static_cast<unsigned char>(c ^ 0xFF)
                                       : static_cast<unsigned char>(c ^ static_cast<unsigned char>(~previous));
        scrambled[p] = static_cast<char>(s);
        previous = s;
    }
    return scrambled;
}

// Shows the stop message: text, caption. The program passes the platform's modal message box with
// the stop icon; tests pass a recorder.
using TShowStopMessage = void (*)(const QString &text, const QString &caption);

// The module's start step, first of the program's own modules and after the application object
// exists: sets UserLanguageIsAmongUnwantedUserLanguages and, when it is true, unscrambles and shows
// the stop message and asks the application to end.
void InitializeRunUtilsModule(TShowStopMessage showStopMessage);

// Puts the module's variables back to their start values (scrambled texts, flag false); ResetProgramState
// runs it.
void ResetRunUtilsModule();

} // namespace UnitRunUtils
