// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's fonts: the faces the page fetched from the site's fonts/ folder into /fonts of the
// program's file system before the start (sinuflex-page.js), installed as the program's own, with the
// program's font names mapped to them as a Linux desktop maps them. DejaVu Sans comes with Qt's
// platform of the browser.
#include "platform/fonts.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace Platform {

void InstallProgramFonts() {
    const QDir folder(QStringLiteral("/fonts"));
    for (const QString &file : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        if (QFontDatabase::addApplicationFont(folder.filePath(file)) < 0)
            qWarning("Sinuflex: the font %s could not be installed", qPrintable(file));
    for (const TFontSubstitute &substitute : ProgramFontSubstitutes)
        QFont::insertSubstitution(QString::fromLatin1(substitute.Family), QString::fromLatin1(substitute.Face));
}

// The page's faces are in memory already: nothing to read.
void ReadFontConfiguration() {}

} // namespace Platform
