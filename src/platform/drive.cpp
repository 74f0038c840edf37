// SPDX-License-Identifier: GPL-3.0-or-later
// File specs without drives, as on Linux and in a browser.
#include "platform/folders.h"

namespace Platform {

qsizetype FileSpecDriveLength(const QString &) { return 0; }

} // namespace Platform
