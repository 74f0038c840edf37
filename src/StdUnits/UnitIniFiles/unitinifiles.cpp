// UnitIniFiles: parsing, composing, loading and saving the settings file.
#include "unitinifiles.h"

#include <QFile>
#include <QSaveFile>

#include <limits>

namespace {

// Blanks in the sense of the settings file: every character up to the space, tabs and stray control
// characters included.
bool IsBlank(QChar c) { return c.unicode() <= u' '; }

QStringView TrimBlanks(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.sliced(first, last - first);
}

QString SectionKey(QStringView name) { return name.toString().toCaseFolded(); }

bool SameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool HasLineBreak(const QString &text) { return text.contains(u'\n') || text.contains(u'\r'); }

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

    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull
                                           : std::uint64_t(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    for (const QChar c : t) {
        const int digit = HexDigit(c);
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return false;
    }
    const auto bits = static_cast<std::uint32_t>(negative ? 0 - magnitude : magnitude);
    value = static_cast<int>(bits);
    return true;
}

TIniFile::TIniFile(const QByteArray &bytes) {
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    const QString text = QString::fromUtf8(data);

    TSection *current = nullptr;
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = QStringView(text).sliced(start, end - start);
        start = end + (end + 1 < size && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);

        const QStringView trimmed = TrimBlanks(line);
        if (trimmed.isEmpty())
            continue;
        if (trimmed.size() >= 2 && trimmed.front() == u'[' && trimmed.back() == u']') {
            const QStringView name = TrimBlanks(trimmed.sliced(1, trimmed.size() - 2));
            current = &SectionForWriting(name);
            continue;
        }
        if (!current) {
            Sections.push_back(TSection{QString(), false, {}});
            current = &Sections.back();
        }
        const qsizetype equals = trimmed.indexOf(u'=');
        const bool comment = trimmed.front() == u';' || trimmed.front() == u'#';
        const QStringView key = equals < 0 ? QStringView() : TrimBlanks(trimmed.first(equals));
        // Only a line within a section can hold a key that the program reads.
        if (comment || key.isEmpty() || !current->HasHeader)
            current->Entries.push_back(TEntry{QString(), line.toString()});
        else
            current->Entries.push_back(TEntry{key.toString(), TrimBlanks(trimmed.sliced(equals + 1)).toString()});
    }
}

QByteArray TIniFile::ToBytes() const {
    QString text;
    bool first = true;
    for (const TSection &section : Sections) {
        if (!first)
            text += QLatin1String("\r\n");
        first = false;
        if (section.HasHeader)
            text += u'[' + section.Name + QLatin1String("]\r\n");
        for (const TEntry &entry : section.Entries) {
            if (entry.Key.isEmpty())
                text += entry.Text;
            else
                text += entry.Key + u'=' + entry.Text;
            text += QLatin1String("\r\n");
        }
    }
    return text.toUtf8();
}

bool TIniFile::SectionExists(QStringView section) const { return SectionIndex.contains(SectionKey(section)); }

bool TIniFile::ValueExists(QStringView section, QStringView key) const { return FindEntry(section, key) != nullptr; }

const TIniFile::TEntry *TIniFile::FindEntry(QStringView section, QStringView key) const {
    const auto found = SectionIndex.constFind(SectionKey(section));
    if (found == SectionIndex.constEnd())
        return nullptr;
    for (const TEntry &entry : Sections[*found].Entries)
        if (!entry.Key.isEmpty() && SameName(entry.Key, key))
            return &entry;
    return nullptr;
}

TIniFile::TSection &TIniFile::SectionForWriting(QStringView section) {
    const QString name = TrimBlanks(section).toString();
    const QString folded = SectionKey(name);
    const auto found = SectionIndex.constFind(folded);
    if (found != SectionIndex.constEnd())
        return Sections[*found];
    SectionIndex.insert(folded, Sections.size());
    Sections.push_back(TSection{name, true, {}});
    return Sections.back();
}

QString TIniFile::ReadString(QStringView section, QStringView key, const QString &defaultValue) const {
    const TEntry *entry = FindEntry(section, key);
    return entry ? entry->Text : defaultValue;
}

int TIniFile::ReadInteger(QStringView section, QStringView key, int defaultValue) const {
    const TEntry *entry = FindEntry(section, key);
    int value = 0;
    return entry && ParseIniInteger(entry->Text, value) ? value : defaultValue;
}

bool TIniFile::ReadBool(QStringView section, QStringView key, bool defaultValue) const {
    const TEntry *entry = FindEntry(section, key);
    if (!entry || entry->Text.isEmpty())
        return defaultValue;
    return entry->Text.front() == u'1';
}

void TIniFile::WriteString(QStringView section, QStringView key, const QString &value) {
    const QString text = HasLineBreak(value) ? QString() : value;
    TSection &target = SectionForWriting(section);
    for (TEntry &entry : target.Entries) {
        if (!entry.Key.isEmpty() && SameName(entry.Key, key)) {
            entry.Text = text;
            return;
        }
    }
    target.Entries.push_back(TEntry{TrimBlanks(key).toString(), text});
}

void TIniFile::WriteInteger(QStringView section, QStringView key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(QStringView section, QStringView key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

TIniFileLoadStatus LoadIniFile(const QString &spec, TIniFile &ini) {
    ini = TIniFile();
    QFile file(spec);
    if (!file.exists())
        return TIniFileLoadStatus::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return TIniFileLoadStatus::Unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return TIniFileLoadStatus::Unreadable;
    ini = TIniFile(bytes);
    return TIniFileLoadStatus::Loaded;
}

TIniFileWriteResult SaveIniFile(const TIniFile &ini, const QString &spec) {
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
    return {};
}

TIniFileWriteResult UpdateIniFile(const QString &spec, const std::function<void(TIniFile &)> &update) {
    TIniFile ini;
    if (LoadIniFile(spec, ini) == TIniFileLoadStatus::Unreadable)
        return {false, QStringLiteral("the file exists but cannot be read")};
    update(ini);
    return SaveIniFile(ini, spec);
}
