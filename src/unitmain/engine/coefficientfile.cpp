// SPDX-License-Identifier: GPL-3.0-or-later
// The coefficient-set CSV file: reading with the separator search and the line-count acceptance,
// converting the texts into the user-defined set, and writing the current set.
#include "unitmain/engine/coefficientfile.h"

#include "unitmain/engine/coefficients.h"
#include "unitmain/engine/exactfunction.h"
#include "unitmain/engine/numbertext.h"
#include "unitmain/engine/texts.h"
#include "unitmain/engine/mainnotices.h"
#include "platform/readfile.h"
#include "StdUnits/UnitCharConv/unitcharconv.h"

#include <QIODevice>
#include <QList>

#include <algorithm>
#include <cmath>

namespace {

// The header line: the texts of the coefficient grid's title row.
constexpr std::array<const char *, 3> HeaderTexts{"  i", "       a[i]", "       b[i]"};

// The separators in the order a file is tried with when the configured one does not fit.
constexpr std::array<char, 4> SeparatorSearchOrder{';', ',', '|', '\t'};

constexpr qint64 ReadChunkSize = 64 * 1024;

// The load error is German in every language.
const char *const LoadErrorCaption = "Fehler";
const char *const LoadErrorText = "Fehler beim Laden der Koeffizientendatei";

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }
bool IsControlOtherThanTab(char c) { return static_cast<unsigned char>(c) < 32 && c != '\t'; }

// Counts, as the bytes come, the lines that hold more than blanks and control characters; CR, LF and
// CR LF all end a line, and the empty lines between CR and LF are not counted.
class TLineCounter {
public:
    void Feed(QByteArrayView bytes) {
        for (const char c : bytes) {
            if (c == '\r' || c == '\n') {
                FCount += FHasContent ? 1 : 0;
                FHasContent = false;
            } else if (!IsBlankOrControl(c)) {
                FHasContent = true;
            }
        }
    }
    int Count() const { return FCount + (FHasContent ? 1 : 0); }

private:
    int FCount = 0;
    bool FHasContent = false;
};

// The lines that count: every line that holds more than blanks and control characters. False as soon
// as there are more than the expected number.
bool ContentLines(QByteArrayView bytes, int expected, QList<QByteArrayView> &lines) {
    lines.reserve(expected);
    const char *const data = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype start = 0;
    bool hasContent = false;
    for (qsizetype p = 0; p < n; ++p) {
        const char c = data[p];
        if (c == '\r' || c == '\n') {
            if (hasContent) {
                if (lines.size() == expected)
                    return false;
                lines << QByteArrayView(data + start, p - start);
            }
            start = p + 1;
            hasContent = false;
        } else if (!hasContent && !IsBlankOrControl(c)) {
            hasContent = true;
        }
    }
    if (hasContent) {
        if (lines.size() == expected)
            return false;
        lines << QByteArrayView(data + start, n - start);
    }
    return true;
}

// The separators to try, the configured one first.
QList<char> SeparatorCandidates(char configured) {
    QList<char> candidates{configured};
    for (const char separator : SeparatorSearchOrder)
        if (separator != configured)
            candidates << separator;
    return candidates;
}

void AppendLine(QByteArray &out, const QString &index, const QString &a, const QString &b, char separator) {
    AppendCsvField(out, index.toUtf8(), separator);
    out += separator;
    AppendCsvField(out, a.toUtf8(), separator);
    out += separator;
    AppendCsvField(out, b.toUtf8(), separator);
    out += "\r\n";
}

// Appends a field's text: the raw text between its quotes has every doubled quote as one.
void AppendFieldText(QByteArray &out, QByteArrayView raw, bool quoted) {
    if (!quoted) {
        out += raw;
        return;
    }
    for (qsizetype k = 0; k < raw.size(); ++k) {
        out += raw[k];
        if (raw[k] == '"')
            ++k; // the second quote of the pair
    }
}

// Splits a line by the reading rules and hands the first three fields to keep(index, raw, quoted):
// raw is the field as it stands in the line, for a quoted field the text between its quotes with
// its quotes still doubled. Returns the number of fields.
template <typename TKeep>
int SplitCsvFields(QByteArrayView line, char separator, TKeep &&keep) {
    const qsizetype n = line.size();
    int count = 0;
    if (n == 0)
        return count;
    qsizetype p = 0;
    for (;;) {
        if (line[p] == '"') {
            const qsizetype start = ++p;
            while (p < n) {
                if (line[p] == '"') {
                    if (p + 1 < n && line[p + 1] == '"') {
                        p += 2;
                        continue;
                    }
                    break;
                }
                ++p;
            }
            if (count < 3)
                keep(count, line.sliced(start, p - start), true);
            if (p < n)
                ++p; // the closing quote
        } else {
            const qsizetype start = p;
            while (p < n && line[p] != separator && !IsControlOtherThanTab(line[p]))
                ++p;
            if (count < 3)
                keep(count, line.sliced(start, p - start), false);
        }
        ++count;

        while (p < n && IsBlankOrControl(line[p]) && line[p] != separator)
            ++p;
        if (p >= n)
            break;
        if (line[p] == separator) {
            ++p;
            if (p >= n) {
                if (count < 3)
                    keep(count, QByteArrayView(), false);
                ++count;
                break;
            }
        }
        // Anything else after a closing quote starts a further field right there.
    }
    return count;
}

} // namespace

bool FileNumberTextToDouble(QByteArrayView text, QChar decimalSeparator, char otherSeparator, double &value) {
    // The general way: the first other separator becomes the locale's, then the number fields' rule.
    auto general = [&] {
        QString t = QString::fromUtf8(text);
        if (otherSeparator != 0) {
            const qsizetype at = t.indexOf(QLatin1Char(otherSeparator));
            if (at >= 0)
                t[at] = decimalSeparator;
        }
        return NumberTextToDouble(t, decimalSeparator, value);
    };
    // The same steps on the stack for a short ASCII text with an ASCII separator. The blanks trimmed
    // are those QString::trimmed takes away from an ASCII text.
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    qsizetype first = 0, last = text.size();
    while (first < last && isSpace(text[first]))
        ++first;
    while (last > first && isSpace(text[last - 1]))
        --last;
    constexpr qsizetype MaxFastLength = 63;
    const qsizetype n = last - first;
    if (n < 1 || n > MaxFastLength || decimalSeparator.unicode() >= 128)
        return general();
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 128)
            return general();
    const char decimal = char(decimalSeparator.unicode());
    const char localeOther = decimal == '.' ? ',' : '.';
    char t[MaxFastLength + 1];
    bool otherReplaced = false;
    for (qsizetype k = 0; k < n; ++k) {
        t[k] = text[first + k];
        if (!otherReplaced && otherSeparator != 0 && t[k] == otherSeparator) {
            t[k] = decimal;
            otherReplaced = true;
        }
    }
    // Valid with its first "," read as "."; then no separator of the other kind may stand in it.
    char check[MaxFastLength + 1];
    std::copy(t, t + n, check);
    if (char *comma = std::find(check, check + n, ','); comma != check + n)
        *comma = '.';
    if (!IsDecimalNumber(QByteArrayView(check, n)) || std::find(t, t + n, localeOther) != t + n)
        return false;
    std::replace(t, t + n, decimal, '.');
    const char *begin = t[0] == '+' ? t + 1 : t;
    double converted = 0;
    const auto [end, error] = UnitCharConv::FromChars(begin, t + n, converted);
    // Out of range, and numbers too small to be normal, take the general way, which refuses what a
    // double cannot hold.
    if (error != std::errc() || end != t + n || (converted != 0 && !std::isnormal(converted)))
        return general();
    value = converted + 0.0;
    return true;
}

void AppendCsvField(QByteArray &out, QByteArrayView field, char separator) {
    const bool quoted = std::any_of(field.begin(), field.end(),
                                    [separator](char c) { return IsBlankOrControl(c) || c == '"' || c == separator; });
    if (!quoted) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

TCsvLineFields SplitCsvLine(QByteArrayView line, char separator) {
    TCsvLineFields result;
    result.Count = SplitCsvFields(line, separator, [&result](int index, QByteArrayView raw, bool quoted) {
        AppendFieldText(result.Fields[index], raw, quoted);
    });
    return result;
}

TFourierCoefficientSetFileTexts ReadFourierCoefficientSetTexts(QByteArrayView bytes, char separator) {
    TFourierCoefficientSetFileTexts texts;
    if (bytes.size() > MaxFourierCoefficientSetFileSize)
        return texts;
    QList<QByteArrayView> lines;
    if (!ContentLines(bytes, FourierCoefficientSetFileMaxLineCount, lines) ||
        lines.size() < FourierCoefficientSetFileDataLineCount)
        return texts;
    // The line count does not depend on the separator; the first line's fields, and with them whether
    // it is a header line, do.
    int first = 0;
    for (const char candidate : SeparatorCandidates(separator)) {
        QByteArray index;
        const int fields = SplitCsvFields(lines.first(), candidate, [&index](int field, QByteArrayView raw, bool quoted) {
            if (field == 0)
                AppendFieldText(index, raw, quoted);
        });
        first = IsDecimalNumber(QByteArrayView(index.trimmed())) ? 0 : 1;
        if (fields == 3 && lines.size() - first == FourierCoefficientSetFileDataLineCount) {
            texts.Separator = candidate;
            texts.Accepted = true;
            break;
        }
    }
    if (!texts.Accepted)
        return texts;

    // The a and b texts go one after the other into one piece of memory.
    texts.Texts.reserve(bytes.size());
    for (int i = 0; i <= NMax; ++i) {
        texts.ASpan[i] = texts.BSpan[i] = {texts.Texts.size(), 0};
        SplitCsvFields(lines[first + i], texts.Separator, [&](int index, QByteArrayView raw, bool quoted) {
            if (index == 0)
                return;
            auto &span = (index == 1 ? texts.ASpan : texts.BSpan)[i];
            span.Start = texts.Texts.size();
            AppendFieldText(texts.Texts, raw, quoted);
            span.Length = texts.Texts.size() - span.Start;
        });
    }
    return texts;
}

TFourierCoefficientSetFileTexts ReadFourierCoefficientSetTexts(QIODevice &device, char separator) {
    if (!device.isSequential() && device.size() - device.pos() > MaxFourierCoefficientSetFileSize)
        return {};
    // Read in chunks and stop as soon as the file can no longer be accepted: a line too many, or more
    // bytes than any coefficient file has.
    QByteArray bytes;
    TLineCounter counter;
    for (;;) {
        const qsizetype oldSize = bytes.size();
        const qint64 wanted = std::min<qint64>(ReadChunkSize, MaxFourierCoefficientSetFileSize + 1 - oldSize);
        bytes.resize(oldSize + wanted);
        const qint64 got = device.read(bytes.data() + oldSize, wanted);
        if (got < 0)
            return {};
        bytes.resize(oldSize + got);
        if (bytes.size() > MaxFourierCoefficientSetFileSize)
            return {};
        counter.Feed(QByteArrayView(bytes).sliced(oldSize));
        if (counter.Count() > FourierCoefficientSetFileMaxLineCount)
            return {};
        if (got == 0)
            break;
    }
    return ReadFourierCoefficientSetTexts(QByteArrayView(bytes), separator);
}

int TakeFourierCoefficientSetTexts(const TFourierCoefficientSetFileTexts &texts) {
    const QChar localeSeparator = MainWindow.MyFormatSettings.DecimalSeparator;
    const char otherSeparator = Editor.OtherDecimalSeparator;
    int failures = 0;
    auto convert = [&](QByteArrayView text, double fallback) {
        double value = 0;
        if (FileNumberTextToDouble(text, localeSeparator, otherSeparator, value))
            return value;
        ++failures;
        return fallback;
    };
    auto &c = Coefficients;
    c.ForeFactorUser = convert(texts.B(0), 1.0);
    c.AUser[0] = convert(texts.A(0), 0);
    for (int i = 1; i <= NMax; ++i) {
        c.AUser[i] = convert(texts.A(i), 0);
        c.BUser[i] = convert(texts.B(i), 0);
    }
    return failures;
}

QByteArray FourierCoefficientSetFileBytes() {
    const char separator = Settings.CsvSeparatorChar;
    const auto &c = Coefficients;
    QByteArray out;
    out.reserve(64 * 1024);
    if (Settings.CsvFilesContainHeaderLineFlag)
        AppendLine(out, QLatin1String(HeaderTexts[0]), QLatin1String(HeaderTexts[1]), QLatin1String(HeaderTexts[2]),
                   separator);
    // The b field of i = 0 carries the fore factor; there is no b[0].
    AppendLine(out, QString::asprintf("%4d", 0), FormattedFloatStr(c.A[0]), FormattedFloatStr(c.ForeFactor), separator);
    for (int i = 1; i <= NMax; ++i)
        AppendLine(out, QString::asprintf("%4d", i), FormattedFloatStr(c.A[i]), FormattedFloatStr(c.B[i]), separator);
    return out;
}

bool WriteFourierCoefficientSet(QIODevice &device) {
    const QByteArray bytes = FourierCoefficientSetFileBytes();
    return device.write(bytes) == bytes.size();
}

bool FourierCoefficientSetFileExists(const QString &FileSpec) { return Platform::FileNameExists(FileSpec); }

TFourierCoefficientSetFileType FourierCoefficientSetFileTypeOfExtension(const QString &extension) {
    return extension.compare(QLatin1String(".csv"), Qt::CaseInsensitive) == 0 ? FourierCoefficientSetFileTypeCsv
                                                                                : InvalidFourierCoefficientSetFileType;
}

TFileOutcome ReadFourierCoefficientSetFile(const QString &FileSpec) {
    TFileOutcome outcome;
    const TFileLocation &file = Files.FourierCoefficientSetFile;
    QString &userName = FourierCoefficientSetName[FourierCoefficientSetUserFunction][Language];
    auto showTitle = [&userName] {
        Announce(&TMainListener::WindowTitleChanged,
                 QStringLiteral(" ") + ApplicationTitle[Language] + QStringLiteral(" - ") + userName);
    };

    const Platform::TReadFileResult in = file.Ext == QLatin1String(".csv")
                                             ? Platform::ReadRegularFile(FileSpec, MaxFourierCoefficientSetFileSize)
                                             : Platform::TReadFileResult{Platform::TReadFileStatus::Missing, {}, {}};
    if (in.Status == Platform::TReadFileStatus::Missing) {
        outcome.DefaultBeeps = 1;
        showTitle();
        return outcome;
    }
    // A FIFO, a device, a folder or a huge file is refused like a file of the wrong content.
    TFourierCoefficientSetFileTexts texts;
    if (in.Status == Platform::TReadFileStatus::Read)
        texts = ReadFourierCoefficientSetTexts(QByteArrayView(in.Bytes), Settings.CsvSeparatorChar);
    if (!texts.Accepted) {
        // The user-defined set, its name and the title stay as they are: a file picked by mistake
        // must not cost the coefficients typed so far.
        outcome = FileErrorMessage(QString::fromLatin1(LoadErrorText) + QStringLiteral("\r\n") + FileSpec,
                                   QString::fromLatin1(LoadErrorCaption));
        outcome.Refused = true;
        return outcome;
    }
    userName = file.Name + file.Ext;
    Coefficients.FourierCoefficientSetFileLoaded = true;
    UserExactFunction.reset(); // the set comes from the file now: f is unknown
    showTitle();
    outcome.DefaultBeeps = TakeFourierCoefficientSetTexts(texts);
    return outcome;
}

TFileOutcome WriteFourierCoefficientSetFile(const QString &FileSpec) {
    TFileOutcome outcome;
    const TFileLocation &file = Files.FourierCoefficientSetFile;
    if (file.Ext != QLatin1String(".csv")) {
        outcome.DefaultBeeps = 1;
        return outcome;
    }
    QString error;
    const bool written = SaveFileContents(FileSpec, FourierCoefficientSetFileBytes(), &error);
    auto &c = Coefficients;
    if (written) {
        c.FourierCoefficientSetFileLoaded = true;
        UpdateUserFunctionName(Language);
        Announce(&TMainListener::WindowTitleChanged,
                 QStringLiteral(" ") + ApplicationTitle[Language] + QStringLiteral(" - ") + file.Name + file.Ext);
    } else {
        outcome = FileCannotBeSaved(FileSpec, error);
        c.FourierCoefficientSetFileLoaded = false;
    }
    return outcome;
}
