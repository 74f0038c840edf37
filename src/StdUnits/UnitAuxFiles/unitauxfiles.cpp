// SPDX-License-Identifier: GPL-3.0-or-later
// UnitAuxFiles: splitting file specs, the place of the settings file and the help viewer's command
// template.
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"

#include "platform/folders.h"
#include "platform/process.h"
#include "platform/readfile.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>

TFileSpecParts SplitFileSpec(const QString &FileSpec) {
    TFileSpecParts parts;
    // A spec typed or edited by hand may hold the system's own separators (Windows' "\").
    const QString spec = QDir::fromNativeSeparators(FileSpec);
    const qsizetype slash = spec.lastIndexOf(u'/');
    parts.Path = spec.left(slash + 1);
    const qsizetype driveLength = std::min(Platform::FileSpecDriveLength(spec), parts.Path.size());
    parts.Drive = parts.Path.left(driveLength);
    const QString folder = parts.Path.mid(driveLength);
    parts.Dir = folder.size() > 1 ? folder.chopped(1) : folder;
    const QString fileName = spec.mid(slash + 1);
    const qsizetype dot = fileName.lastIndexOf(u'.');
    parts.Name = dot < 0 ? fileName : fileName.left(dot);
    parts.Ext = dot < 0 ? QString() : fileName.mid(dot);
    return parts;
}

QString ExpandFirstEnvironmentVariable(const QString &text) {
    const qsizetype first = text.indexOf(u'%');
    if (first < 0)
        return text;
    const qsizetype second = text.indexOf(u'%', first + 1);
    if (second < 0 || second == first + 1)
        return text;
    // For "%HOME%/x" first is 0 and second is 5, so the name is the 4 characters from 1 on, and
    // the replacement below takes out 4 + 2 characters, both percent signs included.
    const QString name = text.mid(first + 1, second - first - 1);
    QString result = text;
    // The pair found above is the first occurrence of %NAME%.
    result.replace(first, name.size() + 2, qEnvironmentVariable(name.toLocal8Bit().constData()));
    return result;
}

QString GetHelpCommandTemplate() {
    QString result = Platform::HelpViewerCommandTemplate().trimmed();
    if (!result.contains(QLatin1String("%1")))
        result.clear();
    return ExpandFirstEnvironmentVariable(result);
}
namespace {
// When this run began: a temporary file written since may belong to a save under way.
const QDateTime ProgramStartTime = QDateTime::currentDateTimeUtc();

// The name of a save file's temporary copy: the target's name (of a type the program writes), a dot,
// and the six letters or digits the save file chose.
const QRegularExpression StaleSaveFileName(QStringLiteral("^.+\\.(csv|wav|bmp|png|pnm|jpg|txt|ini)\\.[A-Za-z0-9]{6}$"),
                                           QRegularExpression::CaseInsensitiveOption);
} // namespace

int RemoveStaleSaveFiles(const QString &targetFileSpec) {
    const QDir folder = QFileInfo(targetFileSpec).absoluteDir();
    int removed = 0;
    for (const QFileInfo &entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (!StaleSaveFileName.match(entry.fileName()).hasMatch() || !entry.isFile() || entry.isSymLink() ||
            entry.ownerId() != Platform::CurrentUserId() || entry.lastModified().toUTC() >= ProgramStartTime)
            continue;
        if (QFile::remove(entry.filePath()))
            ++removed;
    }
    return removed;
}

bool CopyFileWithoutOverwriting(const QString &source, const QString &destination, qint64 maxBytes) {
    if (Platform::FileNameExists(destination))
        return false;
    const Platform::TReadFileResult in = Platform::ReadRegularFile(source, maxBytes);
    if (in.Status != Platform::TReadFileStatus::Read)
        return false;
    // Written under a temporary name beside the destination, then renamed: QFile::rename never replaces
    // an existing file, so a settings file that appeared meanwhile is kept.
    QTemporaryFile out(destination + QStringLiteral(".XXXXXX"));
    if (!out.open())
        return false;
    const QByteArray &bytes = in.Bytes;
    if (out.write(bytes) != bytes.size() || !out.flush())
        return false;
    // Renamed through the temporary file itself, which on Windows still holds the file open; a rename
    // never replaces an existing file there either.
    if (!out.rename(destination))
        return false;
    out.setAutoRemove(false);
    return true;
}

QString GetIniFileSpec(const QString &manufacturerName, const QString &exeFileSpec, bool copyIniFileTemplateFlag) {
    return LocateIniFile(manufacturerName, exeFileSpec, copyIniFileTemplateFlag).Spec;
}

TIniFileLocation LocateIniFile(const QString &manufacturerName, const QString &exeFileSpec,
                               bool copyIniFileTemplateFlag) {
    const TFileSpecParts exe = SplitFileSpec(exeFileSpec);
    const QString defaultIniFileSpec = exe.Path + exe.Name + QStringLiteral(".ini");

    QString appDataPath = Platform::UserAppDataFolder();
    bool available = !appDataPath.isEmpty();
    if (!available) {
        appDataPath = Platform::AppDataEnvironmentVariable();
        available = !appDataPath.trimmed().isEmpty();
    }

    QString result;
    if (available) {
        appDataPath = QDir::cleanPath(appDataPath + u'/' + manufacturerName + u'/' + exe.Name);
        if (!QFileInfo(appDataPath).isDir())
            QDir().mkpath(appDataPath);
        if (QFileInfo(appDataPath).isDir())
            result = appDataPath + u'/' + exe.Name + QStringLiteral(".ini");
        else
            available = false;
    }
    if (!available)
        result = defaultIniFileSpec;

    if (copyIniFileTemplateFlag && available && result.compare(defaultIniFileSpec, Qt::CaseInsensitive) != 0 &&
        !QFileInfo::exists(result) && QFileInfo::exists(defaultIniFileSpec))
        CopyFileWithoutOverwriting(defaultIniFileSpec, result, MaxIniFileSize);

    // The save replaces the file through a new one in its folder: both must take writing.
    const QFileInfo folder(SplitFileSpec(result).Path);
    const QFileInfo file(result);
    const bool writable = folder.isDir() && folder.isWritable() && (!file.exists() || file.isWritable());
    return TIniFileLocation{result, !available, writable};
}
