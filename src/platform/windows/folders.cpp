// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings folder on Windows: the roaming application-data folder the shell knows for the
// user (the folder the registry's "AppData" shell folder names), and the APPDATA variable.
#include "platform/folders.h"

#include <QDir>

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace Platform {

QString SystemUserAppDataFolder() {
    // The folder as it is, not created: the settings file's locator creates its own folders below it.
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &path)) && path)
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return QDir::isAbsolutePath(folder) ? QDir::cleanPath(folder) : QString();
}

QString AppDataEnvironmentVariable() { return qEnvironmentVariable("APPDATA"); }

} // namespace Platform
