// SPDX-License-Identifier: GPL-3.0-or-later
// UnitIniFiles: the settings file's format in memory, and its loading and atomic saving. Each module of
// the program that keeps settings (main window, settings dialog, debug window) reads its keys from a
// TIniFile and writes them into one, leaving every other section, key and line as it found it.
//
// The rules:
//   - "[Name]" opens a section; "Key=Value" is a key; blank lines are dropped and one blank line is
//     written between sections; other lines (comments starting with ";" or "#", anything without "=")
//     and lines before the first section are kept in place as they are.
//   - Section and key names compare without regard to case; blanks (every character up to the space)
//     around names and values are ignored on reading. A section that occurs twice is read as one.
//   - Integers are written in decimal; a value that is not a valid 32-bit integer (decimal with an
//     optional sign, or hexadecimal after "$" or "0x") reads as the default.
//   - Booleans are written as 1 or 0; a value starting with "1" reads as true, any other non-empty value
//     as false, an empty one as the default.
//   - Writing a key keeps its place (and spelling) when it exists, else appends it to its section; a new
//     section is appended to the file. Lines end in CR LF; CR LF, LF and CR all end a line on reading.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <functional>
#include <vector>

class TIniFile {
public:
    TIniFile() = default;
    // Reads the file's bytes (UTF-8, with or without byte order mark).
    explicit TIniFile(const QByteArray &bytes);

    // The whole file as it is written: UTF-8, CR LF line ends.
    QByteArray ToBytes() const;

    bool SectionExists(QStringView section) const;
    bool ValueExists(QStringView section, QStringView key) const;

    QString ReadString(QStringView section, QStringView key, const QString &defaultValue) const;
    int ReadInteger(QStringView section, QStringView key, int defaultValue) const;
    bool ReadBool(QStringView section, QStringView key, bool defaultValue) const;

    // A value that holds a line break cannot stay on its line and is written empty.
    void WriteString(QStringView section, QStringView key, const QString &value);
    void WriteInteger(QStringView section, QStringView key, int value);
    void WriteBool(QStringView section, QStringView key, bool value);

private:
    // Every name, value and kept line is a piece of Text: the file as read, followed by what was written
    // since. Reading a file thus copies it once, not line by line.
    struct TPiece {
        qsizetype Start = 0;
        qsizetype Length = 0;
    };
    struct TEntry {
        TPiece Key;  // empty for a kept line
        TPiece Text; // the value, or the kept line as it was
    };
    struct TSection {
        TPiece Name;
        bool HasHeader = true; // false only for the lines before the first section
        std::vector<TEntry> Entries;
    };

    QStringView View(TPiece piece) const { return QStringView(Text).sliced(piece.Start, piece.Length); }
    TPiece Append(QStringView text);
    void WriteText(QStringView section, QStringView key, QStringView value);
    // The index of the section of that name (blanks trimmed), −1 when there is none.
    std::ptrdiff_t FindSection(QStringView name) const;
    const TEntry *FindEntry(QStringView section, QStringView key) const;
    // The section of that name, appended when there is none; nameInText when the name is a piece of
    // Text already.
    TSection &SectionForWriting(QStringView section, const TPiece *nameInText = nullptr);

    QString Text;
    std::vector<TSection> Sections;
    // Only a file with many sections is searched through an index (case-folded name → position).
    static constexpr std::size_t FewSections = 32;
    QHash<QString, std::size_t> SectionIndex;
};

// Converts a settings value to an integer by the rules above; false when it is none.
bool ParseIniInteger(QStringView text, int &value);

enum class TIniFileLoadStatus {
    Loaded,
    Missing,    // no file of that name: every key reads as its default
    Unreadable, // the file exists but could not be read, or it is no settings file
};

// A settings file holds a few kilobytes. A larger one is no settings file of this program, and a FIFO, a
// device or a folder in its place none either: they are not read, and the file is kept as it is.
constexpr qint64 MaxIniFileSize = 1024 * 1024;

// Loads the file named spec into ini (an empty ini when it is missing or unreadable); why it could not
// be read goes into error when one is given.
TIniFileLoadStatus LoadIniFile(const QString &spec, TIniFile &ini, QString *error = nullptr);

struct TIniFileWriteResult {
    bool Written = true;
    QString Error; // why it was not, when it was not
};

// Replaces the file named spec by ini in one step: a crash or a full disk while writing leaves the
// previous file as it was.
TIniFileWriteResult SaveIniFile(const TIniFile &ini, const QString &spec);

// What every module's writer does: load the whole file, let update change the module's keys, write the
// whole file back. An existing file that cannot be read is not replaced, so that the other modules'
// settings in it are not lost.
TIniFileWriteResult UpdateIniFile(const QString &spec, const std::function<void(TIniFile &)> &update);
// The same, but an existing file is replaced only when update changes it.
TIniFileWriteResult UpdateIniFileWhenChanged(const QString &spec, const std::function<void(TIniFile &)> &update);
