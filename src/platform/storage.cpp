// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop's files: written where they are kept and where the user finds them; nothing more to do.
#include "platform/storage.h"

namespace Platform {

void KeepWrittenFile(const QString &) {}

bool DeliverSavedFile(const QString &) { return true; }

} // namespace Platform
