// SPDX-License-Identifier: GPL-3.0-or-later
// The program's identity on the desktop, on Qt.
#include "platform/desktop.h"

#include "platform/firstframe.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

// The static library's resources must be pulled in by name.
static void InitializeIconResources() { Q_INIT_RESOURCE(icons); }

namespace Platform {

namespace {

// The window icon, for title bars, task bars and window switchers. The X11 window carries every size in
// a property, each decoded before it is sent; the 256-pixel picture is left to the launcher's icon of the
// installed theme. Each picture is read as the PNG it is: a reader left to find the format itself asks
// every image plugin (JPEG, GIF, ICO, ...), which loads them all.
void SetWindowIcon() {
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        QImageReader reader(QStringLiteral(":/icons/sinuflex-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    QGuiApplication::setWindowIcon(icon);
}

} // namespace

QString DesktopFileName() { return QStringLiteral(SINUFLEX_APP_ID); }

void SetDesktopIdentity(const QString &applicationName, const QString &organizationName) {
    InitializeIconResources();
    QCoreApplication::setApplicationName(applicationName);
    QCoreApplication::setOrganizationName(organizationName);
    // On Wayland this is the window's app id, on X11 a hint beside the window class; either way the
    // desktop finds the launcher, and with it the name and icon, by it.
    QGuiApplication::setDesktopFileName(DesktopFileName());
    // Decoding and sending the icon's pictures (a millisecond or two) is no part of what the first frame
    // waits for.
    RunAfterFirstFrame(SetWindowIcon);
}

} // namespace Platform
