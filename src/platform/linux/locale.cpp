// SPDX-License-Identifier: GPL-3.0-or-later
// The user's language on Linux: the POSIX locale variable that decides the messages' language.
#include "platform/locale.h"

namespace Platform {

std::uint16_t SystemUserLanguageID() { return LanguageIDFromLocaleName(UserMessagesLocaleName()); }

} // namespace Platform
