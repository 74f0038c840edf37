// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the language module: the locale name → language identifier table, the order of the locale
// variables, the start language chosen from the identifier, and the flag pictures.
#include "platform/locale.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <QTest>

#include <cstdint>

// Follows a locale name to a language identifier, from there to the start language, and then looks
// at the flag pictures that go with the languages. Each test with a data function runs once per
// row, and init and cleanup run around every row. The environment, the identifier override and the
// two language variables are shared by the whole process, so cleanup puts all of them back. A test
// that depends on the locale sets the variables or the override first and only then starts the
// module or asks for the identifier.
class TestLanguages : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void localeNameToLanguageID_data();
    void localeNameToLanguageID();
    void startLanguageFromLocaleName_data();
    void startLanguageFromLocaleName();
    void localeVariablesPrecedence_data();
    void localeVariablesPrecedence();
    void startLanguageComparesWholeIdentifiers_data();
    void startLanguageComparesWholeIdentifiers();
    void englishFlag();
    void germanFlag();

private:
    // Forces the alpha byte to FF because qRgb builds opaque colours. A pixel stored as 00C0C0C0
    // would otherwise differ from silver, FFC0C0C0, although its colour is the same.
    static QRgb Rgb(const QImage &image, int x, int y) { return image.pixel(x, y) | 0xFF000000; }
    // Indexed like LocaleVariables, as is hadVariable.
    QByteArray savedVariables[3];
    // Tells a variable that was unset from one that was set but empty, so that cleanup removes the
    // first and restores the second.
    bool hadVariable[3] = {};
};

namespace {
const char *const LocaleVariables[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

// A null string removes the variable and an empty one sets it to an empty value. The data rows
// rely on this difference: QString() means unset, "" means set but empty.
void SetLocaleVariables(const QString &lcAll, const QString &lcMessages, const QString &lang) {
    const QString values[3] = {lcAll, lcMessages, lang};
    for (int i = 0; i < 3; ++i) {
        // isNull, not isEmpty: with isEmpty the rows for empty variables would only repeat the
        // unset case.
        if (values[i].isNull())
            qunsetenv(LocaleVariables[i]);
        else
            qputenv(LocaleVariables[i], values[i].toUtf8());
    }
}
} // namespace

void TestLanguages::init() {
    for (int i = 0; i < 3; ++i) {
        // Saved before the test body changes anything; each row saves and restores for itself.
        hadVariable[i] = qEnvironmentVariableIsSet(LocaleVariables[i]);
        savedVariables[i] = qgetenv(LocaleVariables[i]);
    }
    // Without an override the identifier comes from the environment, which the tests of the locale
    // variables need.
    Platform::SetUserLocaleLanguageIDForTesting(std::nullopt);
}

// Qt Test calls this after a failed row too, so a failure does not carry its environment into the
// next row.
void TestLanguages::cleanup() {
    for (int i = 0; i < 3; ++i) {
        if (hadVariable[i])
            qputenv(LocaleVariables[i], savedVariables[i]);
        else
            qunsetenv(LocaleVariables[i]);
    }
    Platform::SetUserLocaleLanguageIDForTesting(std::nullopt);
    // The rows expect German or English here, so a start that left DefaultLanguage untouched would
    // be noticed in the next row.
    DefaultLanguage = NoLanguage;
    Language = English;
}

// The table covers the five German identifiers, English, every identifier the start-up guard refuses
// (with Serbian's two scripts told apart by the modifier) and falls back to English (United States).
void TestLanguages::localeNameToLanguageID_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("languageID");
    // An identifier holds the primary language in its low ten bits and the sub-language above
    // them: 0x0C07 is sub-language 3 of language 0x07, 0x0807 is sub-language 2 of the same.
    const struct {
        const char *Name;
        int LanguageID;
    } rows[] = {
        {"de_DE.UTF-8", 0x0407}, {"de_CH.UTF-8", 0x0807}, {"de_AT.UTF-8", 0x0C07}, {"de_LU.UTF-8", 0x1007},
        {"de_LI.UTF-8", 0x1407}, {"de_DE@euro", 0x0407}, {"de_AT.ISO-8859-15@euro", 0x0C07}, {"de_DE", 0x0407},
        {"en_US.UTF-8", 0x0409}, {"en_GB.UTF-8", 0x0809}, {"nl_NL.UTF-8", 0x0413},
        // the 31 identifiers of the start-up guard
        {"ar_SA.UTF-8", 0x0401}, {"ar_IQ.UTF-8", 0x0801}, {"ar_EG.UTF-8", 0x0C01}, {"ar_LY.UTF-8", 0x1001},
        {"ar_DZ.UTF-8", 0x1401}, {"ar_MA.UTF-8", 0x1801}, {"ar_TN.UTF-8", 0x1C01}, {"ar_OM.UTF-8", 0x2001},
        {"ar_YE.UTF-8", 0x2401}, {"ar_SY.UTF-8", 0x2801}, {"ar_JO.UTF-8", 0x2C01}, {"ar_LB.UTF-8", 0x3001},
        {"ar_KW.UTF-8", 0x3401}, {"ar_AE.UTF-8", 0x3801}, {"ar_BH.UTF-8", 0x3C01}, {"ar_QA.UTF-8", 0x4001},
        {"bg_BG.UTF-8", 0x0402}, {"cs_CZ.UTF-8", 0x0405}, {"pl_PL.UTF-8", 0x0415}, {"ro_RO.UTF-8", 0x0418},
        {"ru_RU.UTF-8", 0x0419}, {"hr_HR.UTF-8", 0x041A}, {"sr_RS.UTF-8", 0x0C1A}, {"sk_SK.UTF-8", 0x041B},
        {"sq_AL.UTF-8", 0x041C}, {"tr_TR.UTF-8", 0x041F}, {"uk_UA.UTF-8", 0x0422}, {"be_BY.UTF-8", 0x0423},
        {"sl_SI.UTF-8", 0x0424}, {"sr_RS.UTF-8@latin", 0x081A}, {"fa_IR.UTF-8", 0x0429},
        // Bosnian shares Serbian's primary language but is none of the guard's identifiers
        {"bs_BA.UTF-8", 0x141A},
        // neither C nor POSIX nor anything unknown names a language
        {"C", 0x0409}, {"C.UTF-8", 0x0409}, {"POSIX", 0x0409}, {"", 0x0409}, {"   ", 0x0409}, {"de", 0x0409},
        {"xx_YY.UTF-8", 0x0409}, {"@@..__", 0x0409}, {"_DE", 0x0409}, {"de_BE.UTF-8", 0x0409},
        // the modifier counts only where it names a script
        {"ru_RU@latin", 0x0419},
    };
    // The empty name has a zero as its first character and gets a readable row title instead.
    for (const auto &row : rows)
        QTest::newRow(row.Name[0] ? row.Name : "(empty)") << QString::fromLatin1(row.Name) << row.LanguageID;
}

// The name is passed in directly, so neither the environment nor the override plays a part, and
// the test needs no skip on Windows.
void TestLanguages::localeNameToLanguageID() {
    QFETCH(QString, name);
    QFETCH(int, languageID);
    QCOMPARE(int(Platform::LanguageIDFromLocaleName(name)), languageID);
}

// From the environment to the start language, through the whole chain.
void TestLanguages::startLanguageFromLocaleName_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("language");
    QTest::newRow("de_DE") << "de_DE.UTF-8" << int(German);
    QTest::newRow("de_CH") << "de_CH.UTF-8" << int(German);
    QTest::newRow("de_AT") << "de_AT.UTF-8" << int(German);
    QTest::newRow("de_LU") << "de_LU.UTF-8" << int(German);
    QTest::newRow("de_LI") << "de_LI.UTF-8" << int(German);
    QTest::newRow("de_BE") << "de_BE.UTF-8" << int(English);
    QTest::newRow("en_US") << "en_US.UTF-8" << int(English);
    QTest::newRow("nl_NL") << "nl_NL.UTF-8" << int(English);
    QTest::newRow("C") << "C" << int(English);
    QTest::newRow("POSIX") << "POSIX" << int(English);
    QTest::newRow("empty") << "" << int(English);
    QTest::newRow("unset") << QString() << int(English);
    QTest::newRow("garbage") << "%$#!" << int(English);
}

void TestLanguages::startLanguageFromLocaleName() {
#if defined(Q_OS_WIN)
    QSKIP("the POSIX locale variables decide the language on Linux only (test_windowsplatform has Windows')");
#endif
    QFETCH(QString, lang);
    QFETCH(int, language);
    // LC_ALL and LC_MESSAGES are removed, since a value from the tester's own session would win
    // over LANG.
    SetLocaleVariables(QString(), QString(), lang);
    InitializeLanguageModule();
    QCOMPARE(int(DefaultLanguage), language);
    QCOMPARE(int(Language), language);
}

// LC_ALL, else LC_MESSAGES, else LANG; an empty variable counts as unset.
void TestLanguages::localeVariablesPrecedence_data() {
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<int>("languageID");
    // The three variables name different languages, so the result shows which one was read: 0x0C07
    // from LC_ALL, 0x0419 from LC_MESSAGES, 0x0809 from LANG.
    QTest::newRow("LC_ALL wins") << "de_AT.UTF-8" << "ru_RU.UTF-8" << "en_GB.UTF-8" << 0x0C07;
    // C is a value like any other and ends the search. Passing over it would give 0x0407.
    QTest::newRow("LC_ALL C wins over German") << "C" << "de_DE.UTF-8" << "de_DE.UTF-8" << 0x0409;
    QTest::newRow("LC_MESSAGES before LANG") << QString() << "de_CH.UTF-8" << "en_GB.UTF-8" << 0x0807;
    // Taking the empty value as a name would give 0x0409, and going straight on to LANG 0x0407.
    QTest::newRow("empty LC_ALL skipped") << "" << "ru_RU.UTF-8" << "de_DE.UTF-8" << 0x0419;
    QTest::newRow("LANG last") << QString() << "" << "de_LU.UTF-8" << 0x1007;
    QTest::newRow("none set") << QString() << QString() << QString() << 0x0409;
}

void TestLanguages::localeVariablesPrecedence() {
#if defined(Q_OS_WIN)
    QSKIP("the POSIX locale variables decide the language on Linux only (test_windowsplatform has Windows')");
#endif
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(int, languageID);
    SetLocaleVariables(lcAll, lcMessages, lang);
    // Asks the platform function directly, without starting the language module.
    QCOMPARE(int(Platform::UserLocaleLanguageID()), languageID);
}

// The identifiers are compared whole: German's primary language with another sub-language is English.
void TestLanguages::startLanguageComparesWholeIdentifiers_data() {
    QTest::addColumn<int>("languageID");
    QTest::addColumn<int>("language");
    // The identifier as four upper-case hexadecimal digits with leading zeros and no prefix.
    QTest::addColumn<QString>("text");
    QTest::newRow("$0407") << 0x0407 << int(German) << "0407";
    QTest::newRow("$0807") << 0x0807 << int(German) << "0807";
    QTest::newRow("$0C07") << 0x0C07 << int(German) << "0C07";
    QTest::newRow("$1007") << 0x1007 << int(German) << "1007";
    QTest::newRow("$1407") << 0x1407 << int(German) << "1407";
    QTest::newRow("$0007 neutral German") << 0x0007 << int(English) << "0007";
    // 0x1807 is sub-language 6 of language 0x07. A comparison of the low ten bits alone would take
    // it, and 0x0007 above, for German.
    QTest::newRow("$1807 German, other country") << 0x1807 << int(English) << "1807";
    QTest::newRow("$0409") << 0x0409 << int(English) << "0409";
    QTest::newRow("$0413 Dutch") << 0x0413 << int(English) << "0413";
    QTest::newRow("$0419 Russian") << 0x0419 << int(English) << "0419";
    QTest::newRow("$FFFF") << 0xFFFF << int(English) << "FFFF";
}

void TestLanguages::startLanguageComparesWholeIdentifiers() {
    QFETCH(int, languageID);
    QFETCH(int, language);
    QFETCH(QString, text);
    // The override stands in for the locale whatever the environment says.
    SetLocaleVariables("de_DE.UTF-8", QString(), QString());
    // Must come before the module starts. The environment set above is German, so the English rows
    // would fail if it were still consulted.
    Platform::SetUserLocaleLanguageIDForTesting(std::uint16_t(languageID));
    InitializeLanguageModule();
    QCOMPARE(int(UserLocaleLanguageID), languageID);
    QCOMPARE(UserLocaleLanguageIDStr, text);
    QCOMPARE(int(DefaultLanguage), language);
    QCOMPARE(int(Language), language);
}

void TestLanguages::englishFlag() {
    InitializeLanguageModule();
    const QImage &flag = LanguageGlyph[English];
    QCOMPARE(flag.size(), QSize(16, 16));
    const QRgb silver = qRgb(0xC0, 0xC0, 0xC0);
    const QRgb blue = qRgb(0, 0, 0x80), red = qRgb(0xFF, 0, 0), white = qRgb(0xFF, 0xFF, 0xFF);
    int blues = 0, reds = 0, whites = 0;
    for (int x = 0; x < 16; ++x) {
        QCOMPARE(Rgb(flag, x, 0), silver);
        QCOMPARE(Rgb(flag, x, 15), silver);
        for (int y = 1; y <= 14; ++y) {
            const QRgb colour = Rgb(flag, x, y);
            QVERIFY2(colour == blue || colour == red || colour == white, qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
            // A comparison adds 1 or 0, which counts the pixels of each colour.
            blues += colour == blue;
            reds += colour == red;
            whites += colour == white;
        }
    }
    // The check inside the loop would also pass for a picture of a single colour; the counts
    // require all three.
    QVERIFY(blues > 0 && reds > 0 && whites > 0);
    // Only the two frame rows carry the transparent colour.
    QCOMPARE(Rgb(flag, 0, 1) == silver, false);
    // A name without a picture gives a null image.
    QVERIFY(LoadBannerBitmap("BANNER_FRENCH").isNull());
}

void TestLanguages::germanFlag() {
    InitializeLanguageModule();
    const QImage &flag = LanguageGlyph[German];
    QCOMPARE(flag.size(), QSize(16, 16));
    // Rows 0 to 4 are black, 5 to 9 red, 10 to 14 gold, and row 15 is silver.
    for (int y = 0; y < 16; ++y) {
        // Black, red, gold ($00E0FF as $00BBGGRR: red $FF, green $E0, blue 0), silver bottom row.
        const QRgb expected = y < 5    ? qRgb(0, 0, 0)
                              : y < 10 ? qRgb(0xFF, 0, 0)
                              : y < 15 ? qRgb(0xFF, 0xE0, 0)
                                       : qRgb(0xC0, 0xC0, 0xC0);
        for (int x = 0; x < 16; ++x)
            QVERIFY2(Rgb(flag, x, y) == expected, qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
    }
    // The start step may run again (tests do) and gives the same picture.
    const QImage first = flag;
    // flag refers to the array element and follows this second start, while first is a copy that
    // keeps the earlier picture. QImage compares contents, so a newly built but equal image
    // passes.
    InitializeLanguageModule();
    QCOMPARE(LanguageGlyph[German], first);
}

// No window is opened and QImage works without a GUI application, so the test runs without a
// display.
QTEST_GUILESS_MAIN(TestLanguages)
#include "test_languages.moc"
