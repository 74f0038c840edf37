// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a file from outside on Linux: opened without blocking, its type and size taken from the
// opened descriptor.
#include "platform/readfile.h"

#include <QFile>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {
QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

TReadFileResult Refusal(TReadFileStatus status, const QString &error) { return {status, {}, error}; }

// Closes the descriptor however the reading ends.
struct TDescriptor {
    int Fd;
    ~TDescriptor() { ::close(Fd); }
};
} // namespace

uint CurrentUserId() { return ::geteuid(); }

bool FileNameExists(const QString &spec) {
    struct stat info{};
    return !spec.isEmpty() && ::lstat(QFile::encodeName(spec).constData(), &info) == 0;
}

namespace {
TReadFileResult ReadRegular(const QString &spec, qint64 maxBytes, bool cutLarger) {
    if (spec.isEmpty())
        return Refusal(TReadFileStatus::Missing, SystemError(ENOENT));
    // O_NONBLOCK: opening a FIFO without a writer, or a device that waits for a carrier, returns at
    // once. O_NOCTTY: a terminal named here never becomes the program's controlling terminal.
    const int fd = ::open(QFile::encodeName(spec).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT && !FileNameExists(spec))
            return Refusal(TReadFileStatus::Missing, SystemError(error));
        return Refusal(TReadFileStatus::Failed, SystemError(error));
    }
    const TDescriptor descriptor{fd};
    struct stat info{};
    if (::fstat(fd, &info) != 0)
        return Refusal(TReadFileStatus::Failed, SystemError(errno));
    if (!S_ISREG(info.st_mode))
        return Refusal(TReadFileStatus::NotRegularFile,
                       S_ISDIR(info.st_mode) ? SystemError(EISDIR) : QStringLiteral("not a regular file"));
    if (info.st_size > maxBytes && !cutLarger)
        return Refusal(TReadFileStatus::TooLarge, QStringLiteral("larger than %1 bytes").arg(maxBytes));

    // Read up to one byte past the limit: a file that grew since fstat is refused (or cut) as well.
    QByteArray bytes(qsizetype(std::min<qint64>(info.st_size, maxBytes)) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > maxBytes)
                break;
            bytes.resize(std::min<qint64>(qint64(bytes.size()) * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Refusal(TReadFileStatus::Failed, SystemError(errno));
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes && !cutLarger)
        return Refusal(TReadFileStatus::TooLarge, QStringLiteral("larger than %1 bytes").arg(maxBytes));
    const bool cut = got > maxBytes;
    bytes.resize(std::min<qint64>(got, maxBytes));
    return {TReadFileStatus::Read, bytes, {}, cut};
}
} // namespace

TReadFileResult ReadRegularFile(const QString &spec, qint64 maxBytes) { return ReadRegular(spec, maxBytes, false); }

TReadFileResult ReadRegularFileStart(const QString &spec, qint64 maxBytes) { return ReadRegular(spec, maxBytes, true); }

} // namespace Platform
