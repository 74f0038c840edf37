// SPDX-License-Identifier: GPL-3.0-or-later
// The drive part of a Windows file spec: a drive letter with its colon, or a network share.
#include "platform/folders.h"

namespace Platform {

qsizetype FileSpecDriveLength(const QString &fileSpec) {
    if (fileSpec.size() >= 2 && fileSpec[1] == u':' && fileSpec[0].isLetter())
        return 2;
    // //server/share: up to the "/" after the share's name, or the end.
    if (fileSpec.startsWith(QLatin1String("//")) && fileSpec.size() > 2 && fileSpec[2] != u'/') {
        const qsizetype serverEnd = fileSpec.indexOf(u'/', 2);
        if (serverEnd < 0 || serverEnd + 1 >= fileSpec.size())
            return 0;
        const qsizetype shareEnd = fileSpec.indexOf(u'/', serverEnd + 1);
        return shareEnd < 0 ? fileSpec.size() : shareEnd;
    }
    return 0;
}

} // namespace Platform
