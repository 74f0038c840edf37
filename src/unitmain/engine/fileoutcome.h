// SPDX-License-Identifier: GPL-3.0-or-later
// What became of a file operation, as the window is to report it, and the one way every file of the
// program is written: through a QSaveFile. The readers and writers of the main module and of the debug
// window return a TFileOutcome; the window's file helper (window/savefile.h) acts on it.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// What a file operation asks the window to do afterwards, in this order: the error beep and, when a
// text is given, a modal error box; then the default beep as often as counted.
struct TFileOutcome {
    bool ErrorBeep = false;
    // A file whose content was refused or could not be read: nothing of it was taken.
    bool Refused = false;
    QString MessageText;
    QString MessageCaption;
    int DefaultBeeps = 0;
};

// The error beep followed by a modal error box with this text and caption.
TFileOutcome FileErrorMessage(const QString &text, const QString &caption);

// What every failed save of the main module says, in the program's language: the error beep and a
// box naming the file, with the system's reason on a line of its own when there is one.
TFileOutcome FileCannotBeSaved(const QString &FileSpec, const QString &reason);

// Makes what write puts into the device the new content of the file. The device is a QSaveFile opened
// unbuffered, so that a short write (a full disk) is seen at once; it is committed only when write
// returns true, and an existing file otherwise stays as it was; a saved file is then delivered where the
// platform delivers the user's files (a browser's download). False when anything fails; errorText,
// when given, then receives the reason. Before it writes, temporary files that an earlier run of the
// program left in that folder are removed (RemoveStaleSaveFiles).
bool SaveFileThrough(const QString &FileSpec, const std::function<bool(QIODevice &)> &write,
                     QString *errorText = nullptr);

// SaveFileThrough with bytes that are the whole content.
bool SaveFileContents(const QString &FileSpec, const QByteArray &bytes, QString *errorText = nullptr);
