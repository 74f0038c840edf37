// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings folder the freedesktop.org way, and the APPDATA variable: on Linux, and in a
// browser, whose page keeps its home folder in the browser's storage.
#include "platform/folders.h"

#include <QDir>

namespace Platform {

QString SystemUserAppDataFolder() {
    // A relative XDG_CONFIG_HOME is invalid and must be ignored (freedesktop.org base directory rules).
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome))
        return QDir::cleanPath(configHome);
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty() && QDir::isAbsolutePath(home))
        return QDir::cleanPath(home + QStringLiteral("/.config"));
    return QString();
}

QString AppDataEnvironmentVariable() { return qEnvironmentVariable("APPDATA"); }

} // namespace Platform
