// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the exports: the number format of the function values, the values file line by line under
// every separator and both decimal marks, read as a standard CSV reader reads it, and the graph picture in each image type read back pixel by pixel.
#include "unitmain/engine/exportfiles.h"
#include "testsupport.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

using namespace TestSupport;

namespace {

// Puts the program into the state a case needs: StartFresh takes the decimal mark, then the CSV
// settings follow. The separator is held both as an index and as a character, so the two are set
// together and cannot disagree. The index is used unchecked and must be valid for
// CsvSeparatorChars; the cases pass 0 to 3.
void Start(QChar decimalSeparator, int separatorIndex, bool headerLine) {
    StartFresh(decimalSeparator);
    Settings.CsvSeparatorCharIndex = separatorIndex;
    Settings.CsvSeparatorChar = CsvSeparatorChars[separatorIndex];
    Settings.CsvFilesContainHeaderLineFlag = headerLine;
}

// The default graph of the square wave, as the window paints it at a small size.
void PaintDefaultGraph() {
    Start(u'.', 0, true);
    // The size is set before ShowSet, because the cases read GraphBitmap straight after this
    // function without another DrawGraph.
    Geometry.PictureWidth = 320;
    Geometry.PictureHeight = 200;
    ShowSet(FourierCoefficientSetSquareWave, 9);
}

// The fields of a line as any CSV reader that follows RFC 4180 sees them: a field that begins with a
// double quote ends at the quote that closes it, a doubled quote inside standing for one.
QList<QByteArray> Rfc4180Fields(QByteArrayView line, char separator) {
    // Starting with one empty field keeps fields.last() valid from the first character on. An
    // empty line thus gives one empty field, and a separator at the end of a line gives an empty
    // last one.
    QList<QByteArray> fields{QByteArray()};
    bool quoted = false;
    for (qsizetype k = 0; k < line.size(); ++k) {
        const char c = line[k];
        if (quoted) {
            // Inside quotes a separator is plain text, so "0,5","1" under a comma gives the two
            // fields 0,5 and 1. The length is tested before looking ahead, since the closing quote
            // may be the last character of the line.
            if (c != '"')
                fields.last() += c;
            else if (k + 1 < line.size() && line[k + 1] == '"')
                fields.last() += line[++k];
            else
                quoted = false;
        } else if (c == '"' && fields.last().isEmpty()) {
            // Only a quote at the start of a field opens quoting; one further in is kept as an
            // ordinary character by the last branch.
            quoted = true;
        } else if (c == separator) {
            fields << QByteArray();
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

// The reader is given no format name, so it has to recognise the type from the bytes themselves.
// Bytes it cannot read give a null image, which the caller notices by its size. The data is set
// before the buffer is opened, because QBuffer refuses setData while open.
QImage Decoded(const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestExportFiles : public QObject {
    Q_OBJECT
private slots:
    void functionValueText_data();
    void functionValueText();
    void writesValuesLineByLine_data();
    void writesValuesLineByLine();
    void pnmTypeFollowsColours();
    void graphReadsBack_data();
    void graphReadsBack();
    void extensions_data();
    void extensions();
};

void TestExportFiles::functionValueText_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QChar>("decimalSeparator");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << QChar(u'.') << "0.00000000E+000";
    // The sign of a zero is dropped, although other negative values keep theirs.
    QTest::newRow("negative zero") << -0.0 << QChar(u'.') << "0.00000000E+000";
    QTest::newRow("2 pi") << 2 * std::numbers::pi << QChar(u'.') << "6.28318531E+000";
    QTest::newRow("minus one") << -1.0 << QChar(u'.') << "-1.00000000E+000";
    // The double nearest to pi/2 is not exactly pi/2, so its cosine is a tiny number, and the text
    // must show it rather than a zero.
    QTest::newRow("cos of pi/2") << std::cos(std::numbers::pi / 2) << QChar(u'.') << "6.12323400E-017";
    // With eight decimals the mantissa 9.9999999996 would round to 10.00000000, so it has to
    // become 1.00000000 with the exponent one higher.
    QTest::newRow("rounds up into the next power") << 9.9999999996 << QChar(u'.') << "1.00000000E+001";
    QTest::newRow("three exponent digits") << -1.5e-300 << QChar(u'.') << "-1.50000000E-300";
    QTest::newRow("decimal comma") << 0.5 << QChar(u',') << "5,00000000E-001";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QChar(u'.') << "INF";
}

void TestExportFiles::functionValueText() {
    QFETCH(double, value);
    QFETCH(QChar, decimalSeparator);
    QFETCH(QString, text);
    QCOMPARE(FunctionValueText(value, decimalSeparator), text);
}

void TestExportFiles::writesValuesLineByLine_data() {
    QTest::addColumn<QChar>("decimalSeparator");
    QTest::addColumn<int>("separatorIndex");
    QTest::addColumn<bool>("headerLine");
    const char *names[] = {"semicolon", "comma", "bar", "TAB"};
    for (const QChar decimalSeparator : {QChar(u'.'), QChar(u',')})
        for (int separatorIndex = 0; separatorIndex < 4; ++separatorIndex) {
            // Three separators run with the header line and the TAB without it, so both forms are
            // met under either decimal mark, in eight rows altogether.
            const bool headerLine = separatorIndex != 3;
            QTest::addRow("decimal %c, %s%s", char(decimalSeparator.unicode()), names[separatorIndex],
                          headerLine ? ", header" : "")
                << decimalSeparator << separatorIndex << headerLine;
        }
}

// The cosine up to its first harmonic: s(x) = cos x, known at every sample point.
void TestExportFiles::writesValuesLineByLine() {
    QFETCH(QChar, decimalSeparator);
    QFETCH(int, separatorIndex);
    QFETCH(bool, headerLine);
    Start(decimalSeparator, separatorIndex, headerLine);
    Geometry.PictureWidth = 100;
    Geometry.PictureHeight = 100;
    ShowSet(FourierCoefficientSetCosine, 1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(WriteFunctionValues(buffer));

    const char separator = Settings.CsvSeparatorChar;
    QList<QByteArray> lines = buffer.data().split('\n');
    // The split leaves an empty piece after the last line feed, which proves that the last line is
    // terminated too. Removing it leaves only real lines to count.
    QVERIFY(lines.takeLast().isEmpty());
    // The period is written with both of its ends, x = 0 and x = 2 pi, hence 1001 lines for 1000
    // steps.
    QCOMPARE(lines.size(), headerLine ? 1002 : 1001);
    for (QByteArray &line : lines) {
        QVERIFY(line.endsWith('\r'));
        line.chop(1);
    }
    // Taking the header off makes lines[i] the line of sample i for all that follows.
    if (headerLine)
        QCOMPARE(lines.takeFirst(), QByteArray("x[i]") + separator + "y[i]");
    const QByteArray sep(1, separator);
    const QByteArray point(1, char(decimalSeparator.unicode()));
    // A field is quoted only when it holds the separator: a decimal comma under ",".
    const bool quoted = separator == char(decimalSeparator.unicode());
    const QByteArray quote = quoted ? "\"" : "";
    QCOMPARE(lines[0], quote + "0" + point + "00000000E+000" + quote + sep + quote + "1" + point + "00000000E+000" + quote);
    // Sample 250 lies at 250 * 2 pi / 1000 = pi/2. Only x is compared, 15 characters plus its
    // quotes if any, because y is a rounding remainder near zero.
    QCOMPARE(lines[250].left(15 + 2 * quote.size()), quote + "1" + point + "57079633E+000" + quote);
    QCOMPARE(lines[500], quote + "3" + point + "14159265E+000" + quote + sep + quote + "-1" + point + "00000000E+000" + quote);
    QCOMPARE(lines[1000], quote + "6" + point + "28318531E+000" + quote + sep + quote + "1" + point + "00000000E+000" + quote);
    for (int i = 0; i <= NumFunctionValues; ++i) {
        const QList<QByteArray> fields = Rfc4180Fields(lines[i], separator);
        // A decimal comma left unquoted under the comma separator would show here as four fields.
        QCOMPARE(fields.size(), 2);
        QByteArray x = fields[0], y = fields[1];
        x.replace(',', '.');
        y.replace(',', '.');
        const double xi = i * 2 * std::numbers::pi / NumFunctionValues;
        // Eight decimals of the mantissa leave an error of at most half a unit, 5e-9 for values
        // from 1 up to 10, and less below 1.
        QVERIFY2(std::abs(x.toDouble() - xi) <= 5e-9 * std::max(xi, 1.0), lines[i].constData());
        QVERIFY2(std::abs(y.toDouble() - std::cos(xi)) <= 5e-9, lines[i].constData());
    }
}

void TestExportFiles::pnmTypeFollowsColours() {
    QImage twoColours(40, 30, QImage::Format_RGB32);
    twoColours.fill(Qt::white);
    // The temporary painter ends with the statement, so the image is free to be read on the next
    // line. Its default pen is black and not antialiased, which keeps the picture to two colours.
    QPainter(&twoColours).drawLine(0, 0, 39, 29);
    QCOMPARE(GraphImageFormat(GraphFileTypePnm, twoColours), QByteArray("pbm"));

    QImage greys = twoColours;
    // A single grey pixel is enough to rule out the bitmap type. Writing it detaches the copy, so
    // twoColours stays as it was.
    greys.setPixel(5, 5, qRgb(128, 128, 128));
    QCOMPARE(GraphImageFormat(GraphFileTypePnm, greys), QByteArray("pgm"));

    PaintDefaultGraph();
    QCOMPARE(GraphImageFormat(GraphFileTypePnm, GraphBitmap), QByteArray("ppm"));
}

void TestExportFiles::graphReadsBack_data() {
    QTest::addColumn<TGraphFileType>("type");
    QTest::addColumn<QByteArray>("fileStart");
    // The mean difference allowed per colour channel, on the scale 0 to 255: nothing for the
    // lossless types, a little for JPEG.
    QTest::addColumn<double>("meanError");
    QTest::addColumn<bool>("twoColours");
    QTest::newRow("bmp") << GraphFileTypeBmp << QByteArray("BM") << 0.0 << false;
    QTest::newRow("png") << GraphFileTypePng << QByteArray("\x89PNG") << 0.0 << false;
    QTest::newRow("pnm: raw pixmap") << GraphFileTypePnm << QByteArray("P6") << 0.0 << false;
    QTest::newRow("pnm: raw bitmap of two colours") << GraphFileTypePnm << QByteArray("P4") << 0.0 << true;
    QTest::newRow("jpg") << GraphFileTypeJpg << QByteArray("\xff\xd8\xff") << 3.0 << false;
}

// Written to a real file, as the menu's command does, and read back against the painted bitmap.
void TestExportFiles::graphReadsBack() {
    QFETCH(TGraphFileType, type);
    QFETCH(QByteArray, fileStart);
    QFETCH(double, meanError);
    QFETCH(bool, twoColours);
    PaintDefaultGraph();
    if (twoColours) {
        // The same graph in black on white only.
        Settings.GridLineColor = Settings.FunctionColor = Settings.HarmonicsColor = Settings.AxesColor;
        Settings.HighlightedHarmonicColor = Settings.FourierSeriesColor = Settings.AxesColor;
        // The new colours reach GraphBitmap only by drawing again. The check after it makes sure
        // that the picture really has two colours before the P4 row relies on it.
        DrawGraph();
        QCOMPARE(GraphImageFormat(GraphFileTypePnm, GraphBitmap), QByteArray("pbm"));
    }
    QTemporaryDir dir;
    // The name has no extension, so the type argument alone decides the format, and the file must
    // appear under exactly this name.
    const QString spec = dir.filePath(QStringLiteral("graph"));
    const TFileOutcome outcome = WriteGraphFile(type, spec);
    QVERIFY(!outcome.ErrorBeep);
    QFile file(spec);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith(fileStart));

    const QImage painted = GraphBitmap.convertToFormat(QImage::Format_RGB32);
    const QImage decoded = Decoded(bytes);
    // Equal sizes are required before the loop, which reads both images at the same coordinates.
    QCOMPARE(decoded.size(), painted.size());
    double error = 0;
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            const QRgb p = painted.pixel(x, y), d = decoded.pixel(x, y);
            error += std::abs(qRed(p) - qRed(d)) + std::abs(qGreen(p) - qGreen(d)) + std::abs(qBlue(p) - qBlue(d));
        }
    }
    // Divides by the number of channel values; at 320 by 200 pixels that is 192000, so a limit of
    // 3 allows a summed difference of 576000.
    error /= 3.0 * painted.width() * painted.height();
    QVERIFY2(error <= meanError, qPrintable(QString::number(error)));
}

// Extensions are matched with their dot and in any mixture of cases. The longer .jpeg is not
// accepted as .jpg, and an empty extension is invalid rather than a default type.
void TestExportFiles::extensions_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<TGraphFileType>("type");
    QTest::newRow(".bmp") << ".bmp" << GraphFileTypeBmp;
    QTest::newRow(".PNG") << ".PNG" << GraphFileTypePng;
    QTest::newRow(".Pnm") << ".Pnm" << GraphFileTypePnm;
    QTest::newRow(".jpg") << ".jpg" << GraphFileTypeJpg;
    QTest::newRow(".jpeg") << ".jpeg" << InvalidGraphFileType;
    QTest::newRow(".tif") << ".tif" << InvalidGraphFileType;
    QTest::newRow("none") << "" << InvalidGraphFileType;
}

void TestExportFiles::extensions() {
    QFETCH(QString, extension);
    QFETCH(TGraphFileType, type);
    QCOMPARE(GraphFileTypeOfExtension(extension), type);
}

QTEST_MAIN(TestExportFiles)
#include "test_exportfiles.moc"
