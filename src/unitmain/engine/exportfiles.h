// SPDX-License-Identifier: GPL-3.0-or-later
// The exports of the graph's popup menu: the function-values CSV file (x and s(x) on the 1001 sample
// points) and the picture of the graph as BMP, PNG, PNM or JPEG. Every file goes through a QSaveFile,
// so a failed export leaves an existing file as it was.
#pragma once

#include "unitmain/engine/coefficientfile.h"
#include "unitmain/engine/state.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class QIODevice;

// A function value as "0.00000000E+000": one digit, the decimal separator, 8 decimals, "E", the
// exponent's sign and at least three exponent digits.
QString FunctionValueText(double value, QChar decimalSeparator);

// The function-values file: the optional header line "x[i]" separator "y[i]" and one line of XFlt[i]
// and YFlt[i] for i = 0..1000 with the settings' separator and the locale's decimal separator, every
// line ended by CR LF. A field is quoted as in the coefficient file, which happens only when the
// decimal separator is the field separator.
QByteArray FunctionValuesFileBytes();
// Writes those bytes to a device; false when it takes fewer.
bool WriteFunctionValues(QIODevice &device);

// Writes the function-values file; a failure asks for the error beep and the message naming the file.
TFileOutcome WriteDataFile(const QString &FileSpec);

// The data file type of an extension: ".csv" compared ignoring case.
TDataFileType DataFileTypeOfExtension(const QString &extension);

// The graph file type of an extension, compared ignoring case: ".bmp", ".png", ".pnm", ".jpg".
TGraphFileType GraphFileTypeOfExtension(const QString &extension);

// The encoder for a picture in a graph file type: "bmp", "png", "jpg", and for PNM the raw bitmap
// "pbm" when the picture holds only black and white, the raw graymap "pgm" when it holds only greys,
// the raw pixmap "ppm" otherwise. Empty for the invalid type.
QByteArray GraphImageFormat(TGraphFileType type, const QImage &image);

// Encodes the picture in the type's format with the encoder's defaults. False when it fails.
bool EncodeGraphImage(QIODevice &device, const QImage &image, TGraphFileType type);

// Writes a picture in the type's format; the invalid type writes nothing. A failure asks for the error
// beep and the message naming the file.
TFileOutcome WriteImageFile(const QImage &image, TGraphFileType type, const QString &FileSpec);
// WriteImageFile with the graph bitmap as last painted.
TFileOutcome WriteGraphFile(TGraphFileType GraphFileType, const QString &FileSpec);
