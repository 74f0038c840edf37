// SPDX-License-Identifier: GPL-3.0-or-later
// UnitLanguage: the language variables, the language names, the flag pictures and the start language.
#include "StdUnits/UnitLanguage/unitlanguage.h"

#include "platform/locale.h"

#include <algorithm>
#include <cmath>

TLanguage DefaultLanguage = NoLanguage;
TLanguage Language = English;

const TMultilingualString LanguageName{{"English", "German"}};
const TMultilingualString NativeLanguageName{{"English", "Deutsch"}};
TLanguageGlyphs LanguageGlyph;

std::uint16_t UserLocaleLanguageID = 0xFFFF;
QString UserLocaleLanguageIDStr;

const std::array<std::uint16_t, 6> GermanLanguageIDs{0, 0x0407, 0x0807, 0x0C07, 0x1007, 0x1407};

namespace {
constexpr int GlyphSize = 16;

// The pictures are filled pixel by pixel: they are made before the application object exists, and
// exact colours matter more than smooth edges at this size. Right and bottom are exclusive.
void FillRows(QImage &image, int left, int top, int right, int bottom, QRgb colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            image.setPixel(x, y, colour);
}

// Colours of the standard 16-colour palette that the flags are drawn in.
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Yellow = 0xFFFFFF00;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Navy = 0xFF000080;
// Gold, $00E0FF in the $00BBGGRR notation of the program's colours: red $FF, green $E0, blue $00.
constexpr QRgb Gold = 0xFFFFE000;

// The Union flag in 16 × 14 pixels: navy field, white saltire with a red one inside it, white cross
// with a red one inside it; framed by a silver top and bottom row.
QImage EnglishBanner() {
    QImage image(GlyphSize, GlyphSize, QImage::Format_RGB32);
    image.fill(LanguageGlyphTransparentColor);
    for (int y = 1; y <= 14; ++y) {
        const int row = y - 1; // 0..13 inside the flag
        for (int x = 0; x < GlyphSize; ++x) {
            // Distance from the two diagonals of the 16 × 14 field, in flag pixels.
            const double d1 = std::abs(row * 15.0 / 13.0 - x);
            const double d2 = std::abs((13 - row) * 15.0 / 13.0 - x);
            const double diagonal = std::min(d1, d2);
            QRgb colour = Navy;
            if (diagonal < 1.6)
                colour = White;
            if (diagonal < 0.6)
                colour = Red;
            if ((x >= 6 && x <= 9) || (row >= 5 && row <= 8))
                colour = White;
            if ((x >= 7 && x <= 8) || (row >= 6 && row <= 7))
                colour = Red;
            image.setPixel(x, y, colour);
        }
    }
    return image;
}

// Black, red and yellow bands of five rows each over a silver bottom row; the module start turns the
// yellow into gold.
QImage GermanBanner() {
    QImage image(GlyphSize, GlyphSize, QImage::Format_RGB32);
    image.fill(LanguageGlyphTransparentColor);
    FillRows(image, 0, 0, GlyphSize, 5, Black);
    FillRows(image, 0, 5, GlyphSize, 10, Red);
    FillRows(image, 0, 10, GlyphSize, 15, Yellow);
    return image;
}
} // namespace

QImage LoadBannerBitmap(const QString &resourceName) {
    if (resourceName == QLatin1String("BANNER_ENGLISH"))
        return EnglishBanner();
    if (resourceName == QLatin1String("BANNER_GERMAN"))
        return GermanBanner();
    return QImage();
}

TLanguage LanguageOfLocaleID(std::uint16_t languageID) {
    // Whole identifiers, primary and sub-language together: German of any other country, or the
    // neutral $0007, gives English.
    for (std::size_t languageNo = 1; languageNo <= 5; ++languageNo)
        if (languageID == GermanLanguageIDs[languageNo])
            return German;
    return English;
}

QString LanguageIDText(std::uint16_t languageID) {
    return QStringLiteral("%1").arg(languageID, 4, 16, QLatin1Char('0')).toUpper();
}

namespace {
void MakeLanguageGlyphs() {
    for (TLanguage languageVar : {English, German})
        LanguageGlyph[languageVar] = LoadBannerBitmap(QStringLiteral("BANNER_") + LanguageName[languageVar].toUpper());

    // The German yellow becomes gold in 24 bits per pixel; the silver bottom row, and with it the
    // transparent colour, stays.
    QImage &german = LanguageGlyph[German];
    german = german.convertToFormat(QImage::Format_RGB888);
    FillRows(german, 0, 10, 16, 15, Gold);
}
} // namespace

void InitializeLanguageModule() {
    UserLocaleLanguageID = Platform::UserLocaleLanguageID();
    UserLocaleLanguageIDStr = LanguageIDText(UserLocaleLanguageID);

    // The locale decides only here; a saved choice replaces Language when the settings are read.
    DefaultLanguage = LanguageOfLocaleID(UserLocaleLanguageID);
    Language = DefaultLanguage;

    MakeLanguageGlyphs();
}

void ResetLanguageModule() {
    DefaultLanguage = NoLanguage;
    Language = English;
    UserLocaleLanguageID = 0xFFFF;
    UserLocaleLanguageIDStr.clear();
    MakeLanguageGlyphs();
}
