// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the settings file: the INI reader and writer, the main window's keys with their defaults and
// treatments, atomic saving, and the place of the file with its template copy.
#include "testsupport.h"

#include "unitmain/engine/files.h"
#include "platform/folders.h"
#include "unitmain/engine/state.h"
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <optional>

namespace {
// SINUFLEX_FIXTURES has to be a string literal supplied by the build, since it is joined to the
// text after it at compile time. The closing slash lets callers append a bare file name.
const QString Fixtures = QStringLiteral(SINUFLEX_FIXTURES "/inifiles/");
// A fixed path that init() puts into Files.IniFilePath. The default of Files.DataFile.Path is
// taken from there, so the comparison with defaults.ini does not depend on the machine's own
// folders.
const QString FixtureIniFilePath = QStringLiteral("/home/user/.config/Brindlewick/sinuflex/");

// A file that cannot be opened gives an empty array, the same result as an empty file. A caller
// that must tell the two apart has to check for the file itself.
QByteArray ReadBytes(const QString &spec) {
    QFile file(spec);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held, or creates it, but does not create a missing folder. A short
// write counts as failure. The file is closed when the function returns, so the next reader sees
// all the bytes.
bool WriteBytes(const QString &spec, const QByteArray &bytes) {
    QFile file(spec);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The state a program value of the table below names.
int StateValue(const QString &name) {
    // The names are those in the "state" columns of the data tables, not the keys of the settings
    // file: the key MaxHarmonic, for example, is looked up here as N. A row for a new setting
    // needs a branch in this chain.
    if (name == "Language")
        return Language;
    if (name == "N")
        return Coefficients.N;
    if (name == "FourierCoefficientSet")
        return Coefficients.FourierCoefficientSet;
    // Flags convert to 0 or 1, so the same int column can hold them beside the numbers.
    if (name == "ShowFunctionFlag")
        return View.ShowFunctionFlag;
    if (name == "ShowHarmonicsFlag")
        return View.ShowHarmonicsFlag;
    if (name == "SoundFilePlayTime")
        return Settings.SoundFilePlayTime;
    if (name == "FrequencyIndex")
        return Settings.FrequencyIndex;
    if (name == "SampleRateIndex")
        return Settings.SampleRateIndex;
    if (name == "XZoomFactorIndex")
        return View.XZoomFactorIndex;
    if (name == "MaxHarmonicsGraphCount")
        return Settings.MaxHarmonicsGraphCount;
    if (name == "CsvSeparatorCharIndex")
        return Settings.CsvSeparatorCharIndex;
    if (name == "AxesColor")
        return int(Settings.AxesColor);
    if (name == "AxesWidth")
        return Settings.AxesWidth;
    if (name == "GraphTextSize")
        return Settings.GraphTextSize;
    if (name == "FunctionWidth")
        return Settings.FunctionWidth;
    if (name == "FourierSeriesWidth")
        return Settings.FourierSeriesWidth;
    if (name == "HarmonicsWidth")
        return Settings.HarmonicsWidth;
    if (name == "HighlightedHarmonicWidth")
        return Settings.HighlightedHarmonicWidth;
    if (name == "FormMainWidth")
        return MainWindow.FormMainWidth;
    if (name == "FormMainHeight")
        return MainWindow.FormMainHeight;
    if (name == "FormMainWindowState")
        return MainWindow.FormMainWindowState;
    // A name without a branch is a mistake in a data table, so the whole run is aborted instead of
    // comparing an invented value.
    qFatal("unknown state name");
}

// Sets the environment for one test and puts it back afterwards.
class TEnvironment {
public:
    // Only the first call for a name records the old value. A second call with the same name
    // changes the variable again, but the destructor still restores what was there before the
    // test.
    void Set(const char *name, const QByteArray &value) {
        // An unset variable is stored as nullopt and an empty one as an empty array, because
        // qgetenv alone returns an empty array for both.
        if (!Saved.contains(name))
            Saved.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value);
    }
    // Points the per-user settings folder at folder: on Linux through XDG_CONFIG_HOME, as a user does;
    // Windows has no such variable, so there the platform layer is told directly.
    void SetSettingsFolder(const QString &folder) {
#if defined(Q_OS_WIN)
        Platform::SetUserAppDataFolderForTesting(folder);
#else
        // Environment variables are bytes, so the folder is converted with the encoding Qt uses
        // for file names. The folder name with umlauts in unusualFolderNames depends on this.
        Set("XDG_CONFIG_HOME", QFile::encodeName(folder));
#endif
    }
    // Runs as well when a failed QCOMPARE or QVERIFY returns early from the test function, so one
    // failing test does not pass its folders on to the next.
    ~TEnvironment() {
        // Cleared on every platform and without asking whether it was set; nullopt means that no
        // folder is forced.
        Platform::SetUserAppDataFolderForTesting(std::nullopt);
        for (auto it = Saved.cbegin(); it != Saved.cend(); ++it) {
            // A variable that was not set before is removed again, not left behind as an empty
            // one.
            if (it.value())
                qputenv(it.key().constData(), *it.value());
            else
                qunsetenv(it.key().constData());
        }
    }

private:
    // Maps each variable's name to its value before the first Set, with nullopt for a variable
    // that did not exist.
    QHash<QByteArray, std::optional<QByteArray>> Saved;
};
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills
// the table for the slot of the same name without that ending, which is then called once for each
// row. The tests share the program's global state, so each must start from what init() sets up and
// not from what an earlier test left.
class TestIniFiles : public QObject {
    Q_OBJECT
private slots:
    // Qt Test recognises this name and calls it before every test function, and before every
    // single row of a table.
    void init();

    void readerRules_data();
    void readerRules();
    void integers_data();
    void integers();
    void writerKeepsOrderAndAppends();
    void lineBreaksNeverReachTheFile();
    void readingIsStable();

    void mainKeysDefaults();
    void mainKeysTreatment_data();
    void mainKeysTreatment();
    void mainKeysHeldToTheirRanges_data();
    void mainKeysHeldToTheirRanges();
    void mainKeysHandEditedFile();
    void mainKeysSurviveWriteAndRead();

    void saveReplacesAtomically();
    void saveFailures();

    void iniFileSpecLocations_data();
    void iniFileSpecLocations();
    void templateCopiedOnceNeverOverwritten();
    void unusualFolderNames();
};

// The two assignments come after StartFresh so that they hold whatever it sets. English is what a
// missing LanguageIndex then gives, and the fixed path feeds the default file locations.
// mainKeysTreatment changes DefaultLanguage for its own rows and relies on this function to put it
// back before the next one.
void TestIniFiles::init() {
    TestSupport::StartFresh();
    DefaultLanguage = English;
    Files.IniFilePath = FixtureIniFilePath;
}

// ----- the format ------------------------------------------------------------------------------------

void TestIniFiles::readerRules_data() {
    // An expected "default" means that the reader found no such key. An expected empty string
    // means that it found the key with nothing after the equals sign.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // the string read with the default "default"

    QTest::newRow("plain") << QByteArray("[A]\nk=v\n") << "A" << "k" << "v";
    QTest::newRow("section name in another case") << QByteArray("[general]\nk=v\n") << "GENERAL" << "k" << "v";
    QTest::newRow("key name in another case") << QByteArray("[A]\nLanguageIndex=2\n") << "A" << "languageINDEX" << "2";
    // Blanks and tabs are dropped only at the ends of the key and the value; the blank inside "v
    // w" stays.
    QTest::newRow("blanks around key and value") << QByteArray("[A]\n  k \t=  v w \t\n") << "A" << "k" << "v w";
    QTest::newRow("blanks around section name") << QByteArray("  [ A ]  \nk=v\n") << "a" << "k" << "v";
    QTest::newRow("CR LF line ends") << QByteArray("[A]\r\nk=v\r\nl=w\r\n") << "A" << "l" << "w";
    // The last line has no line end at all and must still be read as a line.
    QTest::newRow("CR line ends") << QByteArray("[A]\rk=v\rl=w") << "A" << "l" << "w";
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[A]\nk=v\n") << "A" << "k" << "v";
    // Here the mark is not at the very start of the file, and [A] must still be recognised as a
    // section header.
    QTest::newRow("byte order mark after a blank line")
        << QByteArray("\r\n\xEF\xBB\xBF[A]\nk=v\n") << "A" << "k" << "v";
    // The line is split at its first equals sign; later ones belong to the value.
    QTest::newRow("value with equals sign") << QByteArray("[A]\nk=a=b\n") << "A" << "k" << "a=b";
    QTest::newRow("empty value") << QByteArray("[A]\nk=\n") << "A" << "k" << "";
    QTest::newRow("first of two keys") << QByteArray("[A]\nk=1\nk=2\n") << "A" << "k" << "1";
    // Both parts count as one section, across the [B] between them and despite the different case.
    // A lookup that stopped at the end of the first [A] would miss l.
    QTest::newRow("section given twice") << QByteArray("[A]\nk=1\n[B]\n[a]\nl=2\n") << "A" << "l" << "2";
    QTest::newRow("missing key") << QByteArray("[A]\nk=v\n") << "A" << "x" << "default";
    QTest::newRow("missing section") << QByteArray("[A]\nk=v\n") << "B" << "k" << "default";
    QTest::newRow("key in another section") << QByteArray("[A]\n[B]\nk=v\n") << "A" << "k" << "default";
    // A key above the first header belongs to no section, so it is not found under the section
    // that follows it.
    QTest::newRow("key before any section") << QByteArray("k=v\n[A]\n") << "A" << "k" << "default";
    QTest::newRow("comment line") << QByteArray("[A]\n;k=v\n") << "A" << "k" << "default";
    QTest::newRow("UTF-8 value") << QByteArray("[A]\nk=/home/jürgen/Töne\n") << "A" << "k" << "/home/jürgen/Töne";
    QTest::newRow("empty file") << QByteArray() << "A" << "k" << "default";
}

void TestIniFiles::readerRules() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(TIniFile(file).ReadString(section, key, "default"), expected);
}

void TestIniFiles::integers_data() {
    // A rejected value shows up as the default 42. None of the accepted rows has 42 as its result,
    // so the two cases cannot be confused.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("expected"); // read with the default 42

    QTest::newRow("decimal") << QByteArray("123") << 123;
    QTest::newRow("negative") << QByteArray("-3") << -3;
    QTest::newRow("plus sign") << QByteArray("+7") << 7;
    QTest::newRow("largest") << QByteArray("2147483647") << 2147483647;
    // The literal 2147483648 does not fit an int, so the negative number is formed as long long
    // and then converted.
    QTest::newRow("smallest") << QByteArray("-2147483648") << int(-2147483648LL);
    // One above the largest int. The value is refused and gives the default; it neither wraps to a
    // negative number nor stops at the largest int.
    QTest::newRow("too large") << QByteArray("2147483648") << 42;
    QTest::newRow("far too large") << QByteArray("99999999999999999999") << 42;
    QTest::newRow("dollar hexadecimal") << QByteArray("$FF") << 255;
    QTest::newRow("0x hexadecimal") << QByteArray("0x10") << 16;
    // Hexadecimal digits are taken as a 32-bit pattern, so $FFFFFFFF is -1 although the same
    // number in decimal would be too large. The next row needs 33 bits and is refused.
    QTest::newRow("hexadecimal all bits") << QByteArray("$FFFFFFFF") << -1;
    QTest::newRow("hexadecimal too large") << QByteArray("$100000000") << 42;
    QTest::newRow("decimal point") << QByteArray("1.5") << 42;
    QTest::newRow("words") << QByteArray("five") << 42;
    QTest::newRow("trailing letters") << QByteArray("12abc") << 42;
    QTest::newRow("inner blank") << QByteArray("1 2") << 42;
    QTest::newRow("sign alone") << QByteArray("-") << 42;
    QTest::newRow("dollar alone") << QByteArray("$") << 42;
    QTest::newRow("empty") << QByteArray("") << 42;
    QTest::newRow("true") << QByteArray("true") << 42;
}

void TestIniFiles::integers() {
    QFETCH(QByteArray, value);
    QFETCH(int, expected);
    QCOMPARE(TIniFile("[A]\nk=" + value + "\n").ReadInteger(u"A", u"k", 42), expected);
}

// Other sections and keys keep their order and their lines; a changed key keeps its place and its
// spelling; new keys go to the end of their section, new sections to the end of the file; sections are
// separated by one blank line and every line ends in CR LF.
void TestIniFiles::writerKeepsOrderAndAppends() {
    // The input is untidy on purpose: bare LF line ends, two blank lines before [general], none
    // before [Last], and blanks around the equals sign of languageindex. The expected bytes show
    // each of them evened out.
    TIniFile ini("; about this file\n\n[Other]\nB=2\nA=1\n; note\n\n\n[general]\nlanguageindex = 1\nX=y\n[Last]\nZ=26\n");
    // Finds "languageindex" under "[general]" despite the different case, and replaces the value
    // without adding a second key.
    ini.WriteInteger(u"General", u"LanguageIndex", 2);
    ini.WriteBool(u"General", u"InvertMouseWheelFlag", true);
    // [Sound] does not exist yet and is created at the end of the file. The Flag written next
    // still goes into the existing [Last], and so stands above [Sound].
    ini.WriteString(u"Sound", u"FrequencyIndex", "3");
    ini.WriteBool(u"Last", u"Flag", false);
    QCOMPARE(ini.ToBytes(), QByteArray("; about this file\r\n"
                                       "\r\n"
                                       "[Other]\r\nB=2\r\nA=1\r\n; note\r\n"
                                       "\r\n"
                                       "[general]\r\nlanguageindex=2\r\nX=y\r\nInvertMouseWheelFlag=1\r\n"
                                       "\r\n"
                                       "[Last]\r\nZ=26\r\nFlag=0\r\n"
                                       "\r\n"
                                       "[Sound]\r\nFrequencyIndex=3\r\n"));
    // An object without content gives no bytes at all, not even a line end.
    QCOMPARE(TIniFile().ToBytes(), QByteArray());
}

// A value that cannot stay on its line is written empty: a line break in a file name never makes a key
// or a section of its own.
void TestIniFiles::lineBreaksNeverReachTheFile() {
    TIniFile ini;
    // Written as it stands, this value would put a [General] section with LanguageIndex=2 into the
    // file, and the next start would obey it.
    ini.WriteString(u"SoundFile", u"SoundFileSpec", "/tmp/a\n[General]\nLanguageIndex=2");
    // A lone CR has to be caught too, since the reader accepts it as a line end.
    ini.WriteString(u"SoundFile", u"SoundFilePath", "/tmp/b\r");
    const TIniFile back(ini.ToBytes());
    // The default "x" proves that the key itself was written. Its value is emptied as a whole, not
    // cut at the break, which would have left "/tmp/a".
    QCOMPARE(back.ReadString(u"SoundFile", u"SoundFileSpec", "x"), QString());
    QCOMPARE(back.ReadString(u"SoundFile", u"SoundFilePath", "x"), QString());
    QVERIFY(!back.SectionExists(u"General"));
}

// Whatever was read, writing it gives a file that reads and writes the same again.
void TestIniFiles::readingIsStable() {
    // Takes each INI file in the fixtures folder, so a new fixture is covered without a change
    // here. The first writing may tidy the file, so the second writing is compared with the first
    // and not with the source.
    for (const QString &name : QDir(Fixtures).entryList({"*.ini"}, QDir::Files)) {
        const QByteArray written = TIniFile(ReadBytes(Fixtures + name)).ToBytes();
        QCOMPARE(TIniFile(written).ToBytes(), written);
    }
    // Lines at the edge of the format: no equals sign, an unclosed or empty header, an empty key,
    // a second closing bracket, a repeated header, control characters around a header, and two
    // bytes that are not valid UTF-8. What they turn into is left open; only writing them a second
    // time must change nothing more.
    const QByteArray odd("x\n[\n[]\n=v\n[A]b]\n k = = \n[A]b]\n\tk2\t=\t2\n\x01[B]\x01\nk=\xFF\xFE\n");
    const QByteArray written = TIniFile(odd).ToBytes();
    QCOMPARE(TIniFile(written).ToBytes(), written);
}

// ----- the main window's keys ------------------------------------------------------------------------

// A first start writes every key with its default, in the order of the sections.
void TestIniFiles::mainKeysDefaults() {
    // Reading an empty object sets every key to its default. The keys are then written into a
    // second empty object, so the order in the result comes from WriteIniFileKeys alone. A new key
    // or a changed default therefore also needs a change in defaults.ini.
    ReadIniFileKeys(TIniFile());
    TIniFile ini;
    WriteIniFileKeys(ini);
    // Compared as strings so that a mismatch is printed as readable text.
    QCOMPARE(QString::fromUtf8(ini.ToBytes()), QString::fromUtf8(ReadBytes(Fixtures + "defaults.ini")));

    // These look at the state directly. An error in reading that writing happened to undo would
    // not show in the comparison of the files.
    QCOMPARE(Language, English);
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetSquareWave);
    QCOMPARE(Coefficients.N, 999);
    QCOMPARE(Settings.HarmonicsColor, TColor(0xA4A0A0));
    QCOMPARE(MainWindow.FormMainLeft, 1147);
    QCOMPARE(Files.DataFile.Path, FixtureIniFilePath);
    QCOMPARE(Files.SoundFile.FilterIndex, 1);
}

void TestIniFiles::mainKeysTreatment_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("expected");

    // The language is held to 1 and 2, so 7 becomes 2, while -3 and 0 become 1.
    QTest::newRow("LanguageIndex 7") << QByteArray("[General]\nLanguageIndex=7") << "Language" << 2;
    QTest::newRow("LanguageIndex -3") << QByteArray("[General]\nLanguageIndex=-3") << "Language" << 1;
    QTest::newRow("LanguageIndex 0") << QByteArray("[General]\nLanguageIndex=0") << "Language" << 1;
    // A missing key is not moved into the range like a wrong number but takes DefaultLanguage. The
    // test turns -2 into 2, the value of German.
    QTest::newRow("LanguageIndex missing, German locale") << QByteArray("[General]") << "Language" << -2;
    QTest::newRow("MaxHarmonic 5000") << QByteArray("[FourierCoefficients]\nMaxHarmonic=5000") << "N" << 999;
    QTest::newRow("MaxHarmonic -1") << QByteArray("[FourierCoefficients]\nMaxHarmonic=-1") << "N" << 0;
    QTest::newRow("MaxHarmonic 17") << QByteArray("[FourierCoefficients]\nMaxHarmonic=17") << "N" << 17;
    // A number outside 0 to 6 becomes 5, the default, and not 6, the nearer end. The row with 6
    // shows that the end itself is still accepted.
    QTest::newRow("FourierCoefficientSet 7")
        << QByteArray("[FourierCoefficients]\nFourierCoefficientSet=7") << "FourierCoefficientSet" << 5;
    QTest::newRow("FourierCoefficientSet -1")
        << QByteArray("[FourierCoefficients]\nFourierCoefficientSet=-1") << "FourierCoefficientSet" << 5;
    QTest::newRow("FourierCoefficientSet 6")
        << QByteArray("[FourierCoefficients]\nFourierCoefficientSet=6") << "FourierCoefficientSet" << 6;
    // A word is not an error that brings back the default: "true" switches the flag off, while an
    // empty value leaves it at 1.
    QTest::newRow("ShowFunction=true") << QByteArray("[Graphics]\nShowFunction=true") << "ShowFunctionFlag" << 0;
    QTest::newRow("ShowFunction=1") << QByteArray("[Graphics]\nShowFunction=1") << "ShowFunctionFlag" << 1;
    QTest::newRow("ShowFunction empty") << QByteArray("[Graphics]\nShowFunction=") << "ShowFunctionFlag" << 1;
    QTest::newRow("ShowFunction=0") << QByteArray("[Graphics]\nShowFunction=0") << "ShowFunctionFlag" << 0;
    QTest::newRow("ShowFunction=10") << QByteArray("[Graphics]\nShowFunction=10") << "ShowFunctionFlag" << 1;
    // 65537 is 65536 + 1, so its low 16 bits are 1. By the same rule -1, with all bits set,
    // becomes 65535.
    QTest::newRow("SoundFilePlayTime 65537")
        << QByteArray("[SoundFile]\nSoundFilePlayTime=65537") << "SoundFilePlayTime" << 1;
    QTest::newRow("SoundFilePlayTime -1") << QByteArray("[SoundFile]\nSoundFilePlayTime=-1") << "SoundFilePlayTime"
                                          << 65535;
    QTest::newRow("FrequencyIndex 9") << QByteArray("[Sound]\nFrequencyIndex=9") << "FrequencyIndex" << 3;
    QTest::newRow("SampleRateIndex -2") << QByteArray("[Sound]\nSampleRateIndex=-2") << "SampleRateIndex" << 0;
    QTest::newRow("xZoomFactorIndex 12") << QByteArray("[Graphics]\nxZoomFactorIndex=12") << "XZoomFactorIndex" << 7;
    QTest::newRow("xZoomFactorIndex 0") << QByteArray("[Graphics]\nxZoomFactorIndex=0") << "XZoomFactorIndex" << 1;
    QTest::newRow("MaxHarmonicsGraphCount 50")
        << QByteArray("[Graphics]\nMaxHarmonicsGraphCount=50") << "MaxHarmonicsGraphCount" << 10;
    QTest::newRow("MaxHarmonicsGraphCount 0")
        << QByteArray("[Graphics]\nMaxHarmonicsGraphCount=0") << "MaxHarmonicsGraphCount" << 0;
    QTest::newRow("CsvSeparatorCharIndex 9")
        << QByteArray("[General]\nCsvSeparatorCharIndex=9") << "CsvSeparatorCharIndex" << 3;
    QTest::newRow("colour in hexadecimal") << QByteArray("[Graphics]\nAxesColor=$0000FF") << "AxesColor" << 255;
    // Colour names are not understood; the text is no number, so the key takes its default.
    QTest::newRow("colour invalid") << QByteArray("[Graphics]\nAxesColor=red") << "AxesColor" << 0;
}

// A negative expected language stands for "the locale's language": German here.
void TestIniFiles::mainKeysTreatment() {
    QFETCH(QByteArray, file);
    QFETCH(QString, state);
    QFETCH(int, expected);
    // Must be set before the keys are read, because reading uses it for a missing LanguageIndex.
    DefaultLanguage = expected == -2 ? German : English;
    ReadIniFileKeys(TIniFile(file));
    // The other expected values are zero or more, so std::abs changes only the -2 that marks the
    // German row.
    QCOMPARE(StateValue(state), std::abs(expected));
}

void TestIniFiles::mainKeysHeldToTheirRanges_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("expected");

    // The keys whose values the program can only use within a range, with that range: the widths as
    // the settings dialog offers them, the window's size up to the largest the program makes, the
    // table indices as far as the tables go. A number that names something (a coefficient set, a
    // window state) becomes its default outside the range; the others take the nearer end.
    struct TRangedKey {
        const char *Section;
        const char *Key;
        const char *State;
        int Min;
        int Max;
        // The value taken for a number beyond either end; left empty, the number moves to the
        // nearer end.
        std::optional<int> Outside;
    };
    // Section and key are spelled as in the settings file, the third column as StateValue knows
    // it. The ranges are written out here and not taken from the program, so a range changed there
    // must be changed here too.
    const TRangedKey keys[] = {
        {"General", "LanguageIndex", "Language", 1, 2, {}},
        {"General", "CsvSeparatorCharIndex", "CsvSeparatorCharIndex", 0, 3, {}},
        {"FormMain", "FormMainWidth", "FormMainWidth", 0, 8192, {}},
        {"FormMain", "FormMainHeight", "FormMainHeight", 0, 8192, {}},
        {"FormMain", "FormMainWindowState", "FormMainWindowState", 0, 3, 0},
        {"FourierCoefficients", "FourierCoefficientSet", "FourierCoefficientSet", 0, 6, 5},
        {"FourierCoefficients", "MaxHarmonic", "N", 0, 999, {}},
        {"Graphics", "MaxHarmonicsGraphCount", "MaxHarmonicsGraphCount", 0, 10, {}},
        {"Graphics", "AxesWidth", "AxesWidth", 1, 3, {}},
        {"Graphics", "FunctionWidth", "FunctionWidth", 1, 5, {}},
        {"Graphics", "FourierSeriesWidth", "FourierSeriesWidth", 1, 5, {}},
        {"Graphics", "HarmonicsWidth", "HarmonicsWidth", 1, 5, {}},
        {"Graphics", "HighlightedHarmonicWidth", "HighlightedHarmonicWidth", 1, 5, {}},
        {"Graphics", "xZoomFactorIndex", "XZoomFactorIndex", 1, 7, {}},
        {"Sound", "FrequencyIndex", "FrequencyIndex", 0, 3, {}},
        {"Sound", "SampleRateIndex", "SampleRateIndex", 0, 3, {}},
        {"GraphText", "GraphTextSize", "GraphTextSize", 100, 300, {}},
    };
    for (const TRangedKey &key : keys) {
        // The value is a long long so that the numbers just outside a range can be formed without
        // overflow whatever the range. The key's name is part of the row's name, which keeps the
        // names distinct.
        const auto row = [&](const char *what, long long value, int expected) {
            QTest::addRow("%s %s", key.Key, what)
                << QByteArray("[") + key.Section + "]\n" + key.Key + "=" + QByteArray::number(value) << key.State
                << expected;
        };
        // FormMainWindowState has 0 as its outside value, so both -1 and 4 give 0. GraphTextSize
        // has none, so 99 gives 100 and 301 gives 300.
        const int low = key.Outside.value_or(key.Min);
        const int high = key.Outside.value_or(key.Max);
        row("lowest", key.Min, key.Min);
        row("highest", key.Max, key.Max);
        row("just below", key.Min - 1LL, low);
        row("just above", key.Max + 1LL, high);
        // The two ends of int would expose a range check that overflows, or a value cut to fewer
        // bits before it is checked.
        row("INT_MIN", INT_MIN, low);
        row("INT_MAX", INT_MAX, high);
    }
    // The play time keeps its low 16 bits, unsigned.
    QTest::newRow("SoundFilePlayTime INT_MIN")
        << QByteArray("[SoundFile]\nSoundFilePlayTime=-2147483648") << "SoundFilePlayTime" << 0;
    // INT_MAX is 0x7FFFFFFF with the low half 0xFFFF, hence 65535. INT_MIN is 0x80000000 with the
    // low half 0, hence the 0 in the row above.
    QTest::newRow("SoundFilePlayTime INT_MAX")
        << QByteArray("[SoundFile]\nSoundFilePlayTime=2147483647") << "SoundFilePlayTime" << 65535;
}

void TestIniFiles::mainKeysHeldToTheirRanges() {
    QFETCH(QByteArray, file);
    QFETCH(QString, state);
    QFETCH(int, expected);
    // Each row's file holds a single key; the others are missing and take their defaults.
    ReadIniFileKeys(TIniFile(file));
    QCOMPARE(StateValue(state), expected);
}

// A file edited by hand: names in any case, blanks, comments, unknown sections and keys, odd values.
// Read, the values follow the rules; written back, everything else stays in its place.
void TestIniFiles::mainKeysHandEditedFile() {
    const TIniFile ini(ReadBytes(Fixtures + "handedited.ini"));
    ReadIniFileKeys(ini);
    QCOMPARE(Language, German);
    QCOMPARE(Settings.CsvSeparatorCharIndex, 3);
    QCOMPARE(View.ShowFunctionFlag, false);
    QCOMPARE(View.ShowHarmonicsFlag, true);
    QCOMPARE(Settings.AxesColor, TColor(0x0000FF));
    QCOMPARE(View.XZoomFactorIndex, 7);
    QCOMPARE(Settings.MaxHarmonicsGraphCount, 10);
    QCOMPARE(Coefficients.N, 999);
    QCOMPARE(Coefficients.FourierCoefficientSet, FourierCoefficientSetSquareWave);
    QCOMPARE(Settings.FrequencyIndex, 0);
    QCOMPARE(Settings.SampleRateIndex, 3);
    QCOMPARE(Settings.SoundFilePlayTime, std::uint16_t(1));

    // The writing goes into a copy of what was read. WriteIniFileKeys changes the lines it knows
    // and leaves the rest, so starting from an empty object would lose the comment and the unknown
    // section.
    TIniFile written = ini;
    WriteIniFileKeys(written);
    const QStringList lines = QString::fromUtf8(written.ToBytes()).split("\r\n");
    // The comment first, then the sections in their order, the new ones after them.
    QCOMPARE(lines.mid(0, 9), QStringList({"; Sinuflex settings, edited by hand", "", "[general]", "languageindex=2",
                                           "Colour=blue", "CSVSEPARATORCHARINDEX=3",
                                           "CsvFilesContainHeaderLineFlag=1", "InvertMouseWheelFlag=0", ""}));
    QCOMPARE(lines.mid(9, 6), QStringList({"[Unknown]", "Alpha=1", "Beta=two", "# a note", "", "[GRAPHICS]"}));
    // The values written are those in force after reading, already held to their ranges, and
    // colours are written in decimal: 0x0000FF becomes 255. The keys keep the spelling of the
    // file, as in xzoomfactorindex.
    QCOMPARE(lines.mid(15, 5), QStringList({"ShowFunction=0", "ShowHarmonics=1", "AxesColor=255",
                                            "xzoomfactorindex=7", "MaxHarmonicsGraphCount=10"}));
    QVERIFY(lines.contains("[formsettings]"));
    QCOMPARE(lines[lines.indexOf("[formsettings]") + 1], QString("FormSettingsLeft=300"));
    // Keeps only the lines that begin with a bracket, which are the section headers.
    const QStringList sections = lines.filter(QRegularExpression("^\\["));
    QCOMPARE(sections, QStringList({"[general]", "[Unknown]", "[GRAPHICS]", "[FourierCoefficients]", "[formsettings]",
                                    "[Sound]", "[SoundFile]", "[FormMain]", "[FourierCoefficientSetFile]",
                                    "[DataFile]", "[GraphFile]", "[GraphText]"}));
}

// Every key of a full file written by the program: read and written again, the file is the same to the
// byte, the sections of the other modules included.
void TestIniFiles::mainKeysSurviveWriteAndRead() {
    const QByteArray full = ReadBytes(Fixtures + "full.ini");
    TIniFile ini(full);
    ReadIniFileKeys(ini);
    QCOMPARE(Language, German);
    QCOMPARE(MainWindow.FormMainWindowState, 2);
    // The quotes belong to the value and must come back with it, like the blanks and the umlauts.
    QCOMPARE(Files.FourierCoefficientSetFile.Spec, QString("/home/jürgen/Fourier Reihen/Sägezahn \"eigen\".csv"));
    QCOMPARE(Settings.BackgroundColor, TColor(15794175));
    QCOMPARE(Settings.SoundFilePlayTime, std::uint16_t(7));
    QCOMPARE(Settings.GraphTextSize, 200);

    // Clears the state between the two readings, so the values written below come from the second
    // reading and not from leftovers.
    TestSupport::StartFresh();
    ReadIniFileKeys(TIniFile(full));
    // The object already holds the lines of full.ini, so a value read wrongly alters its line and
    // a key absent from the fixture adds one. Either breaks the comparison, which is why a new key
    // must also be added to full.ini.
    WriteIniFileKeys(ini);
    QCOMPARE(ini.ToBytes(), full);
}

// ----- saving ----------------------------------------------------------------------------------------

// The file is replaced whole: the other modules' sections stay, no temporary file is left behind.
void TestIniFiles::saveReplacesAtomically() {
    QTemporaryDir dir;
    const QString spec = dir.filePath("sinuflex.ini");
    QVERIFY(WriteBytes(spec, ReadBytes(Fixtures + "full.ini")));
    // Puts the defaults into the state, with the language English, while the file on disk says
    // German. The LanguageIndex of 1 checked below thus proves that the file was really rewritten.
    ReadIniFileKeys(TIniFile());
    QVERIFY(WriteIniFile(spec).Written);
    const TIniFile saved(ReadBytes(spec));
    // FormDebug and Notes are not among the main window's keys. They can only survive because
    // saving starts from the file on disk and not from an empty one.
    QCOMPARE(saved.ReadInteger(u"FormDebug", u"FormDebugWidth", 0), 500);
    QCOMPARE(saved.ReadString(u"Notes", u"Remark", {}), QString("kept as it is"));
    QCOMPARE(saved.ReadInteger(u"General", u"LanguageIndex", 0), 1);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"sinuflex.ini"}));
}

void TestIniFiles::saveFailures() {
    QTemporaryDir dir;
    // A folder that cannot exist: its parent is a file.
    QVERIFY(WriteBytes(dir.filePath("file"), "x"));
    // The path leads through an ordinary file, so the folder cannot be created whatever rights the
    // user running the tests has. Missing write permission would not stop an administrator.
    const TIniFileWriteResult noFolder = WriteIniFile(dir.filePath("file/sinuflex.ini"));
    QVERIFY(!noFolder.Written);
    QVERIFY(!noFolder.Error.isEmpty());

    // An existing settings file that cannot be read is not replaced (here a folder of that name).
    QVERIFY(QDir(dir.path()).mkdir("sinuflex.ini"));
    // The save has to fail here instead of starting from an empty file, which would drop the
    // sections of the other modules.
    QVERIFY(!WriteIniFile(dir.filePath("sinuflex.ini")).Written);
    QVERIFY(QFileInfo(dir.filePath("sinuflex.ini")).isDir());

    // Reading them gives the defaults.
    Settings.AxesWidth = 9;
    // The 9 set before lies outside the range 1 to 3, so it cannot pass for the default by chance:
    // the reading itself must have replaced it.
    ReadIniFile(dir.filePath("sinuflex.ini"));
    QCOMPARE(Settings.AxesWidth, DefaultAxesWidth);
    // Set again because the reading above has already restored the default; without this the next
    // check would pass even if ReadIniFile did nothing.
    Settings.AxesWidth = 9;
    ReadIniFile(dir.filePath("missing.ini"));
    QCOMPARE(Settings.AxesWidth, DefaultAxesWidth);
}

// ----- the place of the file -------------------------------------------------------------------------

void TestIniFiles::iniFileSpecLocations_data() {
    // The rows follow the order in which the places are tried: XDG_CONFIG_HOME, then .config under
    // HOME, then APPDATA, then the program's own folder. An empty column sets the variable to an
    // empty string, which must count as not given.
    QTest::addColumn<QString>("xdgConfigHome"); // "<tmp>" stands for the test's folder
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("appData");
    QTest::addColumn<QString>("expected"); // relative to the test's folder

    // The program's name, prog, serves twice: as the folder below the manufacturer's folder and as
    // the name of the file.
    QTest::newRow("XDG_CONFIG_HOME") << "<tmp>/config" << "<tmp>/home" << "" << "config/Brindlewick/prog/prog.ini";
    QTest::newRow("HOME/.config when XDG_CONFIG_HOME is empty")
        << "" << "<tmp>/home" << "" << "home/.config/Brindlewick/prog/prog.ini";
    // A relative path would depend on the folder the program is started from, so it is passed over
    // and HOME is used.
    QTest::newRow("relative XDG_CONFIG_HOME ignored")
        << "config" << "<tmp>/home" << "" << "home/.config/Brindlewick/prog/prog.ini";
    QTest::newRow("APPDATA when neither") << "" << "" << "<tmp>/appdata" << "appdata/Brindlewick/prog/prog.ini";
    QTest::newRow("blank APPDATA: beside the program") << "" << "" << "   " << "bin/prog.ini";
    QTest::newRow("nothing: beside the program") << "" << "" << "" << "bin/prog.ini";
    // "blocker" is created as an ordinary file by the test, so no folder can be made beneath it.
    QTest::newRow("folder cannot be created: beside the program")
        << "<tmp>/blocker/config" << "" << "" << "bin/prog.ini";
}

void TestIniFiles::iniFileSpecLocations() {
#if defined(Q_OS_WIN)
    QSKIP("XDG_CONFIG_HOME and HOME name the settings folder on Linux only (test_windowsplatform has Windows')");
#endif
    QFETCH(QString, xdgConfigHome);
    QFETCH(QString, home);
    QFETCH(QString, appData);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    // Several rows expect the file beside the program, and the last check wants that folder to
    // exist. The program file itself is never created; its path only supplies the names.
    QVERIFY(QDir(dir.path()).mkdir("bin"));
    QVERIFY(WriteBytes(dir.filePath("blocker"), "a file where a folder would have to be"));
    // Takes the text by value because replace() changes it in place.
    auto expand = [&dir](QString text) { return QFile::encodeName(text.replace("<tmp>", dir.path())); };
    // Declared after dir and therefore destroyed before it: the variables are restored before the
    // temporary folder is removed.
    TEnvironment environment;
    // All three variables are set in every row, even to an empty string, so that the tester's own
    // settings cannot decide the result.
    environment.Set("XDG_CONFIG_HOME", expand(xdgConfigHome));
    environment.Set("HOME", expand(home));
    environment.Set("APPDATA", expand(appData));

    const QString spec = GetIniFileSpec(ManufacturerName, dir.filePath("bin/prog"), CopyIniFileTemplateFlag);
    QCOMPARE(spec, dir.filePath(expected));
    // The function has to leave an existing folder behind, so that the settings can be written
    // there straight away.
    QVERIFY(QFileInfo(SplitFileSpec(spec).Path).isDir());
}

// A settings file beside the program becomes a new user's first settings; an existing one is never
// overwritten, and the template itself is left alone.
void TestIniFiles::templateCopiedOnceNeverOverwritten() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("bin"));
    TEnvironment environment;
    environment.SetSettingsFolder(dir.filePath("config"));
    const QString exe = dir.filePath("bin/sinuflex");
    const QByteArray templateBytes = ReadBytes(Fixtures + "full.ini");
    QVERIFY(WriteBytes(exe + ".ini", templateBytes));

    // The config folder does not exist yet, so this one call has to create the folders as well as
    // copy the template.
    const QString spec = GetIniFileSpec(ManufacturerName, exe, true);
    QCOMPARE(spec, dir.filePath("config/Brindlewick/sinuflex/sinuflex.ini"));
    QCOMPARE(ReadBytes(spec), templateBytes);

    // The user's own settings stay, start after start.
    QVERIFY(WriteBytes(spec, "[General]\r\nLanguageIndex=1\r\n"));
    // Stands for a second start of the program: the same path comes back, and the file keeps the
    // user's bytes.
    QCOMPARE(GetIniFileSpec(ManufacturerName, exe, true), spec);
    QCOMPARE(ReadBytes(spec), QByteArray("[General]\r\nLanguageIndex=1\r\n"));
    QCOMPARE(ReadBytes(exe + ".ini"), templateBytes);
    QCOMPARE(QDir(SplitFileSpec(spec).Path).entryList(QDir::Files), QStringList({"sinuflex.ini"}));

    // Without the flag nothing is copied.
    QVERIFY(QFile::remove(spec));
    // The folder and the template are still there from the calls above, so only the flag can keep
    // the file from appearing.
    GetIniFileSpec(ManufacturerName, exe, false);
    QVERIFY(!QFileInfo::exists(spec));

    // CopyFileWithoutOverwriting on its own: no copy over an existing file.
    QVERIFY(WriteBytes(spec, "mine"));
    // The result is false when the target exists, and the target keeps its bytes.
    QVERIFY(!CopyFileWithoutOverwriting(exe + ".ini", spec, MaxIniFileSize));
    QCOMPARE(ReadBytes(spec), QByteArray("mine"));
}

// Blanks, quotes and non-ASCII letters in the folders: the file is found, written and read there.
void TestIniFiles::unusualFolderNames() {
    QTemporaryDir dir;
    TEnvironment environment;
    // Windows allows no quotes in file names.
#if defined(Q_OS_WIN)
    const QString configHome = dir.filePath("Jürgen's «Einstellungen» ü/conf ig");
#else
    // Neither of the two folder levels exists yet, so GetIniFileSpec has to create the whole
    // chain.
    const QString configHome = dir.filePath("Jürgen's \"Einstellungen\" ü/conf ig");
#endif
    environment.SetSettingsFolder(configHome);
    // The program's folder "pro gram" is never created and there is no template in it; neither is
    // needed when the settings folder can be used.
    const QString spec = GetIniFileSpec(ManufacturerName, dir.filePath("pro gram/sinu flex"), true);
    QCOMPARE(spec, configHome + "/Brindlewick/sinu flex/sinu flex.ini");
    Settings.AxesWidth = 3;
    // No settings file exists here yet. That is no failure, unlike the unreadable one in
    // saveFailures: the file is simply created.
    QVERIFY(WriteIniFile(spec).Written);
    Settings.AxesWidth = 1;
    // The width was changed from 3 to 1 after saving, so the 3 checked next can only come from the
    // file. Both numbers lie within the range 1 to 3, so neither is altered on reading.
    ReadIniFile(spec);
    QCOMPARE(Settings.AxesWidth, 3);
}

// Starts the tests with a QCoreApplication only, so they run without a display. The moc file has
// to be included after it because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_GUILESS_MAIN(TestIniFiles)
#include "test_inifiles.moc"
