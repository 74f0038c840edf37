// SPDX-License-Identifier: GPL-3.0-or-later
// The message about a settings file that cannot be written, shown once per run.
#include "unitmain/window/inifilemessage.h"

#include "platform/ui.h"
#include "unitmain/engine/state.h"
#include "unitmain/engine/texts.h"

#include <QDir>

const TMultilingualString MessageBoxTextIniFileCannotBeWritten{
    {"The settings could not be saved to the file\n%1\n(%2).\nThe settings file stays as it was.",
     "Die Einstellungen konnten nicht in der Datei\n%1\ngespeichert werden (%2).\n"
     "Die Einstellungsdatei bleibt unverändert."}};

namespace {
bool IniFileWriteFailureReported = false;
// A fresh start may report again.
[[maybe_unused]] const bool IniFileWriteFailureReportResetRegistered =
    RegisterResetStep([] { IniFileWriteFailureReported = false; });
} // namespace

void ReportIniFileWriteResult(const QString &iniFileSpec, const TIniFileWriteResult &result) {
    if (result.Written || IniFileWriteFailureReported)
        return;
    IniFileWriteFailureReported = true;
    Platform::ShowMessageBox(
        MessageBoxTextIniFileCannotBeWritten[Language].arg(QDir::toNativeSeparators(iniFileSpec), result.Error),
        MessageBoxCaptionError[Language], QMessageBox::Warning);
}
