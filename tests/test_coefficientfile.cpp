// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the coefficient-set CSV file: the field rules, the writer byte for byte, the reader with its
// separator search, line-count acceptance and number conversion, round trips across locales, and the
// early refusal of files no coefficient file can be.
//
// The fixtures in fixtures/coefficientfiles hold one hand-checkable set: c = 2, a[0] = 0.5, a[1] = 1,
// b[1] = -0.25, a[500] = 123.456, b[999] = 0.001, every other coefficient 0.
//   semicolon_header.csv, semicolon_noheader.csv   as the program writes them with ";"
//   comma_header_decimalcomma.csv                  as written with "," under a decimal comma
//   tab_header.csv                                 TAB, quoted fields; a TAB inside the quoted a[1]
//   bar_noheader_compact_lf.csv                    "|", bare short fields, LF line ends, no header
//   blank_line.csv                                 semicolon_header with the last line blank
//   empty.csv, blank_lines_only.csv                nothing that counts
//   unconvertible_noheader.csv                     ";", five fields that are no numbers (a[0] "x",
//                                                  c empty, a[1] "1.5.3", b[1] "1e400", a[2] empty)
//   compact_*.csv                                  short files of short lines, seeds of the fuzzer
// Every other file there is an input the fuzzer once found troublesome; each is read under every
// setting.
#include "unitmain/engine/coefficientfile.h"
#include "unitmain/engine/numbertext.h"
#include "testsupport.h"
#include "unitmain/engine/texts.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace TestSupport;

namespace {

// The macro has to expand to a string literal, because it is joined with the literal after it at
// compile time. The trailing slash lets a bare file name be appended.
const QString FixtureDir = QStringLiteral(SINUFLEX_FIXTURES "/coefficientfiles/");

// Reads a whole fixture as raw bytes, with no text mode, so CR LF stays as it is in the file. A
// fixture that cannot be opened ends the program through qFatal: QVERIFY returns without a value
// and so cannot be used in a function that returns one.
QByteArray Fixture(const QString &name) {
    QFile file(FixtureDir + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Starts fresh under a locale with the given decimal separator, with the CSV settings given.
void Start(QChar decimalSeparator, int separatorIndex = 0, bool headerLine = true) {
    // The fresh start comes first, so that the settings written below are the ones the test runs
    // with.
    StartFresh(decimalSeparator);
    // The pair is kept complementary: under '.' the other separator is ',', under any other
    // separator it is '.'.
    Editor.OtherDecimalSeparator = decimalSeparator == u'.' ? ',' : '.';
    // Index and character describe the same choice and are set together. The rows below use 0 for
    // ";", 1 for ",", 2 for "|" and 3 for TAB.
    Settings.CsvSeparatorCharIndex = separatorIndex;
    Settings.CsvSeparatorChar = CsvSeparatorChars[separatorIndex];
    Settings.CsvFilesContainHeaderLineFlag = headerLine;
}

// The fixtures' set, shown as the current user-defined set.
void ShowHandSet() {
    // In an entry the first number picks the row, 1 for a and 2 for b; then come the index and the
    // value. The last argument is the factor c.
    ShowUserSet({{1, 0, 0.5}, {1, 1, 1}, {2, 1, -0.25}, {1, 500, 123.456}, {2, 999, 0.001}}, NMax, 2);
}

// Compares all of the user-defined set with the fixtures' set, zeros included, so a value that
// lands at a wrong index is found too. The check macros return from this helper only: after a
// failure the calling test goes on, though it is already marked as failed.
void VerifyUserSetIsHandSet() {
    const auto &c = Coefficients;
    QCOMPARE(c.ForeFactorUser, 2.0);
    for (int i = 0; i <= NMax; ++i) {
        const double a = i == 0 ? 0.5 : i == 1 ? 1 : i == 500 ? 123.456 : 0;
        const double b = i == 1 ? -0.25 : i == 999 ? 0.001 : 0;
        // Compared with != and therefore exactly, while QCOMPARE allows doubles a small tolerance.
        // There is no b[0] to check: on the line for index 0 the file holds c in the third field.
        if (c.AUser[i] != a || (i > 0 && c.BUser[i] != b))
            QFAIL(qPrintable(QStringLiteral("coefficient %1: a %2, b %3").arg(i).arg(c.AUser[i]).arg(c.BUser[i])));
    }
}

// Runs the writer on the current set and the current settings and returns what it produced. The
// buffer is opened without text mode, so the line ends are exactly those the writer chose.
QByteArray Written() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!WriteFourierCoefficientSet(buffer))
        qFatal("writing into memory failed");
    return buffer.data();
}

// A device that produces an endless stream of one pattern and counts what was taken from it.
class TEndlessDevice : public QIODevice {
public:
    // The device opens itself, so a test can hand it to the reader at once. The pattern must not
    // be empty, since readData takes a remainder by its size.
    explicit TEndlessDevice(QByteArray pattern) : Pattern(std::move(pattern)) { open(QIODevice::ReadOnly); }
    // A sequential device has no size to ask for, so a reader can refuse this stream only by what
    // it has read.
    bool isSequential() const override { return true; }
    // Counts the bytes fetched from the device, including those QIODevice reads ahead into its own
    // buffer. It can therefore be larger than what the reader itself has consumed.
    qint64 Taken = 0;

protected:
    // Always fills the whole request and so never reports an end or an error.
    qint64 readData(char *data, qint64 maxSize) override {
        // Counting from Taken continues the pattern across calls. With the 7 bytes of "0;0;0\r\n"
        // and a first request of 10, the next call starts at 10 % 7 = 3, the second semicolon, and
        // no line is torn.
        for (qint64 k = 0; k < maxSize; ++k)
            data[k] = Pattern[(Taken + k) % Pattern.size()];
        Taken += maxSize;
        return maxSize;
    }
    // QIODevice demands this override. The device is opened for reading only, so writing is
    // answered with an error.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray Pattern;
};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data is no
// test of its own: it fills a table, and the slot of the same name without the ending runs once
// for each row, fetching the columns by name and type. Settings, coefficients and file locations
// are global, so the tests that depend on them set them up anew at their beginning instead of
// relying on the test before.
class TestCoefficientFile : public QObject {
    Q_OBJECT
private slots:

    void splitCsvLine_data();
    void splitCsvLine();
    void fileNumberText_data();
    void fileNumberText();
    void fileNumberTextMatchesTheNumberFields();
    void formattedFloatStrMatchesPrintf();
    void writesFixturesByteForByte_data();
    void writesFixturesByteForByte();
    void writesSquareWave();
    void readsFixtures_data();
    void readsFixtures();
    void readsThroughTheFileOperation_data();
    void readsThroughTheFileOperation();
    void refusedFileKeepsUserSet_data();
    void refusedFileKeepsUserSet();
    void extensionMustBeLowerCaseCsv();
    void roundTrip_data();
    void roundTrip();
    void survivesEveryFixture_data();
    void survivesEveryFixture();
    void refusesEarly_data();
    void refusesEarly();
    void refusesHugeFileUnread();
};

// Each row gives a line, the separator, the number of fields expected and the texts expected in
// the three slots of the result. The list needs three entries even when fewer fields are found,
// because the test indexes 0 to 2; slots without a field are expected to be empty.
void TestCoefficientFile::splitCsvLine_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<char>("separator");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QByteArray>>("fields");

    QTest::newRow("quoted fields as written") << QByteArray("\"   1\";\"    0.5\";\"   -0.25\"") << ';' << 3
                                              << QList<QByteArray>{"   1", "    0.5", "   -0.25"};
    QTest::newRow("bare fields keep their blanks") << QByteArray("  1 ; 0.5;x y") << ';' << 3
                                                   << QList<QByteArray>{"  1 ", " 0.5", "x y"};
    // In the second field the outer quotes enclose a doubled quote, so four quote characters in
    // the file stand for a single one in the field.
    QTest::newRow("doubled quotes stand for one") << QByteArray("\"a\"\"b\";\"\"\"\";c") << ';' << 3
                                                  << QList<QByteArray>{"a\"b", "\"", "c"};
    // The separator after the 2 lies inside the open quotes and so does not split: two fields, the
    // second "2;3".
    QTest::newRow("missing closing quote runs to the end") << QByteArray("1;\"2;3") << ';' << 2
                                                           << QList<QByteArray>{"1", "2;3", ""};
    QTest::newRow("TAB inside quotes does not split") << QByteArray("\"1\"\t\"\t0.5\"\t\"2\"") << '\t' << 3
                                                      << QList<QByteArray>{"1", "\t0.5", "2"};
    QTest::newRow("TAB belongs to a bare field") << QByteArray("1;\t0.5\t;2") << ';' << 3
                                                 << QList<QByteArray>{"1", "\t0.5\t", "2"};
    // Both a blank and a control character may stand between the closing quote and the separator;
    // neither adds a field.
    QTest::newRow("blanks after a closing quote are skipped") << QByteArray("\"1\"  ;\"2\" \x01;3") << ';' << 3
                                                              << QList<QByteArray>{"1", "2", "3"};
    // The x directly after the closing quote opens a new field although no separator stands there,
    // so this line counts three fields with a single semicolon.
    QTest::newRow("text after a closing quote starts a field") << QByteArray("\"1\"x;2") << ';' << 3
                                                               << QList<QByteArray>{"1", "x", "2"};
    // The control character acts like a separator here. The literal is split in two because
    // "\x022" would be read as one hexadecimal escape.
    QTest::newRow("control character ends a bare field") << QByteArray("1\x02" "2;3") << ';' << 3
                                                         << QList<QByteArray>{"1", "2", "3"};
    QTest::newRow("trailing separator gives an empty field") << QByteArray("0;x;") << ';' << 3
                                                             << QList<QByteArray>{"0", "x", ""};
    QTest::newRow("leading separator gives an empty field") << QByteArray(";1;2") << ';' << 3
                                                            << QList<QByteArray>{"", "1", "2"};
    // After the quoted "  i" the semicolon is ordinary text and starts a bare field, which runs to
    // the end since no comma follows. The count is 2 and not 3, which is how a wrong separator
    // shows on a line of three fields.
    QTest::newRow("other separator is text") << QByteArray("\"  i\";\"a\";\"b\"") << ',' << 2
                                             << QList<QByteArray>{"  i", ";\"a\";\"b\"", ""};
    // Only the first three fields are stored, but counting goes on to 5, so a line with too many
    // fields can be told from one with exactly three.
    QTest::newRow("more fields are counted") << QByteArray("1|2|3|4|5") << '|' << 5
                                             << QList<QByteArray>{"1", "2", "3"};
    // An empty line counts 0 fields, not one empty field; a blank line thus differs from a line
    // that holds separators only.
    QTest::newRow("empty line has no field") << QByteArray() << ';' << 0 << QList<QByteArray>{"", "", ""};
}

void TestCoefficientFile::splitCsvLine() {
    QFETCH(QByteArray, line);
    QFETCH(char, separator);
    QFETCH(int, count);
    QFETCH(QList<QByteArray>, fields);
    const TCsvLineFields split = SplitCsvLine(line, separator);
    QCOMPARE(split.Count, count);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(split.Fields[k], fields[k]);
}

// Each row gives a text, the decimal separator of the locale, whether the text converts, and the
// value. Both '.' and ',' are accepted as decimal separator under either locale, but only one of
// them and only once.
void TestCoefficientFile::fileNumberText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("decimalSeparator");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<double>("value");
    QTest::newRow("as written") << "    1.2732395447" << QChar(u'.') << true << 1.2732395447;
    QTest::newRow("decimal comma under a point") << "   -0,2500000000" << QChar(u'.') << true << -0.25;
    QTest::newRow("decimal point under a comma") << "  123.4560000000" << QChar(u',') << true << 123.456;
    QTest::newRow("comma under a comma") << "0,5" << QChar(u',') << true << 0.5;
    QTest::newRow("exponent and plus sign") << "\t+1.5E-3 " << QChar(u'.') << true << 0.0015;
    QTest::newRow("no leading digit") << ".5" << QChar(u'.') << true << 0.5;
    // The expected 0.0 cannot show the sign by comparison, as -0.0 equals 0.0; the test looks at
    // the sign bit separately.
    QTest::newRow("negative zero is zero") << "-0.0" << QChar(u'.') << true << 0.0;
    QTest::newRow("empty") << "" << QChar(u'.') << false << 0.0;
    QTest::newRow("blanks only") << "   " << QChar(u'.') << false << 0.0;
    QTest::newRow("two separators") << "1.5.3" << QChar(u'.') << false << 0.0;
    // Once the point is taken as the locale's comma, the text reads "1,5,3" and has two decimal
    // separators.
    QTest::newRow("both separators") << "1,5.3" << QChar(u',') << false << 0.0;
    QTest::newRow("blank inside") << "1 000" << QChar(u'.') << false << 0.0;
    QTest::newRow("too large for a double") << "1e400" << QChar(u'.') << false << 0.0;
    // The value lies below the smallest positive double. It is refused rather than quietly turned
    // into 0.
    QTest::newRow("too small for a double") << "1e-400" << QChar(u'.') << false << 0.0;
    QTest::newRow("not a number") << "nan" << QChar(u'.') << false << 0.0;
    QTest::newRow("non-ASCII digits") << "\u0661.5" << QChar(u'.') << false << 0.0;
    // In UTF-8 the no-break space takes two bytes, so trimming single ASCII blanks would not be
    // enough for this text.
    QTest::newRow("no-break space around") << "\u00a00.5\u00a0" << QChar(u'.') << true << 0.5;
    // The 1 is the 201st decimal, hence 1e-201. The text is 203 characters long, so a conversion
    // that cut its input to a short buffer would return 0 here.
    QTest::newRow("long text") << "0." + QString(200, u'0') + "1" << QChar(u'.') << true << 1e-201;
}

void TestCoefficientFile::fileNumberText() {
    QFETCH(QString, text);
    QFETCH(QChar, decimalSeparator);
    QFETCH(bool, converts);
    QFETCH(double, value);
    // 42 is a mark that no row expects as a value. If it is still there after a refusal, the
    // conversion has left its output alone.
    double converted = 42;
    QCOMPARE(FileNumberTextToDouble(text.toUtf8(), decimalSeparator, decimalSeparator == u'.' ? ',' : '.', converted), converts);
    QCOMPARE(converted, converts ? value : 42.0);
    if (converts && value == 0)
        QVERIFY(!std::signbit(converted));
}

// The quick conversion of the file gives what the number fields' conversion gives, for every short
// text over the characters that matter.
void TestCoefficientFile::fileNumberTextMatchesTheNumberFields() {
    // 17 characters: blank, signs, both decimal separators, both exponent letters and the digits.
    // The divisor 17 in the loop below matches this length.
    const QString alphabet = QStringLiteral(" +-.,eE0123456789");
    // A xorshift generator with a fixed seed: the texts look random but are the same in each run,
    // so a failure can be repeated.
    quint64 state = 2463534242ull;
    for (int round = 0; round < 200000; ++round) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        QString text;
        // The length limit, bits % 11, is taken anew at each step, so texts have 0 to 10
        // characters. With bits = 21 the limit is 10 and (21 >> 4) % 17 = 1 appends "+"; then bits
        // is 1, the limit is 1, and the text is finished. When bits reaches 0 the limit is 0,
        // which ends the loop in any case.
        for (quint64 bits = state; text.size() < int(bits % 11); bits /= 17)
            text += alphabet[int((bits >> 4) % alphabet.size())];
        for (const QChar decimalSeparator : {QChar(u'.'), QChar(u',')}) {
            const char other = decimalSeparator == u'.' ? ',' : '.';
            QString replaced = text;
            // The number fields' conversion knows one decimal separator only, so the other one is
            // replaced beforehand. Only its first occurrence is replaced; a second one stays in
            // the text, and both conversions must agree on that too.
            if (const qsizetype at = replaced.indexOf(QLatin1Char(other)); at >= 0)
                replaced[at] = decimalSeparator;
            // Both outputs start from the same mark, so the comparison below also holds the two to
            // the same result when they refuse a text.
            double expected = 42, converted = 42;
            const bool expectedOk = NumberTextToDouble(replaced, decimalSeparator, expected);
            const bool ok = FileNumberTextToDouble(text.toUtf8(), decimalSeparator, other, converted);
            if (ok != expectedOk || converted != expected)
                QFAIL(qPrintable(QStringLiteral("\"%1\" with %2").arg(text, decimalSeparator)));
        }
    }
}

void TestCoefficientFile::formattedFloatStrMatchesPrintf() {
    StartFresh();
    // The list covers both zeros, values around half a unit of the tenth decimal, where rounding
    // decides, and values too wide for the 16 places, where the field has to grow.
    QList<double> values{0.0, -0.0, 0.5e-10, 1.5e-10, 2.5e-10, -0.00000000005, 123.456, 1e15, -1e300, 1.7e308, 4 / std::acos(-1.0)};
    quint64 state = 88172645463325252ull;
    for (int k = 0; k < 100000; ++k) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Gives exponents from -30 to 29. The smallest values lie below 2^-30, about 9e-10, and so
        // round in their last one or two decimals.
        const int exponent = int(state % 60) - 30;
        // The upper 53 bits fill a double's mantissa exactly and give a fraction from 0 up to but
        // not including 1; the lowest bit, not used in it, chooses the sign.
        values << std::ldexp(double(state >> 11) / double(1ull << 53), exponent) * (state & 1 ? -1 : 1);
    }
    // "%16.10f", except that zero never carries a sign: a negative value that rounds to zero is 0.
    for (const double value : values) {
        // QString::asprintf writes a decimal point whatever the locale, so the comparison needs
        // the engine to use a point as well.
        QString expected = QString::asprintf("%16.10f", value);
        // A value such as -1e-12 arrives here as "-0.0000000000". The replacement has one more
        // blank, so the width stays 16.
        if (expected == QStringLiteral("   -0.0000000000"))
            expected = QStringLiteral("    0.0000000000");
        QCOMPARE(FormattedFloatStr(value), expected);
    }
}

void TestCoefficientFile::writesFixturesByteForByte_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QChar>("decimalSeparator");
    QTest::addColumn<int>("separatorIndex");
    QTest::addColumn<bool>("headerLine");
    QTest::newRow("semicolon with header") << "semicolon_header.csv" << QChar(u'.') << 0 << true;
    QTest::newRow("semicolon without header") << "semicolon_noheader.csv" << QChar(u'.') << 0 << false;
    // Field separator and decimal separator are the same character here. The file is still
    // unambiguous because the writer puts every field in quotes.
    QTest::newRow("comma under a decimal comma") << "comma_header_decimalcomma.csv" << QChar(u',') << 1 << true;
}

void TestCoefficientFile::writesFixturesByteForByte() {
    QFETCH(QString, fixture);
    QFETCH(QChar, decimalSeparator);
    QFETCH(int, separatorIndex);
    QFETCH(bool, headerLine);
    Start(decimalSeparator, separatorIndex, headerLine);
    ShowHandSet();
    // The file holds all 1000 lines whatever the highest harmonic.
    Coefficients.N = 3;
    // The set has values at a[500] and b[999], far above the highest harmonic of 3 just set, so a
    // writer that stopped there or wrote zeros from there on would fail here.
    QCOMPARE(Written(), Fixture(fixture));
}

void TestCoefficientFile::writesSquareWave() {
    Start(u'.');
    // The square wave is made the current set; the writer saves whichever set is current, not only
    // the user-defined one.
    ShowSet(FourierCoefficientSetSquareWave, NMax);
    const QList<QByteArray> lines = Written().split('\n');
    QCOMPARE(lines.size(), 1002); // 1001 lines ended by CR LF
    QVERIFY(lines.last().isEmpty());
    // Splitting at LF leaves the CR at the end of each line, so these comparisons cover the line
    // ends too.
    QCOMPARE(lines[0], QByteArray("\"  i\";\"       a[i]\";\"       b[i]\"\r"));
    QCOMPARE(lines[1], QByteArray("\"   0\";\"    0.0000000000\";\"    1.2732395447\"\r"));
    QCOMPARE(lines[4], QByteArray("\"   3\";\"    0.0000000000\";\"    0.3333333333\"\r"));
    // 1/999 = 0.001001001..., cut to ten decimals by rounding.
    QCOMPARE(lines[1000], QByteArray("\" 999\";\"    0.0000000000\";\"    0.0010010010\"\r"));
}

// The configured separator and the accepted one are separate columns: where they differ, the row
// shows the search going on to other separators after the configured one has failed.
void TestCoefficientFile::readsFixtures_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QChar>("decimalSeparator");
    QTest::addColumn<int>("separatorIndex");
    QTest::addColumn<bool>("headerLine");
    QTest::addColumn<char>("acceptedSeparator");

    QTest::newRow("semicolon as configured") << "semicolon_header.csv" << QChar(u'.') << 0 << true << ';';
    QTest::newRow("semicolon, comma configured") << "semicolon_header.csv" << QChar(u'.') << 1 << true << ';';
    QTest::newRow("semicolon, TAB configured") << "semicolon_header.csv" << QChar(u'.') << 3 << true << ';';
    QTest::newRow("decimal point in a decimal-comma locale") << "semicolon_header.csv" << QChar(u',') << 0 << true << ';';
    QTest::newRow("semicolon without header") << "semicolon_noheader.csv" << QChar(u'.') << 0 << false << ';';
    // Whether the settings ask for a header line decides only what is written.
    QTest::newRow("header line though none is written") << "semicolon_header.csv" << QChar(u'.') << 0 << false << ';';
    QTest::newRow("no header line though one is written") << "semicolon_noheader.csv" << QChar(u'.') << 0 << true << ';';
    QTest::newRow("bar without header, header written") << "bar_noheader_compact_lf.csv" << QChar(u'.') << 2 << true << '|';
    QTest::newRow("comma and decimal comma, point locale") << "comma_header_decimalcomma.csv" << QChar(u'.') << 0 << true << ',';
    QTest::newRow("comma and decimal comma, comma locale") << "comma_header_decimalcomma.csv" << QChar(u',') << 1 << true << ',';
    QTest::newRow("TAB with a TAB inside quotes") << "tab_header.csv" << QChar(u'.') << 3 << true << '\t';
    // Blanks and TABs after a closing quote are skipped: a file of quoted fields between TABs reads
    // the same under ";".
    QTest::newRow("quoted TAB file under semicolon") << "tab_header.csv" << QChar(u'.') << 0 << true << ';';
    QTest::newRow("bar, bare fields, LF") << "bar_noheader_compact_lf.csv" << QChar(u'.') << 2 << false << '|';
    QTest::newRow("bar found after the others") << "bar_noheader_compact_lf.csv" << QChar(u',') << 3 << false << '|';
}

void TestCoefficientFile::readsFixtures() {
    QFETCH(QString, fixture);
    QFETCH(QChar, decimalSeparator);
    QFETCH(int, separatorIndex);
    QFETCH(bool, headerLine);
    QFETCH(char, acceptedSeparator);
    Start(decimalSeparator, separatorIndex, headerLine);
    // The bytes of the fixture live only until the end of this statement. The checks that follow
    // rely on the result not pointing into them.
    const TFourierCoefficientSetFileTexts texts =
        ReadFourierCoefficientSetTexts(QByteArrayView(Fixture(fixture)), Settings.CsvSeparatorChar);
    QVERIFY(texts.Accepted);
    QCOMPARE(texts.Separator, acceptedSeparator);
    // Reading goes in two steps: the texts are gathered first without touching the coefficients,
    // and only this call converts them into the user-defined set. All fields of the hand set are
    // numbers, hence 0.
    QCOMPARE(TakeFourierCoefficientSetTexts(texts), 0);
    VerifyUserSetIsHandSet();
}

void TestCoefficientFile::readsThroughTheFileOperation_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("headerLine");
    QTest::addColumn<int>("defaultBeeps");
    QTest::newRow("the hand set") << "semicolon_header.csv" << true << 0;
    QTest::newRow("five fields that are no numbers") << "unconvertible_noheader.csv" << false << 5;
}

// A loaded file names the user-defined set in the current language only and marks it loaded; each
// field that is no number gives a default beep and 0 (c: 1).
void TestCoefficientFile::readsThroughTheFileOperation() {
    QFETCH(QString, fixture);
    QFETCH(bool, headerLine);
    QFETCH(int, defaultBeeps);
    Start(u'.', 0, headerLine);
    Language = German;
    // Another set than the user-defined one is made current, so that the test can tell filling the
    // user-defined set from switching to it.
    ShowSet(FourierCoefficientSetTriangle, NMax);
    // The listener is passed to no call; its being constructed is what connects it. It therefore
    // has to exist before the file is read.
    struct : TListener {
        QString Title;
        void WindowTitleChanged(const QString &title) override { Title = title; }
    } seam;
    // The operation gets the path as an argument but also uses the global file location, so the
    // two must agree. Name and Ext together give the fixture's name, which is expected below as
    // the set's name and in the title.
    TFileLocation &file = Files.FourierCoefficientSetFile;
    file.Spec = FixtureDir + fixture;
    file.Name = QFileInfo(fixture).completeBaseName();
    file.Ext = QStringLiteral(".csv");

    const TFileOutcome outcome = ReadFourierCoefficientSetFile(file.Spec);
    QVERIFY(!outcome.ErrorBeep);
    QCOMPARE(outcome.DefaultBeeps, defaultBeeps);
    QVERIFY(Coefficients.FourierCoefficientSetFileLoaded);
    QCOMPARE(FourierCoefficientSetName[FourierCoefficientSetUserFunction][German], fixture);
    QVERIFY(FourierCoefficientSetName[FourierCoefficientSetUserFunction][English].isEmpty());
    QCOMPARE(seam.Title, " Sinuflex - " + fixture);
    // Only the user-defined set is filled; the triangle stays current.
    QCOMPARE(Coefficients.B[3], -1.0 / 9);
    if (defaultBeeps == 0) {
        VerifyUserSetIsHandSet();
    } else {
        const auto &c = Coefficients;
        // An empty c becomes 1, while the four coefficients that do not convert become 0. b[2] =
        // 0.5 shows that a bad field does not spoil the good one on its line.
        QCOMPARE(c.ForeFactorUser, 1.0);
        QCOMPARE(c.AUser[0], 0.0);
        QCOMPARE(c.AUser[1], 0.0);
        QCOMPARE(c.BUser[1], 0.0);
        QCOMPARE(c.AUser[2], 0.0);
        QCOMPARE(c.BUser[2], 0.5);
        QCOMPARE(c.AUser[500], 123.456);
        QCOMPARE(c.BUser[999], 0.001);
    }
}

// Each row misses what makes a file acceptable: 1000 data lines of three fields, with at most one
// header line before them. The headerLine setting varies between rows, but does not change the
// outcome.
void TestCoefficientFile::refusedFileKeepsUserSet_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("headerLine");
    QTest::addColumn<TLanguage>("language");
    const QByteArray withHeader = Fixture("semicolon_header.csv");
    const QByteArray withoutHeader = Fixture("semicolon_noheader.csv");
    // Written lines all have the same length, so this one also serves below to measure off the
    // first line of the fixture without a header.
    const QByteArray oneDataLine = "\"   0\";\"    1.0000000000\";\"    1.0000000000\"\r\n";
    QTest::newRow("a blank line leaves a header and 999 lines") << Fixture("blank_line.csv") << true << English;
    QTest::newRow("empty file") << QByteArray() << true << German;
    QTest::newRow("only blank lines") << Fixture("blank_lines_only.csv") << false << English;
    // 1001 lines are also what a header and 1000 data lines make, so the number of lines alone
    // cannot refuse this file; its first line consists of numbers and is no header.
    QTest::newRow("1001 data lines") << oneDataLine + withoutHeader << true << German;
    QTest::newRow("999 data lines") << withoutHeader.sliced(oneDataLine.size()) << false << English;
    QTest::newRow("two header lines") << withHeader.first(withHeader.indexOf('\n') + 1) + withHeader << false << English;
    // The header is exchanged for "0;0;0", so the file keeps its 1001 lines and only the content
    // of the first one is wrong.
    QTest::newRow("a first line of numbers is no header") << "0;0;0\r\n" + withHeader.sliced(withHeader.indexOf('\n') + 1)
                                                          << true << German;
    // These lines have two fields instead of three.
    QTest::newRow("function values") << QByteArray("x[i];y[i]\r\n") + QByteArray("0;0\r\n").repeated(1001) << true
                                     << English;
}

// Through the file operation itself: the German message in every language, and nothing else
// changes: the user-defined set, its name, its loaded mark and the title stay as they were.
void TestCoefficientFile::refusedFileKeepsUserSet() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, headerLine);
    QFETCH(TLanguage, language);
    Start(u'.', 0, headerLine);
    Language = language;
    ShowHandSet();
    // The mark and the name are set by hand to values that a reset would change, so the checks at
    // the end show whether the refusal left them alone.
    Coefficients.FourierCoefficientSetFileLoaded = true;
    FourierCoefficientSetName[FourierCoefficientSetUserFunction][language] = QStringLiteral("old.csv");
    // Made after the set has been shown, so the list collects only titles sent from here on.
    struct : TListener {
        QStringList Titles;
        void WindowTitleChanged(const QString &title) override { Titles << title; }
    } seam;

    QTemporaryDir dir;
    TFileLocation &file = Files.FourierCoefficientSetFile;
    file.Spec = dir.filePath(QStringLiteral("refused.csv"));
    file.Name = QStringLiteral("refused");
    file.Ext = QStringLiteral(".csv");
    QFile out(file.Spec);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QCOMPARE(out.write(bytes), bytes.size());
    // Closing writes the buffered bytes to the disk; the operation opens the file again by its
    // path and has to find all of them.
    out.close();

    const TFileOutcome outcome = ReadFourierCoefficientSetFile(file.Spec);
    QVERIFY(outcome.ErrorBeep);
    QVERIFY(outcome.Refused);
    QCOMPARE(outcome.MessageCaption, QString("Fehler"));
    QCOMPARE(outcome.MessageText, "Fehler beim Laden der Koeffizientendatei\r\n" + file.Spec);
    QCOMPARE(outcome.DefaultBeeps, 0);
    QVERIFY(Coefficients.FourierCoefficientSetFileLoaded);
    VerifyUserSetIsHandSet();
    QCOMPARE(FourierCoefficientSetName[FourierCoefficientSetUserFunction][language], QString("old.csv"));
    QVERIFY(seam.Titles.isEmpty());
}

void TestCoefficientFile::extensionMustBeLowerCaseCsv() {
    Start(u'.');
    ShowHandSet();
    QTemporaryDir dir;
    const QString spec = dir.filePath(QStringLiteral("set.CSV"));
    // The content is a valid coefficient file, so the extension is the only reason left for
    // refusing it.
    QVERIFY(QFile::copy(FixtureDir + "semicolon_header.csv", spec));
    TFileLocation &file = Files.FourierCoefficientSetFile;
    file.Spec = spec;
    file.Name = QStringLiteral("set");
    file.Ext = QStringLiteral(".CSV");
    // The file holds 0 for a[3]. With 7 everywhere, a read that went through would show at that
    // index, and a write that went through would change the file's bytes.
    Coefficients.AUser.fill(7);

    // Reading and writing refuse it with one default beep and touch neither the set nor the file.
    TFileOutcome outcome = ReadFourierCoefficientSetFile(spec);
    QCOMPARE(outcome.DefaultBeeps, 1);
    QVERIFY(!outcome.ErrorBeep);
    QCOMPARE(Coefficients.AUser[3], 7.0);
    Coefficients.N = 5;
    outcome = WriteFourierCoefficientSetFile(spec);
    QCOMPARE(outcome.DefaultBeeps, 1);
    QVERIFY(!outcome.ErrorBeep);
    QFile written(spec);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), Fixture("semicolon_header.csv"));

    // A missing file is refused the same way.
    file.Ext = QStringLiteral(".csv");
    // The extension is now the accepted one, so it is the absent file that leads to the beep.
    outcome = ReadFourierCoefficientSetFile(dir.filePath(QStringLiteral("missing.csv")));
    QCOMPARE(outcome.DefaultBeeps, 1);
    QVERIFY(!outcome.ErrorBeep);
    QCOMPARE(Coefficients.AUser[3], 7.0);
}

// The first column is the decimal separator the file is written under, the second the one it is
// read under; separator index and header setting stay the same for both.
void TestCoefficientFile::roundTrip_data() {
    QTest::addColumn<QChar>("writeSeparator");
    QTest::addColumn<QChar>("readSeparator");
    QTest::addColumn<int>("separatorIndex");
    QTest::addColumn<bool>("headerLine");
    QTest::newRow("English, semicolon") << QChar(u'.') << QChar(u'.') << 0 << true;
    QTest::newRow("German, comma") << QChar(u',') << QChar(u',') << 1 << true;
    QTest::newRow("English to German, bar") << QChar(u'.') << QChar(u',') << 2 << false;
    QTest::newRow("German to English, TAB") << QChar(u',') << QChar(u'.') << 3 << true;
    QTest::newRow("German to English, comma") << QChar(u',') << QChar(u'.') << 1 << false;
}

// Every coefficient different, each a number with at most ten decimals, which the file keeps exactly.
void TestCoefficientFile::roundTrip() {
    QFETCH(QChar, writeSeparator);
    QFETCH(QChar, readSeparator);
    QFETCH(int, separatorIndex);
    QFETCH(bool, headerLine);
    Start(writeSeparator, separatorIndex, headerLine);
    QList<TCoefficientEntry> entries;
    quint64 state = 88172645463325252ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    // Builds the number as decimal text and converts that. A whole part of -3 and a fraction of 25
    // give "-3.0000000025". With at most four digits before the point and ten after it, a double
    // keeps all digits, so the file's text leads back to the same value. The minus depends on the
    // whole part being below 0, so a negative zero, which would come back as 0, does not arise.
    auto number = [&next] {
        const qint64 whole = qint64(next() % 2001) - 1000;
        const quint64 fraction = next() % 10000000000ull;
        return QStringLiteral("%1%2.%3")
            .arg(whole < 0 ? "-" : "")
            .arg(std::abs(whole))
            .arg(fraction, 10, 10, QChar(u'0'))
            .toDouble();
    };
    for (int i = 0; i <= NMax; ++i) {
        entries << TCoefficientEntry{1, i, number()};
        // There is no b[0]; its place in the file belongs to the factor.
        if (i > 0)
            entries << TCoefficientEntry{2, i, number()};
    }
    const double foreFactor = number();
    // The highest harmonic is only 17, yet all coefficients up to NMax are compared after reading.
    ShowUserSet(entries, 17, foreFactor);
    // A copy, taken before the file is read back: comparing with the live model afterwards would
    // compare it with itself.
    const TCoefficientModel saved = Coefficients;
    const QByteArray bytes = Written();

    Start(readSeparator, separatorIndex, headerLine);
    const TFourierCoefficientSetFileTexts texts =
        ReadFourierCoefficientSetTexts(QByteArrayView(bytes), Settings.CsvSeparatorChar);
    QVERIFY(texts.Accepted);
    QCOMPARE(TakeFourierCoefficientSetTexts(texts), 0);
    QCOMPARE(Coefficients.ForeFactorUser, foreFactor);
    for (int i = 0; i <= NMax; ++i) {
        QCOMPARE(Coefficients.AUser[i], saved.AUser[i]);
        if (i > 0)
            QCOMPARE(Coefficients.BUser[i], saved.BUser[i]);
    }
    // Saved again in the same locale, the file is the same.
    if (readSeparator == writeSeparator) {
        // Reading fills the user-defined set without making it current, so it has to be shown
        // before the writer can save it.
        ShowSet(FourierCoefficientSetUserFunction, 17);
        QCOMPARE(Written(), bytes);
    }
}

void TestCoefficientFile::survivesEveryFixture_data() {
    QTest::addColumn<QString>("fixture");
    // The rows come from the directory itself, so a file added there is tested without a change to
    // the code.
    for (const QString &name : QDir(FixtureDir).entryList(QDir::Files, QDir::Name))
        QTest::newRow(qPrintable(name)) << name;
}

// Read from memory and through a device under every setting: the same texts, and finite numbers.
void TestCoefficientFile::survivesEveryFixture() {
    QFETCH(QString, fixture);
    const QByteArray bytes = Fixture(fixture);
    // Two decimal separators, four field separators and two header settings: 16 runs for each
    // fixture.
    for (const QChar decimalSeparator : {QChar(u'.'), QChar(u',')}) {
        for (int separatorIndex = 0; separatorIndex < 4; ++separatorIndex) {
            for (const bool headerLine : {true, false}) {
                Start(decimalSeparator, separatorIndex, headerLine);
                const char separator = Settings.CsvSeparatorChar;
                const TFourierCoefficientSetFileTexts texts =
                    ReadFourierCoefficientSetTexts(QByteArrayView(bytes), separator);
                QBuffer device;
                device.setData(bytes);
                device.open(QIODevice::ReadOnly);
                // The overload for devices has to reach the same verdict, separator and texts as
                // the one for bytes in memory.
                const TFourierCoefficientSetFileTexts read = ReadFourierCoefficientSetTexts(device, separator);
                QCOMPARE(read.Accepted, texts.Accepted);
                QCOMPARE(read.Separator, texts.Separator);
                // The texts are compared only for an accepted file.
                for (int i = 0; i <= NMax && texts.Accepted; ++i)
                    QVERIFY(read.A(i) == texts.A(i) && read.B(i) == texts.B(i));
                if (!texts.Accepted)
                    continue;
                // The number of failed conversions is ignored, since these files may hold
                // anything. What counts is that no infinity or NaN gets into the set, whatever the
                // fields say.
                TakeFourierCoefficientSetTexts(texts);
                const auto &c = Coefficients;
                QVERIFY(std::isfinite(c.ForeFactorUser));
                QVERIFY(std::all_of(c.AUser.begin(), c.AUser.end(), [](double v) { return std::isfinite(v); }));
                QVERIFY(std::all_of(c.BUser.begin(), c.BUser.end(), [](double v) { return std::isfinite(v); }));
            }
        }
    }
}

void TestCoefficientFile::refusesEarly_data() {
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<qint64>("atMost");
    // An endless file of short lines is given up after a line too many; one without line ends once it
    // is larger than any coefficient file.
    QTest::newRow("endless lines") << QByteArray("0;0;0\r\n") << qint64(64 * 1024);
    // The length 8 is given explicitly because the pattern ends in a zero byte, at which a plain C
    // string would stop. "\x7f" stands alone because the E after it would be read as a further
    // hexadecimal digit.
    QTest::newRow("endless binary without line ends") << QByteArray("\x7f" "ELF\x02\x01\x01\x00", 8)
                                                      << MaxFourierCoefficientSetFileSize + 64 * 1024;
}

// The stream never ends, so a reader that did not give up by itself would never return from the
// call. The count then shows that it gave up soon enough, with room for bytes read ahead.
void TestCoefficientFile::refusesEarly() {
    QFETCH(QByteArray, pattern);
    QFETCH(qint64, atMost);
    Start(u'.');
    TEndlessDevice device(pattern);
    QVERIFY(!ReadFourierCoefficientSetTexts(device, ';').Accepted);
    QVERIFY2(device.Taken <= atMost, qPrintable(QString::number(device.Taken)));
}

void TestCoefficientFile::refusesHugeFileUnread() {
    QTemporaryDir dir;
    QFile huge(dir.filePath(QStringLiteral("huge.csv")));
    // Opened for both directions: resizing needs write access, and the reader gets this same open
    // file.
    QVERIFY(huge.open(QIODevice::ReadWrite));
    QVERIFY(huge.resize(256ll * 1024 * 1024)); // sparse: takes no room on the disk
    // Puts the position at a known start, which the last check compares with.
    huge.seek(0);
    QVERIFY(!ReadFourierCoefficientSetTexts(huge, ';').Accepted);
    // The position has not moved, so the refusal came from the size and not from reading the
    // content.
    QCOMPARE(huge.pos(), 0);
}

// The test class with Q_OBJECT is defined in a source file and not in a header, so the code moc
// generates for it has to be included at the end, after the class.
QTEST_MAIN(TestCoefficientFile)
#include "test_coefficientfile.moc"
