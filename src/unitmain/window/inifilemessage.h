// SPDX-License-Identifier: GPL-3.0-or-later
// The one message about a settings file that cannot be written. The main window, the settings dialog
// and the debug window each write their sections when they close; when the file cannot be written the
// user is told once per run, and the program goes on (and closes) as usual.
#pragma once

#include "StdUnits/UnitAuxFiles/unitauxfiles.h"
#include "StdUnits/UnitIniFiles/unitinifiles.h"
#include "StdUnits/UnitLanguage/unitlanguage.h"

#include <QString>

extern const TMultilingualString MessageBoxTextIniFileCannotBeWritten;

extern const TMultilingualString MessageBoxTextIniFileCannotBeRead;
extern const TMultilingualString MessageBoxTextIniFileBesideProgram;
extern const TMultilingualString MessageBoxTextIniFileCannotBeKept;

// Shows the message for a failed write unless one was shown before in this run (or since
// ResetProgramState).
void ReportIniFileWriteResult(const QString &iniFileSpec, const TIniFileWriteResult &result);

// What the start tells about the settings file, in the language just read from it: a file that exists
// but cannot be read (it is left as it is, and nothing is written over it), settings kept beside the
// program for want of a per-user folder, and a place where they cannot be saved at all. After either
// of the first and the last, the failed write at the end of the run says nothing more.
void ReportIniFileAtStart(const TIniFileLocation &location, TIniFileLoadStatus status, const QString &readError);
