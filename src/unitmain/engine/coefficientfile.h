// SPDX-License-Identifier: GPL-3.0-or-later
// The coefficient-set CSV file: 1000 lines of index, a[i] and b[i] (the fore factor c in the b field of
// i = 0), with an optional header line. The main window's open and save buttons and the start-up use
// it; the readers also take plain bytes, for the fuzzer and the benchmarks.
#pragma once

#include "unitmain/engine/fileoutcome.h"
#include "unitmain/engine/state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

class QIODevice;

// The largest coefficient file the program writes holds 1000 lines of three numbers of at most 323
// characters each (about 660 KB). Anything far larger is refused unread.
constexpr qint64 MaxFourierCoefficientSetFileSize = 4 * 1024 * 1024;

// A coefficient file holds one data line per coefficient index, after one header line or none.
constexpr int FourierCoefficientSetFileDataLineCount = NMax + 1;
constexpr int FourierCoefficientSetFileMaxLineCount = FourierCoefficientSetFileDataLineCount + 1;

// Appends a field of a CSV line: in double quotes, its quotes doubled, when it holds a character of
// code 32 or below, a double quote or the separator; bare otherwise. Every CSV file of the program
// is written so.
void AppendCsvField(QByteArray &out, QByteArrayView field, char separator);

// One line split by the reading rules: the first three fields (missing ones empty) and how many
// fields the line has in all.
struct TCsvLineFields {
    std::array<QByteArray, 3> Fields;
    int Count = 0;
};

// Splits a line into fields with the separator and the double quote as quote character: a quoted field
// runs to its closing quote (doubled quotes inside stand for one, a missing closing quote lets it run
// to the end of the line); any other field runs up to the next separator or control character other
// than TAB, blanks included. After each field, characters of code 32 or below other than the separator
// are skipped, then one separator; a line ending in the separator has an empty last field.
TCsvLineFields SplitCsvLine(QByteArrayView line, char separator);

// The texts of an accepted file, as UTF-8: A(i) and B(i) for i = 0..999, B(0) holding the fore
// factor c. They lie one after the other in Texts.
struct TFourierCoefficientSetFileTexts {
    struct TSpan {
        qsizetype Start = 0;
        qsizetype Length = 0;
    };
    bool Accepted = false;
    char Separator = 0; // the separator under which the file was accepted
    QByteArray Texts;
    std::array<TSpan, NMax + 1> ASpan{};
    std::array<TSpan, NMax + 1> BSpan{};

    QByteArrayView A(int i) const { return QByteArrayView(Texts).sliced(ASpan[i].Start, ASpan[i].Length); }
    QByteArrayView B(int i) const { return QByteArrayView(Texts).sliced(BSpan[i].Start, BSpan[i].Length); }
};

// Reads a coefficient file. Lines are split at CR, LF or CR LF; lines holding only blanks and control
// characters are dropped. A first line whose index field is no number is the header line; the file is
// accepted when its first line has exactly 3 fields and 1000 data lines follow the header line, or
// stand alone without one, first under the given separator, then under ";", ",", "|" and TAB in this
// order. Whether the settings ask for a header line does not matter: they decide only what is written,
// so every file the program wrote loads again. A device is read only as far as a file can still be
// accepted: it is refused as soon as it has a line too many or is larger than
// MaxFourierCoefficientSetFileSize, so a huge or binary file never fills memory.
TFourierCoefficientSetFileTexts ReadFourierCoefficientSetTexts(QIODevice &device, char separator);
TFourierCoefficientSetFileTexts ReadFourierCoefficientSetTexts(QByteArrayView bytes, char separator);

// Converts one number text of a file (UTF-8): its first otherSeparator becomes the locale's decimal
// separator, then it must be a decimal number in the locale's format (trimmed, no separator of the
// other kind, a finite double). False when it is not; value is then untouched.
bool FileNumberTextToDouble(QByteArrayView text, QChar decimalSeparator, char otherSeparator, double &value);

// Makes the texts of an accepted file the user-defined set: in every a and b text the first
// OtherDecimalSeparator becomes the locale's decimal separator, then each is converted with the
// locale's number format. A text that does not convert gives 0 (the fore factor 1); the result is the
// number of such texts.
int TakeFourierCoefficientSetTexts(const TFourierCoefficientSetFileTexts &texts);

// The current set as a coefficient file with the settings' separator and header flag: every line ends
// with CR LF; a field containing a character of code 32 or below, a double quote or the separator is
// written in double quotes with its quotes doubled.
QByteArray FourierCoefficientSetFileBytes();
// Writes those bytes to a device; false when it takes fewer.
bool WriteFourierCoefficientSet(QIODevice &device);

// The two file operations on the file spec, with every effect on the program state: the user-defined
// set, its name, FourierCoefficientSetFileLoaded and the window title (announced to the window). The
// result says which beeps and messages the window gives. Both take the extension from
// Files.FourierCoefficientSetFile and act only on ".csv" exactly (a default beep otherwise). A file
// the reader refuses or cannot read changes nothing of the program state. The writer goes through a
// QSaveFile, so a failed save leaves an existing file as it was.
TFileOutcome ReadFourierCoefficientSetFile(const QString &FileSpec);
TFileOutcome WriteFourierCoefficientSetFile(const QString &FileSpec);

// True when anything stands under the name FileSpec: a file of any kind, a folder or a link. Only a
// missing name is passed by in silence; anything else that is no coefficient file is refused when read.
bool FourierCoefficientSetFileExists(const QString &FileSpec);

// The type the open and save buttons give an extension: ".csv" compared ignoring case.
TFourierCoefficientSetFileType FourierCoefficientSetFileTypeOfExtension(const QString &extension);
