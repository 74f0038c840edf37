// UnitLanguage holds the two user languages, the text pair every visible string is stored as, and the
// current language; every module that shows text looks its words up here.
#pragma once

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

extern TLanguage DefaultLanguage;
extern TLanguage Language;

extern const TMultilingualString LanguageName;
extern const TMultilingualString NativeLanguageName;
