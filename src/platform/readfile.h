// SPDX-License-Identifier: GPL-3.0-or-later
// The one way the program reads a file from outside: the settings file, its template and the
// coefficient files all come through here. Only a regular file of a bounded size is read; a FIFO, a
// device, a folder, a socket, a link loop or a huge file is refused at once, never waited for and
// never read without end.
#pragma once

#include <QByteArray>
#include <QString>

namespace Platform {

enum class TReadFileStatus {
    Read,
    Missing,        // no file of that name (a link whose target is missing is not missing: it is there)
    NotRegularFile, // a FIFO, a device, a folder or a socket
    TooLarge,       // more than the reader's limit
    Failed,         // anything else that keeps the file from being read: permissions, a link loop, I/O
};

struct TReadFileResult {
    TReadFileStatus Status = TReadFileStatus::Failed;
    QByteArray Bytes; // the whole file when it was read
    QString Error;    // why it was not, in the system's words
    bool Cut = false; // only the start of the file was read (ReadRegularFileStart)
};

// Reads the regular file named spec whole when it holds at most maxBytes. The type and the size are
// checked on the opened file itself, and the open never waits (a FIFO without a writer, a terminal):
// whatever is put in the file's place between a check and the read is refused as well.
TReadFileResult ReadRegularFile(const QString &spec, qint64 maxBytes);
// The same checks, but a larger file is not refused: its first maxBytes bytes are read, and Cut says
// so. For files of which the start is enough (a long sound file).
TReadFileResult ReadRegularFileStart(const QString &spec, qint64 maxBytes);

// The user the program runs as, as file owners are numbered (QFileInfo::ownerId).
uint CurrentUserId();

// Whether anything at all stands under that name: a file of any kind, or a link (even a broken one).
bool FileNameExists(const QString &spec);

} // namespace Platform
