// SPDX-License-Identifier: GPL-3.0-or-later
// The one message about a settings file that cannot be written. The main window, the settings dialog
// and the debug window each write their sections when they close; when the file cannot be written the
// user is told once per run, and the program goes on (and closes) as usual.
#pragma once

#include "StdUnits/UnitIniFiles/unitinifiles.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <QString>

extern const TMultilingualString MessageBoxTextIniFileCannotBeWritten;

// Shows the message for a failed write unless one was shown before in this run (or since
// ResetProgramState).
void ReportIniFileWriteResult(const QString &iniFileSpec, const TIniFileWriteResult &result);
