// SPDX-License-Identifier: GPL-3.0-or-later
// The function-values CSV file and the graph picture export.
#include "unitmain/engine/exportfiles.h"

#include "unitmain/engine/graph.h"
#include "StdUnits/UnitCharConv/unitcharconv.h"

#include <QBuffer>
#include <QImageWriter>
#include <QIODevice>

#include <array>
#include <cmath>
#include <string_view>
#include <utility>

// Lets ToCharsScientific do the rounding to 8 decimals, then rebuilds its text with the caller's
// decimal separator, a capital E and a padded exponent: 2π with a comma becomes "6,28318531E+000".
// NaN and the infinities leave early, as their text has no exponent to take apart.
QString FunctionValueText(double value, QChar decimalSeparator) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // A negative zero is written as zero.
    value += 0.0;
    // to_chars writes the shortest exponent ("6.28318531e+00"); the file's format has at least three
    // exponent digits.
    char buffer[32];
    // The longest text has 16 characters (sign, digit, point, 8 decimals, "e", sign, three
    // exponent digits), so 32 leave room.
    const auto [end, error] = UnitCharConv::ToCharsScientific(buffer, buffer + sizeof buffer, value, 8);
    if (error != std::errc())
        return QString();
    const std::string_view text(buffer, end - buffer);
    const std::size_t e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    // The exponent's sign is written even when it is plus, so the digits start two places after
    // the "e".
    const char sign = text[e + 1];
    std::string_view digits = text.substr(e + 2);

    QString result;
    result.reserve(16);
    for (const char c : mantissa)
        result += c == '.' ? decimalSeparator : QChar(QLatin1Char(c));
    result += u'E';
    result += QLatin1Char(sign);
    // "00" gets one zero in front, while a three-digit exponent such as "308" stays as it is.
    for (std::size_t pad = digits.size(); pad < 3; ++pad)
        result += u'0';
    result += QLatin1String(digits.data(), qsizetype(digits.size()));
    return result;
}

// Works from the program state as it stands at the call: the sample arrays are copied out, not
// recalculated.
QByteArray FunctionValuesFileBytes() {
    const char separator = Settings.CsvSeparatorChar;
    const QChar decimalSeparator = MainWindow.MyFormatSettings.DecimalSeparator;
    QByteArray out;
    // Only an estimate to avoid regrowing: two values of 16 characters, the separator and CR LF
    // make 35 bytes before any quotes.
    out.reserve(NumSamplePoints * 38 + 16);
    if (Settings.CsvFilesContainHeaderLineFlag)
        out += QByteArrayLiteral("x[i]") + separator + QByteArrayLiteral("y[i]\r\n");
    // A decimal comma under the separator "," is quoted, so that every line keeps its two fields.
    for (int i = 0; i <= NumFunctionValues; ++i) {
        // The decimal separator is already in the text here, so the quoting can go by the finished
        // field.
        AppendCsvField(out, FunctionValueText(Samples.XFlt[i], decimalSeparator).toUtf8(), separator);
        out += separator;
        AppendCsvField(out, FunctionValueText(Samples.YFlt[i], decimalSeparator).toUtf8(), separator);
        out += "\r\n";
    }
    return out;
}

bool WriteFunctionValues(QIODevice &device) {
    const QByteArray bytes = FunctionValuesFileBytes();
    // A failed write returns -1, which differs from the size just as a short count does.
    return device.write(bytes) == bytes.size();
}

TFileOutcome WriteDataFile(const QString &FileSpec) {
    QString error;
    if (!SaveFileContents(FileSpec, FunctionValuesFileBytes(), &error))
        return FileCannotBeSaved(FileSpec, error);
    return {};
}

// The extension must include its dot: "csv" alone gives the invalid type.
TDataFileType DataFileTypeOfExtension(const QString &extension) {
    return extension.compare(QLatin1String(".csv"), Qt::CaseInsensitive) == 0 ? DataFileTypeCsv : InvalidDataFileType;
}

TGraphFileType GraphFileTypeOfExtension(const QString &extension) {
    static const std::array<std::pair<const char *, TGraphFileType>, 4> types{{
        {".bmp", GraphFileTypeBmp},
        {".png", GraphFileTypePng},
        {".pnm", GraphFileTypePnm},
        {".jpg", GraphFileTypeJpg},
    }};
    // Only these four spellings match, so ".jpeg" ends as the invalid type.
    for (const auto &[accepted, type] : types)
        if (extension.compare(QLatin1String(accepted), Qt::CaseInsensitive) == 0)
            return type;
    return InvalidGraphFileType;
}

QByteArray GraphImageFormat(TGraphFileType type, const QImage &image) {
    switch (type) {
    case GraphFileTypeBmp: return "bmp";
    case GraphFileTypePng: return "png";
    case GraphFileTypeJpg: return "jpg";
    // PNM alone goes on to the pixel scan, since its encoder depends on the picture's content.
    case GraphFileTypePnm: break;
    case InvalidGraphFileType: return {};
    }
    // In this format each pixel is one 32-bit QRgb, which the cast of the scan line below relies
    // on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    bool blackAndWhite = true;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Format_RGB32 keeps 0xFF in the top byte; unmasked, black would be 0xFF000000 and
            // never equal 0.
            const QRgb pixel = line[x] & 0xFFFFFF;
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                return "ppm";
            // A grey such as 0x808080 rules out "pbm", but the scan goes on because a later
            // coloured pixel still demands "ppm".
            blackAndWhite = blackAndWhite && (pixel == 0 || pixel == 0xFFFFFF);
        }
    }
    return blackAndWhite ? "pbm" : "pgm";
}

bool EncodeGraphImage(QIODevice &device, const QImage &image, TGraphFileType type) {
    const QByteArray format = GraphImageFormat(type, image);
    // Only the invalid type gives an empty format; nothing has been written to the device then.
    if (format.isEmpty())
        return false;
    QImageWriter writer(&device, format);
    return writer.write(image);
}

TFileOutcome WriteImageFile(const QImage &image, TGraphFileType type, const QString &FileSpec) {
    // The outcome is the same as after a successful save: no beep and no message.
    if (type == InvalidGraphFileType)
        return {};
    // Encoded in memory first, so that the file is written in one piece.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    if (!EncodeGraphImage(encoded, image, type))
        return FileCannotBeSaved(FileSpec, QStringLiteral("the picture cannot be encoded"));
    QString error;
    if (!SaveFileContents(FileSpec, encoded.data(), &error))
        return FileCannotBeSaved(FileSpec, error);
    return {};
}

TFileOutcome WriteGraphFile(TGraphFileType GraphFileType, const QString &FileSpec) {
    return WriteImageFile(GraphBitmap, GraphFileType, FileSpec);
}
