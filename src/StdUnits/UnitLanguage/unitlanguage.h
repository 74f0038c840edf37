// SPDX-License-Identifier: GPL-3.0-or-later
// UnitLanguage holds the two user languages, the text pair every visible string is stored as, the
// current language, the languages' names and flag pictures, and the choice of the start language from
// the user's locale; every module that shows text looks its words up here.
#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>

enum TLanguage : std::uint8_t {
    NoLanguage = 0,
    English = 1,
    German = 2,
};

constexpr TLanguage InvalidLanguage = NoLanguage;
constexpr TLanguage MinLanguage = English;
constexpr TLanguage FirstLanguage = English;
constexpr TLanguage MaxLanguage = German;
constexpr TLanguage LastLanguage = German;

// A text in both languages: entry English, then entry German. There is no entry for NoLanguage.
struct TMultilingualString {
    std::array<QString, 2> Text;

    const QString &operator[](TLanguage language) const { return Text[Index(language)]; }
    QString &operator[](TLanguage language) { return Text[Index(language)]; }

private:
    // NoLanguage is never a valid index; a stray one reads the English text rather than past the array.
    static std::size_t Index(TLanguage language) { return language == German ? 1 : 0; }
};

// One 16 × 16 flag picture per language, indexed like the texts.
struct TLanguageGlyphs {
    std::array<QImage, 2> Bitmap;

    const QImage &operator[](TLanguage language) const { return Bitmap[language == German ? 1 : 0]; }
    QImage &operator[](TLanguage language) { return Bitmap[language == German ? 1 : 0]; }
};

// The silver of the flags' bottom row ($C0C0C0), which the language list treats as transparent.
constexpr QRgb LanguageGlyphTransparentColor = 0xFFC0C0C0;

extern TLanguage DefaultLanguage;
extern TLanguage Language;

extern const TMultilingualString LanguageName;
extern const TMultilingualString NativeLanguageName;
extern TLanguageGlyphs LanguageGlyph;

extern std::uint16_t UserLocaleLanguageID;
// The identifier as four hexadecimal digits, as the locale reports it (for diagnostics).
extern QString UserLocaleLanguageIDStr;

// A language identifier as the locale reports it: four upper-case hexadecimal digits, "0407".
QString LanguageIDText(std::uint16_t languageID);

// The language identifiers of German as spoken in Germany, Switzerland, Austria, Luxembourg and
// Liechtenstein; index 0 is unused so that the entries keep their numbers 1..5.
extern const std::array<std::uint16_t, 6> GermanLanguageIDs;

// The language a locale identifier gives when nothing is saved: German for exactly the five German
// identifiers, English for every other one.
TLanguage LanguageOfLocaleID(std::uint16_t languageID);

// The flag picture that the program keeps under a resource name ("BANNER_ENGLISH", "BANNER_GERMAN");
// a null image for any other name.
QImage LoadBannerBitmap(const QString &resourceName);

// The module's start step: the start language from the user's locale, and the flag pictures. Runs
// before any window exists.
void InitializeLanguageModule();

// The language variables back to their values before the start step (English, no default language,
// no locale identifier); the flag pictures, the same on every start, are made again. ResetProgramState
// runs it.
void ResetLanguageModule();
