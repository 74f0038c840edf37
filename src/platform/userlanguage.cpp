// SPDX-License-Identifier: GPL-3.0-or-later
// The user's language where the locale has a name (localename.cpp): that name's language identifier.
#include "platform/locale.h"

namespace Platform {

std::uint16_t SystemUserLanguageID() { return LanguageIDFromLocaleName(UserMessagesLocaleName()); }

} // namespace Platform
