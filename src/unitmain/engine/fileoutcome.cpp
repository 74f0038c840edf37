// SPDX-License-Identifier: GPL-3.0-or-later
// The file outcome's error message and the one writer through a QSaveFile.
#include "unitmain/engine/fileoutcome.h"

#include "platform/storage.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"
#include "StdUnits/UnitAuxFiles/unitauxfiles.h"

#include <QDir>
#include <QIODevice>
#include <QSaveFile>

// Refused and DefaultBeeps keep their defaults, so the outcome asks for one error beep and the box
// only.
TFileOutcome FileErrorMessage(const QString &text, const QString &caption) {
    TFileOutcome outcome;
    outcome.ErrorBeep = true;
    outcome.MessageText = text;
    outcome.MessageCaption = caption;
    return outcome;
}

TFileOutcome FileCannotBeSaved(const QString &FileSpec, const QString &reason) {
    QString text = WithFirstMarker(MessageBoxTextFileCannotBeSaved[Language], QDir::toNativeSeparators(FileSpec));
    // Without a reason the empty parentheses and their line are left out.
    if (!reason.isEmpty())
        text += QStringLiteral("\r\n(") + reason + u')';
    return FileErrorMessage(text, MessageBoxCaptionError[Language]);
}

bool SaveFileThrough(const QString &FileSpec, const std::function<bool(QIODevice &)> &write, QString *errorText) {
    // Done before this save's own QSaveFile exists, so the clean-up cannot meet its temporary
    // file.
    RemoveStaleSaveFiles(FileSpec);
    QSaveFile file(FileSpec);
    auto fail = [&file, errorText] {
        if (errorText)
            *errorText = file.errorString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail();
    if (!write(file)) {
        // The reason is fetched before cancelWriting, which puts its own error in place of the one
        // that stopped the write.
        const bool failed = fail();
        file.cancelWriting();
        return failed;
    }
    if (!file.commit())
        return fail();
    // The commit has already replaced the file, so a failure here means only that the delivery did
    // not happen; the new content stays.
    if (!Platform::DeliverSavedFile(FileSpec)) {
        if (errorText)
            *errorText = QStringLiteral("The saved file could not be handed over to the browser.");
        return false;
    }
    return true;
}

bool SaveFileContents(const QString &FileSpec, const QByteArray &bytes, QString *errorText) {
    // The reference to bytes is good because write is called before SaveFileThrough returns. Empty
    // bytes count as success, 0 equal to 0, and leave an empty file.
    return SaveFileThrough(
        FileSpec, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, errorText);
}
