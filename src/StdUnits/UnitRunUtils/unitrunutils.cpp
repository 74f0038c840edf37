// SPDX-License-Identifier: GPL-3.0-or-later
// UnitRunUtils: the language list, the check, the unscrambler and the module's start step.
#include "StdUnits/UnitRunUtils/unitrunutils.h"

#include "platform/locale.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <QCoreApplication>

#include <algorithm>

namespace UnitRunUtils {
namespace {
// The stop message is kept scrambled in the program file; only the compiler sees the plain text.
constexpr auto ScrambledCaption = ScrambledString("Sinuflex");
constexpr auto ScrambledPrompt = ScrambledString("Sinuflex cannot be used with the language settings of this computer.");

QByteArray Bytes(const auto &scrambled) { return QByteArray(scrambled.data(), qsizetype(scrambled.size())); }
} // namespace

// Arabic of sixteen countries, then Bulgarian, Czech, Polish, Romanian, Russian, Croatian, Serbian
// (Cyrillic), Slovak, Albanian, Turkish, Ukrainian, Belarusian, Slovenian, Serbian (Latin), Persian.
const std::array<std::uint16_t, UnwantedUserLanguageCount + 1> UnwantedUserLanguageIDs{
    0,
    0x0401, 0x0801, 0x0C01, 0x1001, 0x1401, 0x1801, 0x1C01, 0x2001,
    0x2401, 0x2801, 0x2C01, 0x3001, 0x3401, 0x3801, 0x3C01, 0x4001,
    0x0402, 0x0405, 0x0415, 0x0418, 0x0419, 0x041A, 0x0C1A, 0x041B,
    0x041C, 0x041F, 0x0422, 0x0423, 0x0424, 0x081A, 0x0429,
};

bool UserLanguageIsAmongUnwantedUserLanguages = false;
std::uint16_t UserLocaleLanguageID = 0xFFFF;
QString UserLocaleLanguageIDStr;
QByteArray MsgCaption = Bytes(ScrambledCaption);
QByteArray MsgPrompt = Bytes(ScrambledPrompt);

bool CheckIfUserLanguageIsAmongUnwantedUserLanguages() {
    UserLocaleLanguageID = Platform::UserLocaleLanguageID();
    UserLocaleLanguageIDStr = LanguageIDText(UserLocaleLanguageID);
    // Whole identifiers: another country's Arabic, or Bosnian beside the listed Serbian and Croatian,
    // is a different number and passes.
    for (int languageNo = 1; languageNo <= UnwantedUserLanguageCount; ++languageNo)
        if (UserLocaleLanguageID == UnwantedUserLanguageIDs[languageNo])
            return true;
    return false;
}

void DecryptString(QByteArray &S) {
    // Worked from the end, so each step still sees the stored byte before it.
    for (qsizetype p = S.size() - 1; p >= 1; --p)
        S[p] = char(static_cast<unsigned char>(S[p]) ^ static_cast<unsigned char>(~static_cast<unsigned char>(S[p - 1])));
    if (!S.isEmpty())
        S[0] = char(static_cast<unsigned char>(S[0]) ^ 0xFF);
}

void InitializeRunUtilsModule(TShowStopMessage showStopMessage) {
    UserLanguageIsAmongUnwantedUserLanguages = CheckIfUserLanguageIsAmongUnwantedUserLanguages();
    if (!UserLanguageIsAmongUnwantedUserLanguages)
        return;
    DecryptString(MsgCaption);
    DecryptString(MsgPrompt);
    if (showStopMessage)
        showStopMessage(QString::fromUtf8(MsgPrompt), QString::fromUtf8(MsgCaption));
    // main ends the process right after this step; the request matters only to a running event loop.
    QCoreApplication::quit();
    QCoreApplication::processEvents();
}

void ResetRunUtilsModule() {
    UserLanguageIsAmongUnwantedUserLanguages = false;
    UserLocaleLanguageID = 0xFFFF;
    UserLocaleLanguageIDStr.clear();
    MsgCaption = Bytes(ScrambledCaption);
    MsgPrompt = Bytes(ScrambledPrompt);
}

} // namespace UnitRunUtils
