// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the start-up guard: the list of refused language identifiers, the unscrambler of the stop
// message, the module's start step, and the real program started under a refused locale.
#include "platform/locale.h"
#include "unitmain/engine/programreset.h"
#include "StdUnits/UnitRunUtils/unitrunutils.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>

using namespace UnitRunUtils;

// Most of these tests call the guard's functions inside the test process, with the user's locale
// either forced to an identifier or read from environment variables, while the last one starts the
// built program as a child process and judges it by exit code, error output and files left behind.
// The forced identifier, the guard's own variables and the recorded stop messages outlive a single
// test. Qt Test runs cleanup after each data row, and later rows depend on that. A failed check
// returns from its function at once, so the order of checks and of restoring matters.
class TestRunUtils : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void everyListedIdentifierIsRefused();
    void identifiers_data();
    void identifiers();
    void localeNames_data();
    void localeNames();

    void decryptString_data();
    void decryptString();
    void scrambleRoundTrip_data();
    void scrambleRoundTrip();

    void startStepShowsStopMessageOnlyWhenRefused_data();
    void startStepShowsStopMessageOnlyWhenRefused();

    void programExitsWith197UnderRefusedLocale_data();
    void programExitsWith197UnderRefusedLocale();
};

namespace {
// One stop message as the start step handed it over.
struct TStopMessage {
    QString Text;
    QString Caption;
};
// Kept outside the class because the recorder is a plain function and gets no object to write to.
QList<TStopMessage> StopMessages;
// Passed to the start step as the way to show a message, so that no window opens and the test can
// go on. Both arguments are strings, so swapping them would still compile; the comparisons of text
// and caption would notice.
void RecordStopMessage(const QString &text, const QString &caption) { StopMessages << TStopMessage{text, caption}; }

QByteArray FromHex(const char *hex) { return QByteArray::fromHex(hex); }
} // namespace

void TestRunUtils::cleanup() {
    // An empty value takes the forced identifier away, so that localeNames reads the environment
    // and not the identifier of an earlier row.
    Platform::SetUserLocaleLanguageIDForTesting(std::nullopt);
    // A refused start leaves the message texts readable in the module's variables. The next row
    // expects them scrambled again.
    ResetProgramState();
    StopMessages.clear();
}

void TestRunUtils::everyListedIdentifierIsRefused() {
    // Typed here from the list of refused languages, not taken from the program's table.
    const std::uint16_t listed[] = {
        0x0401, 0x0801, 0x0C01, 0x1001, 0x1401, 0x1801, 0x1C01, 0x2001, 0x2401, 0x2801, 0x2C01,
        0x3001, 0x3401, 0x3801, 0x3C01, 0x4001, 0x0402, 0x0405, 0x0415, 0x0418, 0x0419, 0x041A,
        0x0C1A, 0x041B, 0x041C, 0x041F, 0x0422, 0x0423, 0x0424, 0x081A, 0x0429,
    };
    // Checked before the loop, because a difference in length would make the comparisons below run
    // past the shorter list.
    QCOMPARE(int(std::size(listed)), UnwantedUserLanguageCount);
    for (std::size_t i = 0; i < std::size(listed); ++i) {
        // The program's table is indexed from 1: listed[0], $0401, is compared with entry 1. The
        // order of the entries is checked along with their values.
        QCOMPARE(UnwantedUserLanguageIDs[i + 1], listed[i]);
        Platform::SetUserLocaleLanguageIDForTesting(listed[i]);
        QVERIFY2(CheckIfUserLanguageIsAmongUnwantedUserLanguages(), qPrintable(QString::number(listed[i], 16)));
    }
}

// The whole 16-bit identifier decides, not just the language in its low ten bits. $0419 and $0819
// both have $19 there, yet only the first is refused; of those with $1A, $041A, $081A and $0C1A
// are refused while $101A, $141A and $201A are not.
void TestRunUtils::identifiers_data() {
    QTest::addColumn<int>("languageID");
    QTest::addColumn<bool>("refused");
    // The text form has four upper-case hexadecimal digits, with leading zeros kept.
    QTest::addColumn<QString>("text");
    QTest::newRow("$0419 Russian") << 0x0419 << true << "0419";
    QTest::newRow("$081A Serbian (Latin)") << 0x081A << true << "081A";
    QTest::newRow("$0C1A Serbian (Cyrillic)") << 0x0C1A << true << "0C1A";
    QTest::newRow("$4001 Arabic (Qatar), last Arabic") << 0x4001 << true << "4001";
    QTest::newRow("$0407 German") << 0x0407 << false << "0407";
    QTest::newRow("$0C07 German (Austria)") << 0x0C07 << false << "0C07";
    QTest::newRow("$0409 English") << 0x0409 << false << "0409";
    QTest::newRow("$0809 English (UK)") << 0x0809 << false << "0809";
    QTest::newRow("$4401 Arabic of a country not listed") << 0x4401 << false << "4401";
    QTest::newRow("$0001 Arabic without country") << 0x0001 << false << "0001";
    QTest::newRow("$141A Bosnian (Latin)") << 0x141A << false << "141A";
    QTest::newRow("$101A Croatian (Bosnia)") << 0x101A << false << "101A";
    QTest::newRow("$201A Bosnian (Cyrillic)") << 0x201A << false << "201A";
    QTest::newRow("$0819 Russian (Moldova)") << 0x0819 << false << "0819";
    QTest::newRow("$0019 Russian without country") << 0x0019 << false << "0019";
    QTest::newRow("$0000") << 0x0000 << false << "0000";
    // This is also the value the identifier variable holds after a reset, so it must not count as
    // a refused language.
    QTest::newRow("$FFFF") << 0xFFFF << false << "FFFF";
}

void TestRunUtils::identifiers() {
    QFETCH(int, languageID);
    QFETCH(bool, refused);
    QFETCH(QString, text);
    Platform::SetUserLocaleLanguageIDForTesting(std::uint16_t(languageID));
    QCOMPARE(CheckIfUserLanguageIsAmongUnwantedUserLanguages(), refused);
    // The check does more than return its answer: it leaves the identifier and its text form in
    // the module's variables.
    QCOMPARE(int(UserLocaleLanguageID), languageID);
    QCOMPARE(UserLocaleLanguageIDStr, text);
}

void TestRunUtils::localeNames_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("refused");
    QTest::newRow("ru_RU.UTF-8") << "ru_RU.UTF-8" << true;
    QTest::newRow("sr_RS.UTF-8 (Cyrillic)") << "sr_RS.UTF-8" << true;
    QTest::newRow("sr_RS.UTF-8@latin") << "sr_RS.UTF-8@latin" << true;
    QTest::newRow("ar_EG.UTF-8") << "ar_EG.UTF-8" << true;
    QTest::newRow("fa_IR") << "fa_IR" << true;
    QTest::newRow("tr_TR.UTF-8") << "tr_TR.UTF-8" << true;
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << false;
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << false;
    QTest::newRow("bs_BA.UTF-8 Bosnian") << "bs_BA.UTF-8" << false;
    QTest::newRow("mk_MK.UTF-8") << "mk_MK.UTF-8" << false;
    // Locales that name no language of their own count as English, which is not listed.
    QTest::newRow("C") << "C" << false;
    QTest::newRow("POSIX") << "POSIX" << false;
    QTest::newRow("C.UTF-8") << "C.UTF-8" << false;
    // A null string tells the test to remove LANG, which is not the same as setting it to empty.
    QTest::newRow("unset") << QString() << false;
    QTest::newRow("unknown xx_YY") << "xx_YY.UTF-8" << false;
    // Unlike ru_RU, the bare language code is not refused, in line with the country-less
    // identifiers above.
    QTest::newRow("language without country: ru") << "ru" << false;
    QTest::newRow("garbage") << "\"; rm -rf /" << false;
}

void TestRunUtils::localeNames() {
    QFETCH(QString, lang);
    QFETCH(bool, refused);
    const QByteArray savedAll = qgetenv("LC_ALL"), savedMessages = qgetenv("LC_MESSAGES"), savedLang = qgetenv("LANG");
    // qgetenv returns an empty array both for a variable that is unset and for one that is empty,
    // so whether it was set has to be remembered separately.
    const bool hadAll = qEnvironmentVariableIsSet("LC_ALL"), hadMessages = qEnvironmentVariableIsSet("LC_MESSAGES"),
               hadLang = qEnvironmentVariableIsSet("LANG");
    // LC_ALL and LC_MESSAGES take precedence over LANG. Left in place, the values of the machine
    // running the test would hide the name under test.
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    if (lang.isNull())
        qunsetenv("LANG");
    else
        qputenv("LANG", lang.toUtf8());
    // The answer is only stored here and compared after the environment is restored; a failing
    // comparison returns at once and would leave the changed variables to the tests that follow.
    const bool result = CheckIfUserLanguageIsAmongUnwantedUserLanguages();
    hadAll ? qputenv("LC_ALL", savedAll) : qunsetenv("LC_ALL");
    hadMessages ? qputenv("LC_MESSAGES", savedMessages) : qunsetenv("LC_MESSAGES");
    hadLang ? qputenv("LANG", savedLang) : qunsetenv("LANG");
    QCOMPARE(result, refused);
}

// Every byte is combined with the complement of the stored byte before it, and the first byte with
// $FF.
void TestRunUtils::decryptString_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("length 0") << QByteArray() << QByteArray();
    // One byte is only complemented: $BE xor $FF = $41.
    QTest::newRow("length 1") << FromHex("be") << QByteArray("A");
    // $03 xor not $BE = $03 xor $41 = $42, then $BE xor $FF = $41.
    QTest::newRow("length 2") << FromHex("be03") << QByteArray("AB");
    // The second byte is $FF xor not $00 = $00. Using the already unscrambled first byte, $FF,
    // would give $FF xor $00 = $FF, so this row fails if a byte is overwritten before its
    // successor has used it.
    QTest::newRow("length 2, each byte its own complement") << FromHex("00ff") << FromHex("ff00");
    QTest::newRow("length 27") << FromHex("b929a32eb822af70fc66eb7de76bb867a966a967b837a731a02ba7")
                               << QByteArray("Fourier series, 1001 points");
}

void TestRunUtils::decryptString() {
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, plain);
    // DecryptString works in place, so it gets a copy.
    QByteArray text = stored;
    DecryptString(text);
    QCOMPARE(text, plain);
}

void TestRunUtils::scrambleRoundTrip_data() {
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("scrambled");
    constexpr auto a = ScrambledString("A");
    constexpr auto ab = ScrambledString("AB");
    // Text with bytes above $7F, where the ASCII rows have none.
    constexpr auto umlauts = ScrambledString("Größe – Überschrift ß");
    constexpr auto long_ = ScrambledString("Fourier series, 1001 points");
    // The constructor copies the bytes, which is needed because the arrays end with this function.
    // The length is passed explicitly because scrambled bytes may include a zero.
    QTest::newRow("A") << QByteArray("A") << QByteArray(a.data(), a.size());
    QTest::newRow("AB") << QByteArray("AB") << QByteArray(ab.data(), ab.size());
    QTest::newRow("UTF-8 umlauts") << QByteArray("Größe – Überschrift ß") << QByteArray(umlauts.data(), umlauts.size());
    QTest::newRow("long") << QByteArray("Fourier series, 1001 points") << QByteArray(long_.data(), long_.size());
}

void TestRunUtils::scrambleRoundTrip() {
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, scrambled);
    // Scrambling keeps the length: no terminator is stored with the text.
    QCOMPARE(scrambled.size(), plain.size());
    QVERIFY(scrambled != plain);
    QByteArray text = scrambled;
    DecryptString(text);
    QCOMPARE(text, plain);
}

void TestRunUtils::startStepShowsStopMessageOnlyWhenRefused_data() {
    QTest::addColumn<int>("languageID");
    QTest::addColumn<bool>("refused");
    QTest::newRow("Russian") << 0x0419 << true;
    QTest::newRow("Serbian (Latin)") << 0x081A << true;
    QTest::newRow("German") << 0x0407 << false;
    QTest::newRow("English") << 0x0409 << false;
}

void TestRunUtils::startStepShowsStopMessageOnlyWhenRefused() {
    QFETCH(int, languageID);
    QFETCH(bool, refused);
    // Copied before the start step runs, since a refusal unscrambles the module's own texts in
    // place.
    const QByteArray storedCaption = MsgCaption, storedPrompt = MsgPrompt;
    // Kept scrambled: neither text can be read in the program as stored.
    QVERIFY(!storedCaption.contains("Sinuflex"));
    QVERIFY(!storedPrompt.contains("language"));

    Platform::SetUserLocaleLanguageIDForTesting(std::uint16_t(languageID));
    InitializeRunUtilsModule(RecordStopMessage);
    QCOMPARE(UserLanguageIsAmongUnwantedUserLanguages, refused);
    // Without a refusal the texts must stay scrambled, not merely go unshown.
    if (!refused) {
        QVERIFY(StopMessages.isEmpty());
        QCOMPARE(MsgCaption, storedCaption);
        QCOMPARE(MsgPrompt, storedPrompt);
        return;
    }
    QCOMPARE(StopMessages.size(), 1);
    QCOMPARE(StopMessages[0].Caption, QStringLiteral("Sinuflex"));
    QCOMPARE(StopMessages[0].Text,
             QStringLiteral("Sinuflex cannot be used with the language settings of this computer."));
    // After a refusal the variable itself holds the readable prompt.
    QCOMPARE(QString::fromUtf8(MsgPrompt), StopMessages[0].Text);
}

void TestRunUtils::programExitsWith197UnderRefusedLocale_data() {
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("locale");
    QTest::newRow("LANG Russian") << "LANG" << "ru_RU.UTF-8";
    QTest::newRow("LC_ALL Serbian (Latin)") << "LC_ALL" << "sr_RS.UTF-8@latin";
    QTest::newRow("LC_MESSAGES Arabic (Egypt)") << "LC_MESSAGES" << "ar_EG.UTF-8";
}

void TestRunUtils::programExitsWith197UnderRefusedLocale() {
    QFETCH(QString, variable);
    QFETCH(QString, locale);
    QTemporaryDir home, caches;
    QVERIFY(home.isValid());
    QVERIFY(caches.isValid());
    // Created beforehand so that the program finds its settings folder in place, and anything it
    // adds there shows up in the listing at the end.
    const QString configHome = home.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(configHome));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed before the one variable of this row is inserted; otherwise a locale inherited from
    // the test's own environment could decide the outcome.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG", "APPDATA"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(variable, locale);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    // Font caches the system libraries may build go elsewhere, so that home holds only what the
    // program itself writes.
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), caches.path());
    // On the offscreen platform nobody can close the stop message: the program writes it to the
    // error output and closes it itself. The painting log names every window that reached the screen.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));

    QProcess program;
    program.setProcessEnvironment(environment);
    // Files written with a relative path land below the home folder too and are found by the
    // listing.
    program.setWorkingDirectory(home.path());
    program.start(QStringLiteral(SINUFLEX_EXECUTABLE), {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    // A program that passes the guard would keep running, so the wait is limited to 60 seconds.
    // The second wait lets the killed process end before its QProcess object is destroyed.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        QFAIL("the program did not end by itself: it runs past the guard");
    }
    const QString errorOutput = QString::fromLocal8Bit(program.readAllStandardError());
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 197);

    QVERIFY2(errorOutput.contains(QStringLiteral(
                 "Sinuflex: Sinuflex cannot be used with the language settings of this computer.")),
             qPrintable(errorOutput));
    // The stop message is the only window that was ever painted.
    QStringList paintedWindows;
    // Captures the class name in front of the bracket: a line with "Syncing", then "of
    // QMessageBox(", yields QMessageBox.
    static const QRegularExpression painted(QStringLiteral("Syncing .* of (\\w+)\\("));
    for (auto match = painted.globalMatch(errorOutput); match.hasNext();)
        paintedWindows << match.next().captured(1);
    // One window may be painted several times. An empty list still fails the comparison, so
    // missing log output cannot pass as success.
    paintedWindows.removeDuplicates();
    QCOMPARE(paintedWindows, QStringList{QStringLiteral("QMessageBox")});

    // No settings file, no folder for it, nothing at all written below the home folder.
    QStringList written;
    // Hidden entries are included because settings are often kept in dot files; the search goes
    // into subfolders as well.
    for (QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        written << it.next();
    QCOMPARE(written, QStringList{configHome});
}

// No GUI application is needed in this process: stop messages go to the recorder, and the real
// window belongs to the child process.
QTEST_GUILESS_MAIN(TestRunUtils)
#include "test_runutils.moc"
