// SPDX-License-Identifier: GPL-3.0-or-later
// The message about a settings file that cannot be written, shown once per run.
#include "unitmain/window/inifilemessage.h"

#include "platform/ui.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"

#include <QDir>

// ReportIniFileWriteResult fills %1 with the path in native separators and %2 with the write
// error, both in one arg call, so a "%1" that happens to stand in the path is not replaced in
// turn. Each translation has to keep both markers.
const TMultilingualString MessageBoxTextIniFileCannotBeWritten{
    {"The settings could not be saved to the file\n%1\n(%2).\nThe settings file stays as it was.",
     "Die Einstellungen konnten nicht in der Datei\n%1\ngespeichert werden (%2).\n"
     "Die Einstellungsdatei bleibt unverändert."}};

const TMultilingualString MessageBoxTextIniFileCannotBeRead{
    {"The settings file\n%1\ncannot be read (%2).\nThe program starts with its default settings and leaves the "
     "file as it is; settings changed in this session are not saved.",
     "Die Einstellungsdatei\n%1\nkann nicht gelesen werden (%2).\nDas Programm startet mit den "
     "Standardeinstellungen und lässt die Datei, wie sie ist; in dieser Sitzung geänderte Einstellungen werden "
     "nicht gespeichert."}};

// Takes the path alone, with no error text: nothing has failed here, the settings only lie in an
// unusual place.
const TMultilingualString MessageBoxTextIniFileBesideProgram{
    {"There is no usable folder for your settings: neither XDG_CONFIG_HOME nor HOME names one that exists or can "
     "be made.\nThe settings are kept in\n%1",
     "Es gibt keinen nutzbaren Ordner für Ihre Einstellungen: Weder XDG_CONFIG_HOME noch HOME nennt einen, der "
     "besteht oder angelegt werden kann.\nDie Einstellungen werden hier gespeichert:\n%1"}};

const TMultilingualString MessageBoxTextIniFileCannotBeKept{
    {"The settings cannot be kept: the settings file\n%1\ncannot be written there.\nThe program starts with the "
     "settings it finds and saves none.",
     "Die Einstellungen können nicht gespeichert werden: Die Einstellungsdatei\n%1\nkann dort nicht geschrieben "
     "werden.\nDas Programm startet mit den vorgefundenen Einstellungen und speichert keine."}};

namespace {
// Shared by both functions below: a start message that already announces unsaved settings sets it
// too, and so mutes the report of a failed write.
bool IniFileWriteFailureReported = false;
// A fresh start may report again.
[[maybe_unused]] const bool IniFileWriteFailureReportResetRegistered =
    RegisterResetStep([] { IniFileWriteFailureReported = false; });
} // namespace

void ReportIniFileWriteResult(const QString &iniFileSpec, const TIniFileWriteResult &result) {
    if (result.Written || IniFileWriteFailureReported)
        return;
    // Set before the box opens, so that a second failure reported while it is still showing
    // returns at the check above.
    IniFileWriteFailureReported = true;
    Platform::ShowMessageBox(
        MessageBoxTextIniFileCannotBeWritten[Language].arg(QDir::toNativeSeparators(iniFileSpec), result.Error),
        MessageBoxCaptionError[Language], QMessageBox::Warning);
}

// Shows at most one message, the gravest first: a file beside the program that is also not
// writable gets only the "cannot be kept" text, and an unreadable one gets only the read error,
// whatever its location.
void ReportIniFileAtStart(const TIniFileLocation &location, TIniFileLoadStatus status, const QString &readError) {
    const QString spec = QDir::toNativeSeparators(location.Spec);
    auto show = [](const QString &text) {
        Platform::ShowMessageBox(text, MessageBoxCaptionError[Language], QMessageBox::Warning);
    };
    if (status == TIniFileLoadStatus::Unreadable) {
        show(MessageBoxTextIniFileCannotBeRead[Language].arg(spec, readError));
        IniFileWriteFailureReported = true;
    } else if (!location.Writable) {
        show(MessageBoxTextIniFileCannotBeKept[Language].arg(spec));
        IniFileWriteFailureReported = true;
    } else if (location.BesideProgram) {
        // The flag stays false here, since this text promises that the settings are kept: a write
        // that fails later still has to be told.
        show(MessageBoxTextIniFileBesideProgram[Language].arg(spec));
    }
}
