// SPDX-License-Identifier: GPL-3.0-or-later
// The user's language on Windows: the language of the user interface the user has chosen, a Windows
// language identifier already (Windows has no LANG).
#include "platform/locale.h"

#include <windows.h>

namespace Platform {

std::uint16_t SystemUserLanguageID() { return std::uint16_t(GetUserDefaultUILanguage()); }

} // namespace Platform
