// SPDX-License-Identifier: GPL-3.0-or-later
// The locale name of the messages in a browser: the browser's language, which the page hands to the
// program as LANG ("de_DE.UTF-8" for "de-DE"). Browsers often name a language without its country
// ("de"): it then stands for the country where the language is chiefly spoken, as Qt's locale data gives
// it ("de_DE", "ru_RU", "ar_EG"), so that the language choice and the start-up guard see the language.
#include "platform/locale.h"

#include <QLocale>

namespace Platform {

QString UserMessagesLocaleName() {
    // The POSIX variables as a desktop reads them, of which a page sets LANG.
    QString browserLanguage;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        browserLanguage = qEnvironmentVariable(variable);
        if (!browserLanguage.isEmpty())
            break;
    }
    const QString name = browserLanguage.section(u'.', 0, 0).section(u'@', 0, 0).replace(u'-', u'_');
    if (name.isEmpty() || name.contains(u'_') || name == QLatin1String("C") || name == QLatin1String("POSIX"))
        return browserLanguage;
    const QLocale locale(name);
    return locale.language() == QLocale::C ? browserLanguage : locale.name();
}

} // namespace Platform
