// SPDX-License-Identifier: GPL-3.0-or-later
// What becomes of a file the program has written, beyond the file itself. On a desktop nothing more:
// the file is where it was written. In a browser the program's files live in the page's own file
// system, kept in the browser's storage, which must be written back after every change; and a file the
// user saved is handed to the browser as a download under its name. The writers of the settings file
// and of the user's files call these after every file they replaced.
#pragma once

#include <QString>

namespace Platform {

// The settings file, or a file the user opened, has been replaced: keep it across a restart.
void KeepWrittenFile(const QString &fileSpec);

// A file the user chose has been saved: keep it, and hand it over where the user expects it. False
// when it could not be handed over (then the save has failed for the user).
bool DeliverSavedFile(const QString &fileSpec);

} // namespace Platform
