// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file from outside where the home has no reader of its own (linux/readfile.cpp is the Linux
// desktop's): the type and size are checked through Qt before the file is opened, and the read stops one
// byte past the limit. Such homes (a browser's own file system, Windows) have no FIFOs that block an open.
#include "platform/readfile.h"

#include <QFile>
#include <QFileInfo>

namespace Platform {

uint CurrentUserId() {
    // Where files have no numeric owners Qt gives every file this one.
    return uint(-2);
}

bool FileNameExists(const QString &spec) {
    const QFileInfo info(spec);
    return !spec.isEmpty() && (info.exists() || info.isSymLink());
}

namespace {
TReadFileResult ReadRegular(const QString &spec, qint64 maxBytes, bool cutLarger) {
    const QFileInfo info(spec);
    if (!FileNameExists(spec))
        return {TReadFileStatus::Missing, {}, QStringLiteral("no such file")};
    if (!info.exists())
        return {TReadFileStatus::Failed, {}, QStringLiteral("a link to nothing")};
    if (!info.isFile())
        return {TReadFileStatus::NotRegularFile, {}, QStringLiteral("not a regular file")};
    if (info.size() > maxBytes && !cutLarger)
        return {TReadFileStatus::TooLarge, {}, QStringLiteral("larger than %1 bytes").arg(maxBytes)};
    QFile file(spec);
    if (!file.open(QIODevice::ReadOnly))
        return {TReadFileStatus::Failed, {}, file.errorString()};
    const QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {TReadFileStatus::Failed, {}, file.errorString()};
    if (bytes.size() > maxBytes && !cutLarger)
        return {TReadFileStatus::TooLarge, {}, QStringLiteral("larger than %1 bytes").arg(maxBytes)};
    if (bytes.size() > maxBytes)
        return {TReadFileStatus::Read, bytes.first(qsizetype(maxBytes)), {}, true};
    return {TReadFileStatus::Read, bytes, {}};
}
} // namespace

TReadFileResult ReadRegularFile(const QString &spec, qint64 maxBytes) { return ReadRegular(spec, maxBytes, false); }

TReadFileResult ReadRegularFileStart(const QString &spec, qint64 maxBytes) { return ReadRegular(spec, maxBytes, true); }

} // namespace Platform
