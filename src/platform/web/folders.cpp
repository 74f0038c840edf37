// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings folder of the page: ".config" in the page's home folder, which the page keeps in
// the browser's storage (see storage.h). There is no APPDATA variable in a browser.
#include "platform/folders.h"

#include <QDir>

namespace Platform {

QString SystemUserAppDataFolder() { return QDir::homePath() + QStringLiteral("/.config"); }

QString AppDataEnvironmentVariable() { return QString(); }

} // namespace Platform
