// SPDX-License-Identifier: GPL-3.0-or-later
// The locale name of the messages the POSIX way, from the locale variables.
#include "platform/locale.h"

namespace Platform {

QString UserMessagesLocaleName() {
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

} // namespace Platform
