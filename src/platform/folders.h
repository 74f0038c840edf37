// SPDX-License-Identifier: GPL-3.0-or-later
// The platform layer's folders: where the program may keep its per-user settings. The settings file's
// locator asks here instead of reading the environment itself.
#pragma once

#include <QString>

#include <optional>

namespace Platform {

// The per-user folder for application settings, with "/" between its parts; empty when there is none.
// The system's (SystemUserAppDataFolder), or the one a test has set.
QString UserAppDataFolder();
void SetUserAppDataFolderForTesting(std::optional<QString> folder);
// On Linux $XDG_CONFIG_HOME when it holds an absolute path, else $HOME/.config when HOME holds one; in a
// browser ".config" in the page's home folder; on Windows the user's roaming application-data folder
// (the shell's known folder, what the registry's "AppData" shell folder names).
QString SystemUserAppDataFolder();

// The length of the drive part at the start of a file spec (with "/" between its parts): on Windows a
// drive letter with its colon, "C:", or a network share, "//server/share"; 0 where file specs have no
// drive (Linux, a browser).
qsizetype FileSpecDriveLength(const QString &fileSpec);

// The APPDATA environment variable, exactly as set (empty when unset).
QString AppDataEnvironmentVariable();

} // namespace Platform
