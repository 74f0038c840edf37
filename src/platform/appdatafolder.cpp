// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings folder: the system's (folders.cpp of each home), unless a test has set one.
#include "platform/folders.h"

namespace Platform {
namespace {
std::optional<QString> TestFolder;
}

QString UserAppDataFolder() { return TestFolder ? *TestFolder : SystemUserAppDataFolder(); }

void SetUserAppDataFolderForTesting(std::optional<QString> folder) { TestFolder = std::move(folder); }

} // namespace Platform
