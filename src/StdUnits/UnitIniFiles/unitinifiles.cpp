// SPDX-License-Identifier: GPL-3.0-or-later
// UnitIniFiles: parsing, composing, loading and saving the settings file.
#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include "platform/readfile.h"
#include "platform/storage.h"
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"

#include <QSaveFile>

#include <algorithm>
#include <limits>

namespace {

// Blanks in the sense of the settings file: every character up to the space, tabs and stray control
// characters included.
bool IsBlank(QChar c) { return c.unicode() <= u' '; }

// Returns a view into the same characters, not a copy; the parser relies on this when it turns
// such views into offsets in Text. A text of blanks only gives an empty view.
QStringView TrimBlanks(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

// The form under which SectionIndex keeps a name, so that lookups there ignore case as SameName
// does in the linear search.
QString SectionKey(QStringView name) { return name.toString().toCaseFolded(); }

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool HasLineBreak(QStringView text) { return text.contains(u'\n') || text.contains(u'\r'); }

// Gives −1 for a character that is no hexadecimal digit. ParseIniInteger uses it for decimal text
// too and refuses digits of 10 and more itself.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

// Sets value only on success. The sign comes before the base mark, so "-$10" gives −16 while
// "$-10" is refused.
bool ParseIniInteger(QStringView text, int &value) {
    QStringView t = TrimBlanks(text);
    bool negative = false;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        negative = t.front() == u'-';
        t = t.sliced(1);
    }
    if (t.isEmpty())
        return false;

    // Hexadecimal values cover all 32 bits, so that "$FFFFFFFF" is −1, as colour values are written
    // in hexadecimal; decimal values must fit the signed range.
    int base = 10;
    if (t.front() == u'$') {
        base = 16;
        t = t.sliced(1);
    } else if (t.size() > 2 && t[0] == u'0' && (t[1] == u'x' || t[1] == u'X')) {
        base = 16;
        t = t.sliced(2);
    }
    if (t.isEmpty())
        return false;

    // A negative decimal may be one larger in magnitude, which lets −2147483648 through while
    // 2147483648 is refused.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull
                                           : std::uint64_t(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    for (const QChar c : t) {
        const int digit = HexDigit(c);
        if (digit < 0 || digit >= base)
            return false;
        // The limit is checked after each digit, so the magnitude is below 2^32 before the next
        // step and the 64-bit product cannot overflow, however long the text is.
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return false;
    }
    // The negation is done on unsigned numbers and cut to 32 bits: 5 with a minus becomes
    // 0xFFFFFFFB, which is −5 as an int.
    const auto bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    value = static_cast<int>(bits);
    return true;
}

// Decodes the bytes into Text once, then splits it into lines and stores names, keys and values as
// offset and length in Text instead of copies. Text must not change during the loop, because the
// view it runs over points into it.
TIniFile::TIniFile(const QByteArray &bytes) {
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    Text = QString::fromUtf8(data);
    const QStringView text(Text);

    auto piece = [&text](QStringView part) { return TPiece{part.data() - text.data(), part.size()}; };
    TSection *current = nullptr;
    bool content = false;
    qsizetype start = 0;
    const qsizetype size = text.size();
    // The next LF and CR at or after start (size when there is none), each searched for again only
    // once passed.
    qsizetype nextLF = -1;
    qsizetype nextCR = -1;
    auto next = [&text, size](char16_t c, qsizetype from) {
        const qsizetype found = text.indexOf(QChar(c), from);
        return found < 0 ? size : found;
    };
    while (start < size) {
        if (nextLF < start)
            nextLF = next(u'\n', start);
        if (nextCR < start)
            nextCR = next(u'\r', start);
        const qsizetype end = std::min(nextLF, nextCR);
        QStringView line = text.sliced(start, end - start);
        // CR LF counts as one line end, a lone CR or LF as one each: in "a\r\nb" the CR is at 1
        // and the LF at 2, so the next line starts at 3. On a last line without a line end, both
        // positions are size and start passes it, which ends the loop.
        start = end + (end == nextCR && nextLF == end + 1 ? 2 : 1);
        // A byte order mark counts as one also after blank lines, where it would otherwise become
        // the first character of the file as written.
        while (!content && line.startsWith(QChar(0xFEFF)))
            line = line.sliced(1);

        // Blank lines are dropped here; ToBytes puts its own between sections.
        const QStringView trimmed = TrimBlanks(line);
        if (trimmed.isEmpty())
            continue;
        content = true;
        if (trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']') {
            const QStringView name = TrimBlanks(trimmed.sliced(1, trimmed.size() - 2));
            const TPiece namePiece = piece(name);
            // A header whose name was seen before continues that section, so repeated sections
            // merge into the first. Passing the piece keeps SectionForWriting from appending to
            // Text, which could move the characters being parsed.
            current = &SectionForWriting(name, &namePiece);
            continue;
        }
        if (!current) {
            // Lines before the first header go into a section without a header, which can only be
            // the first one.
            Sections.push_back(TSection{{}, false, {}});
            current = &Sections.back();
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        const bool comment = trimmed.front() == u';' || trimmed.front() == u'#';
        // The key ends at the first equals sign, so "a=b=c" is key a with the value "b=c". Lines
        // that give no key are kept whole and untrimmed under an empty key, which is how the other
        // methods tell them apart.
        const QStringView key = equals < 0 ? QStringView() : TrimBlanks(trimmed.first(equals));
        // Only a line within a section can hold a key that the program reads.
        if (comment || key.isEmpty() || !current->HasHeader)
            current->Entries.push_back(TEntry{{}, piece(line)});
        else
            current->Entries.push_back(TEntry{piece(key), piece(TrimBlanks(trimmed.sliced(equals + 1)))});
    }
}

// Lays the file out anew, with CR LF line ends, one blank line between sections and no blanks
// around keys and values. Comments and lines without a key come out in their old places within the
// section.
QByteArray TIniFile::ToBytes() const {
    qsizetype size = 0;
    for (const TSection &section : Sections) {
        // Two brackets and two line ends make the 6 characters, an equals sign and a line end the
        // 3 below, so the sum is enough for the whole text.
        size += section.Name.Length + 6;
        for (const TEntry &entry : section.Entries)
            size += entry.Key.Length + entry.Text.Length + 3;
    }
    QString text;
    text.reserve(size);
    bool first = true;
    for (const TSection &section : Sections) {
        if (!first)
            text += QLatin1String("\r\n");
        first = false;
        if (section.HasHeader) {
            text += u'[';
            text += View(section.Name);
            text += QLatin1String("]\r\n");
        }
        for (const TEntry &entry : section.Entries) {
            if (entry.Key.Length > 0) {
                text += View(entry.Key);
                text += u'=';
            }
            text += View(entry.Text);
            text += QLatin1String("\r\n");
        }
    }
    return text.toUtf8();
}

// A replaced value stays in Text unreferenced. Existing pieces remain valid because they are
// offsets, but a view taken before the append may not.
TIniFile::TPiece TIniFile::Append(QStringView text) {
    const TPiece piece{Text.size(), text.size()};
    Text += text;
    return piece;
}

bool TIniFile::SectionExists(QStringView section) const { return FindSection(TrimBlanks(section)) >= 0; }

bool TIniFile::ValueExists(QStringView section, QStringView key) const { return FindEntry(section, key) != nullptr; }

// Expects a trimmed name and returns a position in Sections, or −1. Up to FewSections sections are
// compared one by one; beyond that the index answers. The section without a header is found by
// neither way.
std::ptrdiff_t TIniFile::FindSection(QStringView name) const {
    if (Sections.size() <= FewSections) {
        for (std::size_t i = 0; i < Sections.size(); ++i)
            if (Sections[i].HasHeader && SameName(View(Sections[i].Name), name))
                return std::ptrdiff_t(i);
        return -1;
    }
    const auto found = SectionIndex.constFind(SectionKey(name));
    return found == SectionIndex.constEnd() ? -1 : std::ptrdiff_t(*found);
}

const TIniFile::TEntry *TIniFile::FindEntry(QStringView section, QStringView key) const {
    const std::ptrdiff_t found = FindSection(TrimBlanks(section));
    if (found < 0)
        return nullptr;
    const QStringView name = TrimBlanks(key);
    // The first of several equal keys wins, as in WriteText. The length test keeps an empty name
    // from matching a comment line.
    for (const TEntry &entry : Sections[found].Entries)
        if (entry.Key.Length > 0 && SameName(View(entry.Key), name))
            return &entry;
    return nullptr;
}

// Finds the section or adds it at the end. The returned reference points into Sections and holds
// only until another section is added.
TIniFile::TSection &TIniFile::SectionForWriting(QStringView section, const TPiece *nameInText) {
    const QStringView name = TrimBlanks(section);
    const std::ptrdiff_t found = FindSection(name);
    if (found >= 0)
        return Sections[found];
    const TPiece piece = nameInText ? *nameInText : Append(name);
    Sections.push_back(TSection{piece, true, {}});
    // The index is built once, when the count first passes FewSections, and then extended with
    // each new section. FindSection switches over at the same count, so the two conditions must
    // change together.
    if (Sections.size() == FewSections + 1) {
        for (std::size_t i = 0; i < Sections.size(); ++i)
            if (Sections[i].HasHeader && !SectionIndex.contains(SectionKey(View(Sections[i].Name))))
                SectionIndex.insert(SectionKey(View(Sections[i].Name)), i);
    } else if (Sections.size() > FewSections) {
        SectionIndex.insert(SectionKey(View(piece)), Sections.size() - 1);
    }
    return Sections.back();
}

QString TIniFile::ReadString(QStringView section, QStringView key, const QString &defaultValue) const {
    const TEntry *entry = FindEntry(section, key);
    return entry ? View(entry->Text).toString() : defaultValue;
}

int TIniFile::ReadInteger(QStringView section, QStringView key, int defaultValue) const {
    const TEntry *entry = FindEntry(section, key);
    int value = 0;
    // A text that is no valid number counts as a missing key.
    return entry && ParseIniInteger(View(entry->Text), value) ? value : defaultValue;
}

bool TIniFile::ReadBool(QStringView section, QStringView key, bool defaultValue) const {
    const TEntry *entry = FindEntry(section, key);
    if (!entry || entry->Text.Length == 0)
        return defaultValue;
    // Only the first character counts: "1" and "10" are true, "0" and "true" are false.
    return View(entry->Text).front() == u'1';
}

void TIniFile::WriteString(QStringView section, QStringView key, const QString &value) {
    WriteText(section, key, value);
}

void TIniFile::WriteText(QStringView section, QStringView key, QStringView value) {
    // A line break would split the value into further lines at the next reading, so such a value
    // is stored as empty.
    const QStringView text = HasLineBreak(value) ? QStringView() : value;
    TSection &target = SectionForWriting(section);
    const QStringView name = TrimBlanks(key);
    for (TEntry &entry : target.Entries) {
        if (entry.Key.Length > 0 && SameName(View(entry.Key), name)) {
            // An unchanged value is not appended again, so writing the same settings repeatedly
            // does not enlarge Text.
            if (View(entry.Text) != text)
                entry.Text = Append(text);
            return;
        }
    }
    const TPiece keyPiece = Append(name);
    target.Entries.push_back(TEntry{keyPiece, Append(text)});
}

// Written digit by digit into a buffer of its own: the writers set dozens of numbers each time.
void TIniFile::WriteInteger(QStringView section, QStringView key, int value) {
    // Filled from the end; the longest result, "-2147483648", takes 11 of the 12 places.
    char16_t digits[12];
    qsizetype first = 12;
    // Subtracting as unsigned also gives the magnitude of the smallest int, whose negation does
    // not fit an int.
    std::uint32_t magnitude = value < 0 ? 0u - std::uint32_t(value) : std::uint32_t(value);
    // Runs at least once, so that 0 is written as "0".
    do {
        digits[--first] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[--first] = u'-';
    WriteText(section, key, QStringView(digits + first, 12 - first));
}

void TIniFile::WriteBool(QStringView section, QStringView key, bool value) {
    WriteText(section, key, value ? QStringView(u"1") : QStringView(u"0"));
}

TIniFileLoadStatus LoadIniFile(const QString &spec, TIniFile &ini, QString *error) {
    // Emptied first, so that after Missing or Unreadable the caller holds an empty file and not
    // its earlier contents.
    ini = TIniFile();
    const Platform::TReadFileResult file = Platform::ReadRegularFile(spec, MaxIniFileSize);
    if (error)
        *error = file.Error;
    switch (file.Status) {
    case Platform::TReadFileStatus::Read: ini = TIniFile(file.Bytes); return TIniFileLoadStatus::Loaded;
    case Platform::TReadFileStatus::Missing: return TIniFileLoadStatus::Missing;
    default: return TIniFileLoadStatus::Unreadable;
    }
}

// QSaveFile replaces the target only in commit, so a failed open or write leaves the old file in
// place. KeepWrittenFile is called only once the commit has succeeded.
TIniFileWriteResult SaveIniFile(const TIniFile &ini, const QString &spec) {
    RemoveStaleSaveFiles(spec);
    QSaveFile file(spec);
    if (!file.open(QIODevice::WriteOnly))
        return {false, file.errorString()};
    const QByteArray bytes = ini.ToBytes();
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit())
        return {false, file.errorString()};
    Platform::KeepWrittenFile(spec);
    return {};
}

namespace {
TIniFileWriteResult Update(const QString &spec, const std::function<void(TIniFile &)> &update, bool onlyWhenChanged) {
    TIniFile ini;
    QString error;
    const TIniFileLoadStatus status = LoadIniFile(spec, ini, &error);
    // ini is empty here, and saving it would replace the existing file by one holding only what
    // update writes. A missing file goes on and is created.
    if (status == TIniFileLoadStatus::Unreadable)
        return {false, error};
    // An empty before skips the comparison below: a missing file, or one without content, is saved
    // even when update changes nothing. Both sides are compared as ToBytes composes them, so a
    // file that differs from that layout only in blank lines or line ends is not rewritten.
    const QByteArray before = onlyWhenChanged && status == TIniFileLoadStatus::Loaded ? ini.ToBytes() : QByteArray();
    update(ini);
    if (!before.isEmpty() && ini.ToBytes() == before)
        return {};
    return SaveIniFile(ini, spec);
}
} // namespace

TIniFileWriteResult UpdateIniFile(const QString &spec, const std::function<void(TIniFile &)> &update) {
    return Update(spec, update, false);
}

TIniFileWriteResult UpdateIniFileWhenChanged(const QString &spec, const std::function<void(TIniFile &)> &update) {
    return Update(spec, update, true);
}
