// SPDX-License-Identifier: GPL-3.0-or-later
// How the desktop knows the program: its name, its maker, the launcher it belongs to and its icon. Window
// managers, docks and task bars group and label the windows by these; main sets them once at start.
#pragma once

#include <QString>

namespace Platform {

// The launcher's desktop file name without ".desktop"; the icon has the same name in the icon theme.
QString DesktopFileName();

// Sets the application's name and organisation and the desktop file name, and gives every window the
// window icon (drawn into the program, in the sizes of the installed icon) once the first window has
// painted its first frame.
void SetDesktopIdentity(const QString &applicationName, const QString &organizationName);

} // namespace Platform
